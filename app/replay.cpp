/*
 * Records a run as JSON lines and plays such a recording back against a live engine. The first
 * line is a header, followed by lines tagged with a frame number that carry an input change, an
 * unusual frame time or a world hash. Recorder and player each hang one hook on the start of a
 * frame, for input, and one on its end, for hashes. The hooks share a State with the object that
 * start() returns but hold it weakly, so they go quiet once that object is gone. The engine is
 * held by raw pointer and must outlive finish() and checkFinal().
 */
#include "app/replay.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/core/regular_file.h"
#include "engine/determinism/world_hash.h"
#include "engine/input/input.h"

namespace cb {
namespace {

using Json = nlohmann::json;

// What the player's stick and buttons (and the autopilot, which uses them) feed the game.
constexpr std::array<std::string_view, 2> kAxes = {"Horizontal", "Vertical"};
// Only the names in these two lists are polled while recording; an input the game reads under
// another name would be missing from the file and make a playback drift.
constexpr std::array<std::string_view, 4> kButtons = {"Jump", "Punch", "Kick", "Special"};
// A recording is a few lines a second of play; anything this large is not one.
constexpr std::size_t kMaxReplayBytes = 64u * 1024u * 1024u;
// Written into the header and compared for equality on reading, so raising it turns away
// recordings made before.
constexpr int kFormat = 1;

// Recorder and player both take their hash text from here, so the strings can be compared
// directly.
std::string currentHash(Engine& engine) { return hashText(hashWorld(engine).value); }

Json headerJson(const ReplayHeader& h) {
  return Json{{"replay", kFormat}, {"seed", h.seed}, {"level", h.level}, {"hero", h.hero}, {"dt", h.dt},
              {"frames", h.frames}};
}

// A missing or wrongly typed field makes at() or get() throw, which is turned into `error` here
// instead of reaching the caller.
std::optional<ReplayHeader> headerFrom(const Json& j, std::string& error) {
  if (!j.is_object() || j.value("replay", 0) != kFormat) {
    error = "not a recording (its first line names no replay format " + std::to_string(kFormat) + ")";
    return std::nullopt;
  }
  try {
    ReplayHeader h;
    h.seed = j.at("seed").get<std::uint64_t>();
    h.level = j.at("level").get<int>();
    h.hero = j.at("hero").get<int>();
    h.dt = j.at("dt").get<double>();
    h.frames = j.at("frames").get<std::int64_t>();
    // Written as a negated range so that a NaN fails too. A dt of 1/60 passes, while 0 or 0.3 is
    // refused.
    if (!(h.dt > 0.0 && h.dt <= 0.25) || h.frames < 0) {
      error = "its frame time or frame count is out of range";
      return std::nullopt;
    }
    return h;
  } catch (const Json::exception& e) {
    error = std::string("its first line is damaged: ") + e.what();
    return std::nullopt;
  }
}

// The file's lines as JSON; nothing (with `error`) when any is not.
std::optional<std::vector<Json>> readLines(const std::filesystem::path& file, std::string& error) {
  const FileReadResult read = readRegularFile(file, kMaxReplayBytes);
  if (read.status != FileReadStatus::Read) {
    error = "cannot read " + file.string() + ": " + read.error;
    return std::nullopt;
  }
  std::vector<Json> lines;
  std::istringstream in(read.bytes);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    // With exceptions switched off, bad text comes back as a discarded value, which the next check
    // catches.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = file.string() + " line " + std::to_string(n) + " is not a JSON object";
      return std::nullopt;
    }
    lines.push_back(std::move(j));
  }
  if (lines.empty()) {
    error = file.string() + " is empty";
    return std::nullopt;
  }
  return lines;
}

}  // namespace

// The whole file is parsed, not just its first line, so a broken line further down fails this call
// as well.
std::optional<ReplayHeader> readReplayHeader(const std::filesystem::path& file, std::string& error) {
  auto lines = readLines(file, error);
  if (!lines) return std::nullopt;
  return headerFrom(lines->front(), error);
}

struct ReplayRecorder::State {
  Engine* engine = nullptr;
  std::filesystem::path file;
  ReplayHeader header;
  std::int64_t frame = 0;
  std::map<std::string_view, float> axes;
  std::map<std::string_view, bool> buttons;
  std::vector<Json> lines;
  bool finished = false;
};

