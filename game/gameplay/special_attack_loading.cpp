/*
 * Runs the recharge cover from a one-shot flag on the GameSystem: update() takes the press, shows
 * a full cover and drains it, while specialReady() reads both flag and cover.
 */
#include "game/gameplay/special_attack_loading.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/gameplay/game_system.h"

namespace cb {

void SpecialAttackLoading::start() { hud = gameObject().world().findComponent<GameSystem>(true); }

bool SpecialAttackLoading::covering() const {
  const Image* cover = loadingCover.get();
  // The fill also drains and refills while the cover is hidden, so it says nothing without the
  // active check.
  return cover && cover->gameObject().activeSelf() && cover->fillAmount > 0.0f;
}

bool SpecialAttackLoading::specialReady(const GameSystem& hud) {
  const SpecialAttackLoading* loading = hud.gameObject().world().findComponent<SpecialAttackLoading>(true);
  if (!loading || !loading->loadingCover) return true;
  return !hud.specialAttackPressed && !loading->covering();
}

void SpecialAttackLoading::update() {
  Image* cover = loadingCover.get();
  if (!cover) return;
  GameSystem* h = hud.get();
  if (!h) return;
  // From 1 down by 0.001 takes about 1000 frames, some 17 s at 60 frames a second.
  if (cover->fillAmount > 0.0f && !h->specialAttackPressed) {
    cover->setFill(cover->fillAmount - kDrainPerFrame);
  } else {
    cover->gameObject().setActive(false);
    cover->setFill(1.0f);
  }
  // Comes last because on a press the branch above has just hidden the cover and refilled it to 1.
  if (h->specialAttackPressed) {
    cover->gameObject().setActive(true);
    h->specialAttackPressed = false;
  }
}

void SpecialAttackLoading::describe(TypeBuilder<SpecialAttackLoading>& t) {
  t.field("loadingCover", &SpecialAttackLoading::loadingCover).field("hud", &SpecialAttackLoading::hud);
}

}  // namespace cb
