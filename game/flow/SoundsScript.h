#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class AudioClip;
class AudioSource;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// The level's music: one source, the calm tune and the chase tune. The player asks
/// for one of them every frame; asking for the tune already playing changes nothing.
class SoundsScript : public Component {
 public:
  Ref<AudioSource> levelSource;          ///< the source on this object, taken at wake
  std::shared_ptr<AudioClip> musicClip;  ///< while nobody chases the player
  std::shared_ptr<AudioClip> catchClip;  ///< while a guard chases the player

  void wake() override;
  void PlayMusicSound();
  void PlayCatchSound();

 private:
  void playClip(const std::shared_ptr<AudioClip>& clip);
};

void registerSoundsScript(TypeRegistry& registry);

}  // namespace tiptoe::game
