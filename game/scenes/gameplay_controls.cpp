/*
 * Builds the touch controls of a level inside the given panel: a movement stick at bottom left and
 * four buttons in a grid at bottom right. Punch, kick and special are real buttons that call
 * operations on the HUD's GameSystem and also answer a named input. Jump is a plain panel that
 * acts as an on-screen input button, and the HUD keeps a reference to it. The special button also
 * carries the cover that shows its recharge.
 */
#include "game/scenes/gameplay_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/special_attack_loading.h"
#include "game/scenes/button_icons.h"

namespace cb {
namespace {

// A phone held upright is 405 canvas units wide (the canvas scales with the height): the
// stick and the 2x2 buttons, each with a margin, fit side by side in that.
constexpr float kMargin = 16.0f;
// These sizes add up across an upright phone: 16 + 168 for the stick, 88 + 12 + 88 for the buttons
// and 16 at the edge make 388 of 405, leaving 17 between the two groups. Enlarging any of them
// uses up that gap.
constexpr float kStickSize = 168.0f;
constexpr float kKnobSize = 68.0f;
constexpr float kButtonSize = 88.0f;
constexpr float kGap = 12.0f;
constexpr float kLabelSize = 20.0f;

const Vec4 kStickBase{0.05f, 0.07f, 0.12f, 0.45f};
const Vec4 kStickKnob{0.85f, 0.88f, 0.95f, 0.80f};
const Vec4 kPunch{0.86f, 0.30f, 0.18f, 0.90f};
const Vec4 kKick{0.93f, 0.62f, 0.16f, 0.90f};
const Vec4 kJump{0.22f, 0.62f, 0.86f, 0.90f};
const Vec4 kSpecial{0.62f, 0.28f, 0.86f, 0.90f};
const Vec4 kCover{0.0f, 0.0f, 0.0f, 0.68f};

// Bottom-right grid: column 0 at the edge, row 0 at the bottom.
Placement cell(int column, int row) {
  // One step is 100 units, so column 1, row 1 lies 116 in from the right and 116 up.
  const float step = kButtonSize + kGap;
  return Placement::at({1.0f, 0.0f}, {-kMargin - column * step, kMargin + row * step}, {kButtonSize, kButtonSize});
}

Button& attackButton(GameObject& panel, GameSystem& hud, const char* name, const char* label, const char* op,
                     const char* shortcut, const Placement& place, Vec4 color, const char* icon) {
  Button& b = UiBuilder::button(panel, name, label, place, color);
  // The operation is looked up by its text, so it must match a name that GameSystem registers.
  b.bind(hud.object(), GameSystem::kTypeName, op);
  b.gameObject().addComponent<ButtonShortcut>().inputButton = shortcut;
  if (GameObject* text = b.transform().find("Label").get()) {
    if (auto* t = text->getComponent<Text>()) t->fontSize = kLabelSize;
  }
  // This has to come after the button is built, because it reads the button's colour and moves its
  // label.
  iconAboveLabel(b.gameObject(), icon);
  return b;
}

}  // namespace

void buildGameplayControls(World& world, GameSystem& hud, GameObject& panel) {
  (void)world;
  GameObject& stickArea = UiBuilder::panel(panel, "MoveStick",
                                           Placement::at({0.0f, 0.0f}, {kMargin, kMargin}, {kStickSize, kStickSize}),
                                           kStickBase);
  stickArea.getComponent<Image>()->sprite = "stick_base";
  GameObject& knob = UiBuilder::panel(stickArea, "Knob", Placement::at({0.5f, 0.5f}, {0.0f, 0.0f}, {kKnobSize, kKnobSize}),
                                      kStickKnob);
  Image& knobImage = *knob.getComponent<Image>();
  knobImage.sprite = "stick_knob";
  // The knob must not catch touches, since the stick component sits on the base beneath it.
  knobImage.raycastTarget = false;
  auto& stick = stickArea.addComponent<OnScreenStick>();
  // Half the difference of the sizes, (168 - 68) / 2 = 50, lets the knob reach the rim of the base
  // without leaving it.
  stick.radius = (kStickSize - kKnobSize) * 0.5f;
  stick.knob = knob.ref();

  // Punch takes the corner, kick stands to its left, jump above punch and special above kick.
  attackButton(panel, hud, "PunchButton", "PUNCH", "OnPunchPress", "Punch", cell(0, 0), kPunch, "punch");
  attackButton(panel, hud, "KickButton", "KICK", "OnKickPressed", "Kick", cell(1, 0), kKick, "kick");
  Button& special = attackButton(panel, hud, "SpecialButton", "SPECIAL", "OnSpecialAttackPressed", "Special",
                                 cell(1, 1), kSpecial, "special");

  // The recharge cover over the special button: drawn over it, swept clear like a clock
  // hand as the special recharges; taps go through to it.
  Image& cover = UiBuilder::fillImage(special.gameObject(), "LoadingCover", Placement::stretch(), kCover, 0.0f);
  cover.sprite = "recharge";
  cover.raycastTarget = false;
  // The cover starts hidden and empty; SpecialAttackLoading gets a pointer to it to work with.
  cover.gameObject().setActive(false);
  special.gameObject().addComponent<SpecialAttackLoading>().loadingCover = &cover;

  GameObject& jump = UiBuilder::panel(panel, "JumpButton", cell(0, 1), kJump);
  // The label must exist before the icon is added, or the badge would take the larger size meant
  // for buttons without one and cover the text.
  UiBuilder::text(jump, "Label", "JUMP", Placement::stretch(), kLabelSize);
  iconAboveLabel(jump, "jump");
  jump.addComponent<OnScreenButton>().button = "Jump";
  hud.jump = jump.ref();
}

}  // namespace cb
