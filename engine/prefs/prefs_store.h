#pragma once
// PrefsStore: the player's preferences (settings, last save slot, window
// size...) as typed values under text keys, kept in memory and persisted to
// `prefs.db` in the profile folder.
//
// Reads never touch the disk. Each write marks its key dirty; Flush() writes
// every change since the previous flush (sets and deletes) in one SQLite
// transaction. The engine flushes at the end of any frame in which something
// changed and on quit; a flush with nothing pending returns at once, and a set
// that leaves the value as it was marks nothing.
//
// Types: a key holds one value of one type; a set of another type replaces it.
//   - GetInt    returns ints only; a float or string under the key gives the default.
//   - GetFloat  returns floats, and converts a stored int to double.
//   - GetString returns strings only; numbers are never formatted.
// Ints are 64-bit, floats are doubles. After a reload -0.0 reads as 0.0 (SQLite
// keeps integral reals as integers); NaN and infinities survive.
//
// Failures never throw and never lose the in-memory values:
//   - A file that is not an intact prefs database (not SQLite, damaged,
//     truncated, a schema we cannot adopt) is moved aside to
//     `prefs.db.corrupt-<n>` with its -wal/-shm, an error names it, and a fresh
//     file is started.
//   - A file from a newer version (a higher schema version) is read
//     read-only: its keys load, the file is never written, the store runs in
//     memory only and a warning says so.
//   - A file that cannot be used for another reason (locked by another
//     instance, no permission) is left alone; the store runs in memory only.
//   - A failed flush rolls back, keeps the dirty set and retries on the next
//     flush. The first failure of a run logs an error; repeats stay quiet until
//     a flush succeeds again, so a full disk does not log every frame.
//
// Durability: WAL journal with synchronous=NORMAL. A flush that returned true
// survives the process being killed at any moment; a power cut may drop the
// last commits but leaves an intact file.
//
// Thread-safety: every call holds the store's lock, so any thread may read and
// write (the ads SDK's thread keeps the services' revenue counters here).

#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_value.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

inline constexpr std::string_view kPrefsFileName = "prefs.db";

class PrefsStore {
 public:
  PrefsStore() = default;
  ~PrefsStore();  // flushes, then closes
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // --- File
  // Loads every key from the file (created if missing), replacing what the
  // store held; a store already open is flushed and closed first. Returns true
  // if a database is open afterwards (possibly a fresh one after moving a
  // damaged file aside); false means memory only.
  bool Open(const std::filesystem::path& path);
  bool OpenInProfile(const std::filesystem::path& profileDir) { return Open(profileDir / kPrefsFileName); }
  void Close();                                       // flushes, then closes; values stay readable
  bool IsOpen() const { return database_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }  // last path given to Open

  // --- Reading (memory only)
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  double GetFloat(std::string_view key, double fallback = 0.0) const;  // a stored int converts
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  size_t KeyCount() const;

  // --- Writing (memory; persisted by the next flush)
  void SetInt(std::string_view key, std::int64_t value);
  void SetFloat(std::string_view key, double value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // --- Persisting
  // Writes pending changes in one transaction. True when nothing is left
  // pending; false (changes kept for the next call) if the write failed or no
  // database is open.
  bool Flush();
  bool Save() { return Flush(); }  // the same, for callers outside the frame loop (settings "Apply")
  bool HasPendingChanges() const;

 private:
  void Set(std::string_view key, PrefsValue value);
  void MarkDirty(std::string_view key);
  void ReportFlushFailure(std::string_view reason);

  // Recursive: Open closes, Close flushes, and each of them is a public call too.
  mutable std::recursive_mutex mutex_;
  std::filesystem::path path_;
  std::unique_ptr<PrefsDatabase> database_;  // null: memory only

  // Values and what changed since the last successful flush.
  PrefsMap values_;
  std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>> dirty_;  // set or deleted keys
  bool clearAll_ = false;                                                  // DeleteAll since the last flush
  PrefsChangeSet pending_;                                                 // reused buffer for Flush

  // Failure reporting: one error per run of failed flushes.
  int failedFlushes_ = 0;
};

}  // namespace engine
