#include "engine/render/png_file.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace cb {

bool writePng(const std::string& path, const Pixels& pixels) {
  const auto expected = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
    Log::error("screenshot " + path + ": no pixels to write");
    return false;
  }
  if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4) == 0) {
    Log::error("screenshot " + path + ": the file could not be written");
    return false;
  }
  return true;
}

}  // namespace cb
