#pragma once
// The material a mesh of the scene is drawn with, by name (what the renderer's palettes
// know). An empty name leaves the mesh as the scene built it.
#include <string>

#include "engine/core/component.h"

namespace cb {

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";

  std::string material;

  static void describe(TypeBuilder<MeshRenderer>& t) { t.field("material", &MeshRenderer::material); }
};

}  // namespace cb
