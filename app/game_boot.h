#pragma once
// The game as both runners start it: the engine with its saves, the game's scenes and
// types, the advertising service, and the level and hero from the command line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace cb {

class Engine;
struct Options;

class GameBoot {
 public:
  // Saves go to dataDir, or stay in memory without one.
  GameBoot(const Options& options, const std::optional<std::filesystem::path>& dataDir, std::uint64_t seed);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  Engine& engine() { return *engine_; }

  // The scene a run starts in: --scene if it names one; otherwise the level for headless
  // runs and for a window given --level, and the splash for a player's window.
  std::string startScene(const Options& options, bool window) const;

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace cb
