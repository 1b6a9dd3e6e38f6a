// A pop-up panel's entrance and the safe-house announcement's drop, on the engine clock.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/presentation/on_animation.h"
#include "game/presentation/text_anim.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

// The dot product of two unit quaternions is the cosine of half the angle between them. The limit
// allows a turn of about 0.16 degrees; a turn of 30 degrees gives cos 15 = 0.966 and fails.
bool noTurn(const GameObject& o) { return glm::dot(o.transform().localRotation, kIdentityRotation) > 0.999999f; }

class PanelEntrance : public EngineTest {
 protected:
  // The members declared below are built before this body runs, so the objects exist when their
  // refs are handed over. The panel starts hidden and the button at zero size, so showing and
  // growing can be seen.
  PanelEntrance() {
    panel.setActive(false);
    cross.transform().localScale = Vec3(0.0f);
    anim.Panel = panel.ref();
    anim.BG = bg.ref();
    anim.cross = cross.ref();
  }
  GameObject& holder = world().createObject("Feedback");
  OnAnimation& anim = holder.addComponent<OnAnimation>();
  GameObject& panel = world().createObject("FeedBackPanel");
  GameObject& bg = world().createObject("BG", panel.ref());
  GameObject& cross = world().createObject("Close", panel.ref());
};

// The steps run one after another: the shrink to 0.8 ends at 2.0 s, the wobble at 2.8 s and the
// button's growth at 5.8 s.
TEST_F(PanelEntrance, ShowsAtOnceShrinksWobblesAndGrowsItsCloseButtonBy5Point8Seconds) {
  // Turned on purpose, so that the reset of the holder's rotation can be told from a holder that
  // never moved.
  holder.transform().localRotation = quatFromEulerDegrees(Vec3(0.0f, 0.0f, 30.0f));
  anim.OnPanelClick();
  EXPECT_TRUE(panel.activeSelf());
  frames(1);  // tweens made in a frame move from the next one
  seconds(2.0);
  EXPECT_NEAR(bg.transform().localScale.x, 0.8f, 1e-5f);
  EXPECT_TRUE(noTurn(holder)) << "the component's own object is set straight when the wobble starts";
  seconds(0.1);
  EXPECT_FALSE(noTurn(bg)) << "wobbling";
  seconds(0.7);
  EXPECT_TRUE(noTurn(bg)) << "back to no turn 0.8 s after the shrink";
  EXPECT_LT(cross.transform().localScale.x, 0.05f);
  seconds(3.0);
  EXPECT_EQ(cross.transform().localScale, Vec3(1.0f));
}

TEST_F(PanelEntrance, TheCloseButtonGrowsInWhileTheGameIsPaused) {
  anim.OnPanelClick();
  seconds(2.9);
  engine.time().setTimeScale(0.001);  // the pause, once the wobble is over
  // At this scale 3.05 s of real time are about 0.003 s of game time, so only growth on real time
  // can reach full size.
  seconds(3.05);
  EXPECT_EQ(cross.transform().localScale, Vec3(1.0f));
}

TEST_F(PanelEntrance, APanelWithoutItsBackdropStillShows) {
  anim.BG = {};
  anim.OnPanelClick();
  seconds(6.0);
  EXPECT_TRUE(panel.activeSelf());
}

class TextDrop : public EngineTest {
 protected:
  TextDrop() { text.transform().localPosition = Vec3(5.0f, 400.0f, 0.0f); }
  float y() const { return text.transform().localPosition.y; }
  GameObject& text = world().createObject("HomeText");
  // The initializer needs text, so it must stay declared after it. MyText is set here because the
  // component's start step, in the first frame, already begins the drop.
  TextAnim& anim = [this]() -> TextAnim& {
    auto& a = text.addComponent<TextAnim>();
    a.MyText = text.ref();
    return a;
  }();
};

TEST_F(TextDrop, DropsToEightyWithABounceThenRisesTo725OnRealTimeUnderThePause) {
  engine.time().setTimeScale(0.001);
  frames(1);  // its start step begins the drop
  seconds(1.5);
  EXPECT_LT(y(), 400.0f);
  EXPECT_GT(y(), 80.0f);
  seconds(1.5);
  EXPECT_FLOAT_EQ(y(), 80.0f);
  EXPECT_FLOAT_EQ(text.transform().localPosition.x, 5.0f) << "only the height moves";
  seconds(3.0);
  EXPECT_FLOAT_EQ(y(), 725.0f);
}

TEST_F(TextDrop, CalledAgainWhileItPlaysItStartsOverFromWhereTheTextIs) {
  frames(1);
  // About 1 s into the rise that follows the 3 s drop.
  seconds(4.0);  // on its way up
  const float partway = y();
  ASSERT_GT(partway, 80.0f);
  anim.OnText();
  seconds(3.0);
  // The first run's rise would have ended about 2 s after the second call. A height of 80 after 3
  // s shows that it was cancelled.
  EXPECT_FLOAT_EQ(y(), 80.0f) << "the new drop took the position over";
  seconds(3.0);
  EXPECT_FLOAT_EQ(y(), 725.0f);
  seconds(3.0);
  EXPECT_FLOAT_EQ(y(), 725.0f) << "the first run's rise never comes after";
}

}  // namespace
}  // namespace cb::test
