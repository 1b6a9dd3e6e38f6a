#include "engine/audio/clip_library.h"

#include <algorithm>

namespace cb {
namespace {

// Note pitches used below (Hz).
constexpr double kF2 = 87.31, kG2 = 98.0, kA2 = 110.0, kC3 = 130.81;
constexpr double kA3 = 220.0, kB3 = 246.94, kC4 = 261.63, kD4 = 293.66, kE4 = 329.63, kF4 = 349.23, kG4 = 392.0;
constexpr double kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kB5 = 987.77, kC6 = 1046.5, kE6 = 1318.5;

ToneLayer tone(Wave wave, double at, double length, double fromHz, double toHz, double decay, double gain,
               double attack = 0.005) {
  ToneLayer l;
  l.wave = wave;
  l.startAt = at;
  l.length = length;
  l.fromHz = fromHz;
  l.toHz = toHz;
  l.attack = attack;
  l.decay = decay;
  l.gain = gain;
  return l;
}

ClipRecipe music() {
  // Am F C G, one chord a second, bass on every beat and a lead on every half beat. The
  // layers end on the loop's edge so it repeats without a seam.
  ClipRecipe r{"gameplay_music", 4.0, {}};
  const double roots[] = {kA2, kF2, kC3, kG2};
  const double chords[4][3] = {{kA3, kC4, kE4}, {kA3, kC4, kF4}, {kC4, kE4, kG4}, {kB3, kD4, kG4}};
  for (int bar = 0; bar < 4; ++bar) {
    for (int beat = 0; beat < 2; ++beat) {
      r.layers.push_back(tone(Wave::Square, bar + beat * 0.5, 0.48, roots[bar], roots[bar], 5.0, 0.22));
    }
    for (int step = 0; step < 4; ++step) {
      const double pitch = chords[bar][step % 3] * 2.0;
      r.layers.push_back(tone(Wave::Triangle, bar + step * 0.25, 0.24, pitch, pitch, 7.0, 0.18));
    }
  }
  return r;
}

ClipRecipe menuMusic() {
  // C G Am F, slower and softer than the fight's: a chord a second, a bass note under each
  // and a lead that climbs the chord, all ending on the loop's edge.
  ClipRecipe r{"menu_music", 4.0, {}};
  const double roots[] = {kC3, kG2, kA2, kF2};
  const double chords[4][3] = {{kC4, kE4, kG4}, {kB3, kD4, kG4}, {kA3, kC4, kE4}, {kA3, kC4, kF4}};
  for (int bar = 0; bar < 4; ++bar) {
    r.layers.push_back(tone(Wave::Triangle, bar, 0.95, roots[bar], roots[bar], 2.5, 0.25));
    for (int step = 0; step < 3; ++step) {
      const double pitch = chords[bar][step] * 2.0;
      r.layers.push_back(tone(Wave::Sine, bar + step * 0.33, 0.3, pitch, pitch, 5.0, 0.14));
    }
  }
  return r;
}

}  // namespace

std::vector<ClipRecipe> ClipLibrary::builtInRecipes() {
  std::vector<ClipRecipe> recipes;
  recipes.push_back({"complete",
                     1.2,
                     {tone(Wave::Square, 0.00, 0.18, kC5, kC5, 6.0, 0.3), tone(Wave::Square, 0.15, 0.18, kE5, kE5, 6.0, 0.3),
                      tone(Wave::Square, 0.30, 0.18, kG5, kG5, 6.0, 0.3), tone(Wave::Square, 0.45, 0.75, kC6, kC6, 3.0, 0.3)}});
  recipes.push_back({"failed",
                     1.1,
                     {tone(Wave::Square, 0.0, 0.35, kG4, kG4, 4.0, 0.3), tone(Wave::Square, 0.35, 0.35, kE4, kE4, 4.0, 0.3),
                      tone(Wave::Triangle, 0.70, 0.40, kC4, kA3, 3.0, 0.4)}});
  recipes.push_back({"reward",
                     0.5,
                     {tone(Wave::Sine, 0.0, 0.08, kB5, kB5, 10.0, 0.5), tone(Wave::Sine, 0.08, 0.42, kE6, kE6, 7.0, 0.5)}});
  recipes.push_back({"hit",
                     0.15,
                     {tone(Wave::Noise, 0.0, 0.15, 0.0, 0.0, 30.0, 0.6, 0.001),
                      tone(Wave::Sine, 0.0, 0.15, 180.0, 60.0, 20.0, 0.6, 0.001)}});
  recipes.push_back({"clock_tick", 0.05, {tone(Wave::Square, 0.0, 0.05, 2000.0, 1800.0, 80.0, 0.3, 0.0005)}});
  recipes.push_back({"heartbeat",
                     0.8,
                     {tone(Wave::Sine, 0.0, 0.15, 70.0, 45.0, 18.0, 0.9, 0.002),
                      tone(Wave::Sine, 0.22, 0.15, 65.0, 40.0, 18.0, 0.7, 0.002)}});
  recipes.push_back({"click", 0.04, {tone(Wave::Sine, 0.0, 0.04, 1200.0, 900.0, 60.0, 0.4, 0.0005)}});
  recipes.push_back(music());
  recipes.push_back(menuMusic());
  recipes.push_back({"punch",
                     0.2,
                     {tone(Wave::Noise, 0.0, 0.08, 0.0, 0.0, 40.0, 0.5, 0.001),
                      tone(Wave::Sine, 0.0, 0.2, 150.0, 50.0, 15.0, 0.8, 0.001)}});
  recipes.push_back({"kick",
                     0.25,
                     {tone(Wave::Noise, 0.0, 0.06, 0.0, 0.0, 50.0, 0.4, 0.001),
                      tone(Wave::Sine, 0.0, 0.25, 110.0, 35.0, 12.0, 0.9, 0.001)}});
  recipes.push_back({"explosion",
                     1.5,
                     {tone(Wave::Noise, 0.0, 1.5, 0.0, 0.0, 2.5, 0.8, 0.01),
                      tone(Wave::Sine, 0.0, 1.2, 60.0, 25.0, 3.0, 0.6, 0.01)}});
  // A blow cutting the air: filtered-sounding noise rising then falling away.
  recipes.push_back({"swing",
                     0.22,
                     {tone(Wave::Noise, 0.0, 0.22, 0.0, 0.0, 14.0, 0.35, 0.06),
                      tone(Wave::Sine, 0.0, 0.2, 420.0, 260.0, 12.0, 0.12, 0.05)}});
  // A fighter going down: a falling groan and the body hitting the street.
  recipes.push_back({"death",
                     0.9,
                     {tone(Wave::Triangle, 0.0, 0.5, 240.0, 110.0, 4.0, 0.4, 0.02),
                      tone(Wave::Noise, 0.55, 0.2, 0.0, 0.0, 25.0, 0.5, 0.002),
                      tone(Wave::Sine, 0.55, 0.3, 90.0, 40.0, 14.0, 0.7, 0.002)}});
  // Feet back on the ground after a jump.
  recipes.push_back({"landing",
                     0.35,
                     {tone(Wave::Sine, 0.0, 0.35, 80.0, 30.0, 10.0, 0.9, 0.002),
                      tone(Wave::Noise, 0.0, 0.12, 0.0, 0.0, 30.0, 0.35, 0.002)}});
  // The special attack splitting the street.
  recipes.push_back({"crack",
                     0.8,
                     {tone(Wave::Noise, 0.0, 0.8, 0.0, 0.0, 5.0, 0.7, 0.002),
                      tone(Wave::Sine, 0.0, 0.6, 70.0, 28.0, 5.0, 0.8, 0.002),
                      tone(Wave::Square, 0.0, 0.08, 300.0, 120.0, 30.0, 0.2, 0.001)}});
  return recipes;
}

ClipLibrary::ClipLibrary(const std::vector<ClipRecipe>& recipes) : recipes_(recipes), clips_(recipes.size()) {}

const ClipLibrary& ClipLibrary::builtIn() {
  static const ClipLibrary library(builtInRecipes());
  return library;
}

const Clip* ClipLibrary::find(std::string_view name) const {
  auto it = std::find_if(recipes_.begin(), recipes_.end(), [&](const ClipRecipe& r) { return r.name == name; });
  if (it == recipes_.end()) return nullptr;
  const auto i = static_cast<std::size_t>(it - recipes_.begin());
  std::lock_guard lock(making_);
  if (!clips_[i]) clips_[i] = std::make_unique<Clip>(synthesize(*it));
  return clips_[i].get();
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(recipes_.size());
  for (const ClipRecipe& r : recipes_) out.push_back(r.name);
  return out;
}

}  // namespace cb
