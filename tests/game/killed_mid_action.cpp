/*
 * Runs an action again and again, each time in a forked child on a newly seeded folder, and lets
 * the child kill itself one write later than in the trial before. The parent closes its store
 * before the fork and opens the folder again only after waitpid, so the two never hold it open
 * together. The child's exit status or fatal signal is all it reports back; what it saved is read
 * from the folder.
 */
#include "tests/game/killed_mid_action.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace cb::test {
namespace {

constexpr int kActionFinished = 0;
// Differs from kActionFinished, so the parent reports a failure instead of taking the trial for a
// finished action.
constexpr int kChildSetupFailed = 3;
// An action that writes more than this is not one action.
constexpr int kMostWrites = 64;

// Forwards everything to the real store, and dies before the write that would be one too many.
class DyingStore final : public PreferenceStore {
 public:
  DyingStore(std::unique_ptr<PreferenceStore> inner, int writesBeforeDeath)
      : inner_(std::move(inner)), writesLeft_(writesBeforeDeath) {}

  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
    return inner_->getInt(key, defaultValue);
  }
  bool setInt(std::string_view key, std::int32_t value) override {
    beforeWrite();
    return inner_->setInt(key, value);
  }
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    return inner_->getString(key, defaultValue);
  }
  bool setString(std::string_view key, std::string_view value) override {
    beforeWrite();
    return inner_->setString(key, value);
  }
  // One batch counts as one write, however many entries it has, so death can come before it but
  // not between its entries.
  bool setMany(const std::vector<PrefEntry>& changes) override {
    beforeWrite();
    return inner_->setMany(changes);
  }
  std::vector<PrefEntry> entries() const override { return inner_->entries(); }
  std::string savingProblem() const override { return inner_->savingProblem(); }

 private:
  void beforeWrite() {
    // The old value is compared: with 2 allowed, the calls see 2, 1 and 0, so two pass and the
    // third dies. SIGKILL can't be caught, so no destructor or exit handler tidies up.
    if (writesLeft_-- == 0) kill(getpid(), SIGKILL);
  }

  std::unique_ptr<PreferenceStore> inner_;
  int writesLeft_;
};

bool holds(const PreferenceStore& store, const PrefEntry& e) {
  // ~*i differs from *i for every integer, so a read that falls back to the default can't pass as
  // a match.
  if (const auto* i = std::get_if<std::int32_t>(&e.value)) return store.hasKey(e.key) && store.getInt(e.key, ~*i) == *i;
  return store.hasKey(e.key) && store.getString(e.key) == std::get<std::string>(e.value);
}

}  // namespace

bool keptWholeOrExpectNone(const PreferenceStore& store, const std::vector<PrefEntry>& before,
                           const std::vector<PrefEntry>& after) {
  bool whole = true;
  for (const PrefEntry& e : after) whole = whole && holds(store, e);
  if (whole) return true;
  for (const PrefEntry& e : after) {
    bool untouched = !store.hasKey(e.key);
    for (const PrefEntry& b : before) untouched = untouched || (b.key == e.key && holds(store, b));
    EXPECT_TRUE(untouched) << e.key << " changed, but not all of the change was kept";
  }
  return false;
}

int killBeforeEachWrite(const std::function<void(PreferenceStore&)>& seed,
                        const std::function<void(std::unique_ptr<PreferenceStore>)>& action,
                        const std::function<void(const PreferenceStore& reopened, int writesDone)>& check) {
  for (int writesDone = 0; writesDone <= kMostWrites; ++writesDone) {
    TempFolder folder;
    {
      auto store = openPreferenceStore(folder.path());
      seed(*store);
    }
    const pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      return -1;
    }
    if (child == 0) {
      // Only _exit from here: the test framework and exit handlers belong to the parent.
      auto store = openPreferenceStore(folder.path());
      if (!dynamic_cast<SqlitePreferenceStore*>(store.get())) _exit(kChildSetupFailed);
      action(std::make_unique<DyingStore>(std::move(store), writesDone));
      _exit(kActionFinished);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
      ADD_FAILURE() << "lost the child";
      return -1;
    }
    // The trial before this one was killed at write number writesDone, so the count is exact: with
    // two writes, trials 0 and 1 die and trial 2 returns 2.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kActionFinished) return writesDone;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      ADD_FAILURE() << "the action's child failed before its write " << writesDone << " (status " << status << ")";
      return -1;
    }
    auto reopened = openPreferenceStore(folder.path());
    SCOPED_TRACE("killed after " + std::to_string(writesDone) + " write(s)");
    check(*reopened, writesDone);
  }
  ADD_FAILURE() << "the action wrote more than " << kMostWrites << " times";
  return -1;
}

}  // namespace cb::test
