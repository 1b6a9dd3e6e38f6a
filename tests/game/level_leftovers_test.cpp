// The monster form is marked to survive scene loads; it still goes with its level, whichever
// way the level is left.
#include <gtest/gtest.h>

#include <string>

#include "game/presentation/hero_on_show.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

class LevelLeftovers : public CombatTest {
 protected:
  GameplayHandler& director() { return *gameState(engine).gameplayHandler.get(); }
  int named(const std::string& name) {
    int n = 0;
    for (ObjectRef o : world().rootObjects()) n += o && o->name() == name && !o->isDestroyPending() ? 1 : 0;
    return n;
  }
  // Heroes and monster forms, wherever they stand, but for the menu's hero on show.
  int players() {
    int n = 0;
    for (ObjectRef o : world().findAllWithTag("Player")) {
      const GameObject* parent = o ? o->transform().parent().get() : nullptr;
      const bool onShow = parent && parent->getComponent<HeroOnShow>();
      n += o && !o->isDestroyPending() && !onShow ? 1 : 0;
    }
    return n;
  }
};

TEST_F(LevelLeftovers, TheMonsterFormDoesNotOutliveItsLevel) {
  playLevel(12);
  seconds(0.5);
  director().ActiveNewMonster();
  frames(1);
  ASSERT_EQ(named("MonsterPlayer"), 1);

  // Left without its buttons, as Next after level 30 opens the menu.
  engine.scenes().loadNow("MenuScene");
  frames(2);
  EXPECT_EQ(named("MonsterPlayer"), 0) << "no monster in the menu";
  EXPECT_EQ(players(), 0) << "nothing of the hero's in the menu";

  playLevel(12);
  frames(2);
  EXPECT_EQ(named("MonsterPlayer"), 1) << "the level's own monster form, and only it";
  EXPECT_EQ(players(), 1) << "the level's own hero, and only it";
}

}  // namespace
}  // namespace cb::test
