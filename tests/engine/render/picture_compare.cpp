/*
 * Shrinks, compares and loads RGBA pictures held as four bytes a pixel, row after row. Failure
 * travels as an empty picture rather than an error: a PNG that can't be loaded comes back with
 * zero size, and comparing it reports a size mismatch. Differences are judged on red, green and
 * blue only, and a pixel counts as off when its worst channel exceeds the tolerance. The numeric
 * comparison and the difference picture share that rule, so the red pixels of one are those
 * counted by the other.
 */
#include "tests/engine/render/picture_compare.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace cb::test {

Pixels shrink(const Pixels& p, int factor) {
  Pixels out;
  if (factor < 1 || p.width < factor || p.height < factor) return out;
  // Whole blocks only: a width of 1283 at factor 4 gives 320, and the last 3 columns are never
  // read. Rows left over at the bottom are dropped likewise.
  out.width = p.width / factor;
  out.height = p.height / factor;
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        const std::size_t row = static_cast<std::size_t>(y * factor + dy) * static_cast<std::size_t>(p.width);
        for (int dx = 0; dx < factor; ++dx) {
          const std::size_t i = (row + static_cast<std::size_t>(x * factor + dx)) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p.rgba[i + static_cast<std::size_t>(c)];
        }
      }
      const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4;
      // Adding half the area rounds to nearest instead of down: at factor 2 a sum of 7 gives (7 +
      // 2) / 4 = 2, where plain division gives 1.
      for (int c = 0; c < 4; ++c) out.rgba[o + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum[c] + area / 2) / area);
    }
  }
  return out;
}

PictureDifference compare(const Pixels& a, const Pixels& b, int channelTolerance) {
  PictureDifference d;
  // The width test keeps two missing pictures from passing as a perfect match.
  d.sameSize = a.width == b.width && a.height == b.height && a.width > 0 && a.rgba.size() == b.rgba.size();
  if (!d.sameSize) return d;
  d.pixels = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < d.pixels; ++i) {
    int most = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = std::abs(a.rgba[i * 4 + static_cast<std::size_t>(c)] - b.rgba[i * 4 + static_cast<std::size_t>(c)]);
      // Summed whatever the tolerance, so a slight shift of the whole picture still raises the
      // mean though no pixel counts as differing.
      total += static_cast<std::uint64_t>(diff);
      most = std::max(most, diff);
    }
    if (most > channelTolerance) ++d.differing;
    // Strictly greater, so the first of equally bad pixels is kept, and identical pictures leave
    // the position at -1, -1.
    if (most > d.worst) {
      d.worst = most;
      // The index runs along the rows: at width 320, pixel 645 is column 5 of row 2.
      d.worstX = static_cast<int>(i % static_cast<std::size_t>(a.width));
      d.worstY = static_cast<int>(i / static_cast<std::size_t>(a.width));
    }
  }
  d.meanChannelError = static_cast<double>(total) / static_cast<double>(d.pixels * 3);
  return d;
}

std::string PictureDifference::describe() const {
  std::ostringstream s;
  // Leaving here also avoids dividing by a pixel count of zero.
  if (!sameSize) return "the pictures differ in size (or one is missing)";
  s << differing << " of " << pixels << " pixels differ (" << (100.0 * static_cast<double>(differing) / static_cast<double>(pixels))
    << "%), mean channel error " << meanChannelError << ", worst " << worst << " at (" << worstX << ", " << worstY << ")";
  return s.str();
}

Pixels differenceImage(const Pixels& a, const Pixels& b, int channelTolerance) {
  Pixels out;
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return out;
  out = a;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    // Dividing the three channels by 6 rather than 3 halves the brightness, at most 127, so the
    // red marks stand out. The grey comes from the first picture alone.
    const std::uint8_t grey = static_cast<std::uint8_t>((a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2]) / 6);
    const bool off = most > channelTolerance;
    out.rgba[i] = off ? 255 : grey;
    out.rgba[i + 1] = off ? 0 : grey;
    out.rgba[i + 2] = off ? 0 : grey;
    out.rgba[i + 3] = 255;
  }
  return out;
}

Pixels readPngFile(const std::string& path) {
  Pixels p;
  int channels = 0;
  // The final 4 makes stb_image expand any file to RGBA, the layout the other functions index by;
  // `channels` only receives what the file itself held.
  stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) {
    p.width = 0;
    p.height = 0;
    return p;
  }
  p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
  // The buffer belongs to stb_image's allocator and is released once its bytes are copied.
  stbi_image_free(data);
  return p;
}

}  // namespace cb::test
