#pragma once
// A hit effect and sound at a fighter's head, for the scene to bind to its own events.
#include "engine/core/component.h"

namespace cb {

class AudioSource;

class OnTakedamage : public ComponentOf<OnTakedamage> {
 public:
  static constexpr const char* kTypeName = "OnTakedamage";

  ObjectRef Effect;  // the effect template
  ObjectRef Head;
  Ref<AudioSource> HitSound;

  void OnDamage();

  static void describe(TypeBuilder<OnTakedamage>& t);
};

}  // namespace cb
