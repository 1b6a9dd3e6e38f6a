/*
 * Gives a hit its effect and sound at the head; with no head object there is no place for the
 * effect, so the whole reaction is skipped, the sound included.
 */
#include "game/combat/on_takedamage.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/combat/combat_effects.h"

namespace cb {

void OnTakedamage::OnDamage() {
  GameObject* head = Head.get();
  if (!head) return;
  spawnEffect(Effect, head->transform().position(), kIdentityRotation);
  playEffect(Effect);
  playSound(HitSound);
}

void OnTakedamage::describe(TypeBuilder<OnTakedamage>& t) {
  t.op("OnDamage", &OnTakedamage::OnDamage)
      .field("Effect", &OnTakedamage::Effect)
      .field("Head", &OnTakedamage::Head)
      .field("HitSound", &OnTakedamage::HitSound);
}

}  // namespace cb
