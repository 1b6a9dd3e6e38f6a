#pragma once
// Moving an upright capsule (a walking character) through the physics without being a
// dynamic body: sweeps that stop at the first solid surface, and a collide-and-slide move
// that glides along walls, climbs small steps and keeps to the floor. Triggers are never in
// the way; the character's own colliders (its object and everything under it) are skipped.
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

class Collider;

// How far a moved capsule keeps from what stopped it, so the next sweep starts clear of it.
// Anything that probes the floor under a character reaches this much past its feet.
constexpr float kCharacterSkin = 0.01f;

// Where a character's capsule is: `feet` is the bottom of the lower cap; the capsule stands
// `height` tall along world up, never less than its ball of `radius`.
struct CapsuleShape {
  float radius = 0.3f;
  float height = 1.8f;
};

struct SweepHit {
  Ref<Collider> collider;        // empty when the ground plane was hit
  Vec3 point{0.0f};
  Vec3 normal{0.0f};             // unit, facing the capsule
  float distance = 0.0f;         // how far the capsule travelled before touching
};

struct CharacterMoveSettings {
  ObjectId ignore{};              // this object and its descendants are not obstacles
  float stepHeight = 0.3f;        // kerbs up to this high are climbed while grounded
  float minFloorNormalY = 0.7f;   // surfaces flatter than this (about 45 degrees) are floors
  bool grounded = false;          // stepping up and keeping to the floor only on the ground
};

struct CharacterMoveResult {
  Vec3 feet{0.0f};
  bool hitFloor = false;    // came to rest on a floor while moving down
  bool hitWall = false;
  bool hitCeiling = false;
  bool stepped = false;     // climbed a step
  Vec3 floorNormal{0.0f, 1.0f, 0.0f};
};

}  // namespace cb
