/*
 * Keeps typed values in a map and saves changes to a SQLite file in batches. Setters change the
 * map and record only the key in a dirty set; Flush looks the values up later, so repeated writes
 * to one key between flushes cost one row. A null database_ means memory only: reads and setters
 * work as usual, while Flush returns false and changes stay pending.
 */
#include "engine/prefs/prefs_store.h"

#include "engine/core/log.h"

namespace engine {

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& path) {
  const std::scoped_lock lock(mutex_);
  // Must run before the resets below: its flush still needs the old path, values, dirty set and
  // database.
  Close();
  path_ = path;
  values_.clear();
  dirty_.clear();
  clearAll_ = false;
  failedFlushes_ = 0;

  PrefsDatabase::OpenResult result = PrefsDatabase::Open(path);
  if (result.status == PrefsOpenStatus::Corrupt) {
    const std::optional<std::filesystem::path> movedTo = MoveDatabaseAside(path);
    if (!movedTo) {
      LogError("prefs: {} is damaged ({}) and could not be moved aside; preferences will not be saved",
               path.string(), result.reason);
      return false;
    }
    LogError("prefs: {} is damaged ({}); moved it to {} and started a fresh file", path.string(), result.reason,
             movedTo->string());
    // The second result falls through the same checks below, so another failure, even Corrupt,
    // ends in memory only.
    result = PrefsDatabase::Open(path);
  }
  if (result.status == PrefsOpenStatus::Newer) {
    // Progress from a later install is worth more than this run's: keep the file
    // as it is, take the keys this version reads, and save nothing.
    std::string reason;
    if (!PrefsDatabase::ReadOnly(path, values_, reason)) {
      LogError("prefs: {} is from a newer version ({}) and cannot be read ({}); preferences will not be saved",
               path.string(), result.reason, reason);
      return false;
    }
    LogWarning("prefs: {} is from a newer version ({}); read {} keys read-only, changes are not saved", path.string(),
               result.reason, values_.size());
    // False although values are loaded: database_ stays null, so no later flush can write to this
    // file.
    return false;
  }
  if (result.status != PrefsOpenStatus::Opened) {
    LogError("prefs: cannot use {} ({}); preferences will not be saved", path.string(), result.reason);
    return false;
  }
  database_ = std::move(result.database);
  values_ = std::move(result.values);
  LogDebug("prefs: loaded {} keys from {}", values_.size(), path.string());
  return true;
}

void PrefsStore::Close() {
  const std::scoped_lock lock(mutex_);
  if (!database_) return;
  // Has to precede the reset, because Flush gives up when there is no database.
  Flush();
  database_.reset();
}

// --- Reading

std::int64_t PrefsStore::GetInt(std::string_view key, std::int64_t fallback) const {
  const std::scoped_lock lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* value = std::get_if<std::int64_t>(&it->second);
  return value ? *value : fallback;
}

double PrefsStore::GetFloat(std::string_view key, double fallback) const {
  const std::scoped_lock lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* value = std::get_if<double>(&it->second)) return *value;
  // Integers beyond 2^53 may round: 9007199254740993 comes back as 9007199254740992.0.
  if (const auto* value = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*value);
  return fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::scoped_lock lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const {
  const std::scoped_lock lock(mutex_);
  return values_.contains(key);
}

size_t PrefsStore::KeyCount() const {
  const std::scoped_lock lock(mutex_);
  return values_.size();
}

bool PrefsStore::HasPendingChanges() const {
  const std::scoped_lock lock(mutex_);
  return clearAll_ || !dirty_.empty();
}

// --- Writing

void PrefsStore::SetInt(std::string_view key, std::int64_t value) { Set(key, PrefsValue(value)); }
void PrefsStore::SetFloat(std::string_view key, double value) { Set(key, PrefsValue(value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  const std::scoped_lock lock(mutex_);
  // Compare before building a new string: settings screens often re-set the same text every frame.
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* current = std::get_if<std::string>(&it->second)) {
      if (*current == value) return;
      current->assign(value);
      MarkDirty(key);
      return;
    }
  }
  // Reached when the key is missing or holds another type.
  Set(key, PrefsValue(std::string(value)));
}

// A change of kind counts as a difference: int 1 set over float 1.0 replaces the value and marks
// the key.
void PrefsStore::Set(std::string_view key, PrefsValue value) {
  const std::scoped_lock lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    return;
  } else {
    it->second = std::move(value);
  }
  MarkDirty(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  const std::scoped_lock lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // The key stays in the dirty set after its value is gone; Flush takes that absence as a row to
  // delete.
  MarkDirty(key);
}

void PrefsStore::DeleteAll() {
  const std::scoped_lock lock(mutex_);
  // With nothing in memory and nothing pending, the file is already empty.
  if (values_.empty() && !HasPendingChanges()) return;
  values_.clear();
  // The clear covers earlier per-key changes. Keys set afterwards are marked again and written
  // after the rows are deleted.
  dirty_.clear();
  clearAll_ = true;
}

void PrefsStore::MarkDirty(std::string_view key) {
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

// --- Persisting

bool PrefsStore::Flush() {
  const std::scoped_lock lock(mutex_);
  if (!HasPendingChanges()) return true;
  if (!database_) return false;  // Open already said why

  pending_.clearAll = clearAll_;
  pending_.changes.clear();
  pending_.changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    // If "a" was set to 5 then 7 and "b" deleted, the batch holds a with 7 and b with null.
    // Entries borrow from dirty_ and values_, so neither may change until Commit returns.
    pending_.changes.push_back({key, it == values_.end() ? nullptr : &it->second});
  }
  std::string error;
  const bool committed = database_->Commit(pending_, error);
  // Drops the borrowed views and pointers before dirty_ is cleared, and keeps the vector's
  // capacity for the next flush.
  pending_.changes.clear();
  if (!committed) {
    // dirty_ and clearAll_ stay untouched, so the next flush rebuilds this batch along with any
    // newer changes.
    ReportFlushFailure(error);
    return false;
  }
  if (failedFlushes_ > 0) LogInfo("prefs: saved {} after {} failed attempts", path_.string(), failedFlushes_);
  failedFlushes_ = 0;
  dirty_.clear();
  clearAll_ = false;
  return true;
}

void PrefsStore::ReportFlushFailure(std::string_view reason) {
  // Three failures and then a success give one error, two debug lines and "after 3 failed
  // attempts".
  if (failedFlushes_++ == 0) {
    LogError("prefs: could not save {} ({}); will retry", path_.string(), reason);
  } else {
    LogDebug("prefs: save of {} failed again ({})", path_.string(), reason);
  }
}

}  // namespace engine
