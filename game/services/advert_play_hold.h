#pragma once
// An advert card over a level holds play: game time stands still (countdown, fighters,
// effects, delayed calls) and the game's sound goes quiet, as a phone does while an advert
// has the screen. Nothing the game set is touched: its time scale, its own pause screen
// and its audio pause read the same before, during and after, so closing the card resumes
// play exactly as it was.
#include "engine/core/handle.h"

namespace cb {

class Engine;

class AdvertPlayHold {
 public:
  // Holds this engine's play.
  explicit AdvertPlayHold(Engine& engine) : engine_(&engine) {}
  ~AdvertPlayHold();  // a hold never outlives whoever took it
  AdvertPlayHold(const AdvertPlayHold&) = delete;
  AdvertPlayHold& operator=(const AdvertPlayHold&) = delete;

  void hold();
  void release();
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  // The engine whose clock is held, known by its world: released there, and not at all once
  // it is gone.
  Engine* engine_;
  WorldId world_{};
};

}  // namespace cb
