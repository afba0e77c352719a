/*
 * Tells the type registry which fields and operations of an audio source can be reached by name,
 * and adds a check on its volume.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe {

// AudioSource befriends this struct, which lets it take pointers to the private fields.
struct AudioSourceReflection {
  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_);
    t.field("volume", &AudioSource::volume_);
    t.field("loop", &AudioSource::loop_);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
    t.validate([](const AudioSource& s) {
      std::vector<std::string> problems;
      // Negating the range test catches NaN too, since NaN fails both comparisons.
      if (!(s.volume_ >= 0.0f && s.volume_ <= 1.0f)) problems.push_back("volume: must lie in 0..1");
      return problems;
    });
  }
};

void registerAudioTypes(TypeRegistry& registry) {
  registerType<AudioSource>(registry, "AudioSource", [](TypeBuilder<AudioSource>& t) { AudioSourceReflection::describe(t); });
}

}  // namespace tiptoe
