#include "engine/character/third_person_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"

namespace cb {
namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kRayStartAboveFeet = 0.1f;
constexpr float kRisingCheckDistance = 0.01f;  // while rising the ray barely reaches past its start
constexpr float kParameterDamping = 0.1f;      // seconds for "Forward" and "Turn" to settle
constexpr float kMaxFallSpeed = 50.0f;
constexpr float kCrouchSpeed = 0.5f;           // of the running speed

bool finiteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 flatUnit(Vec3 v, const Vec3& fallback) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : fallback;
}

// The view's right hand, for a view looking along `forward` with world up.
Vec3 rightOf(const Vec3& forward) { return glm::normalize(glm::cross(forward, kUp)); }

float damp(float current, float target, float dt) {
  return current + (target - current) * (1.0f - std::exp(-dt / kParameterDamping));
}

}  // namespace

ThirdPersonMotor::ThirdPersonMotor(const ThirdPersonMotor& other)
    : Component(other),
      movingTurnSpeed(other.movingTurnSpeed),
      stationaryTurnSpeed(other.stationaryTurnSpeed),
      jumpPower(other.jumpPower),
      gravityMultiplier(other.gravityMultiplier),
      runCycleLegOffset(other.runCycleLegOffset),
      moveSpeedMultiplier(other.moveSpeedMultiplier),
      animSpeedMultiplier(other.animSpeedMultiplier),
      groundCheckDistance(other.groundCheckDistance),
      runSpeed(other.runSpeed),
      stepHeight(other.stepHeight),
      readInput(other.readInput),
      horizontalAxis(other.horizontalAxis),
      verticalAxis(other.verticalAxis),
      jumpButton(other.jumpButton),
      crouchButton(other.crouchButton),
      cameraTransform(other.cameraTransform) {}

void ThirdPersonMotor::start() {
  animator_ = gameObject().getComponent<Animator>();
  capsule_ = gameObject().getComponent<CapsuleCollider>();
  if (CapsuleCollider* c = capsule_.get()) {
    standingHeight_ = c->height;
    standingCenterY_ = c->center.y;
  }
  checkDistance_ = groundCheckDistance;
}

CapsuleShape ThirdPersonMotor::shape() const {
  CapsuleShape s;
  if (const CapsuleCollider* c = capsule_.get()) {
    const Vec3 scale = gameObject().transform().localScale;
    s.radius = c->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    s.height = c->height * std::fabs(scale.y);
  } else if (crouching_) {
    s.height *= 0.5f;
  }
  return s;
}

float ThirdPersonMotor::bottomOffset() const {
  if (const CapsuleCollider* c = capsule_.get()) {
    const float scaleY = std::fabs(gameObject().transform().localScale.y);
    return (c->center.y - std::max(c->height, 2.0f * c->radius) * 0.5f) * scaleY;
  }
  return 0.0f;
}

Vec3 ThirdPersonMotor::cameraForward() const {
  const Vec3 north(0.0f, 0.0f, 1.0f);
  if (const GameObject* cam = cameraTransform.get()) return flatUnit(cam->transform().forward(), north);
  return north;
}

Vec3 ThirdPersonMotor::steeringForward() const { return steerHeld_ ? steerForward_ : cameraForward(); }

void ThirdPersonMotor::latchSteering() {
  const Input& input = Input::of(engine());
  const Vec2 stick(input.getAxis(horizontalAxis), input.getAxis(verticalAxis));
  const float tilt = glm::length(stick);
  if (!(tilt > kStickNeutral)) {
    steerHeld_ = false;
    return;
  }
  const Vec2 way = stick / tilt;
  // A new push, or one swung well round from where it began, reads the view as it is now;
  // a push held steady keeps its meaning while the camera turns behind the hero.
  if (!steerHeld_ || glm::dot(way, steerStick_) < kRelatchCos) {
    steerHeld_ = true;
    steerForward_ = cameraForward();
    steerStick_ = way;
  }
}

Vec3 ThirdPersonMotor::inputMove() const {
  const Input& input = Input::of(engine());
  const float h = input.getAxis(horizontalAxis);
  const float v = input.getAxis(verticalAxis);
  const Vec3 forward = steeringForward();
  return v * forward + h * rightOf(forward);
}

void ThirdPersonMotor::update() {
  // Presses last one frame and a frame may hold no physics step: keep it for the next one.
  if (readInput && !jumpLatched_ && !jumpButton.empty()) jumpLatched_ = Input::of(engine()).getButtonDown(jumpButton);
}

