/*
 * Checks the built-in clips and the synthesizer that turns a recipe into samples. The library is
 * asked by name and must give a clip of sensible length, level and sample rate, or null for a name
 * it lacks. The synthesizer must repeat itself exactly, cut layers at the clip's end and keep
 * samples between -1 and 1.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/clip_synth.h"

namespace cb {
namespace {

// The level screen and the fights play these by name.
class BuiltInClip : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltInClip, IsThereWithSoundWithinRange) {
  const Clip* clip = ClipLibrary::builtIn().find(GetParam());
  ASSERT_NE(clip, nullptr) << GetParam();
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_GT(clip->seconds(), 0.0);
  EXPECT_LT(clip->seconds(), 10.0);
  // The loudest point may lie on either side of zero, so both extremes are kept and the larger
  // size is taken below.
  const auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
  EXPECT_GE(*lo, -1.0f);
  EXPECT_LE(*hi, 1.0f);
  // Not silence: something in it is loud enough to hear.
  EXPECT_GT(std::max(std::fabs(*lo), std::fabs(*hi)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(LevelScreen, BuiltInClip,
                         ::testing::Values("complete", "failed", "reward", "hit", "clock_tick", "heartbeat", "click",
                                           "gameplay_music", "punch", "kick", "explosion", "swing", "death",
                                           "landing", "crack"));

TEST(ClipLibrary, UnknownNameFindsNothing) {
  EXPECT_EQ(ClipLibrary::builtIn().find("no_such_clip"), nullptr);
  EXPECT_EQ(ClipLibrary::builtIn().find(""), nullptr);
}

TEST(ClipLibrary, MusicLoopStartsAndEndsQuietSoItRepeatsWithoutAClick) {
  const Clip* music = ClipLibrary::builtIn().find("gameplay_music");
  ASSERT_NE(music, nullptr);
  ASSERT_FALSE(music->samples.empty());
  // With both ends under 0.05 the step from the last sample back to the first is below 0.1.
  EXPECT_LT(std::fabs(music->samples.front()), 0.05f);
  EXPECT_LT(std::fabs(music->samples.back()), 0.05f);
}

TEST(ClipSynth, SameRecipeMakesTheSameSamplesEveryTime) {
  // Noise is the wave most likely to differ between calls, for example if it drew on random state
  // left by an earlier one.
  const ClipRecipe recipe{"crash", 0.2, {ToneLayer{Wave::Noise, 0.0, 0.2, 0.0, 0.0, 0.005, 5.0, 0.7}}};
  const Clip a = synthesize(recipe);
  const Clip b = synthesize(recipe);
  // 0.2 s at 22050 samples a second is 4410 samples.
  ASSERT_EQ(a.samples.size(), static_cast<std::size_t>(0.2 * 22050));
  EXPECT_EQ(a.samples, b.samples);
}

TEST(ClipSynth, LoudOverlappingLayersAreClampedAndLayersPastTheEndAreCut) {
  // Two full-level squares on top of each other would reach 2; a layer running past the
  // clip's end must not write past it.
  const ClipRecipe recipe{"loud",
                          0.1,
                          {ToneLayer{Wave::Square, 0.0, 1.0, 100.0, 100.0, 0.0, 0.0, 1.0},
                           ToneLayer{Wave::Square, 0.05, 1.0, 100.0, 100.0, 0.0, 0.0, 1.0}}};
  const Clip clip = synthesize(recipe);
  ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(0.1 * 22050));
  const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
  // Equal and not merely within range: the sum must be cut at full scale on both sides.
  EXPECT_EQ(*hi, 1.0f);
  EXPECT_EQ(*lo, -1.0f);
}

}  // namespace
}  // namespace cb
