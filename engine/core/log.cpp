/*
 * Passes log lines to the books alive and to standard error under one process-wide mutex. A line
 * sent to the sink is kept by each registered book and then echoed; a line written to a book is
 * kept there alone and then echoed. Books register on construction and leave on destruction, so
 * the sink's raw pointers stay valid.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace cb {
namespace {

// The sink's state is the process's: the echo setting and the books alive to hear it.
struct SinkState {
  // Recursive because Log::write calls echo while holding it, and echo locks again.
  std::recursive_mutex mutex;
  std::vector<LogBook*> books;
  LogLevel echoLevel = LogLevel::Info;
  bool echo = true;
};

SinkState& sink() {
  // Built on first use, so a book constructed during static initialisation finds it ready.
  static SinkState s;
  return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::echo(LogLevel level, std::string_view text) {
  SinkState& s = sink();
  std::lock_guard lock(s.mutex);
  if (s.echo && level >= s.echoLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::write(LogLevel level, std::string_view text) {
  SinkState& s = sink();
  std::lock_guard lock(s.mutex);
  for (LogBook* book : s.books) book->keep(level, text);
  echo(level, text);
}

void Log::setEchoLevel(LogLevel level) {
  std::lock_guard lock(sink().mutex);
  sink().echoLevel = level;
}

void Log::setEcho(bool on) {
  std::lock_guard lock(sink().mutex);
  sink().echo = on;
}

LogBook::LogBook() {
  std::lock_guard lock(sink().mutex);
  sink().books.push_back(this);
}

LogBook::~LogBook() {
  std::lock_guard lock(sink().mutex);
  auto& books = sink().books;
  books.erase(std::remove(books.begin(), books.end(), this), books.end());
}

void LogBook::write(LogLevel level, std::string_view text) {
  {
    std::lock_guard lock(sink().mutex);
    keep(level, text);
  }
  Log::echo(level, text);
}

// Callers hold the sink's mutex. With 4096 lines kept, the next call drops the oldest 2048 and
// ends with 2049.
void LogBook::keep(LogLevel level, std::string_view text) {
  // The older half goes, so the list's storage never grows past the bound.
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.push_back({level, std::string(text)});
}

std::size_t LogBook::countContaining(std::string_view needle) const {
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace cb
