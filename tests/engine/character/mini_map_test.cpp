/*
 * Checks which icons the map lists and whom it follows. Icons are read straight from the items in
 * the world without running a frame, while a change of target is only looked for after frames have
 * run.
 */
#include <gtest/gtest.h>

#include "engine/character/mini_map.h"
#include "engine/character/mini_map_item.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb {
namespace {

class MiniMapTest : public ::testing::Test {
 protected:
  MiniMapTest() : engine(std::make_unique<MemoryPreferenceStore>(), 3) {
    Log::setEcho(false);
    map = &engine.world().createObject("Map").addComponent<MiniMap>();
  }
  GameObject& fighter(const char* name, Vec3 at, const char* kind) {
    GameObject& o = engine.world().createObject(name);
    o.transform().setPosition(at);
    // The kind is set after the item has been added, so the map must not rely on the value it had
    // at that moment.
    o.addComponent<MiniMapItem>().kind = kind;
    return o;
  }
  Engine engine;
  MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, OneIconPerFighterUntilItsIconIsRemoved) {
  fighter("Hero", {1.0f, 0.0f, 2.0f}, "hero");
  GameObject& enemy = fighter("Enemy", {5.0f, 0.0f, 5.0f}, "enemy");
  ASSERT_EQ(map->icons().size(), 2u);
  EXPECT_EQ(map->icons()[1].kind, "enemy");
  EXPECT_EQ(map->icons()[1].position, Vec3(5.0f, 0.0f, 5.0f));
  enemy.getComponent<MiniMapItem>()->RemoveIcon();
  ASSERT_EQ(map->icons().size(), 1u);  // at once, not on a later frame
  EXPECT_EQ(map->icons()[0].kind, "hero");
}

TEST_F(MiniMapTest, TheFollowRuleNamesANewTargetOnceTheOldOneIsGone) {
  GameObject& hero = fighter("Hero", {1.0f, 0.0f, 2.0f}, "hero");
  GameObject& monster = fighter("Monster", {9.0f, 0.0f, 9.0f}, "hero");
  map->target = hero.ref();
  int asked = 0;
  // The rule borrows locals of this test, so frames that may call it must run inside this body.
  map->followRule = [&] {
    ++asked;
    return monster.ref();
  };
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(asked, 0);
  engine.world().destroy(hero.ref());
  // Two frames are allowed for the change; the test does not fix which one makes it.
  engine.frame(1.0 / 60.0);
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(map->target, monster.ref());
  EXPECT_EQ(map->targetPosition(), Vec3(9.0f, 0.0f, 9.0f));
}

TEST_F(MiniMapTest, WithNoNewTargetTheMapKeepsTheLastPlaceKnown) {
  GameObject& hero = fighter("Hero", {4.0f, 0.0f, 3.0f}, "hero");
  map->target = hero.ref();
  // This frame runs while the hero still exists, giving the map a chance to note (4, 0, 3) before
  // the target goes.
  engine.frame(1.0 / 60.0);
  engine.world().destroy(hero.ref());
  engine.frame(1.0 / 60.0);
  EXPECT_FALSE(map->hasTarget());
  EXPECT_EQ(map->targetPosition(), Vec3(4.0f, 0.0f, 3.0f));
}

}  // namespace
}  // namespace cb
