#pragma once
// A third-person character motor: camera-relative movement from two input axes, turning,
// a jump, gravity, and a ground check by a short ray from just above the feet. The body is
// a kinematic capsule (the object's CapsuleCollider, or a default one) moved through the
// physics by sweeps: it slides along walls, climbs kerbs, never sinks into the street. It
// drives the animator parameters "Forward", "Turn", "Crouch", "OnGround", "Jump" and
// "JumpLeg", and takes a jump only on the ground, standing, in the state "Grounded".
//
// Concrete motors derive through ThirdPersonMotorOf<T>; the hooks let a game add what
// happens at a jump, at each ground check, and which ground counts.
#include <cmath>
#include <string>

#include "engine/core/component.h"
#include "engine/physics/character_move.h"
#include "engine/physics/physics_world.h"

namespace cb {

class Animator;
class CapsuleCollider;

enum class GroundCheck {
  Airborne,  // the ray found nothing
  Ignored,   // it found ground the motor was told to ignore; the state stays as it was
  Grounded,
};

class ThirdPersonMotor : public Component {
 public:
  // Settings.
  float movingTurnSpeed = 360.0f;      // degrees per second at full forward
  float stationaryTurnSpeed = 180.0f;  // degrees per second standing
  float jumpPower = 12.0f;             // upward speed at take-off, metres per second
  float gravityMultiplier = 2.0f;      // of the physics' gravity, while in the air
  float runCycleLegOffset = 0.2f;      // which leg leads a jump, by the run cycle
  float moveSpeedMultiplier = 1.0f;
  float animSpeedMultiplier = 1.0f;
  float groundCheckDistance = 0.1f;    // the ray's reach below its start, 0.1 above the feet
  float runSpeed = 5.0f;               // metres per second at full forward
  float stepHeight = 0.3f;             // kerbs up to this high are walked onto

  // Input: the motor reads these itself each physics step unless readInput is off (a
  // script or AI then calls Move).
  bool readInput = true;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string jumpButton = "Jump";
  std::string crouchButton = "Crouch";
  ObjectRef cameraTransform;  // movement is relative to its view; world axes without one

  ThirdPersonMotor() = default;
  ThirdPersonMotor(const ThirdPersonMotor& other);  // settings only, no motion

  // One motor step of a physics step's length: `move` in world space (longer than 1 is
  // cut to 1), a crouch held, a jump asked for.
  void Move(Vec3 move, bool crouch, bool jump);

  // Held (a hit-stop): no step moves, turns or drops it and the stick is not read; a jump
  // pressed meanwhile waits for the first step after.
  void setHeld(bool on) { held_ = on; }
  bool held() const { return held_; }
  // Adds a flat `velocity` to its own travel for `seconds` of physics steps, through the
  // same sweeps, so a wall or kerb stops it as it stops a walk. A new shove replaces one
  // under way; a held motor keeps it for after.
  void shove(Vec3 velocity, double seconds);
  bool shoved() const { return shoveSteps_ > 0; }

  bool isGrounded() const { return grounded_; }
  bool isCrouching() const { return crouching_; }
  // A jump has left (or is leaving) the ground and not landed yet.
  bool jumpInProgress() const { return jumping_; }
  // Every change from the air to the ground so far.
  int landingCount() const { return landings_; }
  Vec3 velocity() const { return velocity_; }
  float forwardAmount() const { return forwardAmount_; }
  float turnAmount() const { return turnAmount_; }
  // Where the input points now, in world space (after the camera), for tools and tests.
  Vec3 inputMove() const;
  // The flat forward the stick is read against: the camera's as it was when the push began
  // (so a held stick keeps its way while the camera turns), the camera's now otherwise.
  Vec3 steeringForward() const;

  void start() override;
  void update() override;
  void fixedUpdate() override;

