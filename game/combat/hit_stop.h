#pragma once
// Hit-stop and knock-back: a blow that lands holds the striker and the struck for a few
// frames (their animation, motor or navigation agent, and behaviour all wait while the rest
// of the street runs on), then pushes the struck a short way back from the striker through
// its own motor or agent, so a wall or the mesh's edge stops it as it stops a walk.
//
// A fighter let go of a hold takes no new one for a moment, so blows from several enemies
// in turn never keep it from acting; a blow during a hold does not lengthen it. Every time
// is game time, so a run and its replay hold on the same frames.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace cb {

// How much a blow stops the fight and how far it throws the struck.
enum class BlowWeight { Light, Heavy, Slam };

struct BlowFeel {
  double holdSeconds;
  float knockMetres;
};

// At 60 frames a second: a punch holds 3 frames, a kick 5, the special's slam 6.
constexpr BlowFeel blowFeel(BlowWeight weight) {
  switch (weight) {
    case BlowWeight::Heavy:
      return {0.083, 0.45f};
    case BlowWeight::Slam:
      return {0.1, 0.7f};
    case BlowWeight::Light:
    default:
      return {0.05, 0.25f};
  }
}

class HitStop final : public ComponentOf<HitStop> {
 public:
  static constexpr const char* kTypeName = "HitStop";
  // After a hold this long passes before the next can start: at most about a quarter of any
  // stretch of time goes to holds, however many blows land.
  static constexpr double kRestSeconds = 0.3;
  static constexpr double kKnockSeconds = 0.12;

  // Of each knock-back's distance this fighter takes, 0..1 (the hero takes none).
  float knockShare = 1.0f;

  // Holds the fighter for `seconds` from now; false (nothing changes) while it is held or
  // resting from its last hold.
  bool hold(double seconds);
  // Pushes it `metres` along the flat `away`, once its hold (if any) ends; replaces a push
  // not yet over.
  void knockBack(Vec3 away, float metres);

  bool held() const { return holding_; }
  bool knocked() const { return knockUntil_ > 0.0; }
  int holdsTaken() const { return holdsTaken_; }

  void update() override;
  void onDisable() override;

  static void describe(TypeBuilder<HitStop>& t);

 private:
  void setFrozen(bool on);
  void startKnock();
  void endKnock();

  bool holding_ = false;
  double holdUntil_ = 0.0;
  double restUntil_ = 0.0;
  double knockUntil_ = 0.0;  // 0: no push under way
  Vec3 knockVelocity_{0.0f};
  bool knockPending_ = false;
  int holdsTaken_ = 0;
};

// A blow that got past the struck's guard: both hold (each that can), the struck is pushed
// away from the striker. The striker may be missing: the monster and a thrown car neither
// hold nor throw (the gang does not come back to the monster, so a push would only carry
// its enemies off).
void blowLanded(GameObject* striker, GameObject& struck, BlowWeight weight);
// The fighter a striking collider belongs to: the nearest of its ancestors with a hold.
GameObject* strikerOf(GameObject& limb);

}  // namespace cb
