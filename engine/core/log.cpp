#include "engine/core/log.h"

#include <cstdio>

namespace cb {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  LogLevel echoLevel = LogLevel::Info;
  bool echo = true;
};

LogState& state() {
  static LogState s;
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

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  // The older half goes, so the list's storage never grows past the bound.
  if (s.lines.size() >= Log::kKeptLines) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + Log::kKeptLines / 2);
  }
  s.lines.push_back({level, std::string(text)});
  if (s.echo && level >= s.echoLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::setEchoLevel(LogLevel level) { state().echoLevel = level; }
void Log::setEcho(bool on) { state().echo = on; }

std::size_t Log::countContaining(std::string_view needle) {
  std::size_t n = 0;
  for (const auto& line : state().lines) {
    if (line.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

const std::vector<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }

}  // namespace cb
