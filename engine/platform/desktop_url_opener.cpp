#include "engine/platform/desktop_url_opener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

extern char** environ;

namespace cb {
namespace {

// posix_spawn's attribute and file-action objects, released whatever happens.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  bool attrReady = false;
  bool actionsReady = false;

  bool prepare() {
    attrReady = posix_spawnattr_init(&attr) == 0;
    actionsReady = posix_spawn_file_actions_init(&actions) == 0;
    if (!attrReady || !actionsReady) return false;
    // The helper starts with default signal handling and nothing blocked, whatever the game
    // has set for itself, and never reads the game's standard input.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    return posix_spawnattr_setsigmask(&attr, &none) == 0 && posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
           posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
           posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0;
  }

  ~SpawnSetup() {
    if (attrReady) posix_spawnattr_destroy(&attr);
    if (actionsReady) posix_spawn_file_actions_destroy(&actions);
  }
};

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::vector<std::string> command) : command_(std::move(command)) {}

// Helpers still running are left to finish on their own; they are not killed.
DesktopUrlOpener::~DesktopUrlOpener() { collectFinished(); }

bool DesktopUrlOpener::open(const std::string& url) {
  collectFinished();
  if (command_.empty() || command_.front().empty()) {
    Log::error("Platform: no program is set to open web addresses");
    return false;
  }
  std::vector<std::string> args = command_;
  args.push_back(url);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  SpawnSetup setup;
  if (!setup.prepare()) {
    Log::error("Platform: could not prepare to run " + command_.front());
    return false;
  }
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attr, argv.data(), environ);
  if (rc != 0) {
    Log::error("Platform: could not run " + command_.front() + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopUrlOpener::collectFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    // Gone already (someone else collected it) counts as finished too.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

std::size_t DesktopUrlOpener::running() {
  collectFinished();
  return children_.size();
}

void DesktopUrlOpener::waitForAll() {
  for (pid_t pid : children_) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace cb
