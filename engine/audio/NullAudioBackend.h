#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tiptoe {

/// The headless backend: no device, but every voice's clip, gain, loop and play
/// position kept on the engine's clock, so tests and the trace can look at what a
/// player would hear.
class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    float gain;
    bool loop;
    double start;
    double position;  ///< s into the clip at the last update
  };

  std::string_view name() const override { return "null"; }
  VoiceId start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, double now) override;
  void stop(VoiceId voice) override;
  void setGain(VoiceId voice, float gain) override;
  /// Advances every voice and drops those that reached their clip's end.
  void update(double now) override;

  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* find(VoiceId voice) const;

 private:
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace tiptoe
