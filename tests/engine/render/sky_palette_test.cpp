// Each named sky has its own look, and a name the renderer does not know is the day sky.
#include <gtest/gtest.h>

#include "engine/render/sky_palette.h"

namespace cb::test {
namespace {

TEST(SkyPalette, FourSkiesDifferAndUnknownNamesGetTheDay) {
  const char* names[] = {"sky_day", "sky_dusk", "sky_storm", "sky_night"};
  for (const char* a : names) {
    for (const char* b : names) {
      if (a == b) continue;
      EXPECT_NE(skyPalette(a).horizon, skyPalette(b).horizon) << a << " and " << b;
    }
    const SkyPalette p = skyPalette(a);
    EXPECT_NEAR(glm::length(p.lightDirection), 1.0f, 1e-4f) << a;
    EXPECT_GT(p.lightDirection.y, 0.0f) << a;  // light from above
  }
  for (const char* unknown : {"default", "", "Sky_Day", "sky_mars"}) {
    EXPECT_EQ(skyPalette(unknown).zenith, skyPalette("sky_day").zenith) << unknown;
  }
  EXPECT_GT(skyPalette("sky_night").windowGlow, skyPalette("sky_day").windowGlow);
}

}  // namespace
}  // namespace cb::test
