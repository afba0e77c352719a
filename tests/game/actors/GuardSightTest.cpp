/*
 * Tests what a guard notices, how long its alert lasts and when a chase ends in a catch. A test
 * usually lets the level settle with the player out of view, then moves the player and reads the
 * guard, its agent and the player's flags after one or more frames. Flags that change the outcome,
 * such as being hidden, matter by when they are set: before the sighting they prevent an alert or
 * a catch, while after it the alert goes on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/actors/GuardLevel.h"

namespace tiptoe::game::test {
namespace {

/// A guard at the origin facing +Z with nothing to patrol; the player starts behind it,
/// out of its view.
GuardScene watcher(Json fields = Json::object()) {
  GuardScene s;
  s.guard("Guard", {0, 0, 0}, 0.0f, {}, std::move(fields));
  // Eight metres behind and 0.92 m up makes a viewing angle of about 173 degrees, beyond the 161
  // at which noticing stops.
  s.playerAt({0, GuardLevel::kPlayerHeight, -8});
  return s;
}

/// Puts the player `horizontal` m from the guard so that the vector from the guard to
/// the player makes `degrees` with the guard's facing, height included. (Settling on
/// the mesh may have turned the guard a little from where the scene put it.)
void placeAtViewingAngle(GuardLevel& level, double degrees, double horizontal) {
  const Object& guard = level.object("Guard");
  const Vec3 g = guard.position();
  // The facing is flattened to the ground and kept in doubles, because the cases differ by a tenth
  // of a degree.
  const glm::dvec3 forward = glm::normalize(glm::dvec3(guard.forward().x, 0.0, guard.forward().z));
  const glm::dvec3 right(forward.z, 0.0, -forward.x);
  // Uses the player's current height, so the player should already be standing on the floor when
  // this is called.
  const double dy = level.playerObject().position().y - g.y;
  const double length = std::sqrt(horizontal * horizontal + dy * dy);
  // The facing is horizontal, so the part of the offset along it is the cosine times the full
  // length. For 160.9 degrees at 10 m and 0.92 m up, the length is about 10.04, `along` about
  // -9.49 and `side` about 3.15.
  const double along = std::cos(glm::radians(degrees)) * length;
  // Needs `along` to be no longer than `horizontal`. Because of the height difference, angles very
  // near 0 or 180 cannot be reached and would give the root of a negative number; at 10 m, 10 and
  // 170 degrees still fit.
  const double side = std::sqrt(horizontal * horizontal - along * along);
  const glm::dvec3 at = glm::dvec3(g) + forward * along + right * side + glm::dvec3(0.0, dy, 0.0);
  level.playerObject().setPosition(Vec3(at));
}

TEST(GuardSight, NoticesBelow161DegreesFromItsFacingAndNotFrom161On) {
  struct Case {
    double degrees;
    bool noticed;
  };
  for (const Case c : {Case{160.9, true}, Case{161.0, false}, Case{10.0, true}, Case{90.0, true}, Case{170.0, false}}) {
    GuardScene scene = watcher();
    GuardLevel level(scene);
    level.seconds(0.5);
    ASSERT_FALSE(level.guard().alerted());
    placeAtViewingAngle(level, c.degrees, 10.0);
    const Vec3 toPlayer = level.playerObject().position() - level.object("Guard").position();
    // Measures the placement with the guard's own function, so a setup error shows up here and not
    // as a wrong sighting.
    ASSERT_NEAR(GuardsAI::viewingAngle(level.object("Guard").forward(), toPlayer), c.degrees, 0.01) << "placed right";
    const Vec3 placed = level.playerObject().position();
    level.frame();
    // If the frame had moved the player, the angle tested would no longer be the one placed.
    ASSERT_EQ(level.playerObject().position(), placed) << "stood still";
    EXPECT_EQ(level.guard().alerted(), c.noticed) << c.degrees << " degrees";
    EXPECT_EQ(level.player().isChased, c.noticed) << c.degrees << " degrees";
  }
}

TEST(GuardSight, ViewingAngleOfADegenerateVectorIsZero) {
  // A zero-length vector has no direction, so the result is defined as 0 instead of a NaN from
  // dividing by its length. The last two checks use vectors that are not unit length to show that
  // length does not matter.
  EXPECT_EQ(GuardsAI::viewingAngle({0, 0, 1}, {0, 0, 0}), 0.0f);
  EXPECT_EQ(GuardsAI::viewingAngle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_NEAR(GuardsAI::viewingAngle({0, 0, 1}, {0, 0, -3}), 180.0f, 1e-4f);
  EXPECT_NEAR(GuardsAI::viewingAngle({0, 0, 2}, {1, 0, 0}), 90.0f, 1e-4f);
}

TEST(GuardSight, SeesNoFartherThanItsSightDistance) {
  struct Case {
    Json fields;
    float distance;
    bool noticed;
  };
  const Case cases[] = {
      {Json::object(), 29.0f, true},
      {Json::object(), 30.5f, false},
      {{{"sightDistance", 12}}, 11.0f, true},
      {{{"sightDistance", 12}}, 12.5f, false},
  };
  for (const Case& c : cases) {
    GuardScene scene = watcher(c.fields);
    // Thirty metres deep around z = 20, it carries the player from z = 5 to z = 35, with its top
    // level with the floor.
    scene.box("Ground", {0, -0.5f, 20}, {6, 1, 30}, "Default", true);  // room to stand 30 m out
    GuardLevel level(scene);
    level.seconds(0.3);
    level.putPlayer({0, 0, c.distance});
    // A full second gives the guard many chances to notice, which makes the negative cases
    // meaningful. The positive ones still hold at the end because an alert lasts far longer.
    level.seconds(1.0);
    EXPECT_EQ(level.guard().alerted(), c.noticed) << c.distance << " m, " << c.fields.dump();
  }
}

TEST(GuardSight, LooksThroughDoorPlayerAndFloorLayersAndIsBlockedByEverythingElse) {
  struct Case {
    const char* layer;
    bool trigger;
    bool noticed;
  };
  const Case cases[] = {
      {"DoorLayer", false, true},      {"PlayerLayer", false, true},  {"FloorColidersLayer", false, true},
      {"FloorColidersLayer", true, true}, {"Default", false, false},  {"DoorMainLayer", false, false},
      {"LockLayer", false, false},     {"Default", true, false},  // trigger volumes count
  };
  for (const Case& c : cases) {
    GuardScene scene = watcher();
    // Stands halfway to the player's spot at z = 10 and covers heights from 0 to 2 m, so the line
    // of sight has to pass through it.
    scene.box("Screen", {0, 1.0f, 5}, {4, 2, 0.2f}, c.layer, false, c.trigger);
    GuardLevel level(scene);
    level.seconds(0.3);
    level.putPlayer({0, 0, 10});
    level.frames(2);
    EXPECT_EQ(level.guard().alerted(), c.noticed) << c.layer << (c.trigger ? " trigger" : "");
    const bool warned = level.log().contains("object \"Screen\": a trigger volume on layer");
    // Solid boxes block sight without a warning and triggers on see-through layers do not block,
    // so only the trigger on Default should be reported. The log capture starts before the scene
    // loads and therefore holds load messages.
    EXPECT_EQ(warned, c.trigger && !c.noticed) << "the load warns of a trigger that blocks sight: " << c.layer;
  }
}

TEST(GuardSight, AlertAndChaseBeginInTheFrameOfTheSighting) {
  GuardScene scene = watcher();
  GuardLevel level(scene);
  level.seconds(0.5);
  EXPECT_FALSE(level.guard().chasing());
  EXPECT_FLOAT_EQ(level.agent().speed, GuardsAI::kPatrolSpeed) << "every sight check that hits something";
  // About 10 m away is well beyond the catch distance, so this frame shows the alert and the chase
  // without a catch.
  level.putPlayer({1, 0, 10});
  level.frame();
  EXPECT_TRUE(level.guard().alerted());
  EXPECT_TRUE(level.guard().chasing());
  EXPECT_TRUE(level.player().isChased);
  EXPECT_FLOAT_EQ(level.agent().speed, GuardsAI::kChaseSpeed);
  EXPECT_EQ(level.agent().destination(), level.playerObject().position());
  EXPECT_FALSE(level.player().levelLost);
  EXPECT_FALSE(level.object("Guard/CatchObject").activeSelf());
}

TEST(GuardSight, ACatchWithinReachEndsTheLevelInTheSameFrame) {
  GuardScene scene = watcher();
  GuardLevel level(scene);
  level.seconds(0.5);
  EXPECT_FLOAT_EQ(level.guard().catchDistance, GuardsAI::kCatchDistance) << "the scene's value never counts";
  // With the player's 0.92 m of height included, the distance is about 3.04 m, just inside the
  // 3.05 m reach.
  level.putPlayer({0, 0, 2.9f});
  level.frame();
  EXPECT_TRUE(level.guard().alerted());
  EXPECT_TRUE(level.player().levelLost);
  EXPECT_TRUE(level.object("Guard/CatchObject").activeSelf());
  EXPECT_FLOAT_EQ(level.agent().stoppingDistance, GuardsAI::kCaughtStop);
}

/// A guard on the main floor looking at a player on an island it cannot walk to, so
/// the chase never ends in a catch.
GuardScene island() {
  GuardScene s;
  s.box("Island", {0, -0.5f, 30}, {6, 1, 6}, "Default", true);
  s.guard("Guard", {0, 0, 15});
  s.playerAt({0, GuardLevel::kPlayerHeight, 30});
  return s;
}

TEST(GuardAlert, LastsExactly13AndAHalfSecondsWhateverThePlayerDoes) {
  for (bool hide : {false, true}) {
    GuardScene scene = island();
    GuardLevel level(scene);
    ASSERT_TRUE(level.until([&] { return level.guard().alerted(); }, 1.0));
    const double sighted = level.now();
    if (hide) {
      // The player hides only after the alert has begun, because a hidden player would not have
      // started one.
      level.seconds(1.0);
      level.player().isHidden = true;
    }
    int frames = 0;
    // The cap of 2000 frames is about 33 s against the 810 frames that 13.5 s take, so an alert
    // that never ended would fail the test instead of hanging it.
    while (level.guard().alerted() && frames < 2000) {
      level.frame();
      ++frames;
      if (level.guard().alerted()) {
        ASSERT_LT(level.now(), sighted + GuardsAI::kAlertTime + 1e-6) << "no extension while in view";
        ASSERT_TRUE(level.player().isChased);
      }
    }
    EXPECT_NEAR(level.now() - sighted, GuardsAI::kAlertTime, 1e-6) << (hide ? "hidden" : "in view");
    EXPECT_FALSE(level.player().isChased);
    EXPECT_FALSE(level.player().levelLost);
    if (hide) {
      // Without this extra frame, the missing alert could merely be the gap that also follows an
      // alert with the player in view.
      level.frame();
      EXPECT_FALSE(level.guard().alerted()) << "a hidden player starts nothing";
      level.player().isHidden = false;
    }
    level.frame();
    EXPECT_TRUE(level.guard().alerted()) << "a new alert in the next frame that sees the player";
  }
}

TEST(GuardAlert, AHiddenOrGhostPlayerIsFollowedButNotCaught) {
  for (const char* how : {"hidden", "ghost"}) {
    GuardScene scene = watcher();
    GuardLevel level(scene);
    level.seconds(0.3);
    level.putPlayer({2, 0, 12});
    level.frame();
    ASSERT_TRUE(level.guard().alerted());
    (std::string(how) == "hidden" ? level.player().isHidden : level.player().ghostMode) = true;
    level.seconds(4.0);
    const float gap = glm::distance(level.object("Guard").position(), level.playerObject().position());
    // The gap includes the height difference and is far below the catch distance, so only the
    // player's flag can have prevented a catch.
    EXPECT_LT(gap, 1.5f) << how << ": walked right up to the player";
    EXPECT_EQ(level.agent().destination(), level.playerObject().position()) << how;
    EXPECT_TRUE(level.guard().chasing()) << how;
    EXPECT_FALSE(level.player().levelLost) << how;
    EXPECT_FALSE(level.object("Guard/CatchObject").activeSelf()) << how;
  }
}

TEST(GuardAlert, HiddenOrGhostPlayersAreNotNoticed) {
  for (int which = 0; which < 2; ++which) {
    GuardScene scene = watcher();
    GuardLevel level(scene);
    (which == 0 ? level.player().isHidden : level.player().ghostMode) = true;
    level.seconds(0.3);
    // The flag is already set when the player steps into view; set afterwards, it would not have
    // stopped the alert.
    level.putPlayer({0, 0, 6});
    level.seconds(1.0);
    EXPECT_FALSE(level.guard().alerted()) << which;
    EXPECT_FALSE(level.player().isChased) << which;
  }
}

TEST(GuardAlert, AfterAWinOrALossTheGuardStopsShortAndCallsNothing) {
  for (bool won : {true, false}) {
    GuardScene scene = watcher();
    GuardLevel level(scene);
    level.seconds(0.3);
    (won ? level.player().levelWon : level.player().levelLost) = true;
    level.putPlayer({0, 0, 8.0f});
    // Long enough for the run from 8 m and for a game-over window to open, yet short of the
    // alert's end, so the guard is still alerted when checked.
    level.seconds(5.0);
    EXPECT_TRUE(level.guard().alerted());
    EXPECT_FLOAT_EQ(level.agent().stoppingDistance, GuardsAI::kCaughtStop);
    // It learns to stop only once within reach, so it brakes from a run and comes to
    // rest well inside 3.05, but short of the player.
    const float gap = glm::distance(level.object("Guard").position(), level.playerObject().position());
    EXPECT_GT(gap, 1.5f) << (won ? "won" : "lost");
    EXPECT_LT(gap, GuardsAI::kCatchDistance) << (won ? "won" : "lost");
    EXPECT_LT(glm::length(level.agent().velocity()), 0.05f) << "stands";
    EXPECT_FALSE(level.object("Guard/CatchObject").activeSelf());
    // A GameOver call would have opened the game-over window 3.5 s later.
    auto* screen = level.object("Canvas").getComponent<UIGameplayScript>();
    EXPECT_FALSE(screen->gameOverWindow->activeSelf()) << (won ? "won" : "lost");
    // In the other case the test set levelLost itself, so the flag would prove nothing there.
    if (won) {
      EXPECT_FALSE(level.player().levelLost);
    }
  }
}

}  // namespace
}  // namespace tiptoe::game::test
