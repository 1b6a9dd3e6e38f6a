#pragma once
// The chosen hero on show behind the main menu: the selected hero when he is owned (the
// first hero otherwise), dressed in what he wears, standing in the city and turning gently
// to and fro while the view drifts round him. Its children are the heroes' models and the
// camera before them; they show only while the menu's screen does, so the store's stand
// and the other screens keep their own views.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace cb {

class HeroOnShow : public ComponentOf<HeroOnShow> {
 public:
  static constexpr const char* kTypeName = "HeroOnShow";

  ObjectRef screen;               // the interface he is shown with
  std::vector<ObjectRef> heroes;  // a model for each hero, by hero index
  ObjectRef camera;
  Vec3 feet{0.0f};
  float facingDegrees = 0.0f;  // the way he faces, the view before him; 0 faces +z

  // Which hero stands there: the saved choice when it is an owned hero, else hero 0.
  int chosenHero() const;
  void update() override;
};

}  // namespace cb
