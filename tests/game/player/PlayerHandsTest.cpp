// The shipped player's hands: a controller that knows every parameter the player
// sets, sways the empty hands while walking and swings them on a throw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "tests/game/support/LevelFixture.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::game::test {
namespace {

TEST(PlayerHands, ShippedControllerWalksAndThrowsWithoutUnknownParameters) {
  ModuleList modules;
  addGameModules(modules);
  const auto prefs = std::filesystem::temp_directory_path() / ("tiptoe-hands-" + std::to_string(::getpid()) + ".json");
  auto session = std::make_unique<GameSession>(
      modules, SessionConfig{std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets", prefs, 7, true});
  auto log = std::make_unique<LogCapture>(session->world().log());
  // A level whose start leaves room to walk straight ahead for the two seconds below.
  session->startScene("8");
  World& world = session->world();
  Object* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* animator = player->getComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Object* hands = world.findPath("Player/FirstPersonCharacter/EmptyHands");
  ASSERT_NE(hands, nullptr);
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) session->runFrame(1.0 / 60.0);
  };

  run(0.5);
  EXPECT_EQ(animator->currentState(), "Idle");
  world.services().get<InputService>().setScriptedAxis(InputService::kVertical, 1.0f);
  run(1.1);
  EXPECT_EQ(animator->currentState(), "Walk");
  const Vec3 swaying = hands->localPosition();
  run(0.25);
  EXPECT_GT(glm::length(hands->localPosition() - swaying), 0.005f) << "the hands sway while walking";

  animator->SetTrigger("Throw");
  run(0.1);
  EXPECT_EQ(animator->currentState(), "Throw");
  run(0.6);
  EXPECT_EQ(animator->currentState(), "Walk") << "back to walking once the swing is over";

  for (const std::string& line : log->lines()) EXPECT_EQ(line.find("ignored"), std::string::npos) << line;
  log.reset();  // the capture leaves the world's log before the world goes
  session.reset();
  std::error_code ec;
  std::filesystem::remove(prefs, ec);
}

}  // namespace
}  // namespace tiptoe::game::test
