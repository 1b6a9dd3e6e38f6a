#pragma once
// Screenshots as PNG files.
#include <string>

#include "engine/render/renderer.h"

namespace cb {

// False, with the reason logged, when the pixels are empty or the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels);

}  // namespace cb
