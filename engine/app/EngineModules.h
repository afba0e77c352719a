#pragma once

namespace tiptoe {

class ModuleList;

/// Adds every engine module the game runs with, in install order (input before UI,
/// which hooks itself into the input service), and the asset kinds their components
/// refer to.
void addEngineModules(ModuleList& modules);

}  // namespace tiptoe
