/*
 * Holds the setters and script registration of an image, with fill and alpha both passing through
 * one clamp.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace cb {

// NaN is tested first because clamp would let it through; 1.7 gives 1 and -0.2 gives 0.
float clampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void Image::setFill(float amount) { fillAmount = clampUnit(amount); }

void Image::setAlpha(float alpha) { color.a = clampUnit(alpha); }

void Image::describe(TypeBuilder<Image>& t) {
  t.op("SetFill", &Image::setFill)
      .op("SetAlpha", &Image::setAlpha)
      .field("fillAmount", &Image::fillAmount)
      .field("filled", &Image::filled)
      .field("raycastTarget", &Image::raycastTarget)
      .field("sprite", &Image::sprite)
      .getter("alpha", [](const Image& i) { return i.alpha(); });
}

}  // namespace cb
