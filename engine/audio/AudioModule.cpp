/*
 * Chooses a sound backend for the world and builds an AudioSystem on it, which the world both
 * offers as a service and runs as a system. The module owns that AudioSystem, so uninstall relies
 * on an earlier install.
 */
#include "engine/audio/AudioModule.h"

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#ifdef TIPTOE_HAS_SDL_MIXER
#include "engine/audio/SdlMixerBackend.h"
#endif

namespace tiptoe {

AudioModule::AudioModule() = default;
AudioModule::~AudioModule() = default;

void AudioModule::registerTypes(TypeRegistry& registry) { registerAudioTypes(registry); }

void AudioModule::install(World& world, const ModuleContext& context) {
  std::unique_ptr<AudioBackend> backend;
#ifdef TIPTOE_HAS_SDL_MIXER
  if (!context.headless) {
    try {
      auto mixer = std::make_unique<SdlMixerBackend>(world.log());
      // The silent fallback has said so already, in one line.
      if (!mixer->silent()) world.log().write("audio: SDL_mixer on the \"" + mixer->driver() + "\" driver");
      backend = std::move(mixer);
    } catch (const std::runtime_error& e) {
      world.log().write(std::string(e.what()) + "; sound is off");
    }
  }
#else
  (void)context;
#endif
  // Reached without a backend in a headless run, in a build without SDL_mixer, or when the mixer's
  // constructor threw.
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  system_ = std::make_unique<AudioSystem>(world, std::move(backend));
  world.services().provide<AudioSystem>(system_.get());
  world.addSystem(*system_);
}

// The world was given raw pointers to the system, so both are withdrawn before reset() destroys
// it.
void AudioModule::uninstall(World& world) {
  world.removeSystem(*system_);
  world.services().remove<AudioSystem>();
  system_.reset();
}

}  // namespace tiptoe
