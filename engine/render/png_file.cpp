#include "engine/render/png_file.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace cb {
namespace {

void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// stb's own file writer ignores failed writes, so a full disk would pass for a picture:
// every step here is checked instead, up to the close that flushes the last bytes.
bool writeAll(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (!written) reason = std::strerror(errno);
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) reason = std::strerror(errno);
  return written && closed;
}

}  // namespace

bool writePng(const std::string& path, const Pixels& pixels) {
  const auto expected = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
  if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
    Log::error("screenshot " + path + ": no pixels to write");
    return false;
  }
  std::vector<unsigned char> png;
  if (stbi_write_png_to_func(&append, &png, pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4) ==
      0) {
    Log::error("screenshot " + path + ": the picture could not be encoded");
    return false;
  }
  std::string reason;
  if (!writeAll(path, png, reason)) {
    Log::error("screenshot " + path + ": the file could not be written (" + reason + ")");
    // A cut-off picture would pass for a real one later; a device such as /dev/full stays.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

}  // namespace cb
