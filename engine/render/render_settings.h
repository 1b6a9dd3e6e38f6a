#pragma once
// Scene-wide look the renderer reads: the sky material by name.
#include <string>

namespace cb {

struct RenderSettings {
  static std::string skybox;
};

}  // namespace cb
