/*
 * Shows one of four glasses objects on a preview model, with each button handler passing its
 * number to one shared switch.
 */
#include "game/front_end/shades_controller.h"

#include "engine/core/game_object.h"

namespace cb {

// Sets all four objects on each call, so no earlier choice stays visible: 2 shows Shades2 and
// hides the rest, 0 hides all four.
void ShadesController::only(int k) {
  show(Shades1, k == 1);
  show(Shades2, k == 2);
  show(Shades3, k == 3);
  show(Shades4, k == 4);
}

void ShadesController::describe(TypeBuilder<ShadesController>& t) {
  t.op("OnClickOne", &ShadesController::OnClickOne)
      .op("OnClickTwo", &ShadesController::OnClickTwo)
      .op("OnClickThree", &ShadesController::OnClickThree)
      .op("OnClickFour", &ShadesController::OnClickFour)
      .op("None", &ShadesController::None)
      .field("Shades1", &ShadesController::Shades1)
      .field("Shades2", &ShadesController::Shades2)
      .field("Shades3", &ShadesController::Shades3)
      .field("Shades4", &ShadesController::Shades4);
}

}  // namespace cb