void ThirdPersonMotor::fixedUpdate() {
  if (!readInput || held_) return;
  const bool crouch = !crouchButton.empty() && Input::of(engine()).getButton(crouchButton);
  const bool jump = jumpLatched_;
  jumpLatched_ = false;
  latchSteering();
  if (!steered()) {
    Move(Vec3(0.0f), false, false);
    return;
  }
  Move(inputMove(), crouch, jump);
}

void ThirdPersonMotor::shove(Vec3 velocity, double seconds) {
  velocity.y = 0.0f;
  if (!finiteVec(velocity) || !(seconds > 0.0)) return;
  shoveVelocity_ = velocity;
  shoveSteps_ = static_cast<int>(std::lround(std::min(seconds, 1.0) / Time::kFixedStep));
}

void ThirdPersonMotor::Move(Vec3 move, bool crouch, bool jump) {
  if (held_) return;
  PhysicsWorld* physics = &PhysicsWorld::of(world());
  const float dt = static_cast<float>(Time::kFixedStep);
  if (!finiteVec(move)) move = Vec3(0.0f);
  move.y = 0.0f;
  if (glm::length(move) > 1.0f) move = glm::normalize(move);

  checkGroundStatus(*physics);

  // Into the character's own frame, along the ground it stands on.
  const Transform& t = transform();
  const Vec3 facing = flatUnit(t.forward(), Vec3(0.0f, 0.0f, 1.0f));
  const Vec3 right = rightOf(facing);
  Vec3 onGround = move - groundNormal_ * glm::dot(move, groundNormal_);
  const float localX = glm::dot(onGround, right);
  const float localZ = glm::dot(onGround, facing);
  turnAmount_ = (std::fabs(localX) > 1e-6f || std::fabs(localZ) > 1e-6f) ? std::atan2(localX, localZ) : 0.0f;
  forwardAmount_ = localZ;
  turn(dt);

  if (grounded_) {
    groundedMovement(crouch, jump);
  } else {
    airborneMovement(dt, physics->gravity());
  }
  scaleCapsuleForCrouching(*physics, crouch);
  travel(*physics, dt);
  updateAnimator(onGround, dt);
}

void ThirdPersonMotor::checkGroundStatus(PhysicsWorld& physics) {
  const Vec3 feet = transform().position() + Vec3(0.0f, bottomOffset(), 0.0f);
  // The capsule keeps a skin off the floor, so the ray reaches that much further.
  const auto hit = physics.raycastIgnoring(feet + kUp * kRayStartAboveFeet, -kUp, checkDistance_ + 2.0f * kCharacterSkin,
                                           gameObject().id());
  GroundCheck result = GroundCheck::Airborne;
  if (hit) result = ignoresGround(*hit) ? GroundCheck::Ignored : GroundCheck::Grounded;
  // A body wedged across a gap (two parked cars side by side) has nothing under its middle,
  // yet cannot fall: without this it hung there for good, neither walking nor jumping.
  const bool perched = !hit && restingOnFloor_;
  if (perched) result = GroundCheck::Grounded;
  const bool wasGrounded = grounded_;
  if (result == GroundCheck::Airborne) {
    grounded_ = false;
    groundNormal_ = kUp;
  } else if (result == GroundCheck::Grounded) {
    grounded_ = true;
    const Vec3 normal = perched ? restingNormal_ : hit->normal;
    groundNormal_ = normal.y > 0.0f ? normal : kUp;
  }
  if (grounded_ && !wasGrounded && checkedOnce_) {
    ++landings_;
    jumping_ = false;
  }
  checkedOnce_ = true;
  onGroundChecked(result);
}

void ThirdPersonMotor::turn(float dt) {
  const float turnSpeed = stationaryTurnSpeed + (movingTurnSpeed - stationaryTurnSpeed) * std::clamp(forwardAmount_, 0.0f, 1.0f);
  // The turn amount in radians times degrees per second, as characters of this kind turn,
  // never past the way the input points.
  float degrees = turnAmount_ * turnSpeed * dt;
  const float limit = std::fabs(glm::degrees(turnAmount_));
  degrees = std::clamp(degrees, -limit, limit);
  if (degrees == 0.0f) return;
  Transform& t = transform();
  // A right turn is clockwise seen from above: negative about world up.
  t.setRotation(glm::angleAxis(glm::radians(-degrees), kUp) * t.rotation());
}

