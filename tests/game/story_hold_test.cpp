// The story of levels 1, 11 and 21 is told over hidden controls: every enemy, the kit's
// melee fighters among them, stands where it is and strikes nothing until the story box
// closes, and then the fight is on. Other levels are not held.
#include <gtest/gtest.h>

#include <string>

#include "engine/navigation/nav_mesh_agent.h"
#include "game/gameplay/instructions.h"
#include "tests/game/combat_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

class StoryHold : public CombatTest {
 protected:
  // Every enemy of the level, and a brawler copied in once the story has begun, a step from
  // the hero.
  void crowdTheHero() {
    ObjectRef brawler;
    for (const Level& level : gameState(engine).gameplayHandler->GameLevel) {
      for (ObjectRef t : level.Enemy) {
        if (t && t->name().rfind("Brawler", 0) == 0) brawler = t;
      }
    }
    ASSERT_TRUE(brawler) << "no brawler template";
    world().instantiate(brawler);
    frames(1);
    const Vec3 at = hero().transform().position();
    float side = 1.0f;
    for (GameObject* e : enemies()) {
      const Vec3 place = at + Vec3(side, 0.0f, 0.6f);
      side = -side * 1.3f;
      if (auto* agent = e->getComponent<NavMeshAgent>()) agent->Warp(place);
      e->transform().setPosition(place);
    }
  }
  double storySeconds() {
    const instructions* story = world().findComponent<instructions>(true);
    return instructions::kStartDelay + instructions::kLineSlot * static_cast<double>(story->mainString.size());
  }
  bool boxShown() {
    GameObject* box = find("StoryCanvas/Story/StoryBox");
    return box && box->activeInHierarchy();
  }
};

TEST_F(StoryHold, EnemiesBesideTheHeroWaitForTheStoryBoxToClose) {
  for (int levelNo : {1, 11, 21}) {
    SCOPED_TRACE("level " + std::to_string(levelNo));
    playLevel(levelNo);
    crowdTheHero();
    const float full = heroHealth().power;
    std::vector<Vec3> stood;
    for (GameObject* e : enemies()) stood.push_back(e->transform().position());
    ASSERT_GE(stood.size(), 3u);

    seconds(storySeconds() - 0.3);
    ASSERT_TRUE(boxShown());
    EXPECT_FLOAT_EQ(heroHealth().power, full) << "struck during the story";
    const std::vector<GameObject*> now = enemies();
    for (std::size_t i = 0; i < now.size() && i < stood.size(); ++i) {
      EXPECT_LT(glm::length(now[i]->transform().position() - stood[i]), 0.3f) << now[i]->name() << " moved";
    }

    seconds(0.5);
    ASSERT_FALSE(boxShown());
    seconds(4.0);
    EXPECT_LT(heroHealth().power, full) << "the fight did not start when the story ended";
  }
}

TEST_F(StoryHold, LevelsWithoutAStoryAreNotHeld) {
  playLevel(2);
  crowdTheHero();
  const float full = heroHealth().power;
  seconds(4.0);
  EXPECT_LT(heroHealth().power, full);
}

}  // namespace
}  // namespace cb::test
