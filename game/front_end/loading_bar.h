#pragma once
// The timed loading bars of the front-end screens.
#include <string>

#include "engine/core/ref.h"

namespace cb {

class Image;
class Text;

// A loading text: the fill as a whole percentage, cut, not rounded (0.999 shows "99%").
std::string percentText(float fill);

// One frame of a timed bar: its fill grows by `perSecond` of frame time until full, and
// `label` (if any) shows the percentage. Missing widgets end the step.
void growLoadingBar(const Ref<Image>& bar, const Ref<Text>& label, float perSecond);

}  // namespace cb
