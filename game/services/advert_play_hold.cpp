#include "game/services/advert_play_hold.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace cb {

AdvertPlayHold::~AdvertPlayHold() { release(); }

void AdvertPlayHold::hold() {
  if (holding_) return;
  holding_ = true;
  Audio::setHeld(true);
  if (!Engine::hasCurrent()) return;
  engine_ = &Engine::current();
  world_ = engine_->world().id();
  engine_->time().setPlayHeld(true);
}

void AdvertPlayHold::release() {
  if (!holding_) return;
  holding_ = false;
  Audio::setHeld(false);
  // A world's id is never issued again, so a live world of this id is still that engine's.
  if (engine_ && World::find(world_)) engine_->time().setPlayHeld(false);
  engine_ = nullptr;
}

}  // namespace cb
