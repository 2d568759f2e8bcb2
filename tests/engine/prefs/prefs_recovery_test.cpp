/*
 * Opens PrefsStore on files it cannot simply load, such as damaged bytes, a foreign schema, a
 * newer version or a table with no version set. Helpers build each file directly or through
 * SQLite, then a store opens it and the test examines the values, the captured log and the
 * neighbouring files. A file is either renamed to prefs.db.corrupt-N and replaced by a fresh
 * store, or read where it lies. Where bytes are compared, the original is read before that open.
 */
#include "engine/prefs/prefs_store.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>

namespace engine {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// store opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Repeatable noise: the same size and seed give the same bytes. The unsigned seed wraps, and its
// top byte is taken because the low bits of such a generator vary least.
std::string Garbage(size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// A healthy prefs file big enough to span many pages, closed cleanly (no -wal left).
void WriteHealthyPrefs(const fs::path& path) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(path));
  // Nothing calls Flush: the store writes its pending changes when it is destroyed. The values
  // alone come to 300 * 100 = 30,000 bytes, so half the file still includes the whole header.
  for (int i = 0; i < 300; ++i) store.SetString("key." + std::to_string(i), std::string(100, 'a' + i % 26));
}

// Creates the database if the path is absent, and leaves user_version at 0 unless the SQL sets it.
// The exec check is an EXPECT so that the connection is closed even when a statement fails.
void Sql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;  // writes the file at the given path
  bool movedAside;
};

class PrefsRecoveryTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempDir dir_;
  // Must stay above the guard, which is initialised from it.
  std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
  ScopedLogSink logGuard_{log_};
};

TEST_P(PrefsRecoveryTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  const fs::path file = dir_ / "prefs.db";
  GetParam().make(file);
  const std::string original = ReadBytes(file);
  const fs::path aside = dir_ / "prefs.db.corrupt-1";
  // Making some of the files opens a store, so its messages are dropped before the open under
  // test.
  log_->Clear();

  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  if (GetParam().movedAside) {
    EXPECT_TRUE(log_->Contains(LogLevel::Error, file.string()));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(ReadBytes(aside) == original) << "the damaged file is kept exactly as found";
    EXPECT_EQ(store.KeyCount(), 0u);
  } else {
    EXPECT_FALSE(log_->Contains(LogLevel::Error, ""));
    EXPECT_FALSE(fs::exists(aside));
  }

  // Whatever was found, the store now saves and loads normally.
  store.SetInt("after", 1);
  ASSERT_TRUE(store.Flush());
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(file));
  EXPECT_EQ(reopened.GetInt("after"), 1);
  // Counts over both opens: the single message comes from the first, so the replacement file must
  // reopen without another.
  EXPECT_EQ(log_->Count(file.string()), GetParam().movedAside ? 1u : 0u);
}

// The empty file is the one case used in place, since SQLite takes a zero-length file as a new
// database. The last two are valid databases with unsuitable tables, so the schema alone must get
// them refused.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsRecoveryTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", [](const fs::path& p) { WriteBytes(p, Garbage(8192, 1)); }, true},
        DamageCase{"TextFile", [](const fs::path& p) { WriteBytes(p, "fullscreen=1\nvolume=80\n"); }, true},
        DamageCase{"EmptyFileIsANewDatabase", [](const fs::path& p) { WriteBytes(p, ""); }, false},
        DamageCase{"TruncatedToHalf",
                   [](const fs::path& p) {
                     WriteHealthyPrefs(p);
                     fs::resize_file(p, fs::file_size(p) / 2);
                   },
                   true},
        DamageCase{"TruncatedInsideTheHeader",
                   [](const fs::path& p) {
                     WriteHealthyPrefs(p);
                     // Shorter than SQLite's 100-byte database header.
                     fs::resize_file(p, 60);
                   },
                   true},
        DamageCase{"PageOverwritten",
                   [](const fs::path& p) {
                     WriteHealthyPrefs(p);
                     std::string bytes = ReadBytes(p);
                     const std::string noise = Garbage(4096, 7);
                     // Replaces as many bytes as it removes, so the header and the file size stay
                     // right and only the content shows the damage.
                     bytes.replace(bytes.size() / 2, noise.size(), noise);
                     WriteBytes(p, bytes);
                   },
                   true},
        DamageCase{"PrefsTableWithOtherColumns",
                   [](const fs::path& p) { Sql(p, "CREATE TABLE prefs(name TEXT, value TEXT)"); }, true},
        DamageCase{"AnotherProgramsDatabase",
                   [](const fs::path& p) { Sql(p, "CREATE TABLE saves(id INTEGER PRIMARY KEY, data BLOB)"); }, true}),

    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(PrefsRecovery, AFileFromANewerVersionIsReadButNeverWritten) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("PlayerLevel", 7);
    store.SetString("name", "kept");
  }
  Sql(file, "PRAGMA user_version = 7; ALTER TABLE prefs ADD COLUMN added TEXT;");
  const std::string original = ReadBytes(file);
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);

  PrefsStore store;
  EXPECT_FALSE(store.Open(file));  // memory only
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "is from a newer version"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "read-only"));
  EXPECT_EQ(store.GetInt("PlayerLevel"), 7);
  EXPECT_EQ(store.GetString("name"), "kept");

  store.SetInt("PlayerLevel", 8);
  EXPECT_FALSE(store.Flush());
  // Close is another chance to write the pending change, so the bytes are compared only after it.
  store.Close();
  EXPECT_TRUE(ReadBytes(file) == original) << "the newer file is left exactly as found";
  EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));
  EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
}

// Created outside the store, the table has user_version 0 but columns that fit. Its row must load
// in place: kind 1 with ival 5 reads back as the integer 5.
TEST(PrefsRecovery, UnversionedPrefsTableIsAdoptedWithItsRows) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  Sql(file,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
      "INSERT INTO prefs VALUES('old', 1, 5, NULL, NULL);");
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);

  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt("old"), 5);
  EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));
  EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
}

// SQLite finds a log by the database's name plus -wal, so one left behind would lie beside the
// fresh database as if it belonged there.
TEST(PrefsRecovery, LogAndSharedMemoryFilesMoveWithTheDatabase) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  WriteBytes(file, Garbage(4096, 3));
  WriteBytes(dir / "prefs.db-wal", "wal bytes");
  WriteBytes(dir / "prefs.db-shm", "shm bytes");
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);

  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-1-wal"), "wal bytes");
  // The -shm is only an index SQLite rebuilds from the log: it must move with it, its bytes need not survive.
  EXPECT_TRUE(fs::exists(dir / "prefs.db.corrupt-1-shm"));
  EXPECT_TRUE(fs::exists(dir / "prefs.db.corrupt-1"));
}

// Number 1 is taken by a database and 2 by a lone -wal, so the damaged file must become corrupt-3.
// Taking 2 would pair it with another file's log.
TEST(PrefsRecovery, EarlierDamagedFilesAreNeverOverwritten) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  WriteBytes(dir / "prefs.db.corrupt-1", "first");
  WriteBytes(dir / "prefs.db.corrupt-2-wal", "second's log");  // a leftover companion also takes the number
  WriteBytes(file, "third");
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);

  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-1"), "first");
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-2-wal"), "second's log");
  EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-2"));
  EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-3"), "third");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "prefs.db.corrupt-3"));
}

}  // namespace
}  // namespace engine
