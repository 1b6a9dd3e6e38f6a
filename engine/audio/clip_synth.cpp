/*
 * Renders a recipe into samples. synthesize adds the layers one after another into a buffer of
 * doubles, each sample being gain times envelope times waveAt, and clamps only the finished sum,
 * so layers may overshoot while they are being mixed. One NoiseSource serves the whole clip, so
 * changing the order or length of a noise layer changes the noise in the layers after it.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace cb {
namespace {

// A small fixed-sequence generator: noise must sound the same in every run and on every
// machine, which std::uniform_real_distribution does not promise.
class NoiseSource {
 public:
  // Shifting and xoring zero gives zero again, so a zero seed would make every sample -1.
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// FNV-1a over the name's bytes, read as unsigned so the hash does not depend on whether char is
// signed. Renaming a clip changes its noise.
std::uint32_t seedFor(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

double waveAt(Wave wave, double phase, NoiseSource& noise) {
  const double turn = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2.0 * std::numbers::pi * turn);
    case Wave::Square: return turn < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: return turn < 0.5 ? 4.0 * turn - 1.0 : 3.0 - 4.0 * turn;
    case Wave::Noise: return noise.next();
  }
  return 0.0;
}

double envelope(const ToneLayer& layer, double t) {
  if (layer.attack > 0.0 && t < layer.attack) return t / layer.attack;
  // Decay counts from the end of the attack: with attack 0.005 and decay 8, the level at t = 0.13
  // is exp(-1), about 0.37.
  const double afterAttack = t - layer.attack;
  double level = layer.decay > 0.0 ? std::exp(-layer.decay * afterAttack) : 1.0;
  // A short fade at the very end keeps a cut layer from clicking.
  const double tail = layer.length - t;
  constexpr double kFade = 0.004;
  if (tail < kFade) level *= std::max(0.0, tail / kFade);
  return level;
}

}  // namespace

Clip synthesize(const ClipRecipe& recipe, int sampleRate) {
  Clip clip;
  clip.name = recipe.name;
  clip.sampleRate = sampleRate > 0 ? sampleRate : kClipSampleRate;
  const auto total = static_cast<std::size_t>(std::max(0.0, recipe.length) * clip.sampleRate);
  std::vector<double> mix(total, 0.0);
  NoiseSource noise(seedFor(recipe.name));
  const double dt = 1.0 / clip.sampleRate;

  for (const ToneLayer& layer : recipe.layers) {
    if (layer.length <= 0.0) continue;
    const auto first = static_cast<std::size_t>(std::max(0.0, layer.startAt) * clip.sampleRate);
    const auto count = static_cast<std::size_t>(layer.length * clip.sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < total; ++i) {
      const double t = static_cast<double>(i) * dt;
      const double hz = layer.fromHz + (layer.toHz - layer.fromHz) * (t / layer.length);
      mix[first + i] += layer.gain * envelope(layer, t) * waveAt(layer.wave, phase, noise);
      // Phase is accumulated, not computed as hz * t, which would overshoot a sweep: 440 to 880 Hz
      // would end sounding at 1320.
      phase += hz * dt;
    }
  }

  clip.samples.resize(total);
  std::transform(mix.begin(), mix.end(), clip.samples.begin(),
                 [](double s) { return static_cast<float>(std::clamp(s, -1.0, 1.0)); });
  return clip;
}

}  // namespace cb
