/*
 * Registers SetText and three of the widget's fields under string names.
 */
#include "engine/ui/text.h"

namespace cb {

void Text::describe(TypeBuilder<Text>& t) {
  t.op("SetText", &Text::setText).field("text", &Text::text).field("fontSize", &Text::fontSize).field("align", &Text::align);
}

}  // namespace cb
