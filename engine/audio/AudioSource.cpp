/*
 * Plays one main clip and any number of overlapping one-shots, each held as a Voice with its start
 * time. Whether a voice still sounds is worked out from unscaled time and clip length, never asked
 * of the backend. While enabled, the source is registered with the AudioSystem, and updateVoices
 * drops ended voices and passes on gain changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tiptoe {

double AudioSource::now() const { return time().unscaledTime; }

bool AudioSource::sounding(const Voice& v, double t) const {
  // `active` is tested first because a blank Voice has no clip to ask for a length.
  return v.active && (v.loop || !voiceEnded(t - v.start, v.clip->length()));
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  stopVoice(main_);
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void AudioSource::Play() {
  // Stopping comes before the clip test, so Play with no clip still silences the main voice.
  stopVoice(main_);
  if (!clip_) return;
  if (!isLive()) {
    log().write("audio: \"" + object().path() + "\" cannot play while it is disabled");
    return;
  }
  main_ = Voice{clip_, now(), 1.0f, loop_};
  startVoice(main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (!isLive()) {
    log().write("audio: \"" + object().path() + "\" cannot play while it is disabled");
    return;
  }
  std::erase_if(oneShots_, [this, t = now()](Voice& v) {
    if (sounding(v, t)) return false;
    stopVoice(v);
    return true;
  });
  // The scale may exceed 1, since only the final gain is capped: volume 0.5, scale 3 and listener
  // 0.5 give 0.75.
  oneShots_.push_back(Voice{std::move(clip), now(), std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f});
  startVoice(oneShots_.back());
}

void AudioSource::Stop() {
  stopVoice(main_);
  for (Voice& v : oneShots_) stopVoice(v);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const double t = now();
  if (sounding(main_, t)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return sounding(v, t); });
}

void AudioSource::startVoice(Voice& v) {
  v.active = true;
  // Without an AudioSystem the voice stays active with no backend id, so isPlaying still follows
  // the clock.
  if (!system_) return;
  v.gain = std::min(1.0f, volume_ * v.scale * system_->listenerVolume());
  v.id = system_->backend().start(v.clip, v.gain, v.loop, v.start);
}

void AudioSource::stopVoice(Voice& v) {
  if (v.active && v.id != 0 && system_) system_->backend().stop(v.id);
  v = Voice{};
}

void AudioSource::updateVoices(double t, float listenerVolume, AudioBackend* backend) {
  auto refresh = [&](Voice& v) {
    if (!v.active) return;
    if (!sounding(v, t)) {
      if (backend && v.id != 0) backend->stop(v.id);
      v = Voice{};
      return;
    }
    const float gain = std::min(1.0f, volume_ * v.scale * listenerVolume);
    if (backend && v.id != 0 && gain != v.gain) backend->setGain(v.id, gain);
    v.gain = gain;
  };
  refresh(main_);
  for (Voice& v : oneShots_) refresh(v);
  // refresh only blanks an ended voice; erasing waits until the loop over the vector is done.
  std::erase_if(oneShots_, [](const Voice& v) { return !v.active; });
}

void AudioSource::onEnable() {
  system_ = world().services().find<AudioSystem>();
  // The system must be found before Play, as startVoice reaches the backend through it.
  if (system_) system_->add(*this);
  if (playOnAwake) Play();
}

void AudioSource::onDisable() {
  // Stop needs `system_` to end the backend's voices, so the pointer is cleared last.
  Stop();
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

}  // namespace tiptoe
