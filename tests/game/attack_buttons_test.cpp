#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_focus.h"
#include "game/gameplay/special_attack_loading.h"
#include "tests/game/hero_fixture.h"

namespace cb::test {
namespace {

using AttackButtons = HeroTest;

struct Mix {
  const char* op;
  const char* left;
  const char* right;
};

class AttackMix : public HeroTest, public ::testing::WithParamInterface<Mix> {};

TEST_P(AttackMix, AHundredPressesMixBothSidesWithNoPattern) {
  play();
  const Mix& m = GetParam();
  int left = 0;
  int right = 0;
  int switches = 0;
  bool last = false;
  for (int i = 0; i < 100; ++i) {
    std::string error;
    ASSERT_TRUE(hud->callOperation(m.op, {}, error)) << error;
    const bool l = anim->GetBool(m.left);
    const bool r = anim->GetBool(m.right);
    ASSERT_NE(l, r) << "exactly one trigger per press";
    (l ? left : right)++;
    if (i > 0 && l != last) ++switches;
    last = l;
    anim->ResetTrigger(m.left);
    anim->ResetTrigger(m.right);
  }
  EXPECT_GT(left, 30);
  EXPECT_GT(right, 30);
  EXPECT_GT(switches, 25) << "not alternating in long runs";
  EXPECT_LT(switches, 75) << "not simply alternating";
}

INSTANTIATE_TEST_SUITE_P(Buttons, AttackMix,
                         ::testing::Values(Mix{"OnPunchPress", "punchL", "punchR"}, Mix{"OnKickPressed", "kickL", "kickR"}),
                         [](const ::testing::TestParamInfo<Mix>& info) { return std::string(info.param.op); });

TEST_F(AttackButtons, TheSpecialAttackFiresAtOnceAndCracksTheGroundWhereTheHeroIsLater) {
  play();
  markEffects();
  hud->OnSpecialAttackPressed();
  EXPECT_TRUE(anim->GetBool("SpecialAttack"));
  EXPECT_EQ(copiesNamed("TestBurst"), 1) << "a copy of the effect where the hero stands";
  // The hero walks on while the crack waits.
  input().setAxis("Vertical", 1.0f);
  seconds(1.0);
  GameObject* cracks = hud->Cracks.get();
  ASSERT_NE(cracks, nullptr);
  EXPECT_FALSE(cracks->activeSelf());
  seconds(0.12);
  input().setAxis("Vertical", 0.0f);
  EXPECT_TRUE(cracks->activeSelf());
  EXPECT_TRUE(hud->Attack);
  const Vec3 atCrack = cracks->transform().position();
  EXPECT_LT(glm::length(atCrack - hero->transform().position()), 0.3f);
}

TEST_F(AttackButtons, TheCoverShowsFullTheFrameAfterAPressAndIsGoneAThousandFramesLater) {
  play();
  Button* special = find("VUICanvas/GameScreen/TouchControls/SpecialButton")->getComponent<Button>();
  GameObject* coverObject = find("VUICanvas/GameScreen/TouchControls/SpecialButton/LoadingCover");
  ASSERT_NE(special, nullptr);
  ASSERT_NE(coverObject, nullptr);
  Image* cover = coverObject->getComponent<Image>();
  frames(5);
  EXPECT_FALSE(coverObject->activeSelf());
  std::string error;
  ASSERT_TRUE(special->press(error)) << error;
  frames(1);
  EXPECT_TRUE(coverObject->activeSelf());
  EXPECT_FLOAT_EQ(cover->fillAmount, 1.0f);
  frames(500);
  EXPECT_NEAR(cover->fillAmount, 0.5f, 0.002f);
  // A thousandth a frame, in floats: gone within a frame or two of the thousandth.
  frames(494);
  EXPECT_TRUE(coverObject->activeSelf());
  frames(8);
  EXPECT_FALSE(coverObject->activeSelf());
}

// While the cover shows, the special is recharging: its button, its key or pad button (the
// named input) and a script's call all do nothing, and the cover drains on undisturbed.
// Punch and kick stay free. Once the cover is gone the special answers again.
TEST_F(AttackButtons, UnderTheRechargeCoverTheSpecialDoesNothingWhilePunchAndKickStayFree) {
  play();
  markEffects();
  Button* special = find("VUICanvas/GameScreen/TouchControls/SpecialButton")->getComponent<Button>();
  Image* cover = find("VUICanvas/GameScreen/TouchControls/SpecialButton/LoadingCover")->getComponent<Image>();
  ASSERT_NE(special, nullptr);
  ASSERT_NE(cover, nullptr);
  std::string error;
  // Two presses in one frame (a finger and the key together) throw one special.
  ASSERT_TRUE(special->press(error)) << error;
  hud->OnSpecialAttackPressed();
  EXPECT_EQ(copiesNamed("TestBurst"), 1);
  frames(100);
  ASSERT_TRUE(cover->gameObject().activeSelf());
  const float drained = cover->fillAmount;

  ASSERT_TRUE(special->press(error)) << error;
  tapButton("Special");
  hud->OnSpecialAttackPressed();
  frames(1);
  EXPECT_EQ(copiesNamed("TestBurst"), 1) << "no special under the cover";
  EXPECT_LT(cover->fillAmount, drained) << "the cover was not restarted";

  for (const char* op : {"OnPunchPress", "OnKickPressed"}) {
    SCOPED_TRACE(op);
    for (const char* t : {"punchL", "punchR", "kickL", "kickR"}) anim->ResetTrigger(t);
    ASSERT_TRUE(hud->callOperation(op, {}, error)) << error;
    EXPECT_TRUE(anim->GetBool("punchL") || anim->GetBool("punchR") || anim->GetBool("kickL") || anim->GetBool("kickR"));
  }

  frames(1000);
  ASSERT_FALSE(cover->gameObject().activeSelf());
  tapButton("Special");
  EXPECT_EQ(copiesNamed("TestBurst"), 2) << "charged again";
  EXPECT_TRUE(cover->gameObject().activeSelf());
}

// ---- the controls through the named input, as a player or a script drives them ---------

TEST_F(AttackButtons, KeysAndScriptsPressTheHudButtons) {
  play();
  tapButton("Punch");
  EXPECT_TRUE(anim->GetBool("punchL") || anim->GetBool("punchR") || anim->currentState().rfind("punch", 0) == 0);
  frames(60);
  tapButton("Kick");
  EXPECT_TRUE(anim->GetBool("kickL") || anim->GetBool("kickR") || anim->currentState().rfind("kick", 0) == 0);
  frames(60);
  tapButton("Special");
  EXPECT_TRUE(anim->GetBool("SpecialAttack") || anim->currentState() == "SpecialAttack");
}

TEST_F(AttackButtons, AHiddenHudIgnoresItsShortcuts) {
  play();
  show(hud->touchControlsPanel, false);
  tapButton("Punch");
  frames(2);
  EXPECT_FALSE(anim->GetBool("punchL") || anim->GetBool("punchR"));
  EXPECT_EQ(anim->currentState(), "Grounded");
}

// Presses made on the pause screen, or the pad's A that presses its Resume (A also jumps),
// must not reach the hero when play goes on.
TEST_F(AttackButtons, PressesMadeWhilePausedDoNothingAfterTheResume) {
  play();
  input().pressBack();
  frames(1);
  ASSERT_TRUE(hud->isPaused);
  input().setButton("Punch", true);
  input().setButton("Kick", true);
  frames(3);
  input().setButton("Punch", false);
  frames(1);
  // A pad's A: Jump, and a press of the focused button, which waits on Resume.
  input().setButton("Jump", true);
  const GameObject* focused = UiFocus::focused(world(), Vec2(1280, 720)).get();
  ASSERT_TRUE(focused && focused->name() == "ResumeButton");
  ASSERT_TRUE(UiFocus::submit(world(), Vec2(1280, 720)));
  EXPECT_FALSE(hud->isPaused);
  frames(60);
  EXPECT_FALSE(motor->jumpInProgress()) << "jumped on the resume";
  EXPECT_FALSE(anim->GetBool("punchL") || anim->GetBool("punchR") || anim->GetBool("kickL") || anim->GetBool("kickR"));
  EXPECT_EQ(anim->currentState(), "Grounded");
  input().setButton("Jump", false);
  input().setButton("Kick", false);
  frames(1);
  tapButton("Jump");
  frames(2);
  EXPECT_TRUE(motor->jumpInProgress()) << "a fresh press after the resume jumps";
}

TEST_F(AttackButtons, TheStickAxesWalkTheHero) {
  play();
  const Vec3 start = hero->transform().position();
  input().setAxis("Horizontal", 0.0f);
  input().setAxis("Vertical", 1.0f);
  seconds(1.0);
  input().setAxis("Vertical", 0.0f);
  const Vec3 moved = hero->transform().position() - start;
  EXPECT_GT(glm::length(Vec2(moved.x, moved.z)), 3.0f);
  EXPECT_GT(anim->GetFloat("Forward"), 0.5f);
}

}  // namespace
}  // namespace cb::test