  // Members of this base are read through getters: a field pointer would name the base.
  template <class T>
  static void describeShared(TypeBuilder<T>& b) {
    b.getter("movingTurnSpeed", [](const T& m) { return m.movingTurnSpeed; })
        .getter("stationaryTurnSpeed", [](const T& m) { return m.stationaryTurnSpeed; })
        .getter("jumpPower", [](const T& m) { return m.jumpPower; })
        .getter("gravityMultiplier", [](const T& m) { return m.gravityMultiplier; })
        .getter("runCycleLegOffset", [](const T& m) { return m.runCycleLegOffset; })
        .getter("moveSpeedMultiplier", [](const T& m) { return m.moveSpeedMultiplier; })
        .getter("animSpeedMultiplier", [](const T& m) { return m.animSpeedMultiplier; })
        .getter("groundCheckDistance", [](const T& m) { return m.groundCheckDistance; })
        .getter("cameraTransform", [](const T& m) { return m.cameraTransform.id(); })
        .getter("isGrounded", [](const T& m) { return m.isGrounded(); })
        .getter("jumpInProgress", [](const T& m) { return m.jumpInProgress(); })
        .getter("landingCount", [](const T& m) { return m.landingCount(); })
        .getter("steeringYaw", [](const T& m) {
          const Vec3 f = m.steeringForward();
          return static_cast<double>(glm::degrees(std::atan2(f.x, f.z)));
        });
  }

 protected:
  // Ground the ray hit that should not count (the game tags some); default none.
  virtual bool ignoresGround(const RaycastHit& hit) const {
    (void)hit;
    return false;
  }
  // After every ground check, with what it found.
  virtual void onGroundChecked(GroundCheck result) { (void)result; }
  // A jump was accepted and is under way.
  virtual void onJumpStarted() {}
  // Whether the player's input steers it now; without, it stands (and still falls).
  virtual bool steered() const { return true; }

 private:
  CapsuleShape shape() const;
  float bottomOffset() const;  // the capsule's bottom, above (or below) the object's origin
  void checkGroundStatus(PhysicsWorld& physics);
  void turn(float dt);
  void groundedMovement(bool crouch, bool jump);
  void airborneMovement(float dt, const Vec3& gravity);
  void scaleCapsuleForCrouching(PhysicsWorld& physics, bool crouch);
  void travel(PhysicsWorld& physics, float dt);
  void updateAnimator(const Vec3& move, float dt);
  Vec3 cameraForward() const;
  void latchSteering();

  static constexpr float kStickNeutral = 0.2f;  // a tilt below this is a stick let go
  static constexpr float kRelatchCos = 0.7071f;  // a push swung more than 45 degrees is a new push

  Ref<Animator> animator_;
  Ref<CapsuleCollider> capsule_;
  float standingHeight_ = 1.8f;
  float standingCenterY_ = 0.9f;
  float checkDistance_ = 0.1f;  // the ray's reach this step
  bool grounded_ = false;
  bool crouching_ = false;
  bool jumping_ = false;
  bool jumpLatched_ = false;
  bool checkedOnce_ = false;  // the first check finds where it was placed: not a landing  // a press seen by a frame, kept for the next physics step
  int landings_ = 0;
  bool held_ = false;
  // The last step's sweep came to rest on a floor on its way down: standing on something,
  // if only an edge the ray from the middle misses.
  bool restingOnFloor_ = false;
  Vec3 restingNormal_{0.0f, 1.0f, 0.0f};
  int shoveSteps_ = 0;
  Vec3 shoveVelocity_{0.0f};
  bool steerHeld_ = false;
  Vec3 steerForward_{0.0f, 0.0f, 1.0f};
  Vec2 steerStick_{0.0f, 1.0f};
  Vec3 velocity_{0.0f};
  Vec3 groundNormal_{0.0f, 1.0f, 0.0f};
  float forwardAmount_ = 0.0f;
  float turnAmount_ = 0.0f;
  float forwardParam_ = 0.0f;
  float turnParam_ = 0.0f;
};

template <class Derived>
using ThirdPersonMotorOf = ComponentOf<Derived, ThirdPersonMotor>;

// The motor as it comes, for characters that need nothing added.
class ThirdPersonCharacter : public ThirdPersonMotorOf<ThirdPersonCharacter> {
 public:
  static constexpr const char* kTypeName = "ThirdPersonCharacter";
};

}  // namespace cb
