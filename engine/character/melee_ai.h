#pragma once
// A melee fighter that hunts on the navigation mesh: it senses a target of a given tag
// within a sight range and angle, chases it, keeps a striking distance, sometimes blocks or
// dodges, and strikes with damage of its own. A periodic target search (every 0.25 s by
// default) picks the target and runs the hooks that the game adds to it. When its own
// health component reads dead it stops, drops its target and plays dead. Held, it stands
// where it is and neither strikes nor guards; its searches (and their hooks) still run.
//
// The object carries a NavMeshAgent (moved by it), optionally an Animator (parameters
// below) and a CharacterHealth (its own health; without one it never dies).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class Animator;
class CharacterHealth;
class GameObject;
class NavMeshAgent;

class MeleeAI : public ComponentOf<MeleeAI> {
 public:
  static constexpr const char* kTypeName = "MeleeAI";

  // The animator parameters it drives, by name; a name the controller lacks (or an empty
  // one) is skipped, so a fighter's state machine takes what it has a use for.
  struct AnimatorNames {
    std::string moving = "Moving";    // bool: walking or running
    std::string speed;                // float: 0 standing .. 1 at full speed
    std::string strike = "Strike";    // trigger: one blow
    std::string blocking = "Block";   // bool: guard up
    std::string dodge = "Dodge";      // trigger: a side step
    std::string dead = "Dead";        // bool: down for good
  };

  enum class Mode { Idle, Chasing, WindingUp, Recovering, Blocking, Dodging, Dead };

  std::string targetTag = "Player";
  float sightRange = 14.0f;          // metres, straight line
  float sightAngle = 140.0f;         // degrees, the whole cone in front
  float strikeDistance = 1.6f;       // metres on the ground plane
  float closeDistance = 0.0f;        // in reach but further than this, it steps in as it
                                     // strikes (0: it stands where it came into reach)
  float strikeDamage = 8.0f;
  float windUp = 0.35f;              // seconds from the start of a swing to the blow landing
  float recovery = 0.9f;             // seconds after a blow before the next choice
  float blockChance = 0.15f;         // of each choice in range, 0..1
  float dodgeChance = 0.10f;
  float blockTime = 0.7f;
  float dodgeDistance = 1.5f;
  float searchInterval = 0.25f;
  AnimatorNames animatorNames;

  // Who gets hit and how: by default the target's CharacterHealth takes the blow. The game
  // replaces it to route blows through its own damage rules.
  std::function<void(MeleeAI& attacker, GameObject& target, float damage)> dealDamage;

  MeleeAI() = default;
  // A copy keeps the settings and dealDamage; it starts with no target, no timers and no
  // search hooks (those belong to the components of the original that added them).
  MeleeAI(const MeleeAI& other);

  void start() override;
  void update() override;

  // Hooks run at the end of every target search, in the order added.
  void addSearchHook(std::function<void(MeleeAI&)> hook) { searchHooks_.push_back(std::move(hook)); }
  void SearchTarget();  // one search now (the periodic one calls this)

  ObjectRef target() const { return target_; }
  void setTarget(ObjectRef target) { target_ = target; }
  void dropTarget() { target_.reset(); }
  // Where it walks to while it has no target (its own place once stopped).
  void SetDestination(Vec3 destination);

  // Held: it stops where it stands, a swing, guard or side step under way ends without its
  // blow, and it chooses nothing until let go.
  void hold(bool on);
  bool held() const { return held_; }
  // Paused (a hit-stop): it searches, chooses and strikes nothing, and a swing, guard or
  // side step under way waits; going on, each of its timers has as long left as it had.
  void pause(bool on);
  bool paused() const { return paused_; }

  Mode mode() const { return mode_; }
  bool blocking() const { return mode_ == Mode::Blocking; }
  CharacterHealth* health() const;
  int blowsLanded() const { return blowsLanded_; }

  static void describe(TypeBuilder<MeleeAI>& t);

 private:
  bool canSee(const GameObject& candidate) const;
  void chooseInRange(GameObject& target);
  void land(GameObject& target);
  void die();
  void setBool(const std::string& name, bool value);
  void setTrigger(const std::string& name);
  void setMoving(bool moving);
  void faceTowards(const Vec3& point);
  bool closeIn(NavMeshAgent* agent, const Vec3& goal);

  std::vector<std::function<void(MeleeAI&)>> searchHooks_;
  ObjectRef target_;
  Mode mode_ = Mode::Idle;
  double modeUntil_ = 0.0;     // game time at which the current swing, guard or step ends
  double nextSearch_ = 0.0;
  int blowsLanded_ = 0;
  bool held_ = false;
  bool paused_ = false;
  double pausedAt_ = 0.0;
};

}  // namespace cb
