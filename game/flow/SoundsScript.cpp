/*
 * Switches one audio source between two tunes. Waking fetches the source and sets its volume, so
 * it must run before either play method, and both of those go through playClip.
 */
#include "game/flow/SoundsScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

void SoundsScript::wake() {
  levelSource = getComponent<AudioSource>();
  // The stored volume is read only here; a value stored later does not reach this source until
  // another wake.
  levelSource->setVolume(world().services().get<PreferenceStore>().getFloat(prefkeys::kVolume));
}

void SoundsScript::PlayMusicSound() { playClip(musicClip); }

void SoundsScript::PlayCatchSound() { playClip(catchClip); }

void SoundsScript::playClip(const std::shared_ptr<AudioClip>& clip) {
  // A different clip stops the source, so the new tune starts at once.
  levelSource->setClip(clip);
  // Repeated requests find the source playing and skip Play, which lets callers ask every frame.
  if (!levelSource->isPlaying()) levelSource->Play();
}

void registerSoundsScript(TypeRegistry& registry) {
  registerType<SoundsScript>(registry, "SoundsScript", [](TypeBuilder<SoundsScript>& t) {
    t.field("musicClip", &SoundsScript::musicClip, FieldFlag::Required);
    t.field("catchClip", &SoundsScript::catchClip, FieldFlag::Required);
    t.state("levelSource", &SoundsScript::levelSource);
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "AudioSource");
    t.op("PlayMusicSound", &SoundsScript::PlayMusicSound);
    t.op("PlayCatchSound", &SoundsScript::PlayCatchSound);
  });
}

}  // namespace tiptoe::game
