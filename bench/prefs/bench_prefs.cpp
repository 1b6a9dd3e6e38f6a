// What a preference costs: a durable write waits for the disk (synchronous=FULL), a read is
// a lookup in memory. The store lives in a scratch folder under the system temp folder
// (TMPDIR); on a RAM-backed temp folder the disk wait is close to nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/preference_store.h"
#include "tests/scratch_dir.h"

namespace {

class ScratchStore {
 public:
  ScratchStore()
      : dir_(cb::test::makeScratchDir("citybrawl-prefs-bench-")) {
    cb::Log::setEcho(false);
    store_ = cb::openPreferenceStore(dir_);
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  cb::PreferenceStore& operator*() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<cb::PreferenceStore> store_;
};

void BM_DurableIntWrite(benchmark::State& state) {
  ScratchStore store;
  std::int32_t value = 0;
  // A new value every time: writing an unchanged value skips the disk.
  for (auto _ : state) (*store).setInt("CurrentLevel", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableIntWrite)->UseRealTime();

void BM_DurableStringWrite(benchmark::State& state) {
  ScratchStore store;
  std::int32_t value = 0;
  for (auto _ : state) (*store).setString("PlayerName", "Player " + std::to_string(++value));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableStringWrite)->UseRealTime();

// A purchase or a win: several keys in one transaction, with one wait for the disk.
void BM_DurableThreeKeyWrite(benchmark::State& state) {
  ScratchStore store;
  std::int32_t value = 0;
  for (auto _ : state) {
    ++value;
    (*store).setMany({{"TotalCash", cb::PrefValue{value}}, {"level", cb::PrefValue{value % 40}},
                      {"PlayerLock3", cb::PrefValue{value & 1}}});
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DurableThreeKeyWrite)->UseRealTime();

void BM_UnchangedWrite(benchmark::State& state) {
  ScratchStore store;
  (*store).setInt("Volume", 80);
  for (auto _ : state) (*store).setInt("Volume", 80);
}
BENCHMARK(BM_UnchangedWrite);

void BM_ReadFromMemory(benchmark::State& state) {
  ScratchStore store;
  for (int i = 0; i < 200; ++i) (*store).setInt("Level" + std::to_string(i) + "Stars", i % 4);
  const std::string key = "Level117Stars";
  for (auto _ : state) benchmark::DoNotOptimize((*store).getInt(key));
}
BENCHMARK(BM_ReadFromMemory);

}  // namespace
