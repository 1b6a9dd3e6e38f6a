/*
 * Runs an engine frame by frame and checks when component hooks fire, when destruction takes
 * effect and how parent and child objects affect one another. Recorder components write a line per
 * hook into a journal shared with the tests, which then compare order and counts. Waker and
 * Crowder change other objects from inside their own hooks, so activation and child lists shift
 * while the engine is working on them. The order in which a test creates its objects matters,
 * since hooks within one pass are expected in creation order.
 */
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
  // Left set after use, so a destroy is asked for again on later updates until the reference reads
  // empty.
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
};

class LifecycleTest : public EngineTest {
 protected:
  // Recorders reach the journal without going through the fixture, so lines of an earlier test
  // could otherwise stand in it and upset the checks on order and count.
  void SetUp() override { journal().clear(); }

  // The label is set only after addComponent returns. A hook that ran inside addComponent would
  // therefore log an empty label.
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
  // The passes run one after another over both objects: awake, start, update, late. Starting a
  // before b was made would put "start a" ahead of "awake b". The labels on the awake lines also
  // show that awake waited until the builder had set them.
  const std::vector<std::string> expected{"awake a", "awake b", "start a", "start b",
                                          "update a", "update b", "late a", "late b"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  // The killer is made first so that its update comes before the victim's. The victim's own lines
  // in that frame then prove that the destroy was put off.
  Recorder& killer = add(world(), "killer");
  Recorder& victim = add(world(), "victim");
  ObjectRef victimRef = victim.object();
  killer.destroyOnUpdate = victimRef;
  frames(1);
  // The victim still got its update and late update in the frame it was destroyed.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "late victim"), journal().end());
  // Being the last line, it shows that the destroy hook runs after the late updates.
  EXPECT_EQ(journal().back(), "destroyed victim");
  EXPECT_FALSE(victimRef);
  EXPECT_TRUE(victimRef == nullptr);
}

TEST_F(LifecycleTest, ReferenceToDestroyedObjectStaysEmptyWhenItsSlotIsReused) {
  GameObject& first = world().createObject("first");
  ObjectRef stale = first.ref();
  Ref<Recorder> staleComponent(&first.addComponent<Recorder>());
  world().destroy(stale);
  // The destroy is carried out at the end of this frame, which frees the slot. Without it the
  // second object would get a different slot and the test would prove nothing.
  frames(1);
  GameObject& reuse = world().createObject("second");
  reuse.addComponent<Recorder>();
  // With equal indexes, the slot number alone cannot tell the two objects apart. The id's
  // generation has to differ for the old reference to read empty.
  EXPECT_EQ(reuse.id().index, stale.id().index);  // the slot came back...
  EXPECT_FALSE(stale);                            // ...but not to the old reference
  EXPECT_EQ(staleComponent.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& o = world().createObject("later");
  ObjectRef ref = o.ref();
  world().destroy(ref, 1.0);
  // At 0.9 s the 1.0 s delay is still running, and at 1.1 s it is over. The margin of 0.1 s keeps
  // the test from hanging on which frame lands exactly on the second.
  seconds(0.9);
  EXPECT_TRUE(ref);
  seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  GameObject& parent = world().createObject("parent");
  GameObject& child = world().createObject("child", parent.ref());
  // Only the child carries a Recorder, so the last journal line can come only from the child's own
  // destroy hook, not from the parent's.
  child.addComponent<Recorder>().label = "child";
  ObjectRef childRef = child.ref();
  world().destroy(parent.ref());
  frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal().back(), "destroyed child");
}

TEST_F(LifecycleTest, InactiveComponentStartsOnlyOnceActivated) {
  Recorder& r = add(world(), "sleeper");
  // Switched off before the first frame, so the start is still owed. It must be kept for later,
  // neither run while hidden nor dropped.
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
  // 50 steps in 1.0 s makes a step 0.02 s of game time. The second run adds 1.0 * 0.001 = 0.001 s,
  // a twentieth of a step.
  EXPECT_EQ(r.fixedSteps, 50);
  engine.time().setTimeScale(0.001);
  seconds(1.0);
  EXPECT_EQ(r.fixedSteps, 50);  // a thousandth of a second of game time: no step due
}

TEST_F(LifecycleTest, HiddenParentHidesChildrenInTheScene) {
  GameObject& parent = world().createObject("panel");
  GameObject& child = world().createObject("button", parent.ref());
  parent.setActive(false);
  // activeSelf is the object's own switch and ignores the parent, while activeInHierarchy also
  // needs the parent to be on. Hiding a panel so leaves its button's own setting alone, and
  // showing it again restores the button.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // The search by name passes over hidden objects, but a full path still finds them. Code that
  // must reach a hidden panel's content has to use the path.
  EXPECT_FALSE(world().findByName("button"));
  EXPECT_TRUE(world().findByPath("panel/button"));
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderOwnChildIsRefused) {
  GameObject& a = world().createObject("a");
  GameObject& b = world().createObject("b", a.ref());
  // Accepting it would make a loop, a under b under a, and walks up or down the tree would never
  // end. The refusal returns false and changes nothing.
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
  // A quarter turn about y carries the child's local +z onto world +x, so (10,0,0) + (1,0,0) =
  // (11,0,0).
  EXPECT_NEAR(p.x, 11.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  // setPosition takes a world position, so the local one must be worked out back through the
  // parent: here (0,0,-10), which the turn carries to (-10,0,0) and the parent's offset cancels.
  child.transform().setPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(child.transform().position()), 0.0f, 1e-4f);
}

// Shows its target during its first frame update.
class Waker : public ComponentOf<Waker> {
 public:
  static constexpr const char* kTypeName = "Waker";
  // This one switches on a whole object, while enableTarget switches on a single component. Both
  // ways must lead to the same late start.
  ObjectRef target;
  Ref<Recorder> enableTarget;
  void update() override {
    if (GameObject* t = target.get()) t->setActive(true);
    if (Recorder* r = enableTarget.get()) r->setEnabled(true);
    // Cleared so that later updates do not switch the targets on again after the test has hidden
    // them.
    target.reset();
    enableTarget.reset();
  }
};

TEST_F(LifecycleTest, ALateActivatedComponentStartsOnceBeforeItsFirstUpdate) {
  // Made first, so its update runs ahead of the others in the same pass. They are already on when
  // their turn would come, yet must still wait for their start.
  Waker& waker = world().createObject("waker").addComponent<Waker>();
  Recorder& shown = add(world(), "shown");
  Recorder& enabled = add(world(), "enabled");
  Recorder& flicker = add(world(), "flicker");
  shown.gameObject().setActive(false);
  enabled.setEnabled(false);
  flicker.setEnabled(false);
  frames(2);
  journal().clear();
  waker.target = shown.object();
  waker.enableTarget = Ref<Recorder>(&enabled);
  // Switched on and off again before the start pass: it must not start while off.
  flicker.setEnabled(true);
  flicker.setEnabled(false);
  frames(1);  // both are switched on by the waker's update: nothing of theirs runs yet
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "update shown"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "late shown"), 0);
  journal().clear();
  // Two frames, so that a repeated start would show up in the counts below. The first four lines
  // come from the first of them, with both starts ahead of both updates.
  frames(2);
  const std::vector<std::string> next(journal().begin(), journal().begin() + 4);
  EXPECT_EQ(next, (std::vector<std::string>{"start shown", "start enabled", "update shown", "update enabled"}));
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "start shown"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "start enabled"), 1);
  EXPECT_FALSE(flicker.started());
  // Hidden and shown again after its start: no second start.
  shown.gameObject().setActive(false);
  shown.gameObject().setActive(true);
  // Its earlier on-and-off left it without a start, so this is its first real chance and exactly
  // one start must follow.
  flicker.setEnabled(true);
  journal().clear();
  frames(1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "start shown"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "start flicker"), 1);
}

