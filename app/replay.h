#pragma once
// Recorded play: the stick axes and buttons the game read, frame by frame, with the world's
// hash at checkpoints. Played back with the same seed, level, hero and frame time, every
// checkpoint must give the hash it recorded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cb {

class Engine;
struct Options;

// A checkpoint every this many frames, and at the last one.
inline constexpr std::int64_t kReplayCheckpointFrames = 60;

struct ReplayHeader {
  std::uint64_t seed = 1;
  int level = 1;
  int hero = 0;
  double dt = 1.0 / 60.0;
  std::int64_t frames = 0;
};

// Reads a recording's first line; nothing (with `error` filled) when it is not one.
std::optional<ReplayHeader> readReplayHeader(const std::filesystem::path& file, std::string& error);

// Writes what the input holds at the start of each frame (after the autopilot has had its
// say) and the checkpoints. The file is complete once finish() has run.
class ReplayRecorder {
 public:
  static std::shared_ptr<ReplayRecorder> start(Engine& engine, const std::filesystem::path& file, ReplayHeader header,
                                               std::string& error);
  // Rewrites the header with the frames actually played and closes the file.
  bool finish(std::string& error);

  struct State;
  explicit ReplayRecorder(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

// Feeds a recording's input back frame by frame and compares the checkpoints.
class ReplayPlayer {
 public:
  static std::shared_ptr<ReplayPlayer> start(Engine& engine, const std::filesystem::path& file, std::string& error);
  std::int64_t frames() const;
  // The time of frame `frame` (from 1) as recorded.
  double frameTime(std::int64_t frame) const;
  std::int64_t checkpoints() const;
  std::int64_t checkpointsMatched() const;
  // Compares the state after the last frame with the recording's final checkpoint; true when
  // every checkpoint so far matched.
  bool checkFinal();
  // The first checkpoint that differed, in words; empty while none has.
  const std::string& firstMismatch() const;

  struct State;
  explicit ReplayPlayer(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

}  // namespace cb
