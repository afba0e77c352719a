/*
 * Runs small scenes through a World and compares the exact order of the hooks their components
 * receive. Each table entry builds its objects, runs frames and may put its own marks in the
 * journal; Recorder components append "label:hook" lines to that same journal, and the whole list
 * must match. Two further tests check that a Ref reads as empty once its target is gone, at the
 * end of the frame or after a delay in game time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "engine/core/World.h"

namespace tiptoe::test {
namespace {

// Frame time that owes no physics step, so the journal shows only what a case does.
constexpr double kNoStep = 0.001;

// One scene and the complete journal it must leave; an extra, missing or reordered hook fails the
// case.
struct LifecycleCase {
  const char* name;
  // Builds the world and acts on it; returns after the last frame it runs.
  std::function<void(World&, Journal&)> act;
  Journal expected;
};

// The reference returned lets a case hang a callback on the new component.
Recorder& rec(Object& o, Journal& j, const std::string& label) { return o.addComponent<Recorder>(&j, label); }

// Builds A with a child B, one recorder on each. Nothing wakes until finishConstruction, which
// covers the whole subtree, so B's active flag has to be set before that call to decide whether B
// wakes with A.
void buildPair(World& w, Journal& j, bool childActive = true) {
  Object& a = w.createUnfinished("A");
  rec(a, j, "A");
  Object& b = w.createUnfinished("B", &a);
  rec(b, j, "B");
  b.setActive(childActive);
  w.finishConstruction(a);
}

const LifecycleCase kCases[] = {
    {"load wakes everything first, then starts, in file order",
     [](World& w, Journal& j) {
       buildPair(w, j);
       w.runFrame(kNoStep);
     },
     {"A:wake", "A:enable", "B:wake", "B:enable", "A:start", "B:start", "A:update", "B:update", "A:late",
      "B:late"}},
    {"start comes before the first physics step",
     [](World& w, Journal& j) {
       buildPair(w, j);
       // One 0.02 s frame owes exactly one physics step, which is why a single physics entry per
       // object is expected.
       w.runFrame(0.02);
     },
     {"A:wake", "A:enable", "B:wake", "B:enable", "A:start", "B:start", "A:physics", "B:physics", "A:update",
      "B:update", "A:late", "B:late"}},
    {"an inactive child wakes only when switched on, inside that call",
     [](World& w, Journal& j) {
       buildPair(w, j, false);
       w.runFrame(kNoStep);
       j.push_back("--");
       // The marks on either side show that wake and enable happen inside setActive, while start
       // waits for the next frame. findPath is used because it also reaches inactive objects.
       w.findPath("A/B")->setActive(true);
       j.push_back("--");
       w.runFrame(kNoStep);
     },
     {"A:wake", "A:enable", "A:start", "A:update", "A:late", "--", "B:wake", "B:enable", "--", "B:start",
      "A:update", "B:update", "A:late", "B:late"}},
    {"switching an ancestor off and on reaches the subtree and never wakes or starts twice",
     [](World& w, Journal& j) {
       buildPair(w, j);
       w.runFrame(kNoStep);
       j.clear();
       w.findPath("A")->setActive(false);
       // This frame adds nothing to the journal, as the whole subtree is off.
       w.runFrame(kNoStep);
       w.findPath("A")->setActive(true);
       w.runFrame(kNoStep);
     },
     {"A:disable", "B:disable", "A:enable", "B:enable", "A:update", "B:update", "A:late", "B:late"}},
    {"a component added during update wakes in the call and starts before its first hook",
     [](World& w, Journal& j) {
       Object& a = w.create("A");
       rec(a, j, "A").onUpdate = [&j](Recorder& r) {
         // Clears itself so that C is added only once. C starts in this frame and gets its
         // lateUpdate, but its first update comes a frame later.
         r.onUpdate = nullptr;
         rec(r.object(), j, "C");
       };
       w.runFrame(kNoStep);
       w.runFrame(kNoStep);
     },
     {"A:wake", "A:enable", "A:start", "A:update", "C:wake", "C:enable", "C:start", "A:late", "C:late",
      "A:update", "C:update", "A:late", "C:late"}},
    {"a copy made while a frame runs wakes inside the copy call and updates after the originals",
     [](World& w, Journal& j) {
       Object& a = w.create("A");
       rec(a, j, "A").onUpdate = [&j](Recorder& r) {
         r.onUpdate = nullptr;
         // Left unfinished while the recorder is added, so its wake falls between the two marks
         // below and not at addComponent.
         Object& copy = r.world().createUnfinished("Copy");
         rec(copy, j, "Copy");
         j.push_back("copying");
         r.world().finishConstruction(copy);
         j.push_back("copied");
       };
       w.runFrame(kNoStep);
       w.runFrame(kNoStep);
     },
     {"A:wake", "A:enable", "A:start", "A:update", "copying", "Copy:wake", "Copy:enable", "copied", "Copy:start",
      "A:late", "Copy:late", "A:update", "Copy:update", "A:late", "Copy:late"}},
    {"an object destroyed in a frame stops receiving hooks and goes at the end of it",
     [](World& w, Journal& j) {
       buildPair(w, j);
       w.runFrame(kNoStep);
       j.clear();
       // The new recorder wakes and is enabled at once; the clear that follows drops those two
       // entries, leaving A2:start as the first one expected.
       rec(*w.findPath("A"), j, "A2").onUpdate = nullptr;
       j.clear();
       // getComponent returns the first recorder, A. Its update destroys the object, so A2 and B
       // miss their update and late hooks; at the end of the frame the child is torn down before
       // its parent.
       w.findPath("A")->getComponent<Recorder>()->onUpdate = [](Recorder& r) { r.world().destroy(r.object()); };
       w.runFrame(kNoStep);
       w.runFrame(kNoStep);
     },
     {"A2:start", "A:update", "B:disable", "B:destroy", "A:disable", "A:destroy", "A2:disable", "A2:destroy"}},
    {"a component destroyed during its own wake never starts",
     [](World& w, Journal& j) {
       Object& a = w.createUnfinished("A");
       // A is never enabled, so its destroy comes without a disable before it. B, on the same
       // object, runs as usual.
       rec(a, j, "A").onWake = [](Recorder& r) { r.world().destroy(r); };
       rec(a, j, "B");
       w.finishConstruction(a);
       w.runFrame(kNoStep);
     },
     {"A:wake", "B:wake", "B:enable", "B:start", "B:update", "B:late", "A:destroy"}},
    {"a component switched off before its start starts when switched on again",
     [](World& w, Journal& j) {
       Object& a = w.create("A");
       Recorder& r = rec(a, j, "A");
       r.setEnabled(false);
       w.runFrame(kNoStep);
       r.setEnabled(true);
       w.runFrame(kNoStep);
     },
     {"A:wake", "A:enable", "A:disable", "A:enable", "A:start", "A:update", "A:late"}},
    {"a single component removed alone leaves its object running",
     [](World& w, Journal& j) {
       Object& a = w.create("A");
       Recorder& first = rec(a, j, "A");
       rec(a, j, "B");
       w.runFrame(kNoStep);
       j.clear();
       a.destroyComponent(first);
       w.runFrame(kNoStep);
       // Taken after the frame, when the removal has been carried out: only B is left, hence "1".
       j.push_back(std::to_string(a.components().size()));
     },
     {"B:update", "B:late", "A:disable", "A:destroy", "1"}},
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, RecordsHooksInOrder) {
  Journal journal;  // outlives the world, whose teardown still records hooks
  World world;
  // The comparison below happens while the world is still alive, so teardown hooks are not part of
  // it.
  GetParam().act(world, journal);
  EXPECT_EQ(journal, GetParam().expected);
}

// Cases are named by index because their descriptions hold spaces and commas, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(Core, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LifecycleRefs, ReferencesReadAsGoneOnceDestroyed) {
  World w;
  Object& a = w.create("A");
  Object& b = w.create("B", &a);
  Recorder& r = b.addComponent<Recorder>();
  Ref<Object> refB(&b);
  Ref<Recorder> refR(&r);
  // Destroying A takes its child B and B's component along, so both references must go empty.
  w.destroy(a);
  EXPECT_TRUE(refB) << "destruction waits for the end of the frame";
  w.runFrame(kNoStep);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refR);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST(LifecycleRefs, DelayedDestroyWaitsForGameTime) {
  World w;
  Ref<Object> ref(&w.create("Crate"));
  w.destroy(*ref, 0.5);
  // 29 frames make about 0.483 s; the 30th reaches the 0.5 s delay.
  for (int i = 0; i < 29; ++i) w.runFrame(1.0 / 60.0);
  EXPECT_TRUE(ref);
  w.runFrame(1.0 / 60.0);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tiptoe::test
