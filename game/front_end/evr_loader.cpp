/*
 * Uses its own object as the marker: the position and rotation it has at start go to the new copy,
 * its scale does not.
 */
#include "game/front_end/evr_loader.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace cb {

void EvrLoader::start() {
  world().instantiate(Environment, transform().position(), transform().rotation());
}

void EvrLoader::describe(TypeBuilder<EvrLoader>& t) { t.field("Environment", &EvrLoader::Environment); }

}  // namespace cb
