#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace tiptoe {

class AudioClip;
class AudioSystem;

/// Whether a voice `elapsed` s into a clip of `length` s has ended. Headless sums of
/// fixed frame times drift by a few ulps, so the end is allowed a nanosecond early.
inline bool voiceEnded(double elapsed, double length) { return elapsed >= length - 1e-9; }

/// Plays clips on an object. Sound runs on unscaled time: a paused game's sounds
/// play on and end. Loudness is the source's volume times the listener volume
/// (times a one-shot's own scale).
class AudioSource : public Component {
 public:
  bool playOnAwake = false;  ///< plays the clip whenever the source becomes enabled

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Putting a different clip on a playing source stops it; the same clip changes
  /// nothing.
  void setClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  /// 0..1; changes what is already sounding too.
  void setVolume(float v);
  bool loop() const { return loop_; }
  /// Taken by the next Play.
  void setLoop(bool on) { loop_ = on; }

  /// Plays the clip from its start (restarting it if it was playing).
  void Play();
  /// Plays `clip` once over whatever plays, at volume x `volumeScale`.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  /// Stops the clip and every one-shot.
  void Stop();
  /// Whether the clip or a one-shot is sounding now.
  bool isPlaying() const;

  /// The voice of the clip (0 when none), for inspection with a backend.
  VoiceId clipVoice() const { return main_.id; }
  /// Ends voices that have run out and passes volume changes on; the audio system
  /// calls it once a frame.
  void updateVoices(double now, float listenerVolume, AudioBackend* backend);

  /// The audio system is going away: forget it (sound stops with it).
  void detachSystem() { system_ = nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct AudioSourceReflection;
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double start = 0.0;
    float scale = 1.0f;
    bool loop = false;
    VoiceId id = 0;
    float gain = -1.0f;  ///< as last told to the backend
    bool active = false;
  };

  bool sounding(const Voice& v, double now) const;
  void startVoice(Voice& v);
  void stopVoice(Voice& v);
  double now() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  Voice main_;
  std::vector<Voice> oneShots_;
  AudioSystem* system_ = nullptr;
};

}  // namespace tiptoe
