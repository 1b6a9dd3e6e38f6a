#pragma once
// The monster form's own body. A jump that comes down among enemies cracks the street and
// crushes them: on every physics step of the jump, every collider in its volume starts a
// crack (an effect after 1 s, the thud and the crack mark after 2 s) and every enemy in it
// loses 50 of its kit health, straight off the value (its death comes with its next blow).
// Reaching the safe house wins the level.
#include "engine/core/component.h"

namespace cb {

class AudioSource;

class MonsterPlayer : public ComponentOf<MonsterPlayer> {
 public:
  static constexpr const char* kTypeName = "MonsterPlayer";
  static constexpr const char* kSafePlaceTag = "SafePlace";
  static constexpr float kCrush = 50.0f;
  static constexpr double kCrackEffectDelay = 1.0;
  static constexpr double kCrackMarkDelay = 1.0;

  ObjectRef Effect;  // copied at each crack
  Ref<AudioSource> JumpSound;
  ObjectRef Crack;   // the crack in the street, moved under the monster and shown

  void onTriggerStay(Collider& other) override;
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<MonsterPlayer>& t);

 private:
  bool jumping() const;
  Sequence crack();
};

}  // namespace cb
