#pragma once
// A short fade from dark as a scene arrives and each time the screens of a canvas change,
// so a change of screen reads as one instead of a jump cut. It only draws: the veil lets
// every tap through, and nothing waits for it. It runs on real time, so the pause of the
// game does not hold it, and it is switched off between fades (a full-screen translucent
// layer is dear on a software renderer).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace cb {

class Image;
class World;

// Marks a panel that the scene's fade brings in each time it shows (a level's pause, story,
// won and lost panels); found once, as the scene starts.
class FadesIn : public ComponentOf<FadesIn> {
 public:
  static constexpr const char* kTypeName = "FadesIn";
};

class ScreenFade : public ComponentOf<ScreenFade> {
 public:
  static constexpr const char* kTypeName = "ScreenFade";
  static constexpr float kSeconds = 0.28f;
  static constexpr float kDepth = 0.7f;  // the veil's opacity as a fade begins

  ObjectRef screens;  // whose children are the screens watched; none: the arrival alone
  Ref<Image> veil;

  bool fading() const;
  void lateUpdate() override;

 private:
  void begin(double now);
  // Into `out`, reusing its storage: this runs every frame.
  void shownScreens(std::vector<std::uint64_t>& out) const;

  bool started_ = false;
  double startedAt_ = 0.0;
  std::vector<ObjectRef> panels_;  // marked FadesIn, with whether each showed last frame
  std::vector<bool> panelShown_;
  std::vector<std::uint64_t> shown_;
  std::vector<std::uint64_t> seen_;
};

// Puts a fade over everything a scene shows; `screensCanvas` names the canvas whose
// screens fade in as they change (empty: the arrival alone).
void addScreenFade(World& world, const char* screensCanvas = "");

}  // namespace cb
