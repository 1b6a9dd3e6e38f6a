#pragma once
// The material a jointed figure is drawn with, by name. An empty name keeps the figure's
// own colours.
#include <string>

#include "engine/core/component.h"

namespace cb {

class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer> {
 public:
  static constexpr const char* kTypeName = "SkinnedMeshRenderer";

  std::string material;

  static void describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("material", &SkinnedMeshRenderer::material);
  }
};

}  // namespace cb
