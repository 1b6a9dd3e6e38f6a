#include "engine/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <limits>
#include <system_error>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/sync_directory.h"

namespace cb {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kLoad = "SELECT key, value FROM prefs";
constexpr const char* kUserObjects =
    "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
constexpr const char* kColumns = "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid";

// Another program on the file (a backup, a copy of the game reading it) may hold a lock for a
// moment; waiting a little beats failing the write.
constexpr int kBusyTimeoutMs = 1000;

// The database header: SQLite's magic, and the user version field, which holds the number that
// names this store (see storeNumber_).
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kUserVersionOffset = 60;
constexpr std::size_t kHeaderBytes = 100;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

bool isDamageCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  text += " (SQLite error " + std::to_string(code);
  // "disk I/O error" alone does not tell a full disk from a broken one; the system's word does.
  const int primary = code & 0xff;
  const bool fromTheSystem = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
                             primary == SQLITE_READONLY || primary == SQLITE_PERM;
  if (const int systemError = db && fromTheSystem ? sqlite3_system_errno(db) : 0; systemError != 0) {
    text += std::string(": ") + std::strerror(systemError);
  }
  return text + ")";
}

SqliteOpenResult damaged(std::string problem) { return {SqliteOpenStatus::Damaged, nullptr, std::move(problem)}; }

bool isLockCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SqliteOpenStatus statusFor(int code) {
  if (isDamageCode(code)) return SqliteOpenStatus::Damaged;
  return isLockCode(code) ? SqliteOpenStatus::Busy : SqliteOpenStatus::Unavailable;
}

SqliteOpenResult failed(sqlite3* db, int code) { return {statusFor(code), nullptr, describe(db, code)}; }

std::filesystem::path companion(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

// The size of a regular file; 0 when it is missing or something else.
std::uintmax_t regularSize(const std::filesystem::path& p) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(p, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(p, ec);
  return ec ? 0 : size;
}

// The store number in the file's own header, as the last checkpoint left it (0: none, or not a
// database at all).
std::uint32_t headerStoreNumber(const std::filesystem::path& file) {
  const FileReadResult header = readRegularFilePrefix(file, kHeaderBytes);
  if (header.status != FileReadStatus::Read || header.bytes.size() < kHeaderBytes ||
      std::string_view(header.bytes).substr(0, kSqliteMagic.size()) != kSqliteMagic) {
    return 0;
  }
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    number = (number << 8) | static_cast<unsigned char>(header.bytes[kUserVersionOffset + i]);
  }
  return number;
}

std::uint32_t newStoreNumber() {
  std::random_device source;
  std::uniform_int_distribution<std::uint32_t> pick(1, 0x7fffffff);
  return pick(source);
}

int prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  out.reset(raw);
  return rc;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (!text || size <= 0) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

