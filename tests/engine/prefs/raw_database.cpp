/*
 * Gives tests their own SQLite connection to a store file, bypassing the store classes. The
 * constructor opens or creates the file, and the other methods work on that connection until the
 * destructor closes it. SQL errors are recorded as non-fatal test failures, so the calling test
 * goes on.
 */
#include "tests/engine/prefs/raw_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace cb::test {

RawDatabase::RawDatabase(const std::filesystem::path& file) {
  const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db_);
}

RawDatabase::~RawDatabase() { sqlite3_close_v2(db_); }

void RawDatabase::exec(const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
  sqlite3_free(error);
}

void RawDatabase::keepWriteAheadLogOnClose() {
  // A setting of this connection, so it must be made before the object is destroyed.
  EXPECT_EQ(sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
}

std::string RawDatabase::queryText(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db_) << " in: " << sql;
    return out;
  }
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    const int size = sqlite3_column_bytes(statement, 0);
    // Taking the length from SQLite keeps nul bytes inside the text; an SQL NULL leaves the result
    // empty.
    if (text) out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  } else if (rc != SQLITE_DONE) {
    ADD_FAILURE() << sqlite3_errmsg(db_) << " in: " << sql;
  }
  sqlite3_finalize(statement);
  return out;
}

}  // namespace cb::test
