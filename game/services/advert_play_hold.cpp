#include "game/services/advert_play_hold.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace cb {
namespace {

void setHeld(bool held) {
  Audio::setHeld(held);
  if (Engine::hasCurrent()) Engine::current().time().setPlayHeld(held);
}

}  // namespace

AdvertPlayHold::~AdvertPlayHold() { release(); }

void AdvertPlayHold::hold() {
  holding_ = true;
  setHeld(true);
}

void AdvertPlayHold::release() {
  if (!holding_) return;
  holding_ = false;
  setHeld(false);
}

}  // namespace cb