// The events stay in memory until finish(), because the header comes first and needs the final
// frame count. The probe empties an existing file at once, so a run that never reaches finish()
// leaves no usable recording.
std::shared_ptr<ReplayRecorder> ReplayRecorder::start(Engine& engine, const std::filesystem::path& file,
                                                     ReplayHeader header, std::string& error) {
  // Found unwritable now, not after the whole run.
  std::ofstream probe(file, std::ios::trunc);
  if (!probe) {
    error = "cannot write " + file.string();
    return nullptr;
  }
  auto state = std::make_shared<State>();
  state->engine = &engine;
  state->file = file;
  state->header = header;
  // Recording starts from a centred stick and released buttons, so an input already held in frame
  // 1 is written as a change, and one at rest writes nothing.
  for (const auto name : kAxes) state->axes[name] = 0.0f;
  for (const auto name : kButtons) state->buttons[name] = false;
  std::weak_ptr<State> weak = state;
  engine.addStartOfFrameHook([weak] {
    auto s = weak.lock();
    if (!s || s->finished) return;
    // Raised before anything is written, so frames count from 1, the numbering the player's own
    // counter uses.
    ++s->frame;
    const Input& input = Input::of(*s->engine);
    for (auto& [name, last] : s->axes) {
      const float now = input.getAxis(name);
      // Only changes are stored: an axis held at 1 from frame 10 to 19 gives one line at frame 10
      // and another at frame 20 when it lets go.
      if (now != last) s->lines.push_back(Json{{"f", s->frame}, {"axis", name}, {"v", now}});
      last = now;
    }
    for (auto& [name, last] : s->buttons) {
      const bool now = input.buttonHeld(name);
      if (now != last) s->lines.push_back(Json{{"f", s->frame}, {"button", name}, {"down", now}});
      last = now;
    }
  });
  engine.addEndOfFrameHook([weak] {
    auto s = weak.lock();
    if (!s || s->finished) return;
    // A frame whose time was not the run's own keeps it, so the replay can give it the same.
    const double dt = s->engine->time().unscaledDeltaTime();
    // This has to come before the checkpoint test below, which returns early on most frames.
    if (dt != s->header.dt) s->lines.push_back(Json{{"f", s->frame}, {"dt", dt}});
    if (s->frame % kReplayCheckpointFrames != 0) return;
    s->lines.push_back(Json{{"f", s->frame}, {"hash", currentHash(*s->engine)}});
  });
  return std::make_shared<ReplayRecorder>(std::move(state));
}

// Setting `finished` first stops the hooks from adding lines after the final hash. A run of 150
// frames holds checkpoints at 60 and 120 plus the final one at 150; a run of 120 has both an
// ordinary and a final one at 120.
bool ReplayRecorder::finish(std::string& error) {
  State& s = *state_;
  s.finished = true;
  s.header.frames = s.frame;
  s.lines.push_back(Json{{"f", s.frame}, {"hash", currentHash(*s.engine)}, {"final", true}});
  std::ofstream out(s.file, std::ios::trunc);
  out << headerJson(s.header).dump() << "\n";
  for (const Json& line : s.lines) out << line.dump() << "\n";
  // Closing before the test flushes the buffer, so a write that fails only then, as on a full
  // disk, is still reported.
  out.close();
  if (!out) {
    error = "could not write " + s.file.string();
    return false;
  }
  return true;
}

struct ReplayPlayer::State {
  Engine* engine = nullptr;
  ReplayHeader header;
  std::vector<Json> events;  // input changes, in frame order
  std::vector<std::pair<std::int64_t, std::string>> checkpoints;  // in frame order
  std::map<std::int64_t, double> frameTimes;  // frames whose time was not the header's
  std::size_t nextEvent = 0;
  std::size_t nextCheckpoint = 0;
  std::int64_t frame = 0;
  std::int64_t matched = 0;
  std::string mismatch;
  std::optional<std::string> finalHash;
};

namespace {

// Only the first mismatch is kept, since later ones usually follow from it; `matched` goes on
// counting regardless.
void compare(ReplayPlayer::State& s, const std::string& recorded, const char* which) {
  const std::string now = currentHash(*s.engine);
  if (now == recorded) {
    ++s.matched;
  } else if (s.mismatch.empty()) {
    s.mismatch = std::string(which) + " checkpoint at frame " + std::to_string(s.frame) + ": hash " + now +
                 ", recorded " + recorded;
  }
}

// A line that fits neither shape is passed over without an error.
void applyChange(const Json& e, Input& input) {
  if (e.contains("axis") && e["axis"].is_string() && e.contains("v") && e["v"].is_number()) {
    input.setAxis(e["axis"].get<std::string>(), e["v"].get<float>());
  } else if (e.contains("button") && e["button"].is_string() && e.contains("down") && e["down"].is_boolean()) {
    input.setButton(e["button"].get<std::string>(), e["down"].get<bool>());
  }
}

}  // namespace

