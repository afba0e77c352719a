#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace tiptoe {

class Log;

/// Sound out through SDL2_mixer. When no device opens (a machine without a sound
/// card) it falls back to SDL's silent "dummy" driver and says so in the log, so the
/// game runs the same either way.
class SdlMixerBackend : public AudioBackend {
 public:
  /// Throws std::runtime_error when not even the dummy driver opens.
  explicit SdlMixerBackend(Log& log);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view name() const override { return "SDL_mixer"; }
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }
  /// No sound device: playing on the dummy driver.
  bool silent() const { return silent_; }
  VoiceId start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, double now) override;
  void stop(VoiceId voice) override;
  void setGain(VoiceId voice, float gain) override;
  void update(double now) override;
  void setPaused(bool paused) override;

 private:
  struct Cached {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  int channelOf(VoiceId voice) const;

  Log& log_;
  std::string driver_;
  bool silent_ = false;
  std::unordered_map<const AudioClip*, Cached> chunks_;
  std::vector<VoiceId> channelVoice_;  ///< which voice each mixer channel plays
  VoiceId next_ = 1;
};

}  // namespace tiptoe
