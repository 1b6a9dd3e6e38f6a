// The menu's quit and feedback dialogues make their entrance whenever they show.
#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

// Shows each of the two dialogues twice and reads the scale of its box after about two seconds and
// that of its close button after about six.
class MenuDialogueEntrance : public GameTest {};

TEST_F(MenuDialogueEntrance, EachDialogueShrinksItsBoxAndGrowsItsCloseButtonEachTimeItShows) {
  ASSERT_TRUE(engine.scenes().loadNow("MenuScene"));
  frames(2);
  for (const char* dialogue : {"QuitPanel", "FeedBackPanel"}) {
    SCOPED_TRACE(dialogue);
    GameObject* panel = world().findByName(dialogue, true).get();
    ASSERT_TRUE(panel);
    GameObject* box = panel->transform().find("Box").get();
    ASSERT_TRUE(box);
    // The second round catches an entrance that plays only the first time.
    for (int time = 0; time < 2; ++time) {
      panel->setActive(true);
      frames(1);
      seconds(2.0);
      EXPECT_NEAR(box->transform().localScale.x, 0.8f, 1e-4f);
      seconds(3.9);
      for (ObjectId id : box->transform().children()) {
        const GameObject* child = resolveObject(id);
        if (child && (child->name() == "NoButton" || child->name() == "LaterButton")) {
          EXPECT_EQ(child->transform().localScale, Vec3(1.0f)) << "the close button has grown in";
        }
      }
      panel->setActive(false);
      // Back to full size, so the 0.8 of the next round has to come from a new shrink and not from
      // this one.
      box->transform().localScale = Vec3(1.0f);
    }
  }
}

}  // namespace
}  // namespace cb::test