// Runs a statement whose rows do not matter; returns the SQLite result code.
int execute(sqlite3* db, const char* sql) {
  Statement statement;
  int rc = prepare(db, sql, statement);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs a statement and returns the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  Statement statement;
  int rc = prepare(db, sql, statement);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    out = std::string(columnText(statement.get(), 0));
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

enum class Layout { Empty, Ours };

// Reads the schema: an empty database gets the table made; anything else must be exactly
// our table, or the file came from something else and is not ours to write into.
// Returns the layout, or fills `result` with why the file cannot be used.
std::optional<Layout> inspectLayout(sqlite3* db, SqliteOpenResult& result) {
  Statement objects;
  int rc = prepare(db, kUserObjects, objects);
  if (rc != SQLITE_OK) {
    result = failed(db, rc);
    return std::nullopt;
  }
  bool anyObject = false;
  bool prefsTable = false;
  std::string prefsType;
  // The game makes one table and nothing else: a trigger could rewrite every value saved, a
  // view or an index over it is nothing the game asked for. Such a file is not ours to use.
  std::string extraObject;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    anyObject = true;
    const auto type = columnText(objects.get(), 0);
    const auto name = columnText(objects.get(), 1);
    if (name == "prefs") {
      prefsType = std::string(type);
    } else if (extraObject.empty()) {
      extraObject = std::string(type) + " '" + oneLine(std::string(name)) + "'";
    }
  }
  if (rc != SQLITE_DONE) {
    result = failed(db, rc);
    return std::nullopt;
  }
  prefsTable = prefsType == "table";

  // Corrupt pages show up here even when the schema itself reads fine.
  Statement check;
  rc = prepare(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) {
    result = failed(db, rc);
    return std::nullopt;
  }
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) {
    result = failed(db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    return std::nullopt;
  }
  const std::string verdict(columnText(check.get(), 0));
  if (verdict != "ok") {
    result = damaged("integrity check failed: " + oneLine(verdict));
    return std::nullopt;
  }
  check.reset();

  if (!anyObject) return Layout::Empty;
  if (!prefsTable) {
    result = damaged(prefsType.empty() ? "no preferences table in it" : "'prefs' is a " + prefsType + ", not a table");
    return std::nullopt;
  }
  if (!extraObject.empty()) {
    result = damaged("it holds a " + extraObject + " beside the preferences table, which the game never makes");
    return std::nullopt;
  }

  // Exactly (key TEXT PRIMARY KEY, value): a typed value column would turn the string "12"
  // into the number 12.
  Statement columns;
  rc = prepare(db, kColumns, columns);
  if (rc != SQLITE_OK) {
    result = failed(db, rc);
    return std::nullopt;
  }
  int count = 0;
  bool shapeOk = true;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const auto name = columnText(columns.get(), 0);
    const auto type = columnText(columns.get(), 1);
    const int pk = sqlite3_column_int(columns.get(), 2);
    if (count == 0) shapeOk = shapeOk && name == "key" && equalsIgnoringCase(type, "TEXT") && pk == 1;
    if (count == 1) shapeOk = shapeOk && name == "value" && type.empty() && pk == 0;
    ++count;
  }
  if (rc != SQLITE_DONE) {
    result = failed(db, rc);
    return std::nullopt;
  }
  if (count != 2 || !shapeOk) {
    result = damaged("the preferences table does not have the expected columns (key TEXT PRIMARY KEY, value)");
    return std::nullopt;
  }
  return Layout::Ours;
}

const char* storageClassName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "integer";
    case SQLITE_FLOAT: return "real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    case SQLITE_NULL: return "null";
  }
  return "unknown";
}

// Loads every row; rows the game could not have written are skipped with a line each and
// stay in the file untouched.
int loadRows(sqlite3* db, MemoryPreferenceStore& memory) {
  Statement rows;
  int rc = prepare(db, kLoad, rows);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const int keyType = sqlite3_column_type(rows.get(), 0);
    const int valueType = sqlite3_column_type(rows.get(), 1);
    if (keyType != SQLITE_TEXT) {
      Log::warning(std::string("Preferences: skipped a row whose key is ") + storageClassName(keyType) +
                   ", not text");
      continue;
    }
    const std::string_view key = columnText(rows.get(), 0);
    if (valueType == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        Log::warning("Preferences: skipped \"" + std::string(key) + "\": its value " + std::to_string(number) +
                     " is outside the 32-bit range (damaged value)");
        continue;
      }
      memory.setInt(key, static_cast<std::int32_t>(number));
    } else if (valueType == SQLITE_TEXT) {
      memory.setString(key, columnText(rows.get(), 1));
    } else {
      Log::warning("Preferences: skipped \"" + std::string(key) + "\": its value is a " +
                   storageClassName(valueType) + ", not a number or text (damaged value)");
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite reads a null pointer as SQL NULL, and an empty string_view may carry one.
const char* nonNull(std::string_view text) { return text.data() ? text.data() : ""; }

// A URI that opens `file` for reading only, with SQLite told nothing else changes it: then it
// needs no index file beside it, which a read-only folder or a full disk cannot give it.
std::string immutableUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '/' || byte == '.' || byte == '_' || byte == '-' || byte == '~';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  return uri + "?immutable=1";
}

