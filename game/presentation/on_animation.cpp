/*
 * Runs a panel's entrance as a chain of tweens: OnPanelClick shows the panel and shrinks the
 * backdrop, the end of that tween starts the wobble, and the last turn hands over to growCross.
 * Each callback holds a Ref and looks the component up again, so the chain stops if the component
 * has gone in the meantime.
 */
#include "game/presentation/on_animation.h"

#include <array>

#include "engine/animation/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace cb {
namespace {

// The backdrop's wobble, in degrees about x, y and z: a tilt one way, back, the other, back.
const std::array<Vec3, 4> kWobble{{{-1.0f, -3.0f, -17.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 17.0f}, {0.0f, 0.0f, 0.0f}}};

}  // namespace

void OnAnimation::OnPanelClick() {
  show(Panel, true);
  // Without a backdrop the panel still shows, but the rest of the chain, the close button's growth
  // included, doesn't run.
  if (!BG.get()) return;
  Ref<OnAnimation> self(this);
  Tweens::of(gameObject().world())
      .scale(BG, Vec3(kShrunkScale), kShrinkSeconds)
      .onComplete([self] {
        if (OnAnimation* a = self.get()) {
          a->transform().localRotation = kIdentityRotation;
          a->wobble(0);
        }
      });
}

// Steps 0 to 3 each turn the backdrop to one entry of kWobble; step 4 equals the table's size and
// goes on to growCross instead of reading past the end.
void OnAnimation::wobble(int step) {
  if (step >= static_cast<int>(kWobble.size())) {
    growCross();
    return;
  }
  if (!BG.get()) return;
  Ref<OnAnimation> self(this);
  Tweens::of(gameObject().world())
      .localRotation(BG, quatFromEulerDegrees(kWobble[static_cast<std::size_t>(step)]), kWobbleSeconds)
      .onComplete([self, step] {
        if (OnAnimation* a = self.get()) a->wobble(step + 1);
      });
}

void OnAnimation::growCross() {
  if (!cross.get()) return;
  Tweens::of(gameObject().world()).scale(cross, Vec3(1.0f), kGrowSeconds).realtime();
}

void OnAnimation::describe(TypeBuilder<OnAnimation>& t) {
  t.op("OnPanelClick", &OnAnimation::OnPanelClick)
      .field("Panel", &OnAnimation::Panel)
      .field("cross", &OnAnimation::cross)
      .field("BG", &OnAnimation::BG)
      .field("playWhenShown", &OnAnimation::playWhenShown);
}

}  // namespace cb
