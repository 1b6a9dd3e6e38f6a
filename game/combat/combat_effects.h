#pragma once
// The small shared steps of the combat components: copying an effect template into the
// scene, playing an effect or a sound, switching a limb's striking collider. Each leaves a
// missing part alone.
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

class AudioSource;

// A copy of `effect` at `position` with `rotation`; empty when the template is missing.
ObjectRef spawnEffect(ObjectRef effect, const Vec3& position, const Quat& rotation);
// Starts an effect object: the first of its components that has a "Play" operation.
void playEffect(ObjectRef effect);
void playSound(const Ref<AudioSource>& sound);
// Switches the collider a limb carries on or off, for the hero and the enemies alike.
void setLimbCollider(ObjectRef limb, bool enabled);

}  // namespace cb
