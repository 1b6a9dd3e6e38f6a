#include "game/presentation/hero_on_show.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/front_end/hero_ownership.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {
namespace {

// The view: this far in front of him, about his chest high, looking at his middle.
constexpr float kViewDistance = 4.6f;
constexpr float kViewHeight = 1.05f;
constexpr float kLookHeight = 0.95f;
// Slow and small, so he reads as waiting for the fight, never as spinning.
constexpr float kTurnDegrees = 28.0f;
constexpr float kTurnRate = 0.6f;  // radians of the sway per second
constexpr float kDriftDegrees = 14.0f;
constexpr float kDriftRate = 0.21f;

}  // namespace

int HeroOnShow::chosenHero() const {
  const int chosen = prefs().getInt(PrefKeys::SelectedPlayer, 0);
  if (chosen < 0 || chosen >= static_cast<int>(heroes.size())) return 0;
  return heroOwned(prefs(), chosen) ? chosen : 0;
}

void HeroOnShow::update() {
  const GameObject* shownWith = screen.get();
  const bool showing = shownWith && shownWith->activeInHierarchy();
  const int hero = chosenHero();
  for (std::size_t i = 0; i < heroes.size(); ++i) show(heroes[i], showing && static_cast<int>(i) == hero);
  show(camera, showing);
  if (!showing) return;

  // Game time: pictures of the menu repeat exactly.
  const float t = static_cast<float>(world().time().time());
  if (GameObject* model = heroes.empty() ? nullptr : heroes[static_cast<std::size_t>(hero)].get()) {
    model->transform().setPosition(feet);
    model->transform().setRotation(quatFromEulerDegrees(Vec3(0.0f, facingDegrees + kTurnDegrees * std::sin(kTurnRate * t), 0.0f)));
  }
  if (GameObject* view = camera.get()) {
    const float drift = glm::radians(facingDegrees + kDriftDegrees * std::sin(kDriftRate * t + 1.0f));
    const Vec3 eye = feet + Vec3(std::sin(drift) * kViewDistance, kViewHeight, std::cos(drift) * kViewDistance);
    const Vec3 look = glm::normalize(feet + Vec3(0.0f, kLookHeight, 0.0f) - eye);
    view->transform().setPosition(eye);
    view->transform().setRotation(glm::quatLookAtLH(look, Vec3(0.0f, 1.0f, 0.0f)));
  }
}

}  // namespace cb
