/*
 * Drives a set of registered sources once a frame. The late update reads the world's unscaled
 * time, each source settles its voices against it, and then the backend advances to that same
 * instant. Sources are held as raw pointers, so one has to be removed before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace tiptoe {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) s->detachSystem();
  if (world_.services().find<AudioSystem>() == this) world_.services().remove<AudioSystem>();
}

void AudioSystem::setListenerVolume(float v) {
  // NaN would pass through clamp unchanged and spoil each gain computed from it, so non-finite
  // input becomes 0.
  listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void AudioSystem::add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::update(double now) {
  for (AudioSource* s : sources_) s->updateVoices(now, listenerVolume_, backend_.get());
  backend_->update(now);
}

void AudioSystem::lateUpdate(World& world) { update(world.time().unscaledTime); }

}  // namespace tiptoe
