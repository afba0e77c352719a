#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
  /// Decodes the clip on the backend's own thread; its first play takes the result.
  void decodeAhead(const std::shared_ptr<const AudioClip>& clip) override;
  bool decodedAhead() const override;

 private:
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  struct Job {
    std::filesystem::path file;
    std::promise<Decoded> done;
  };
  struct Ahead {
    std::weak_ptr<const AudioClip> clip;
    std::future<Decoded> done;
  };
  void decodeJobs();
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
  std::unordered_map<const AudioClip*, Ahead> ahead_;  ///< main thread only
  std::mutex jobsMutex_;
  std::condition_variable jobsWake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread decoder_;
};

}  // namespace tiptoe
