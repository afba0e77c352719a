#include "game/world/ObjectsActivation.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/TagsAndLayers.h"

namespace tiptoe::game {

void ObjectsActivation::start() {
  if (world().services().get<SceneManager>().activeSceneIndex() == kTeachingSceneIndex) {
    // Game time: the grace stands still while a window pauses the game. When it runs
    // out the hint goes even with the player inside, until they walk in again.
    schedule("HideZoneContent", kTeachingGrace);
  } else {
    HideZoneContent();
  }
}

void ObjectsActivation::onTriggerEnter(Object& other) {
  if (other.tag() == tags::kPlayer) showContent(true);
}

void ObjectsActivation::onTriggerExit(Object& other) {
  if (other.tag() == tags::kPlayer) showContent(false);
}

void ObjectsActivation::HideZoneContent() { showContent(false); }

void ObjectsActivation::showContent(bool on) { object().children().front()->setActive(on); }

void registerObjectsActivation(TypeRegistry& registry) {
  registerType<ObjectsActivation>(registry, "ObjectsActivation", [](TypeBuilder<ObjectsActivation>& t) {
    t.op("HideZoneContent", &ObjectsActivation::HideZoneContent);
    t.validate([](const ObjectsActivation& zone) {
      std::vector<std::string> problems;
      if (zone.object().children().empty()) problems.push_back("needs a first child: the content it shows");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
