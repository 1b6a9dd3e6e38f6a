/*
 * Moves a text down and then up with two tweens, both built by moveTo; the first one's completion
 * starts the second.
 */
#include "game/presentation/text_anim.h"

#include "engine/animation/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace cb {

void TextAnim::OnText() { moveTo(kLowY, true); }

void TextAnim::rise() { moveTo(kHighY, false); }

void TextAnim::moveTo(float y, bool thenRise) {
  GameObject* text = MyText.get();
  if (!text) return;
  // Starting from the present position keeps x and z, so only the height changes.
  Vec3 to = text->transform().localPosition;
  to.y = y;
  Tween tween = Tweens::of(gameObject().world()).localPosition(MyText, to, kLegSeconds);
  tween.ease(Ease::OutBounce).realtime();
  // The upward leg ends here; chaining it as well would call rise again without end.
  if (!thenRise) return;
  Ref<TextAnim> self(this);
  tween.onComplete([self] {
    if (TextAnim* a = self.get()) a->rise();
  });
}

void TextAnim::describe(TypeBuilder<TextAnim>& t) {
  t.op("OnText", &TextAnim::OnText).field("MyText", &TextAnim::MyText);
}

}  // namespace cb
