#pragma once
// The third-person camera. Behind and above the followed object, looking at it; in a fight
// it frames the hero and the opponent nearest him together, from the side enough that
// neither hides the other, raised and widened while they stand close and easing back out
// after. It turns at a steady rate (its heading eases, its eye is worked out from that), so
// the stick's directions drift slowly and predictably, and a sweep against the city pulls
// it in before a wall comes between it and the hero. With nothing to follow it circles the
// scenery.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

class GameObject;
class World;

struct CameraRigSettings {
  std::string followTag = "Player";
  std::string opponentTag = "Enemy";
  float distance = 8.0f;     // behind the target
  float height = 4.2f;       // above its feet
  float lookHeight = 1.4f;   // the point looked at, above its feet
  float followRate = 5.0f;   // 1/s; how tightly the point looked at follows
  float turnRate = 2.5f;     // 1/s; how quickly the heading eases to where it should be
  float maxTurnDegrees = 120.0f;  // per second, however far it has to go
  float orbitSpeed = 0.12f;  // radians/s while circling

  // The fight: an opponent this near is framed with the hero, seen this far round from
  // straight behind the hero towards it (so it stands beside him on screen, not behind).
  float fightRange = 6.0f;
  float sideDegrees = 65.0f;
  // Closer than this the camera rises, backs off and widens, by these much.
  float closeRange = 3.0f;
  float closeHeight = 1.6f;
  float closeDistance = 1.0f;
  float closeFovDegrees = 6.0f;
  float closeRate = 3.0f;  // 1/s, in and out

  // Walls: the eye keeps this far off whatever it is pulled in by, never nearer the point
  // looked at than nearest, and eases back out at outRate once the way is clear.
  float wallMargin = 0.3f;
  float nearest = 1.5f;
  float outRate = 2.0f;
  // In a fight, a side with less than this share of its room is left for the other when
  // that one has this many metres more.
  float crampedShare = 0.7f;
  float roomierBy = 1.5f;
  // Shakes: the largest sway in metres, how long a full one takes to die away.
  float shakeMetres = 0.18f;
  float shakeSeconds = 0.3f;
};

class CameraRig {
 public:
  // Whether an opponent still fights (a fallen one is not framed); every one does unset.
  using Standing = std::function<bool(const GameObject& opponent)>;
  // How far from `from` towards `to` the camera may go before it meets something solid;
  // the whole way when unset.
  using Clearance = std::function<float(const Vec3& from, const Vec3& to)>;

  explicit CameraRig(CameraRigSettings settings = {}) : settings_(std::move(settings)) {}

  void setStanding(Standing standing) { standing_ = std::move(standing); }
  void setClearance(Clearance clearance) { clearance_ = std::move(clearance); }

  // dt is real seconds since the last call; the first call after losing or finding a
  // target places the camera at once.
  CameraPose update(const World& world, const Scenery& scenery, double dt);
  // A heavy blow: the view shakes by up to `strength` (0..1) of its largest shake, dying
  // away on its own; a stronger shake takes over from a weaker one.
  void shake(float strength) { shake_ = std::max(shake_, std::clamp(strength, 0.0f, 1.0f)); }
  bool following() const { return following_; }
  // The opponent framed with the hero by the last update, if any.
  ObjectRef opponent() const { return opponent_; }

 private:
  const GameObject* findOpponent(const World& world, const GameObject& hero) const;
  // From the point looked at to the eye, for a heading and a closeness.
  Vec3 eyeOffset(float yaw, float close) const;
  float eyeDistance(float close) const;
  // How far the eye could back away on that heading before the city is in the way.
  float room(float yaw, const Vec3& focus, float close) const;

  CameraRigSettings settings_;
  Standing standing_;
  Clearance clearance_;
  CameraPose pose_;
  ObjectRef opponent_;
  bool following_ = false;
  bool placed_ = false;
  float orbitAngle_ = 0.6f;
  float yaw_ = 0.0f;    // heading of the view, radians about up; 0 looks along +z
  Vec3 focus_{0.0f};    // the point looked at
  float close_ = 0.0f;  // 0..1, how far raised and widened
  float reach_ = 0.0f;  // how far the eye may stand from the focus now (walls)
  float shake_ = 0.0f;
  float shakeClock_ = 0.0f;
};

}  // namespace cb
