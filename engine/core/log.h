#pragma once
// The developer log. Lines the game writes to mark an event are kept word for word, so
// tests and scenario scripts can look for them; nothing here carries behaviour.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // The newest lines kept. Hours of play write a line with every punch: a larger bound made
  // the game's memory grow for as long as it ran (about 90 KiB for each forty levels).
  static constexpr std::size_t kKeptLines = 4096;

  static void write(LogLevel level, std::string_view text);
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }

  // Lines at or above this level are echoed to standard error (all are kept, up to the bound).
  static void setEchoLevel(LogLevel level);
  static void setEcho(bool on);

  static std::size_t countContaining(std::string_view needle);
  static const std::vector<LogLine>& lines();
  static void clear();
};

const char* logLevelName(LogLevel level);

}  // namespace cb
