/*
 * Holds helpers that resolve a reference first and do nothing when it is empty, so callers need no
 * checks of their own.
 */
#include "game/combat/combat_effects.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace cb {

ObjectRef spawnEffect(ObjectRef effect, const Vec3& position, const Quat& rotation) {
  GameObject* tmpl = effect.get();
  if (!tmpl) return {};
  // The copy goes into the template's own world, so no world has to be passed in.
  return tmpl->world().instantiate(effect, position, rotation);
}

void playEffect(ObjectRef effect) {
  GameObject* o = effect.get();
  if (!o) return;
  for (const auto& c : o->components()) {
    // Matching the operation by name lets any component type serve as an effect; later ones with
    // "Play" are not started.
    if (c->type().operations.count("Play") == 0) continue;
    std::string error;
    c->callOperation("Play", {}, error);
    return;
  }
}

void playSound(const Ref<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Play();
}

void setLimbCollider(ObjectRef limb, bool enabled) {
  GameObject* o = limb.get();
  if (!o) return;
  if (Collider* c = o->getComponent<Collider>()) c->setEnabled(enabled);
}

}  // namespace cb
