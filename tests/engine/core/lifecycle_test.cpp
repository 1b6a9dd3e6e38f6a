#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class Recorder : public ComponentOf<Recorder> {
 public:
  static constexpr const char* kTypeName = "Recorder";
  std::string label;
  ObjectRef destroyOnUpdate;
  int fixedSteps = 0;

  void awake() override { journal().push_back("awake " + label); }
  void start() override { journal().push_back("start " + label); }
  void update() override {
    journal().push_back("update " + label);
    if (destroyOnUpdate) world().destroy(destroyOnUpdate);
  }
  void lateUpdate() override { journal().push_back("late " + label); }
  void fixedUpdate() override { ++fixedSteps; }
  void onDestroy() override { journal().push_back("destroyed " + label); }

 private:
  static World& world() { return Engine::current().world(); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override { journal().clear(); }

  static Recorder& add(World& w, const std::string& name) {
    auto& r = w.createObject(name).addComponent<Recorder>();
    r.label = name;
    return r;
  }
};

TEST_F(LifecycleTest, SceneCreatesEverythingBeforeAnythingStarts) {
  engine.scenes().registerScene("Two", [](World& w) {
    add(w, "a");
    add(w, "b");
  });
  ASSERT_TRUE(engine.scenes().loadNow("Two"));
  frames(1);
  const std::vector<std::string> expected{"awake a", "awake b", "start a", "start b",
                                          "update a", "update b", "late a", "late b"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Recorder& killer = add(world(), "killer");
  Recorder& victim = add(world(), "victim");
  ObjectRef victimRef = victim.object();
  killer.destroyOnUpdate = victimRef;
  frames(1);
  // The victim still got its update and late update in the frame it was destroyed.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "late victim"), journal().end());
  EXPECT_EQ(journal().back(), "destroyed victim");
  EXPECT_FALSE(victimRef);
  EXPECT_TRUE(victimRef == nullptr);
}

TEST_F(LifecycleTest, ReferenceToDestroyedObjectStaysEmptyWhenItsSlotIsReused) {
  GameObject& first = world().createObject("first");
  ObjectRef stale = first.ref();
  Ref<Recorder> staleComponent(&first.addComponent<Recorder>());
  world().destroy(stale);
  frames(1);
  GameObject& reuse = world().createObject("second");
  reuse.addComponent<Recorder>();
  EXPECT_EQ(reuse.id().index, stale.id().index);  // the slot came back...
  EXPECT_FALSE(stale);                            // ...but not to the old reference
  EXPECT_EQ(staleComponent.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& o = world().createObject("later");
  ObjectRef ref = o.ref();
  world().destroy(ref, 1.0);
  seconds(0.9);
  EXPECT_TRUE(ref);
  seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  GameObject& parent = world().createObject("parent");
  GameObject& child = world().createObject("child", parent.ref());
  child.addComponent<Recorder>().label = "child";
  ObjectRef childRef = child.ref();
  world().destroy(parent.ref());
  frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal().back(), "destroyed child");
}

TEST_F(LifecycleTest, InactiveComponentStartsOnlyOnceActivated) {
  Recorder& r = add(world(), "sleeper");
  r.gameObject().setActive(false);
  frames(2);
  EXPECT_FALSE(r.started());
  r.gameObject().setActive(true);
  frames(1);
  EXPECT_TRUE(r.started());
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "start sleeper"), 1);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
  Recorder& r = add(world(), "physics");
  seconds(1.0);
  EXPECT_EQ(r.fixedSteps, 50);
  engine.time().setTimeScale(0.001);
  seconds(1.0);
  EXPECT_EQ(r.fixedSteps, 50);  // a thousandth of a second of game time: no step due
}

TEST_F(LifecycleTest, HiddenParentHidesChildrenInTheScene) {
  GameObject& parent = world().createObject("panel");
  GameObject& child = world().createObject("button", parent.ref());
  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(world().findByName("button"));
  EXPECT_TRUE(world().findByPath("panel/button"));
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderOwnChildIsRefused) {
  GameObject& a = world().createObject("a");
  GameObject& b = world().createObject("b", a.ref());
  EXPECT_FALSE(a.transform().setParent(b.ref()));
  EXPECT_TRUE(b.transform().parent() == a.ref());
}

TEST_F(LifecycleTest, ChildPlacementFollowsParent) {
  GameObject& parent = world().createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(quatFromEulerDegrees({0, 90, 0}));
  GameObject& child = world().createObject("child", parent.ref());
  child.transform().localPosition = {0, 0, 1};
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  child.transform().setPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(child.transform().position()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace cb::test
