#pragma once
// The developer log. Lines the game writes to mark an event are kept word for word, so
// tests and scenario scripts can look for them; nothing here carries behaviour.
//
// Two halves. `Log` is the process's one sink, shared by every engine on purpose: it echoes
// lines to standard error and keeps nothing itself. A `LogBook` keeps lines for reading
// back: each engine has its own (Engine::log, component.log()), and a tool or test may hold
// one for as long as it wants to read what was written. A line written through a book stays
// in that book; a line written to the sink by code that belongs to no engine (a data
// reader, a preference store, the renderer) goes to every book alive.
#include <cstddef>
#include <cstdint>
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
  static void write(LogLevel level, std::string_view text);
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }

  // Lines at or above this level are echoed to standard error; the setting is the process's.
  static void setEchoLevel(LogLevel level);
  static void setEcho(bool on);
  // Standard error only, for a line a book has kept already.
  static void echo(LogLevel level, std::string_view text);
};

class LogBook {
 public:
  // The newest lines kept. Hours of play write a line with every punch: a larger bound made
  // the game's memory grow for as long as it ran (about 90 KiB for each forty levels).
  static constexpr std::size_t kKeptLines = 4096;

  // A book hears the sink from when it is made until it goes.
  LogBook();
  ~LogBook();
  LogBook(const LogBook&) = delete;
  LogBook& operator=(const LogBook&) = delete;

  // Kept here (and echoed), not shown to any other book.
  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }

  std::size_t countContaining(std::string_view needle) const;
  const std::vector<LogLine>& lines() const { return lines_; }

 private:
  friend class Log;
  void keep(LogLevel level, std::string_view text);

  std::vector<LogLine> lines_;
};

const char* logLevelName(LogLevel level);

}  // namespace cb
