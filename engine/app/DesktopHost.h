#pragma once
#include <ostream>

#include "engine/app/CommandLine.h"
#include "engine/app/ModuleList.h"

namespace tiptoe {

/// The desktop game: a window (engine/render), a session with real sound, the first
/// scene, then frames on the real clock (each at most 0.1 s, so a stall does not
/// throw the game forward) until the window closes or the game quits.
///
/// A frame: SDL's events into the input service, the window's size into the Screen
/// service (drawable pixels) and the UI canvas (see UiCanvasFit), the world's
/// frame, the cameras, the UI pass, the frame-time overlay (F3), the swap.
///
/// With --screenshot the frames step at 1/fps instead, and the picture of the first
/// frame at or after --at seconds is saved before the program ends.
///
/// The log and every message go to `err`. Exit codes as usageText says; 4 when the
/// window, OpenGL 3.3 or every font is missing, or a screenshot run missed a texture,
/// a font or a glyph.
int runDesktop(const HostOptions& options, const ModuleList& modules, std::ostream& err);
/// runDesktop to standard error: the DesktopEntry main() hands to runHost.
int runDesktop(const HostOptions& options, const ModuleList& modules);

}  // namespace tiptoe
