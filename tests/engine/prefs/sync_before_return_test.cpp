// A kill only proves what reached the system's cache. What survives a power cut is what was
// synced: a layer over SQLite's file layer counts the syncs, and every write the store answers
// as saved must have asked for one before it returned.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/raw_database.h"

namespace cb::test {
namespace {

// Wraps the default file layer; installed as the default for as long as it lives.
class SyncCountingLayer {
 public:
  // Copies the default layer's table and replaces only its name, file size, data pointer and open,
  // so other calls go straight to the default's functions. Registering with 1 makes this copy the
  // default, so a database opened by code that names no layer is counted too. Files opened before
  // this point are not.
  SyncCountingLayer() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "sync-counting";
    // SQLite allocates this many bytes per open file: one File, then the default layer's own file
    // object right behind it. With 8-byte pointers File takes 16 bytes, so the real file starts 16
    // bytes in.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &SyncCountingLayer::open;
    methods_ = {};
    // The forwarders in open() are plain function pointers and cannot capture a layer, so the sync
    // counter is reached through this static. It holds one layer, so two must not live at once.
    self() = this;
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
  }
  SyncCountingLayer(const SyncCountingLayer&) = delete;
  SyncCountingLayer& operator=(const SyncCountingLayer&) = delete;
  // Open files point into methods_, so every database opened through the layer must be closed
  // before this runs. Registering base_ again makes it the default for later tests.
  ~SyncCountingLayer() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
    self() = nullptr;
  }

  int syncs() const { return syncs_; }

 private:
  struct File {
    sqlite3_file base;  // must come first: SQLite sees this
    sqlite3_file* real;
  };

  static SyncCountingLayer*& self() {
    static SyncCountingLayer* current = nullptr;
    return current;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layer = static_cast<SyncCountingLayer*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<File*>(file);
    // The address just past File, in the extra room asked for through szOsFile.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // The default layer is passed its own table, not the copy, whose pAppData now points here.
    const int rc = layer->base_->xOpen(layer->base_, name, wrapped->real, flags, outFlags);
    if (rc != SQLITE_OK || !wrapped->real->pMethods) {
      // Null methods tell SQLite there is nothing to close on this file.
      wrapped->base.pMethods = nullptr;
      return rc;
    }
    // One table serves every file of the layer. That works because each forwarder finds its real
    // file from its argument and keeps nothing per file. The copy also carries the version number,
    // which tells SQLite which of the later entries it may call.
    layer->methods_ = *wrapped->real->pMethods;
    layer->methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    layer->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    layer->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xWrite(real(f), b, n, o);
    };
    layer->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
      return real(f)->pMethods->xTruncate(real(f), s);
    };
    layer->methods_.xSync = [](sqlite3_file* f, int flags) {
      // Counted before the real sync runs and whatever it returns, for the database and its log
      // alike: the number is of syncs asked for.
      if (self()) ++self()->syncs_;
      return real(f)->pMethods->xSync(real(f), flags);
    };
    layer->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
      return real(f)->pMethods->xFileSize(real(f), s);
    };
    layer->methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    layer->methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    layer->methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return real(f)->pMethods->xCheckReservedLock(real(f), r);
    };
    layer->methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return real(f)->pMethods->xFileControl(real(f), op, a);
    };
    layer->methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    layer->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    // Write-ahead-log mode shares its index between connections through these four shared-memory
    // calls.
    layer->methods_.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
      return real(f)->pMethods->xShmMap(real(f), r, s, e, p);
    };
    layer->methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
      return real(f)->pMethods->xShmLock(real(f), o, n, fl);
    };
    layer->methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    layer->methods_.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
    layer->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return real(f)->pMethods->xFetch(real(f), o, n, p);
    };
    layer->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return real(f)->pMethods->xUnfetch(real(f), o, p);
    };
    wrapped->base.pMethods = &layer->methods_;
    return SQLITE_OK;
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  // Only ever grows; callers compare it before and after a write.
  int syncs_ = 0;
};

// Each write, in turn; the result is the writes that returned without a sync.
std::vector<int> unsyncedWrites(const SyncCountingLayer& layer, const std::vector<std::function<bool()>>& writes) {
  std::vector<int> unsynced;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    // Taken anew for each write, so one write's syncs cannot cover for another: 7 before and 7
    // after lists the write, 7 before and 9 after does not.
    const int before = layer.syncs();
    EXPECT_TRUE(writes[i]()) << "write " << i << " failed";
    if (layer.syncs() == before) unsynced.push_back(static_cast<int>(i));
  }
  return unsynced;
}

TEST_F(PrefsTest, EveryWriteAnsweredAsSavedHasAskedForADiskSync) {
  // Declared before the store, so it is in place when the files open and is destroyed after they
  // close.
  SyncCountingLayer layer;
  auto prefs = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  std::vector<std::function<bool()>> writes;
  for (int i = 0; i < 20; ++i) {
    // Each write changes something, so none could be skipped as already stored: TotalCash goes 1,
    // 0, 101, 1, 201, 2. The lambdas run after the loop ends, hence i by value.
    writes.emplace_back([&prefs, i] { return prefs->setInt("TotalCash", 100 * i + 1); });
    writes.emplace_back([&prefs, i] { return prefs->setString("Name" + std::to_string(i % 3), std::to_string(i)); });
    writes.emplace_back([&prefs, i] {
      return prefs->setMany({{"TotalCash", PrefValue{i}}, {"PlayerLock" + std::to_string(i), PrefValue{1}}});
    });
  }
  // A failure prints the positions of the unsynced writes, three to a round: 7 is the setString of
  // i = 2.
  EXPECT_EQ(unsyncedWrites(layer, writes), std::vector<int>{});
}

// The counting layer is what catches a store that trades durability for speed: under
// synchronous=NORMAL a commit in write-ahead-log mode returns before any sync.
TEST_F(PrefsTest, TheSyncCountSeesWritesThatReturnUnsynced) {
  SyncCountingLayer layer;
  { auto made = openPreferenceStore(folder.path()); }
  // The store above was opened and closed just to leave a file with the prefs table.
  RawDatabase raw(folder / kPreferenceFileName);
  // The synchronous setting belongs to a connection, not to the file, so it has to be set on this
  // one.
  raw.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
  // The first commit starts a new log, whose header is synced whatever the setting.
  raw.exec("INSERT INTO prefs (key, value) VALUES ('level', 1)");
  std::vector<std::function<bool()>> writes;
  for (int i = 0; i < 5; ++i) {
    writes.emplace_back([&raw, i] {
      // Each exec commits on its own. Five small commits stay far below SQLite's default threshold
      // for an automatic checkpoint, which would sync.
      raw.exec("INSERT INTO prefs (key, value) VALUES ('TotalCash', " + std::to_string(i) +
               ") ON CONFLICT (key) DO UPDATE SET value = excluded.value");
      return true;
    });
  }
  EXPECT_EQ(unsyncedWrites(layer, writes).size(), 5u);
}

}  // namespace
}  // namespace cb::test