void ThirdPersonMotor::groundedMovement(bool crouch, bool jump) {
  const Vec3 facing = flatUnit(transform().forward(), Vec3(0.0f, 0.0f, 1.0f));
  float speed = std::max(0.0f, forwardAmount_) * runSpeed * moveSpeedMultiplier;
  if (crouching_) speed *= kCrouchSpeed;
  velocity_ = facing * speed;
  const Animator* anim = animator_.get();
  const bool inGroundedState = !anim || anim->isInState("Grounded");
  if (jump && !crouch && inGroundedState) {
    velocity_.y = jumpPower;
    grounded_ = false;
    jumping_ = true;
    checkDistance_ = 0.1f;
    onJumpStarted();
  }
}

void ThirdPersonMotor::airborneMovement(float dt, const Vec3& gravity) {
  velocity_ += gravity * gravityMultiplier * dt;
  velocity_.y = std::max(velocity_.y, -kMaxFallSpeed);
  checkDistance_ = velocity_.y < 0.0f ? groundCheckDistance : kRisingCheckDistance;
}

void ThirdPersonMotor::scaleCapsuleForCrouching(PhysicsWorld& physics, bool crouch) {
  CapsuleCollider* c = capsule_.get();
  const bool wantDown = grounded_ && crouch;
  if (wantDown) {
    if (crouching_) return;
    crouching_ = true;
    if (c) {
      c->height = standingHeight_ * 0.5f;
      c->center.y = standingCenterY_ * 0.5f;
    }
    return;
  }
  if (!crouching_) return;
  // Stays down under a low ceiling.
  CapsuleShape standing = shape();
  if (c) standing.height = standingHeight_ * std::fabs(transform().localScale.y);
  else standing.height *= 2.0f;
  const Vec3 feet = transform().position() + Vec3(0.0f, bottomOffset(), 0.0f);
  if (!physics.capsuleFits(standing, feet + kUp * kCharacterSkin, gameObject().id())) return;
  crouching_ = false;
  if (c) {
    c->height = standingHeight_;
    c->center.y = standingCenterY_;
  }
}

void ThirdPersonMotor::travel(PhysicsWorld& physics, float dt) {
  Transform& t = transform();
  const float offset = bottomOffset();
  const Vec3 feet = t.position() + Vec3(0.0f, offset, 0.0f);
  CharacterMoveSettings settings;
  settings.ignore = gameObject().id();
  settings.stepHeight = stepHeight;
  settings.grounded = grounded_;
  Vec3 motion = velocity_ * dt;
  if (shoveSteps_ > 0) {
    --shoveSteps_;
    motion += shoveVelocity_ * dt;
  }
  if (grounded_) motion.y = -2.0f * kCharacterSkin;  // pressed to the floor, so it is felt
  const CharacterMoveResult r = physics.moveCharacter(shape(), feet, motion, settings);
  t.setPosition(r.feet - Vec3(0.0f, offset, 0.0f));
  restingOnFloor_ = r.hitFloor && velocity_.y <= 0.0f;
  restingNormal_ = r.floorNormal;
  if (r.hitFloor && velocity_.y < 0.0f) velocity_.y = 0.0f;
  if (r.hitCeiling && velocity_.y > 0.0f) velocity_.y = 0.0f;
  if (!grounded_ && r.hitWall) {
    // What stopped the body in the air stops its drift too.
    const Vec3 moved = (r.feet - feet) / dt;
    velocity_.x = moved.x;
    velocity_.z = moved.z;
  }
}

void ThirdPersonMotor::updateAnimator(const Vec3& move, float dt) {
  Animator* anim = animator_.get();
  if (!anim) return;
  forwardParam_ = damp(forwardParam_, forwardAmount_, dt);
  turnParam_ = damp(turnParam_, turnAmount_, dt);
  anim->SetFloat("Forward", forwardParam_);
  anim->SetFloat("Turn", turnParam_);
  anim->SetBool("Crouch", crouching_);
  anim->SetBool("OnGround", grounded_);
  if (!grounded_) anim->SetFloat("Jump", velocity_.y);
  // The leg ahead in the run cycle leads the jump.
  const float cycle = std::fmod(std::fmod(anim->normalizedTime() + runCycleLegOffset, 1.0f) + 1.0f, 1.0f);
  const float jumpLeg = (cycle < 0.5f ? 1.0f : -1.0f) * forwardAmount_;
  if (grounded_) anim->SetFloat("JumpLeg", jumpLeg);
  anim->speed = grounded_ && glm::length(move) > 0.0f ? animSpeedMultiplier : 1.0f;
}

}  // namespace cb
