#include "engine/render/render_settings.h"

namespace cb {

std::string RenderSettings::skybox = "default";

}  // namespace cb
