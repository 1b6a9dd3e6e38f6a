/*
 * Advances a timed bar and writes its fill as a percentage.
 */
#include "game/front_end/loading_bar.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cb {

std::string percentText(float fill) {
  // A fill of 0.456 gives 45.6, cut to "45%".
  const float percent = std::floor(clampUnit(fill) * 100.0f);
  return std::to_string(static_cast<int>(percent)) + "%";
}

// At 0.5 per second, a frame of 0.02 seconds adds 0.01. The label is rewritten even once the bar
// is full.
void growLoadingBar(const Ref<Image>& bar, const Ref<Text>& label, float perSecond) {
  Image* image = bar.get();
  if (!image) return;
  if (image->fillAmount < 1.0f) {
    image->setFill(image->fillAmount + perSecond * static_cast<float>(image->time().deltaTime()));
  }
  if (Text* text = label.get()) text->setText(percentText(image->fillAmount));
}

}  // namespace cb