// Opens `name` read-only and loads it; fills `result` either way.
void readFrom(const std::string& name, int flags, SqliteReadResult& result) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | flags, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    result.status = statusFor(rc);
    result.problem = describe(db.get(), rc);
    return;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  SqliteOpenResult checked;
  const std::optional<Layout> layout = inspectLayout(db.get(), checked);
  if (!layout) {
    result.status = checked.status;
    result.problem = checked.problem;
    return;
  }
  MemoryPreferenceStore loaded;
  rc = *layout == Layout::Empty ? SQLITE_OK : loadRows(db.get(), loaded);
  if (rc != SQLITE_OK) {
    result.status = statusFor(rc);
    result.problem = describe(db.get(), rc);
    return;
  }
  result.status = SqliteOpenStatus::Opened;
  result.entries = std::move(loaded);
  result.problem.clear();
}

}  // namespace

SqliteOpenResult SqlitePreferenceStore::open(const std::filesystem::path& requested) {
  return open(requested, kBusyTimeoutMs);
}

SqliteOpenResult SqlitePreferenceStore::open(const std::filesystem::path& requested, int busyTimeoutMs) {
  // Debian's SQLite reads names starting with "file:" as URIs; an absolute path never does.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(requested, ec);
  if (ec) return {SqliteOpenStatus::Unavailable, nullptr, "no usable path " + requested.string() + ": " + ec.message()};

  // What lies beside the file is looked at before SQLite opens it: SQLite would replay a
  // rollback journal into the file on the first read, whichever database it came from.
  const std::filesystem::path journal = companion(file, "-journal");
  if (regularSize(journal) > 0) {
    std::string error;
    const auto movedTo = moveFileAside(journal, "foreign", error);
    if (!movedTo) {
      return {SqliteOpenStatus::Unavailable, nullptr,
              "a rollback journal lies beside it and could not be moved aside (" + error + ")"};
    }
    // The store keeps a write-ahead log, never a rollback journal: this one is not its own.
    Log::warning("Preferences: moved the rollback journal found beside " + file.string() + " to " +
                 movedTo->string() + " unread; the store never keeps one");
  }
  const std::filesystem::path wal = companion(file, "-wal");
  const std::uintmax_t walSize = regularSize(wal);
  std::error_code existsError;
  if (walSize > 0 && std::filesystem::is_regular_file(file, existsError) && regularSize(file) == 0) {
    // SQLite would start a fresh store over the log and lose it without a word.
    return damaged("the file is empty but its write-ahead log holds " + std::to_string(walSize) + " bytes");
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) return failed(db.get(), rc);
  // Until the file has passed its checks, closing must not fold the write-ahead log into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly opens a write-protected file for reading only; every write would then fail.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return {SqliteOpenStatus::Unavailable, nullptr, "the file is write-protected"};
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), busyTimeoutMs);

  // Every commit writes the store's number into the header page, so a log this store wrote
  // ends with its number; a log from another store (copied back from elsewhere) does not.
  std::string loggedNumber;
  rc = queryText(db.get(), "PRAGMA user_version", loggedNumber);
  if (rc != SQLITE_OK) return failed(db.get(), rc);
  const std::uint32_t ownNumber = headerStoreNumber(file);
  if (walSize > 0 && ownNumber != 0 && loggedNumber != std::to_string(static_cast<std::int32_t>(ownNumber))) {
    db.reset();
    std::string error;
    const auto movedTo = moveFileAside(wal, "foreign", error);
    if (!movedTo) {
      return {SqliteOpenStatus::Unavailable, nullptr,
              "the write-ahead log beside it is another store's and could not be moved aside (" + error + ")"};
    }
    Log::warning("Preferences: the write-ahead log beside " + file.string() + " belongs to another store (number " +
                 loggedNumber + ", this one " + std::to_string(ownNumber) + "); moved it to " + movedTo->string() +
                 " and opened the store as it was last saved");
    return open(file, busyTimeoutMs);
  }

  SqliteOpenResult result;
  const std::optional<Layout> layout = inspectLayout(db.get(), result);
  if (!layout) return result;
  std::uint32_t storeNumber = static_cast<std::uint32_t>(std::strtoul(loggedNumber.c_str(), nullptr, 10));
  if (storeNumber == 0 || storeNumber > 0x7fffffff) storeNumber = newStoreNumber();
  const std::string stamp = "PRAGMA user_version = " + std::to_string(storeNumber);

  std::string journalMode;
  rc = queryText(db.get(), "PRAGMA journal_mode=WAL", journalMode);
  if (rc != SQLITE_OK) return failed(db.get(), rc);
  if (!equalsIgnoringCase(journalMode, "wal")) {
    // Still durable with synchronous=FULL, only slower; worth knowing about.
    Log::warning("Preferences: write-ahead logging is not available for " + file.string() + " (journal mode " +
                 journalMode + ")");
  }
  // Each commit waits for the disk, so a write that returned survives a power loss.
  rc = execute(db.get(), "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return failed(db.get(), rc);

  if (*layout == Layout::Empty) {
    rc = execute(db.get(), "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = execute(db.get(), stamp.c_str());
    if (rc == SQLITE_OK) rc = execute(db.get(), kCreateTable);
    if (rc == SQLITE_OK) rc = execute(db.get(), "COMMIT");
    if (rc != SQLITE_OK) {
      if (!sqlite3_get_autocommit(db.get())) execute(db.get(), "ROLLBACK");
      return failed(db.get(), rc);
    }
    syncDirectory(file.parent_path());
  }

  MemoryPreferenceStore loaded;
  rc = loadRows(db.get(), loaded);
  if (rc != SQLITE_OK) return failed(db.get(), rc);

  Statement upsert;
  rc = prepare(db.get(), kUpsert, upsert, SQLITE_PREPARE_PERSISTENT);
  if (rc != SQLITE_OK) return failed(db.get(), rc);

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Log::debug("Preferences: opened " + file.string() + " with " + std::to_string(loaded.size()) + " entries");
  result.status = SqliteOpenStatus::Opened;
  result.store.reset(new SqlitePreferenceStore(db.release(), upsert.release(), file, std::move(loaded)));
  result.store->stamp_ = stamp;
  return result;
}

SqliteReadResult SqlitePreferenceStore::read(const std::filesystem::path& requested) {
  SqliteReadResult result;
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(requested, ec);
  if (ec) {
    result.problem = "no usable path " + requested.string() + ": " + ec.message();
    return result;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    result.problem = "there is no saved file " + file.string();
    return result;
  }
  std::filesystem::path wal = file;
  wal += "-wal";
  const bool hasLog = std::filesystem::exists(wal, ec);
  std::string ordinaryProblem;
  if (hasLog) {
    // Another copy may be writing: an ordinary reader sees what is still only in its log.
    readFrom(file.string(), 0, result);
    if (result.status == SqliteOpenStatus::Busy) result.status = SqliteOpenStatus::Unavailable;
    if (result.status != SqliteOpenStatus::Unavailable) return result;
    ordinaryProblem = result.problem;
  }
  // With no log beside it the main file holds everything. Read it as a fixed file: an ordinary
  // reader would leave a log and its index behind, made with the file's own modes, and a
  // write-protected file's read-only log would keep the store unwritable once it is fixed.
  readFrom(immutableUri(file), SQLITE_OPEN_URI, result);
  if (result.status == SqliteOpenStatus::Unavailable && !ordinaryProblem.empty()) {
    result.problem = ordinaryProblem + "; read as a fixed file: " + result.problem;
  }
  if (result.status == SqliteOpenStatus::Opened && hasLog) {
    // A fixed file is read without its log: what a crash left only in the log is not seen.
    const std::uintmax_t walSize = std::filesystem::file_size(wal, ec);
    if (!ec && walSize > 0) {
      result.problem = "the latest changes in " + wal.string() + " could not be read (" + ordinaryProblem + ")";
    }
  }
  return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, std::filesystem::path file,
                                             MemoryPreferenceStore loaded)
    : db_(db), upsert_(upsert), file_(std::move(file)), memory_(std::move(loaded)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (!unsaved_.empty()) {
    Log::error("Preferences: closing " + file_.string() + " with " + std::to_string(unsaved_.size()) +
               " change(s) never saved (" + problem_ + ")");
  }
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const { return memory_.hasKey(key); }

std::int32_t SqlitePreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  return memory_.getInt(key, defaultValue);
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  return memory_.getString(key, defaultValue);
}

std::vector<PrefEntry> SqlitePreferenceStore::entries() const { return memory_.entries(); }

std::string SqlitePreferenceStore::savingProblem() const { return unsaved_.empty() ? std::string() : problem_; }

bool SqlitePreferenceStore::isSaved(std::string_view key) const { return unsaved_.find(key) == unsaved_.end(); }

bool SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
  const PrefValue* current = memory_.find(key);
  const auto* number = current ? std::get_if<std::int32_t>(current) : nullptr;
  // Settings screens tend to set the same value every frame; that needs no trip to the disk.
  if (number && *number == value && isSaved(key)) return true;
  memory_.setInt(key, value);
  return save(key);
}

