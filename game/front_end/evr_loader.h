#pragma once
// Places one copy of the environment where it stands when its scene starts.
#include "engine/core/component.h"

namespace cb {

class EvrLoader : public ComponentOf<EvrLoader> {
 public:
  static constexpr const char* kTypeName = "EvrLoader";

  ObjectRef Environment;

  void start() override;

  static void describe(TypeBuilder<EvrLoader>& t);
};

}  // namespace cb