// Its enable hook fills the parent with new siblings, its disable hook moves one away.
class Crowder : public ComponentOf<Crowder> {
 public:
  static constexpr const char* kTypeName = "Crowder";
  int enables = 0;
  int disables = 0;
  int siblingsToAdd = 0;
  ObjectRef moveOnDisable;
  void onEnable() override {
    ++enables;
    GameObject& self = gameObject();
    // Counting down to zero means a later enable adds nobody. On the enable at creation the count
    // is still 0, so the hook adds only once the test has set it.
    for (; siblingsToAdd > 0; --siblingsToAdd) self.world().createObject("newcomer", self.transform().parent());
  }
  void onDisable() override {
    ++disables;
    // An empty parent reference makes the object a root, which takes it out of the child list
    // being walked.
    if (GameObject* o = moveOnDisable.get()) o->transform().setParent({});
  }
};

TEST_F(LifecycleTest, HooksThatChangeTheirSiblingsDuringAShowOrHideAreSafe) {
  GameObject& squad = world().createObject("squad");
  std::vector<Crowder*> members;
  for (int i = 0; i < 3; ++i) members.push_back(&world().createObject("member", squad.ref()).addComponent<Crowder>());
  squad.setActive(false);
  for (Crowder* m : members) m->siblingsToAdd = 40;  // far past what the list had room for
  // The children's enable hooks add to the squad's child list while this call is going through it,
  // so the walk must survive the list growing and its storage moving.
  squad.setActive(true);
  for (Crowder* m : members) EXPECT_EQ(m->enables, 2);  // once when made, once when shown
  // 3 members plus 3 * 40 newcomers.
  ASSERT_EQ(squad.transform().children().size(), 123u);
  for (ObjectId id : squad.transform().children()) EXPECT_TRUE(world().object(id)->activeInHierarchy());

  // The first member's disable hook takes the last one out of the squad in the middle of the hide.
  members[0]->moveOnDisable = members[2]->object();
  squad.setActive(false);
  // One from the hide before the newcomers came, one from this hide.
  EXPECT_EQ(members[0]->disables, 2);
  EXPECT_EQ(members[1]->disables, 2);
  EXPECT_EQ(members[2]->disables, 1);  // it left before the walk reached it, still shown
  EXPECT_TRUE(members[2]->gameObject().activeInHierarchy());
  EXPECT_FALSE(members[2]->gameObject().transform().parent());
  EXPECT_FALSE(members[1]->gameObject().activeInHierarchy());
}

