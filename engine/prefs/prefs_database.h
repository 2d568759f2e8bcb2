#pragma once
// The SQLite side of the preferences: one connection to a prefs file whose
// schema has been checked, reading every row at open and committing batches
// of changes. PrefsStore owns one of these; nothing else talks to the file.
//
// Schema (user_version 1), one row per key:
//   prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID
// `kind` is a PrefsKind code; only the matching value column is set.
// The file runs in WAL mode with synchronous=NORMAL: a committed transaction
// survives the process being killed at any point (not a power cut, which may
// drop the last few commits but still leaves an intact file).
//
// Main thread only.

#include "engine/prefs/prefs_value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One key to write: its new value, or null to delete the row.
struct PrefsChange {
  std::string_view key;
  const PrefsValue* value = nullptr;
};

// Everything one flush writes, as one transaction.
struct PrefsChangeSet {
  bool clearAll = false;             // delete every row before applying `changes`
  std::vector<PrefsChange> changes;  // at most one entry per key
};

enum class PrefsOpenStatus {
  Opened,   // intact (or new) prefs file, rows loaded
  Corrupt,  // not a SQLite file, damaged, or a schema we cannot adopt: the caller moves it aside
  Failed,   // could not be used for another reason (locked, unreadable directory, I/O): leave it alone
  Newer,    // written by a newer version (a higher user_version): the caller reads it with ReadOnly
};

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

class PrefsDatabase {
 public:
  struct OpenResult {
    PrefsOpenStatus status = PrefsOpenStatus::Failed;
    std::string reason;                       // why it is Corrupt or Failed, for the log
    std::unique_ptr<PrefsDatabase> database;  // set when Opened
    PrefsMap values;                          // every row, when Opened
  };

  // --- Opening
  // Opens the file (creating it if missing), checks it is intact, creates the
  // schema in an empty file or adopts an unversioned one with the right table,
  // and reads every row. Does not log; the caller decides what to say.
  static OpenResult Open(const std::filesystem::path& path);
  // Reads every row of a file without writing to it (a newer version's file, which
  // this one must not change); false with `reason` when it cannot be read.
  static bool ReadOnly(const std::filesystem::path& path, PrefsMap& values, std::string& reason);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // --- Writing
  // Applies the set in one transaction. On failure rolls back, fills `error`
  // and returns false; the file is left as it was before the call.
  bool Commit(const PrefsChangeSet& set, std::string& error);

  const std::filesystem::path& path() const { return path_; }

 private:
  PrefsDatabase(std::filesystem::path path, std::unique_ptr<sqlite3, SqliteCloser> db);
  bool PrepareStatements(std::string& error);
  bool Run(sqlite3_stmt* statement, std::string& error);
  bool WriteChange(const PrefsChange& change, std::string& error);

  std::filesystem::path path_;
  std::unique_ptr<sqlite3, SqliteCloser> db_;  // declared first: closed after the statements are finalized
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
};

// Moves a damaged file out of the way without deleting anything: `path` and its
// -wal, -shm and -journal companions become `<path>.corrupt-<n>` (plus the same
// suffixes) for the first n that names no existing file. Companions move first
// so a stale log is never paired with a fresh file. Returns the new name of the
// main file, or nullopt (logged) if something could not be moved.
std::optional<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& path);

}  // namespace engine
