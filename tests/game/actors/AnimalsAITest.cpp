/*
 * Runs animals in small built-up levels and watches them frame by frame: which animator bool is
 * set, which sound voice is playing, where the navigation agent is heading and what is logged. A
 * test starts from quietGarden(), adds its animals and points, and only then builds a GuardLevel,
 * which takes the scene in its constructor. Where chance plays a part, the tests either fix a seed
 * and check ranges, or let firstRestEndingWith() try seeds until the animal draws the next point
 * they need.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneError.h"
#include "game/actors/AnimalsAI.h"
#include "tests/game/actors/GuardLevel.h"

namespace tiptoe::game::test {
namespace {

// The tests count log lines by this text, so it has to match what the animal's code logs.
constexpr const char* kStuckLine = "Check Freeze work Stay";
constexpr double kFrame = GuardLevel::kFrame;
constexpr const char* kActivityBools[] = {"Eating", "Sleeping", "Sitting"};

/// An animal from a shipped template at `at`, with `fields` over its AnimalsAI.
void animal(GuardScene& scene, const std::string& name, const std::string& templ, Vec3 at, Json fields) {
  scene.add({{"name", name},
             {"template", "templates/" + templ + ".json"},
             {"position", {at.x, at.y, at.z}},
             {"overrides", Json::array({{{"type", "AnimalsAI"}, {"fields", std::move(fields)}}})}});
}

/// The player far off in a corner, so nothing of theirs is near the animals.
GuardScene quietGarden() {
  GuardScene s;
  s.playerAt({18, GuardLevel::kPlayerHeight, 18});
  return s;
}

AnimalsAI& ai(GuardLevel& level, const std::string& name) { return *level.object(name).getComponent<AnimalsAI>(); }
Animator& anim(GuardLevel& level, const std::string& name) { return *level.object(name).getComponent<Animator>(); }

// Gives the first bool that is set, or nothing when the animal is idle or walking. Two bools set
// at once would go unseen here, so the test of the activities checks for that itself.
std::optional<std::string> activityOf(Animator& animator) {
  for (const char* b : kActivityBools) {
    if (animator.GetBool(b)) return b;
  }
  return std::nullopt;
}

TEST(Animals, AWandererWithoutPointsStandsStillWhileItsSoundsPlayOn) {
  GuardScene scene = quietGarden();
  animal(scene, "Dog", "Dog", {0, 0, 0}, {{"wanderPoints", Json::array()}});
  GuardLevel level(scene);
  Object& dog = level.object("Dog");
  auto& audio = *dog.getComponent<AudioSource>();
  const Vec3 start = dog.position();
  int plays = 0;
  VoiceId last = 0;
  for (int i = 0; i < static_cast<int>(30.0 / kFrame); ++i) {
    level.frame();
    ASSERT_FALSE(ai(level, "Dog").busy());
    ASSERT_FALSE(activityOf(anim(level, "Dog"))) << "at " << level.now() << " s";
    // A change to another nonzero voice id marks the start of a clip; 0 means that none is
    // playing. The last id is stored even when it is 0, so silence between two clips is not
    // counted as a play.
    if (audio.clipVoice() != 0 && audio.clipVoice() != last) ++plays;
    last = audio.clipVoice();
  }
  EXPECT_LT(glm::distance(dog.position(), start), 0.05f);
  EXPECT_FALSE(dog.getComponent<NavAgent>()->hasDestination());
  // A round takes at most 3.1 + 6.5 + 5.2 = 14.8 s, so two rounds fit in 29.6 s of the 30 s run,
  // and two clips in each make 4.
  EXPECT_GE(plays, 4) << "two clips a round, rounds of at most 3.1 + 6.5 + 5.2 s";
}

/// Stay-in-place animals of each shipped kind, run long enough to see every activity
/// several times: each activity sets its own bool alone, lasts as long as it should and
/// is followed at once by the next (standing idle shows as a stretch with no bool).
TEST(Animals, StayInPlaceAnimalsGoFromActivityToActivityForTheirDurations) {
  GuardScene scene = quietGarden();
  const std::vector<std::string> kinds = {"Cat", "Dog", "Bird"};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    animal(scene, kinds[i], kinds[i], {static_cast<float>(i) * 3.0f, 0, 0}, {{"staysInPlace", true}});
  }
  GuardLevel level(scene, 11);
  // One unbroken stretch of the same activity, in level time. Having no bool set counts as "Idle".
  struct Span {
    std::string activity;
    double began;
    double length;
  };
  std::map<std::string, std::vector<Span>> spans;
  std::map<std::string, std::pair<std::string, double>> current;
  // The empty name means that no stretch has been seen yet. It keeps the first change from
  // recording a stretch that never was.
  for (const std::string& k : kinds) current[k] = {"", 0.0};
  const Vec3 catAt = level.object("Cat").position();
  for (int f = 0; f < static_cast<int>(400.0 / kFrame); ++f) {
    level.frame();
    for (const std::string& k : kinds) {
      const std::string now = activityOf(anim(level, k)).value_or("Idle");
      for (const char* b : kActivityBools) {
        ASSERT_TRUE(!anim(level, k).GetBool(b) || now == b) << k << ": two activities at once";
      }
      auto& [was, since] = current[k];
      if (now != was) {
        // A stretch is stored only when the next one begins, so the one still running at the end
        // of the 400 s is left out. Its length would be cut short and fail the limits.
        if (!was.empty()) spans[k].push_back({was, since, level.now() - since});
        was = now;
        since = level.now();
      }
    }
  }
  const std::map<std::string, std::pair<double, double>> limits = {
      {"Eating", {7, 15}}, {"Sleeping", {25, 40}}, {"Sitting", {10, 20}}, {"Idle", {7, 15}}};
  for (const std::string& k : kinds) {
    std::map<std::string, int> seen;
    // The first stretch began at load, before the first frame was counted.
    for (std::size_t i = 1; i < spans[k].size(); ++i) {
      const Span& s = spans[k][i];
      // The same activity drawn twice running shows as one stretch of both.
      const auto [lo, hi] = limits.at(s.activity);
      bool fits = false;
      // Accepts the sum of up to four draws in a row. Eating lasts 7 to 15 s, so 20 s passes as
      // two draws (14 to 30). Sleeping for 45 s fails: one draw ends by 40 s and two take at least
      // 50. The extra frame is there because a change is seen only once a frame has run.
      for (int n = 1; n <= 4 && !fits; ++n) fits = s.length >= n * lo - 1e-6 && s.length <= n * hi + kFrame + 1e-6;
      EXPECT_TRUE(fits) << k << " " << s.activity << " for " << s.length << " s from " << s.began << " s";
      ++seen[s.activity];
    }
    // Looking up an activity that was not seen adds it with a count of 0, so it fails the check
    // with its name.
    for (const auto& [activity, range] : limits) EXPECT_GE(seen[activity], 1) << k << " never " << activity;
  }
  EXPECT_LT(glm::distance(level.object("Cat").position(), catAt), 0.01f) << "stays where it was put";
  EXPECT_FALSE(level.log().contains("animator")) << "every animal's controller has the four parameters";
  EXPECT_EQ(level.log().count(kStuckLine), 0);
}

TEST(Animals, ThreeClipsPlayInOrderEachForItsLengthThenPauseAndStartOver) {
  GuardScene scene = quietGarden();
  // Throw 0.3 s, Door 0.6 s, Game over 1.5 s.
  animal(scene, "Bird", "Bird", {0, 0, 0},
         {{"staysInPlace", true}, {"soundClips", {"sounds/Throw.wav", "sounds/Door.wav", "sounds/GameOver.wav"}}});
  GuardLevel level(scene, 3);
  auto& audio = *level.object("Bird").getComponent<AudioSource>();
  const auto& clips = ai(level, "Bird").soundClips;
  std::vector<std::pair<double, int>> plays;  // when, which clip
  VoiceId last = 0;
  // Taken before the first frame, because the pause before the first clip is measured from here.
  const double loaded = level.now();
  for (int f = 0; f < static_cast<int>(25.0 / kFrame); ++f) {
    level.frame();
    if (audio.clipVoice() != last && audio.clipVoice() != 0) {
      // The position in the list identifies the clip. One that is not in the list would give 3,
      // which matches none of the expected values 0 to 2.
      const auto which = std::find(clips.begin(), clips.end(), audio.clip()) - clips.begin();
      plays.emplace_back(level.now(), static_cast<int>(which));
    }
    last = audio.clipVoice();
  }
  // Even with the longest pauses two rounds take 2 * (5.2 + 0.3 + 0.6 + 1.5) = 15.2 s, so 25 s is
  // enough for six plays.
  ASSERT_GE(plays.size(), 6u);
  const double kSlack = kFrame + 1e-6;
  EXPECT_GE(plays[0].first - loaded, 1.1 - kSlack);
  EXPECT_LE(plays[0].first - loaded, 5.2 + kSlack);
  // Stops one short of the end, since a gap needs the play that follows it.
  for (std::size_t i = 0; i + 1 < plays.size(); ++i) {
    EXPECT_EQ(plays[i].second, static_cast<int>(i % 3)) << "play " << i;
    const double gap = plays[i + 1].first - plays[i].first;
    const double length = clips[i % 3]->length();
    // The first two clips of a round are followed at once by the next, so the gap is the clip's
    // length: 0.3 s, then 0.6 s. After the third, the pause is added to its 1.5 s, which makes 2.6
    // to 6.7 s.
    if (i % 3 < 2) {
      EXPECT_NEAR(gap, length, kSlack) << "play " << i;
    } else {
      EXPECT_GE(gap - length, 1.1 - kSlack) << "the pause after round " << i / 3;
      EXPECT_LE(gap - length, 5.2 + kSlack) << "the pause after round " << i / 3;
    }
  }
}

TEST(Animals, AWandererWithOnePointRestsThereAgainTheFrameAfterARestEnds) {
  GuardScene scene = quietGarden();
  scene.point("P", {0, 0, 6});
  animal(scene, "Cat", "Cat", {0, 0, 0}, {{"wanderPoints", {"P"}}});
  // The second argument is the random seed, and the third is the stored sound volume that the
  // animal's audio source must take on.
  GuardLevel level(scene, 5, 0.4f);
  AnimalsAI& cat = ai(level, "Cat");
  ASSERT_TRUE(level.until([&] { return cat.busy(); }, 15.0));
  EXPECT_LT(glm::distance(level.object("Cat").position(), level.object("P").position()), AnimalsAI::kArrived);
  EXPECT_FLOAT_EQ(anim(level, "Cat").GetFloat("WalkSpeed"), 0.0f);
  EXPECT_FLOAT_EQ(level.object("Cat").getComponent<AudioSource>()->volume(), 0.4f) << "the stored sound volume";
  EXPECT_FLOAT_EQ(level.agent("Cat").speed, cat.walkSpeed);
  int rests = 0;
  for (int f = 0; f < static_cast<int>(120.0 / kFrame) && rests < 3; ++f) {
    const bool wasBusy = cat.busy();
    level.frame();
    // Busy before the frame and not after it marks the end of a rest. The only point is then
    // chosen again, and as the cat already stands there, it should rest again one frame later.
    if (wasBusy && !cat.busy()) {
      EXPECT_EQ(cat.wanderTarget(), 0);
      level.frame();
      EXPECT_TRUE(cat.busy()) << "the next rest begins in the very next frame";
      ++rests;
    }
  }
  EXPECT_EQ(rests, 3);
}

/// Runs levels on seeds from 1 on until the wanderer "Animal" ends its first rest with
/// `wanted` as its next point; returns that level, just after the rest ended.
std::unique_ptr<GuardLevel> firstRestEndingWith(GuardScene& scene, int wanted) {
  // Each seed gets its own level built from the same scene. An animal that does not begin a rest
  // within 15 s, or does not end it within 45 s, makes the search give up at once, since another
  // draw of the next point would not cure that. The longest single activity is 40 s, so 45 s
  // leaves room.
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    auto level = std::make_unique<GuardLevel>(scene, seed);
    AnimalsAI& a = ai(*level, "Animal");
    if (!level->until([&] { return a.busy(); }, 15.0)) return nullptr;
    if (!level->until([&] { return !a.busy(); }, 45.0)) return nullptr;
    if (a.wanderTarget() == wanted) return level;
  }
  return nullptr;
}

TEST(Animals, AWandererStillStandingEightSecondsAfterARestIsSentOnAtItsWalkingSpeed) {
  GuardScene scene = quietGarden();
  // A raised island, too high to step down from: its mesh is cut off from the floor's.
  scene.box("Island", {-10, 0.4, -10}, {3, 0.8, 3}, "Default", true);
  // The island's box is 0.8 high around y = 0.4, so its top lies at 0.8, where this point and the
  // dog are placed. The dog starts at its first point and can rest there without walking.
  scene.point("OnIsland", {-10, 0.8, -10});
  scene.point("Lawn", {5, 0, 5});
  animal(scene, "Animal", "Dog", {-10, 0.8, -10}, {{"wanderPoints", {"OnIsland", "Lawn"}}, {"walkSpeed", 1.3}});
  // 1 is the index of "Lawn" in the list of points: the dog has to pick the one it cannot walk to.
  auto level = firstRestEndingWith(scene, 1);
  ASSERT_TRUE(level) << "no seed sent the dog off the island";
  const double left = level->now();
  ASSERT_TRUE(level->until([&] { return level->log().count(kStuckLine) > 0; }, 9.0));
  // Measured from the end of the rest. Both the end of the rest and the log line are seen only
  // after a frame has run, hence two frames of tolerance.
  EXPECT_NEAR(level->now() - left, AnimalsAI::kStuckCheckDelay, 2 * kFrame);
  EXPECT_FLOAT_EQ(level->agent("Animal").speed, 1.3f);
  EXPECT_EQ(level->agent("Animal").destination(), level->object("Lawn").position());
  // Long enough for a second check to show if one were repeated after the same delay, while the
  // dog still cannot leave the island.
  level->seconds(20.0);
  EXPECT_EQ(level->log().count(kStuckLine), 1) << "one check per rest";
}

TEST(Animals, AWandererOnItsWayEightSecondsAfterARestLogsNothing) {
  GuardScene scene = quietGarden();
  scene.point("Near", {-15, 0, -15});
  scene.point("Far", {15, 0, 8});
  // 38 m at 2 m/s: still walking at the check, whichever speed the leg drew.
  animal(scene, "Animal", "Cat", {-15, 0, -15}, {{"wanderPoints", {"Near", "Far"}}, {"walkSpeed", 2.0}, {"runSpeed", 2.0}});
  auto level = firstRestEndingWith(scene, 1);
  ASSERT_TRUE(level) << "no seed sent the cat across the lawn";
  // Ten seconds reach past the check at eight, but not to the end of the walk: about 38 m at 2 m/s
  // takes 19 s, so the cat must still be moving.
  level->seconds(10.0);
  EXPECT_GT(glm::length(level->agent("Animal").velocity()), 1.0f);
  EXPECT_GT(anim(*level, "Animal").GetFloat("WalkSpeed"), 1.0f) << "the walk shows";
  EXPECT_EQ(level->log().count(kStuckLine), 0);
}

TEST(Animals, AWandererWithoutANavigationAgentIsRefused) {
  GuardScene scene = quietGarden();
  // Put together from single components instead of a template, so that the animal has the other
  // parts it is given here but no NavAgent.
  scene.add({{"name", "Stray"},
             {"components", Json::array({{{"type", "AudioSource"}},
                                         {{"type", "Animator"}, {"fields", {{"controller", "controllers/Cat.json"}}}},
                                         {{"type", "AnimalsAI"}}})}});
  try {
    GuardLevel level(scene);
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("\"NavAgent\""), std::string::npos) << e.what();
  }
  // Changes the same animal in place: it was added last, and AnimalsAI is the third in its list of
  // components. With only this field different, the level must load, so the agent is required just
  // of animals that wander.
  scene.json()["objects"].back()["components"][2]["fields"] = {{"staysInPlace", true}};
  EXPECT_NO_THROW(GuardLevel level(scene)) << "one that stays in place needs none";
}

}  // namespace
}  // namespace tiptoe::game::test
