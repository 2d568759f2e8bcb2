/*
 * Drives PrefsStore through set, flush, close and reopen, checking that values, deletions and type
 * changes reach the file and come back. Tests of persistence open the path again before the final
 * checks, so that what they see was loaded from disk. The others cover defaults, what counts as a
 * pending change, and a location that cannot be opened. Store and ExpectStored are a pair that
 * lets one table of cases drive both writing and reading.
 */
#include "engine/prefs/prefs_store.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

using testing::TempDir;

// Google Test builds the fixture anew for each test, so each has its own directory object and log.
class PrefsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / "prefs.db"; }

  TempDir dir_;
  std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
  ScopedLogSink logGuard_{log_};
};

struct StoredCase {
  const char* key;
  PrefsValue value;
};

// Values at the edges of what each type can carry.
std::vector<StoredCase> EdgeValues() {
  using Limits = std::numeric_limits<std::int64_t>;
  using FLimits = std::numeric_limits<double>;
  // Keys must be unique, as the reopen test compares KeyCount with the number of cases. The
  // embedded-nul string passes its length, 3, because construction from the bare literal would
  // stop after "a". The last key contains SQL that must be kept as plain data.
  return {
      {"int.zero", std::int64_t{0}},
      {"int.negative", std::int64_t{-42}},
      {"int.max", Limits::max()},
      {"int.min", Limits::min()},
      {"float.half", 0.5},
      {"float.negative-zero", -0.0},
      {"float.pi", 3.141592653589793},
      {"float.denormal", FLimits::denorm_min()},
      {"float.infinity", FLimits::infinity()},
      {"float.nan", FLimits::quiet_NaN()},
      {"string.empty", std::string()},
      {"string.plain", std::string("Fullscreen")},
      {"string.utf8", std::string("K\xc3\xbc" "che \xe2\x86\x92 Bad")},
      {"string.embedded-nul", std::string("a\0b", 3)},
      {"string.long", std::string(10000, 'x')},
      {"", std::string("empty key")},
      {"key with 'quotes'; DROP TABLE prefs;--", std::int64_t{7}},
  };
}

// get_if gives null for the alternatives not held, so exactly one setter runs.
void Store(PrefsStore& store, const StoredCase& c) {
  if (const auto* i = std::get_if<std::int64_t>(&c.value)) store.SetInt(c.key, *i);
  if (const auto* f = std::get_if<double>(&c.value)) store.SetFloat(c.key, *f);
  if (const auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// The defaults 1, 1.0 and "fallback" differ from every value in EdgeValues, so they cannot pass
// for a match: with 0 as the default, an int.zero stored under the wrong type would go unnoticed.
// A failed ASSERT leaves only this helper, and the caller goes on to the next case.
void ExpectStored(const PrefsStore& store, const StoredCase& c) {
  SCOPED_TRACE(c.key);
  ASSERT_TRUE(store.HasKey(c.key));
  if (const auto* i = std::get_if<std::int64_t>(&c.value)) {
    EXPECT_EQ(store.GetInt(c.key, 1), *i);
  }
  if (const auto* f = std::get_if<double>(&c.value)) {
    const double read = store.GetFloat(c.key, 1.0);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even on a correct round trip.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      EXPECT_EQ(read, *f);
    }
  }
  if (const auto* s = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(store.GetString(c.key, "fallback"), *s);
  }
}

TEST_F(PrefsStoreTest, EveryTypeSurvivesReopen) {
  const auto cases = EdgeValues();
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    for (const auto& c : cases) Store(store, c);
    for (const auto& c : cases) ExpectStored(store, c);  // readable before any flush
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(File()));
  EXPECT_EQ(reopened.KeyCount(), cases.size());
  for (const auto& c : cases) ExpectStored(reopened, c);
  EXPECT_FALSE(log_->Contains(LogLevel::Error, ""));
}

// The inner scope ends without a Flush, so the value has to be written by the store's destructor.
TEST_F(PrefsStoreTest, ChangesNotYetFlushedAreWrittenOnClose) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("volume", 80);
  }
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(File()));
  EXPECT_EQ(reopened.GetInt("volume"), 80);
}

TEST_F(PrefsStoreTest, MissingKeysGiveTheDefault) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", -5), -5);
  EXPECT_EQ(store.GetFloat("missing"), 0.0);
  EXPECT_EQ(store.GetFloat("missing", 1.25), 1.25);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "en"), "en");
}