std::shared_ptr<ReplayPlayer> ReplayPlayer::start(Engine& engine, const std::filesystem::path& file,
                                                 std::string& error) {
  auto lines = readLines(file, error);
  if (!lines) return nullptr;
  auto header = headerFrom(lines->front(), error);
  if (!header) return nullptr;
  auto state = std::make_shared<State>();
  state->engine = &engine;
  state->header = *header;
  std::int64_t last = 0;
  for (std::size_t i = 1; i < lines->size(); ++i) {
    Json& j = (*lines)[i];
    const auto where = file.string() + " line " + std::to_string(i + 1);
    // The hooks walk these lists with an index that only moves forward, so frame numbers may
    // repeat but not fall. Starting `last` at 0 also rules out negative ones.
    if (!j.contains("f") || !j["f"].is_number_integer() || j["f"].get<std::int64_t>() < last) {
      error = where + " names no frame, or one before the line above";
      return nullptr;
    }
    last = j["f"].get<std::int64_t>();
    if (j.contains("hash")) {
      if (!j["hash"].is_string()) {
        error = where + " has a hash that is not text";
        return nullptr;
      }
      // The final hash is kept apart from the others because checkFinal() compares it, not the
      // end-of-frame hook.
      if (j.value("final", false)) {
        state->finalHash = j["hash"].get<std::string>();
      } else {
        state->checkpoints.emplace_back(last, j["hash"].get<std::string>());
      }
    } else if (j.contains("dt")) {
      if (!j["dt"].is_number() || !(j["dt"].get<double>() > 0.0 && j["dt"].get<double>() <= 0.25)) {
        error = where + " has a frame time out of range";
        return nullptr;
      }
      state->frameTimes[last] = j["dt"].get<double>();
    } else {
      state->events.push_back(std::move(j));
    }
  }
  std::weak_ptr<State> weak = state;
  engine.addStartOfFrameHook([weak] {
    auto s = weak.lock();
    if (!s) return;
    ++s->frame;
    // Several changes can share a frame, so the loop applies all that are due before the frame
    // goes on.
    for (; s->nextEvent < s->events.size() && s->events[s->nextEvent]["f"].get<std::int64_t>() <= s->frame;
         ++s->nextEvent) {
      applyChange(s->events[s->nextEvent], Input::of(*s->engine));
    }
  });
  engine.addEndOfFrameHook([weak] {
    auto s = weak.lock();
    if (!s) return;
    for (; s->nextCheckpoint < s->checkpoints.size() && s->checkpoints[s->nextCheckpoint].first <= s->frame;
         ++s->nextCheckpoint) {
      compare(*s, s->checkpoints[s->nextCheckpoint].second, "the");
    }
  });
  return std::make_shared<ReplayPlayer>(std::move(state));
}

// Call it once, after the last frame: each call compares again and can add to `matched`. A
// recording without a final hash fails even if its other checkpoints agreed.
bool ReplayPlayer::checkFinal() {
  State& s = *state_;
  if (s.finalHash) {
    compare(s, *s.finalHash, "the final");
  } else if (s.mismatch.empty()) {
    s.mismatch = "the recording has no final checkpoint (it was cut short)";
  }
  return s.mismatch.empty();
}

std::int64_t ReplayPlayer::checkpoints() const {
  return static_cast<std::int64_t>(state_->checkpoints.size()) + (state_->finalHash ? 1 : 0);
}

std::int64_t ReplayPlayer::frames() const { return state_->header.frames; }

// The hooks don't apply recorded times themselves; whoever drives the engine has to ask here for
// each frame's time and pass it on. Frames without an entry of their own get the header's dt.
double ReplayPlayer::frameTime(std::int64_t frame) const {
  const auto it = state_->frameTimes.find(frame);
  return it == state_->frameTimes.end() ? state_->header.dt : it->second;
}
std::int64_t ReplayPlayer::checkpointsMatched() const { return state_->matched; }
const std::string& ReplayPlayer::firstMismatch() const { return state_->mismatch; }

}  // namespace cb
