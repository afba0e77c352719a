/*
 * Runs the simulated ad mediation inside a small world and checks which events reach which
 * handlers, and in what order. The fixture adds the mediation to the world as a system, and the
 * tests load and show ads, stepping time by hand in between. Handlers write short strings to a
 * list that is compared whole, so an extra, missing or reordered event fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/SimulatedMediation.h"
#include "engine/app/AppServices.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tiptoe {
namespace {

// Empty on purpose: it only gives a subscription an owner that goes away with its object.
class Listener : public Component {};

// The declaration order matters: app is built from world, and sdk from both.
struct Mediation {
  World world;
  AppServices app{world};
  SimulatedMediation sdk;

  explicit Mediation(SimulatedAdsConfig config = quick())
      : sdk(world, &app, std::move(config), 1, true) {
    world.addSystem(sdk);
    sdk.setSdkKey("key");
    sdk.initialize();
  }
  // sdk is destroyed before world, so it is taken out of the world's systems while both still
  // exist.
  ~Mediation() { world.removeSystem(sdk); }
  // Static, so a test can change a copy of the settings before building the fixture.
  static SimulatedAdsConfig quick() {
    SimulatedAdsConfig c;
    c.fallback.loadSeconds = 0.0;
    c.fallback.lengthSeconds = 1.0;
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Asked again at each step, because an ad may open or close partway through; while it covers
      // the app, the cover's time advances instead of the world's.
      if (app.suspended()) {
        app.advanceCover(0.1);
      } else {
        world.runFrame(0.1);
      }
    }
  }
};

TEST(SimulatedMediation, EveryRewardedEventReachesEverySubscribedHandlerWithItsUnit) {
  Mediation m;
  Object& a = m.world.create("A");
  Object& b = m.world.create("B");
  std::vector<std::string> heard;
  for (Object* o : {&a, &b}) {
    auto* owner = &o->addComponent<Listener>();
    for (RewardedEvent e : {RewardedEvent::Loaded, RewardedEvent::ReceivedReward, RewardedEvent::Hidden}) {
      m.sdk.subscribe(e, owner, [&heard, o, e](const MediationEvent& ev) {
        heard.push_back(o->name() + " " + std::to_string(static_cast<int>(e)) + " " + ev.unit);
      });
    }
  }
  m.sdk.loadRewarded("unit-one");
  m.frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"A 0 unit-one", "B 0 unit-one"}));
  heard.clear();
  m.sdk.showRewarded("unit-one");
  EXPECT_TRUE(m.app.suspended());
  // 15 steps of 0.1 s make 1.5 s, enough to pass the ad's length of 1 s.
  m.frames(15);
  // Both handlers hear one event, in the order they subscribed, before either hears the next.
  EXPECT_EQ(heard, (std::vector<std::string>{"A 7 unit-one", "B 7 unit-one", "A 5 unit-one", "B 5 unit-one"}));

  // A handler whose owner is gone hears nothing more; an unsubscribed one neither.
  heard.clear();
  m.world.destroy(a);
  m.frames(1);
  // Subscribed without an owner, so no object's end removes it; unsubscribe does.
  const auto id = m.sdk.subscribe(RewardedEvent::Loaded, nullptr, [&heard](const MediationEvent&) { heard.push_back("removed"); });
  m.sdk.unsubscribe(id);
  m.sdk.loadRewarded("unit-two");
  m.frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"B 0 unit-two"}));
}

TEST(SimulatedMediation, AShowOfAnAdThatIsNotReadyFailsToDisplay) {
  SimulatedAdsConfig config = Mediation::quick();
  // Starts from the quick settings and changes only the fill rate, so the load fails for this unit
  // alone.
  config.byId["empty"] = config.fallback;
  config.byId["empty"].fillRate = 0.0;
  Mediation m(config);
  std::vector<std::string> heard;
  m.sdk.subscribe(InterstitialEvent::LoadFailed, nullptr, [&heard](const MediationEvent& e) { heard.push_back("load failed " + e.unit); });
  m.sdk.subscribe(InterstitialEvent::DisplayFailed, nullptr, [&heard](const MediationEvent& e) { heard.push_back("display failed " + e.unit); });
  m.sdk.loadInterstitial("empty");
  m.frames(2);
  EXPECT_FALSE(m.sdk.isInterstitialReady("empty"));
  m.sdk.showInterstitial("empty");
  m.frames(1);
  EXPECT_FALSE(m.app.suspended());
  EXPECT_EQ(heard, (std::vector<std::string>{"load failed empty", "display failed empty"}));
}

}  // namespace
}  // namespace tiptoe