TEST_F(LifecycleTest, AChildMarkedToSurviveLoadsLeavesItsTreeWhereItStands) {
  engine.scenes().registerScene("Street", [](World& w) {
    GameObject& heroes = w.createObject("Heroes");
    heroes.transform().localPosition = {10, 0, 0};
    heroes.transform().localRotation = quatFromEulerDegrees({0, 90, 0});
    heroes.transform().localScale = Vec3(2.0f);
    GameObject& hero = w.createObject("hero", heroes.ref());
    // In the world this is (12,0,0): the parent's scale makes the offset 2 long, its turn points
    // it along +x, and its position adds 10.
    hero.transform().localPosition = {0, 0, 1};
    w.createObject("hat", hero.ref());
    w.createObject("sidekick", heroes.ref());
  });
  ASSERT_TRUE(engine.scenes().loadNow("Street"));
  GameObject* hero = world().findByPath("Heroes/hero").get();
  ASSERT_NE(hero, nullptr);
  const Vec3 position = hero->transform().position();
  const Quat rotation = hero->transform().rotation();
  // Marking a child cuts it loose from its parent, so its local values must be rewritten to keep
  // the world position, rotation and scale. Otherwise the hero would jump from (12,0,0) to
  // (0,0,1).
  world().dontDestroyOnLoad(hero->ref());
  EXPECT_FALSE(hero->transform().parent());
  EXPECT_NEAR(glm::length(hero->transform().position() - position), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(glm::vec4(hero->transform().rotation().x, hero->transform().rotation().y,
                                    hero->transform().rotation().z, hero->transform().rotation().w) -
                          glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)),
              0.0f, 1e-4f);
  EXPECT_EQ(hero->transform().lossyScale(), Vec3(2.0f));
  // load only asks for the change, and the next frame carries it out. loadNow above does it within
  // the call.
  ASSERT_TRUE(engine.scenes().load("Street"));
  frames(1);
  // One tree of heroes (the scene's new one) and the marked hero beside it, with its hat.
  int heroesRoots = 0;
  int heroes = 0;
  // Only roots are counted. The new scene's hero sits under Heroes, so the one root named hero is
  // the marked survivor.
  for (ObjectRef root : world().rootObjects()) {
    if (root->name() == "Heroes") ++heroesRoots;
    if (root->name() == "hero") ++heroes;
  }
  EXPECT_EQ(heroesRoots, 1);
  EXPECT_EQ(heroes, 1);
  EXPECT_TRUE(world().findByPath("hero/hat"));
  EXPECT_TRUE(world().findByPath("Heroes/hero"));  // the new scene's own
  EXPECT_TRUE(world().findByPath("Heroes/sidekick"));
}

}  // namespace
}  // namespace cb::test
