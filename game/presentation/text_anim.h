#pragma once
// A text that drops to a low mark with a bounce and then rises to a high mark with a bounce,
// 3 s each way on real time (so it plays in the pause screen too). It plays once when it
// starts and again whenever OnText is called; a call while it plays starts it over from
// where the text is (the newer tween takes the position over).
#include "engine/core/component.h"

namespace cb {

class TextAnim : public ComponentOf<TextAnim> {
 public:
  static constexpr const char* kTypeName = "TextAnim";

  static constexpr float kLowY = 80.0f;
  static constexpr float kHighY = 725.0f;
  static constexpr float kLegSeconds = 3.0f;

  ObjectRef MyText;  // the text that moves, in its parent's units

  void start() override { OnText(); }
  void OnText();

  static void describe(TypeBuilder<TextAnim>& t);

 private:
  void rise();
  void moveTo(float y, bool thenRise);
};

}  // namespace cb
