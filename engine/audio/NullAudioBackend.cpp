/*
 * Simulates playback by bookkeeping alone. A started voice records its clock time, and each update
 * works out the position from the time passed since then instead of adding up steps. Finished
 * voices are erased, so a pointer from find is good only until the list next changes.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tiptoe {

VoiceId NullAudioBackend::start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, double now) {
  const VoiceId id = next_++;
  voices_.push_back({id, clip, gain, loop, now, 0.0});
  return id;
}

void NullAudioBackend::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::setGain(VoiceId voice, float gain) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.gain = gain;
  }
}

void NullAudioBackend::update(double now) {
  std::erase_if(voices_, [now](Voice& v) {
    const double length = v.clip->length();
    const double elapsed = now - v.start;
    if (v.loop) {
      // With a 2 s clip, 5 s elapsed gives position 1; fmod by a zero length would give NaN.
      v.position = length > 0.0 ? std::fmod(elapsed, length) : 0.0;
      return false;
    }
    v.position = std::min(elapsed, length);
    return voiceEnded(elapsed, length);
  });
}

const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) const {
  for (const Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

}  // namespace tiptoe