TEST_F(PrefsStoreTest, ReadingAsAnotherTypeGivesTheDefaultExceptIntAsFloat) {
  struct Case {
    StoredCase stored;
    std::int64_t asInt;
    double asFloat;
    std::string asString;
  };
  const std::vector<Case> cases = {
      {{"int", std::int64_t{7}}, 7, 7.0, "default"},
      {{"float", 2.75}, -1, 2.75, "default"},
      {{"string", std::string("12")}, -1, -1.0, "12"},
  };
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  for (const auto& c : cases) Store(store, c.stored);
  ASSERT_TRUE(store.Flush());
  ASSERT_TRUE(store.Open(File()));  // the conversions hold for values read back from the file too
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.key);
    EXPECT_EQ(store.GetInt(c.stored.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.stored.key, -1.0), c.asFloat);
    EXPECT_EQ(store.GetString(c.stored.key, "default"), c.asString);
  }
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValue) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("resolution", 1080);
  ASSERT_TRUE(store.Flush());
  store.SetString("resolution", "1920x1080");
  // No Flush comes first: opening again must write the pending string before loading the file, or
  // the int 1080 would return.
  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.GetString("resolution"), "1920x1080");
  EXPECT_EQ(store.GetInt("resolution", -1), -1);
  EXPECT_EQ(store.KeyCount(), 1u);
}

TEST_F(PrefsStoreTest, DeletesArePersisted) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("keep", 1);
  store.SetInt("drop", 2);
  store.SetInt("drop-then-set", 3);
  store.SetString("never-flushed", "x");
  // All four keys are in the file from here on, so the deletes below must remove stored rows and
  // not just drop pending sets.
  ASSERT_TRUE(store.Flush());

  store.DeleteKey("drop");
  store.DeleteKey("drop-then-set");
  // The later set must win over the pending delete of the same key, leaving 4 in the file.
  store.SetInt("drop-then-set", 4);
  store.DeleteKey("never-flushed");
  store.DeleteKey("never-existed");
  EXPECT_FALSE(store.HasKey("drop"));
  EXPECT_TRUE(store.HasKey("drop-then-set"));
  ASSERT_TRUE(store.Flush());

  ASSERT_TRUE(store.Open(File()));
  EXPECT_TRUE(store.HasKey("keep"));
  EXPECT_FALSE(store.HasKey("drop"));
  EXPECT_FALSE(store.HasKey("never-flushed"));
  EXPECT_EQ(store.GetInt("drop-then-set"), 4);
  EXPECT_EQ(store.KeyCount(), 2u);
}

TEST_F(PrefsStoreTest, DeleteAllClearsTheFileButKeepsLaterSets) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("a", 1);
  store.SetString("b", "two");
  ASSERT_TRUE(store.Flush());

  store.SetInt("pending", 5);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("pending"));
  // Set after the clear but flushed together with it: the flush must empty the table first, or
  // this row would go too.
  store.SetFloat("after", 0.5);
  ASSERT_TRUE(store.Flush());

  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.KeyCount(), 1u);
  EXPECT_EQ(store.GetFloat("after"), 0.5);
}

// A set must be compared with the current value, in type as well as number, before it counts as a
// change.
TEST_F(PrefsStoreTest, OnlyRealChangesLeaveSomethingToFlush) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  EXPECT_FALSE(store.HasPendingChanges());
  store.SetInt("fov", 90);
  store.SetString("lang", "en");
  store.SetFloat("gamma", 2.2);
  ASSERT_TRUE(store.Flush());

  // A settings screen re-applies what it shows every frame.
  store.SetInt("fov", 90);
  store.SetString("lang", "en");
  store.SetFloat("gamma", 2.2);
  store.DeleteKey("absent");
  EXPECT_FALSE(store.HasPendingChanges());

  store.SetFloat("fov", 90.0);  // same number, another type: a change
  EXPECT_TRUE(store.HasPendingChanges());
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasPendingChanges());
}

TEST_F(PrefsStoreTest, FailedFlushKeepsEveryChangeForTheNextFlush) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("x", 1);
  store.SetInt("gone", 1);
  ASSERT_TRUE(store.Flush());

  // Another connection holding the write lock makes our transaction fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, before any statement writes, and holds it until
  // the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // One update, one insert and one delete, so each kind of change must outlive the failed flushes.
  store.SetInt("x", 2);
  store.SetString("y", "new");
  store.DeleteKey("gone");
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(log_->Count(File().string()), 1u) << "one error per run of failures";
  EXPECT_TRUE(log_->Contains(LogLevel::Error, File().string()));

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasPendingChanges());

  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(File()));
  EXPECT_EQ(reopened.GetInt("x"), 2);
  EXPECT_EQ(reopened.GetString("y"), "new");
  EXPECT_FALSE(reopened.HasKey("gone"));
}

// SQLite creates a missing file but not a missing folder, so Open fails. Sets and gets go on in
// memory, and each change stays pending because Flush has no file to write to.
TEST_F(PrefsStoreTest, UnusableLocationLeavesAWorkingInMemoryStore) {
  PrefsStore store;
  EXPECT_FALSE(store.Open(dir_ / "no-such-folder" / "prefs.db"));
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "no-such-folder"));
  EXPECT_FALSE(store.IsOpen());
  store.SetInt("volume", 3);
  EXPECT_EQ(store.GetInt("volume"), 3);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.HasPendingChanges());
}

}  // namespace
}  // namespace engine
