// Kills a copy of the game's preference store with SIGKILL at a random moment while it writes
// as fast as it can, over and over, and checks after each kill that the store opens, holds
// every write the child reported as returned (and each several-key write whole or not at all),
// and passes SQLite's integrity check.
//
//   prefs_kill_trials [--trials N] [--seed S] [--max-delay-us U] [--folder DIR]
//
// Exits 0 when every trial held, 1 on the first one that did not (saying why).
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace {

constexpr std::int32_t kCoinsAndItems = 1000000;
constexpr int kChildFailed = 3;

// Step i writes Counter = i, and on two steps of three more keys with it in one write.
bool writeStep(cb::PreferenceStore& prefs, std::int32_t i) {
  switch (i % 3) {
    case 0: return prefs.setInt("Counter", i);
    case 1: return prefs.setMany({{"Counter", cb::PrefValue{i}}, {"CounterText", cb::PrefValue{std::to_string(i)}}});
    default:
      return prefs.setMany({{"Counter", cb::PrefValue{i}},
                            {"Coins", cb::PrefValue{kCoinsAndItems - i}},
                            {"Items", cb::PrefValue{i}}});
  }
}

// The latest step at or before `counter` of the given kind.
std::int32_t lastOfKind(std::int32_t counter, int kind) {
  std::int32_t i = counter;
  while (i > 0 && i % 3 != kind) --i;
  return i;
}

[[noreturn]] void child(const std::filesystem::path& folder, int ackFd) {
  auto prefs = cb::openPreferenceStore(folder);
  if (!dynamic_cast<cb::SqlitePreferenceStore*>(prefs.get())) _exit(kChildFailed);
  for (std::int32_t i = prefs->getInt("Counter") + 1;; ++i) {
    if (!writeStep(*prefs, i)) _exit(kChildFailed);
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(kChildFailed);
  }
}

std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "could not open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db);
  return verdict;
}

struct Trial {
  std::int32_t acknowledged = 0;  // the last step the child reported
  std::int32_t found = 0;         // Counter after the kill
  std::string problem;
};

Trial runTrial(const std::filesystem::path& folder, std::chrono::microseconds delay) {
  Trial t;
  int fds[2];
  if (pipe(fds) != 0) return {0, 0, "no pipe"};
  const pid_t pid = fork();
  if (pid < 0) return {0, 0, "no fork"};
  if (pid == 0) {
    close(fds[0]);
    child(folder, fds[1]);
  }
  close(fds[1]);
  std::int32_t step = 0;
  // Killed only once it writes: the first acknowledgement says the store is open.
  if (read(fds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) t.acknowledged = step;
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  while (read(fds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) t.acknowledged = step;
  close(fds[0]);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    t.problem = "the writer ended before the kill (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return t;
  }
  if (t.acknowledged == 0) {
    t.problem = "the writer never reported a write";
    return t;
  }

  const cb::LogBook reopening;
  {
    auto prefs = cb::openPreferenceStore(folder);
    if (!dynamic_cast<cb::SqlitePreferenceStore*>(prefs.get())) {
      t.problem = "the store did not open for writing";
      return t;
    }
    t.found = prefs->getInt("Counter");
    if (t.found < t.acknowledged || t.found > t.acknowledged + 1) {
      t.problem = "Counter is " + std::to_string(t.found) + " after step " + std::to_string(t.acknowledged) +
                  " was acknowledged";
      return t;
    }
    const std::int32_t text = lastOfKind(t.found, 1);
    if (text > 0 && prefs->getString("CounterText") != std::to_string(text)) {
      t.problem = "CounterText is '" + prefs->getString("CounterText") + "', not " + std::to_string(text);
      return t;
    }
    const std::int32_t items = lastOfKind(t.found, 2);
    if (items > 0 && (prefs->getInt("Items") != items || prefs->getInt("Coins") != kCoinsAndItems - items)) {
      t.problem = "Items " + std::to_string(prefs->getInt("Items")) + " and Coins " +
                  std::to_string(prefs->getInt("Coins")) + " are not the write of step " + std::to_string(items);
      return t;
    }
  }
  for (const cb::LogLine& line : reopening.lines()) {
    if (line.level >= cb::LogLevel::Warning) {
      t.problem = "reopening logged: " + line.text;
      return t;
    }
  }
  const std::string verdict = integrityCheck(folder / cb::kPreferenceFileName);
  if (verdict != "ok") t.problem = "integrity check: " + verdict;
  return t;
}

bool readNumber(int argc, char** argv, int& i, long long& out) {
  if (i + 1 >= argc) return false;
  char* end = nullptr;
  out = std::strtoll(argv[++i], &end, 10);
  return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long long trials = 1000;
  long long seed = 1;
  long long maxDelayUs = 20000;
  std::filesystem::path folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    bool ok = true;
    if (arg == "--trials") {
      ok = readNumber(argc, argv, i, trials);
    } else if (arg == "--seed") {
      ok = readNumber(argc, argv, i, seed);
    } else if (arg == "--max-delay-us") {
      ok = readNumber(argc, argv, i, maxDelayUs);
    } else if (arg == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "usage: %s [--trials N] [--seed S] [--max-delay-us U] [--folder DIR]\n", argv[0]);
      return 2;
    }
  }
  const bool ownFolder = folder.empty();
  if (ownFolder) {
    char pattern[] = "/tmp/prefs-kill-XXXXXX";
    if (!mkdtemp(pattern)) {
      std::perror("mkdtemp");
      return 2;
    }
    folder = pattern;
  }
  cb::Log::setEcho(false);
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  std::uniform_int_distribution<long long> pickDelay(0, maxDelayUs);
  const auto start = std::chrono::steady_clock::now();
  long long writes = 0;
  long long inFlight = 0;  // kills that landed between a write reaching the disk and its report
  int failed = 0;
  for (long long n = 1; n <= trials; ++n) {
    const std::int32_t before = cb::openPreferenceStore(folder)->getInt("Counter");
    const Trial t = runTrial(folder, std::chrono::microseconds(pickDelay(random)));
    if (!t.problem.empty()) {
      std::fprintf(stderr, "trial %lld: %s\n", n, t.problem.c_str());
      failed = 1;
      break;
    }
    writes += t.found - before;
    inFlight += t.found - t.acknowledged;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld trials, %lld writes kept (%.1f per trial), %lld kills between a write and its report, "
              "%s, %.1f s (%.1f ms per trial)\n",
              trials, writes, static_cast<double>(writes) / static_cast<double>(trials), inFlight,
              failed ? "FAILED" : "no write lost, every file sound", seconds, 1000.0 * seconds / static_cast<double>(trials));
  if (ownFolder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  return failed;
}
