/*
 * Copies the sky name of the chosen mode into the engine's render settings. Those settings aren't
 * this component's own, so whatever writes the skybox later replaces this choice.
 */
#include "game/presentation/sky_box_runtime.h"

#include "engine/render/render_settings.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_state.h"

namespace cb {

const std::string* skyBoxRuntime::skyFor(int mission) const {
  switch (mission) {
    case 1: return &SkyBox1;
    case 2: return &SkyBox2;
    case 3: return &SkyBox3;
    case 4: return &SkyBox4;
    default: return nullptr;
  }
}

void skyBoxRuntime::start() {
  const std::string* sky = skyFor(gameState(*this).constants.selectedMission);
  // An unknown mode or an unset name leaves the present sky in place.
  if (!sky || sky->empty()) return;
  RenderSettings::of(engine()).skybox = *sky;
}

void skyBoxRuntime::describe(TypeBuilder<skyBoxRuntime>& t) {
  t.field("SkyBox1", &skyBoxRuntime::SkyBox1)
      .field("SkyBox2", &skyBoxRuntime::SkyBox2)
      .field("SkyBox3", &skyBoxRuntime::SkyBox3)
      .field("SkyBox4", &skyBoxRuntime::SkyBox4);
}

}  // namespace cb
