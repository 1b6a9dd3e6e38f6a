/*
 * Shows one of four hats and hides the others: each button method passes its number to one helper,
 * which compares it with every hat's own number.
 */
#include "game/front_end/hats_controller.h"

#include "engine/core/game_object.h"

namespace cb {

// With k = 3 only Hat3 is shown; 0, passed by None, matches no hat and hides all four.
void HatsController::only(int k) {
  show(Hat1, k == 1);
  show(Hat2, k == 2);
  show(Hat3, k == 3);
  show(Hat4, k == 4);
}

void HatsController::describe(TypeBuilder<HatsController>& t) {
  t.op("OnClickOne", &HatsController::OnClickOne)
      .op("OnClickTwo", &HatsController::OnClickTwo)
      .op("OnClickThree", &HatsController::OnClickThree)
      .op("OnClickFour", &HatsController::OnClickFour)
      .op("None", &HatsController::None)
      .field("Hat1", &HatsController::Hat1)
      .field("Hat2", &HatsController::Hat2)
      .field("Hat3", &HatsController::Hat3)
      .field("Hat4", &HatsController::Hat4);
}

}  // namespace cb
