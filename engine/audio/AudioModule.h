#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe {

class AudioSystem;

/// Provides the AudioSystem with the null backend for headless runs and, on the
/// desktop, the SDL2_mixer backend (the null one if SDL2_mixer cannot start at all).
/// The host's asset library loads "sound" assets with loadAudioClip.
class AudioModule : public EngineModule {
 public:
  AudioModule();
  ~AudioModule() override;
  std::string_view name() const override { return "audio"; }
  void registerTypes(TypeRegistry& registry) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;
  AudioSystem* system() const { return system_.get(); }

 private:
  std::unique_ptr<AudioSystem> system_;
};

}  // namespace tiptoe
