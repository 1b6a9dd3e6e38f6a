#include "game/services/advert_play_hold.h"

#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"
#include "engine/core/world.h"

namespace cb {

AdvertPlayHold::~AdvertPlayHold() { release(); }

void AdvertPlayHold::hold() {
  if (holding_) return;
  holding_ = true;
  Audio::of(*engine_).setHeld(true);
  world_ = engine_->world().id();
  engine_->time().setPlayHeld(true);
}

void AdvertPlayHold::release() {
  if (!holding_) return;
  holding_ = false;
  // A world's id is never issued again, so a live world of this id is still that engine's.
  if (!World::find(world_)) return;
  Audio::of(*engine_).setHeld(false);
  engine_->time().setPlayHeld(false);
}

}  // namespace cb