bool SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
  const PrefValue* current = memory_.find(key);
  const auto* text = current ? std::get_if<std::string>(current) : nullptr;
  if (text && *text == value && isSaved(key)) return true;
  memory_.setString(key, value);
  return save(key);
}

bool SqlitePreferenceStore::setMany(const std::vector<PrefEntry>& changes) {
  if (changes.empty()) return unsaved_.empty();
  const bool hadWaiting = !unsaved_.empty();
  for (const PrefEntry& change : changes) {
    memory_.set(change.key, change.value);
    unsaved_.emplace(change.key);
  }
  const int rc = saveAllUnsaved();
  if (rc == SQLITE_OK) {
    if (hadWaiting) Log::info("Preferences: saving works again; earlier changes that had waited are saved");
    unsaved_.clear();
    problem_.clear();
    return true;
  }
  problem_ = "could not save " + std::to_string(changes.size()) + " change(s) starting with \"" + changes.front().key +
             "\": " + describe(db_, rc);
  Log::error("Preferences: " + problem_ + "; the new values hold for this run and are saved with the next write that works");
  return false;
}

int SqlitePreferenceStore::upsert(std::string_view key) {
  const PrefValue* value = memory_.find(key);
  if (!value) return SQLITE_OK;
  int rc = sqlite3_bind_text64(upsert_, 1, nonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) {
    if (const auto* number = std::get_if<std::int32_t>(value)) {
      rc = sqlite3_bind_int(upsert_, 2, *number);
    } else {
      const std::string& text = std::get<std::string>(*value);
      rc = sqlite3_bind_text64(upsert_, 2, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc;
}

int SqlitePreferenceStore::saveAllUnsaved() {
  int rc = execute(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = execute(db_, stamp_.c_str());
  for (auto key = unsaved_.begin(); rc == SQLITE_OK && key != unsaved_.end(); ++key) rc = upsert(*key);
  if (rc == SQLITE_OK) rc = execute(db_, "COMMIT");
  // A failed commit may leave the transaction open; nothing of it may stay half done.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
  return rc;
}

bool SqlitePreferenceStore::save(std::string_view key) {
  // Earlier writes that failed go to the disk with this one, or stay waiting with it.
  const bool hadWaiting = !unsaved_.empty();
  if (isSaved(key)) unsaved_.emplace(key);
  const int rc = saveAllUnsaved();
  if (rc == SQLITE_OK) {
    if (hadWaiting) {
      Log::info("Preferences: saving works again; " + std::to_string(unsaved_.size()) +
                " change(s) that had waited are saved");
    }
    unsaved_.clear();
    problem_.clear();
    return true;
  }
  problem_ = "could not save \"" + std::string(key) + "\": " + describe(db_, rc);
  Log::error("Preferences: " + problem_ + "; the new value holds for this run and is saved with the next write that works");
  return false;
}

}  // namespace cb
