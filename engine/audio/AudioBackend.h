#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace tiptoe {

class AudioClip;

using VoiceId = std::uint32_t;  ///< 0 is "no voice"

/// Where sound goes. The engine decides what plays and when it ends, on its own
/// unscaled clock; a backend only follows those decisions (the null backend keeps
/// them as state, the mixer backend makes them audible). So the game sees the same
/// `isPlaying` with or without a sound device.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  /// Starts a voice at `gain` (0..1, listener included) at unscaled time `now`.
  virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, double now) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  /// Once per frame after the game's audio changes, at unscaled time `now`.
  virtual void update(double now) = 0;
  /// Holds every voice where it is (the game is suspended) or lets them go on.
  /// The engine's clock stands still meanwhile, so nothing else needs to know.
  virtual void setPaused(bool /*paused*/) {}
  /// A clip that is likely to play soon (a level loading): a backend that decodes may
  /// start on it now, off the game's thread.
  virtual void decodeAhead(const std::shared_ptr<const AudioClip>& /*clip*/) {}
  /// Every clip given to decodeAhead is decoded.
  virtual bool decodedAhead() const { return true; }
};

}  // namespace tiptoe
