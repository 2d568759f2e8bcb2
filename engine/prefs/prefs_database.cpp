#include "engine/prefs/prefs_database.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ival INTEGER,"
    " fval REAL,"
    " sval TEXT"
    ") WITHOUT ROWID;";

// The columns the prefs table must have, in order; only `key` is the primary key.
constexpr std::array<std::string_view, 5> kColumns = {"key", "kind", "ival", "fval", "sval"};

// The companions SQLite may keep next to a database file.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

bool IsCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db) {
  return fmt::format("{} (code {})", sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

// Why an open stopped: Corrupt or Failed, with the reason for the log.
struct OpenFailure {
  PrefsOpenStatus status;
  std::string reason;
};
using MaybeFailure = std::optional<OpenFailure>;

// A failed SQLite call while opening: corrupt if SQLite says the file is damaged, else a plain failure.
OpenFailure SqliteFailure(sqlite3* db, std::string_view doing) {
  const int code = sqlite3_extended_errcode(db);
  return {IsCorruption(code) ? PrefsOpenStatus::Corrupt : PrefsOpenStatus::Failed,
          fmt::format("{}: {}", doing, ErrorText(db))};
}

PrefsDatabase::OpenResult ResultOf(OpenFailure failure) {
  PrefsDatabase::OpenResult result;
  result.status = failure.status;
  result.reason = std::move(failure.reason);
  return result;
}

MaybeFailure Exec(sqlite3* db, const std::string& sql, std::string_view doing) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
  return SqliteFailure(db, doing);
}

SqliteStatement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return SqliteStatement(statement);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a query expected to yield one row and reads its first column as text.
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql) {
  SqliteStatement statement = Prepare(db, sql);
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return ColumnText(statement.get(), 0);
}

std::optional<std::int64_t> QueryInt(sqlite3* db, std::string_view sql) {
  SqliteStatement statement = Prepare(db, sql);
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(statement.get(), 0);
}

// What the file holds in the way of a prefs table.
enum class TableShape { Missing, Matches, Different, Unreadable };

TableShape InspectPrefsTable(sqlite3* db) {
  SqliteStatement info = Prepare(db, "PRAGMA table_info(prefs)");
  if (!info) return TableShape::Unreadable;
  size_t count = 0;
  bool matches = true;
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const std::string name = ColumnText(info.get(), 1);
    const bool primary = sqlite3_column_int(info.get(), 5) != 0;
    if (count >= kColumns.size() || name != kColumns[count] || primary != (count == 0)) matches = false;
    ++count;
  }
  if (rc != SQLITE_DONE) return TableShape::Unreadable;
  if (count == 0) return TableShape::Missing;
  return matches && count == kColumns.size() ? TableShape::Matches : TableShape::Different;
}

// Reads one row into `values`; rows this build cannot interpret are skipped with a warning.
void ReadRow(sqlite3_stmt* row, const std::filesystem::path& path, PrefsMap& values) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
    LogWarning("prefs: {}: ignoring a row without a key", path.string());
    return;
  }
  std::string key = ColumnText(row, 0);
  const std::int64_t kind = sqlite3_column_int64(row, 1);
  switch (static_cast<PrefsKind>(kind)) {
    case PrefsKind::Int:
      values.insert_or_assign(std::move(key), PrefsValue(sqlite3_column_int64(row, 2)));
      return;
    case PrefsKind::Float:
      // SQLite stores NaN as NULL.
      values.insert_or_assign(std::move(key), PrefsValue(sqlite3_column_type(row, 3) == SQLITE_NULL
                                                             ? std::numeric_limits<double>::quiet_NaN()
                                                             : sqlite3_column_double(row, 3)));
      return;
    case PrefsKind::String:
      values.insert_or_assign(std::move(key), PrefsValue(ColumnText(row, 4)));
      return;
  }
  LogWarning("prefs: {}: ignoring key '{}' of unknown kind {}", path.string(), key, kind);
}

// Structural check of every page; prefs files are small, so this is cheap
// and catches truncation that a plain read of the table could miss.
MaybeFailure CheckIntegrity(sqlite3* db) {
  SqliteStatement check = Prepare(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return SqliteFailure(db, "integrity check");
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict == "ok") return std::nullopt;
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log line on one line
  return OpenFailure{PrefsOpenStatus::Corrupt, "integrity check: " + verdict};
}

// What the schema needs before the file can be used.
enum class SchemaPlan { Ready, Create, Adopt };

// Reads only, so a file we refuse stays byte for byte as found. Creates the
// schema in an empty file, adopts an unversioned file that already has our
// table, refuses anything else.
MaybeFailure PlanSchema(sqlite3* db, SchemaPlan& plan) {
  const std::optional<std::int64_t> version = QueryInt(db, "PRAGMA user_version");
  const std::optional<std::int64_t> objects = QueryInt(db, "SELECT count(*) FROM sqlite_master");
  const TableShape shape = InspectPrefsTable(db);
  if (!version || !objects || shape == TableShape::Unreadable) return SqliteFailure(db, "schema");
  if (*version > kSchemaVersion)
    return OpenFailure{PrefsOpenStatus::Newer, fmt::format("schema version {}, this version knows {}", *version,
                                                           kSchemaVersion)};
  if (*version == 0 && *objects == 0) {
    plan = SchemaPlan::Create;
  } else if (*version == 0 && shape == TableShape::Matches) {
    plan = SchemaPlan::Adopt;
  } else if (*version == kSchemaVersion && shape == TableShape::Matches) {
    plan = SchemaPlan::Ready;
  } else {
    const char* table = shape == TableShape::Missing ? "missing" : shape == TableShape::Matches ? "ok" : "differs";
    return OpenFailure{PrefsOpenStatus::Corrupt,
                       fmt::format("unexpected schema (version {}, prefs table {})", *version, table)};
  }
  return std::nullopt;
}

// WAL + synchronous=NORMAL: commits survive a killed process without an fsync per flush.
// No busy wait: a flush that finds the file locked fails at once and retries next frame.
MaybeFailure Configure(sqlite3* db) {
  if (auto failure = Exec(db, "PRAGMA busy_timeout = 0", "busy timeout")) return failure;
  const std::optional<std::string> journal = QueryText(db, "PRAGMA journal_mode = WAL");
  if (!journal) return SqliteFailure(db, "journal mode");
  if (*journal != "wal") return OpenFailure{PrefsOpenStatus::Failed, fmt::format("journal mode stays '{}'", *journal)};
  return Exec(db, "PRAGMA synchronous = NORMAL", "synchronous mode");
}

MaybeFailure ApplySchema(sqlite3* db, SchemaPlan plan) {
  const std::string setVersion = fmt::format("PRAGMA user_version = {};", kSchemaVersion);
  switch (plan) {
    case SchemaPlan::Ready: return std::nullopt;
    case SchemaPlan::Adopt: return Exec(db, setVersion, "adopt schema");
    case SchemaPlan::Create: {
      MaybeFailure failure = Exec(db, fmt::format("BEGIN; {} {} COMMIT;", kCreateSchema, setVersion), "create schema");
      if (failure) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return failure;
    }
  }
  return std::nullopt;
}

MaybeFailure ReadAll(sqlite3* db, const std::filesystem::path& path, PrefsMap& values) {
  SqliteStatement rows = Prepare(db, "SELECT key, kind, ival, fval, sval FROM prefs");
  if (!rows) return SqliteFailure(db, "read");
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) ReadRow(rows.get(), path, values);
  if (rc != SQLITE_DONE) return SqliteFailure(db, "read");
  return std::nullopt;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsDatabase::PrefsDatabase(std::filesystem::path path, std::unique_ptr<sqlite3, SqliteCloser> db)
    : path_(std::move(path)), db_(std::move(db)) {}

PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int openCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, SqliteCloser> db(raw);
  if (!db) return ResultOf({PrefsOpenStatus::Failed, "out of memory opening SQLite"});
  if (openCode != SQLITE_OK) return ResultOf(SqliteFailure(db.get(), "open"));
  sqlite3_extended_result_codes(db.get(), 1);

  // Until the file is known good, closing must not checkpoint: a damaged file
  // and its log are moved aside exactly as they were found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  OpenResult result;
  SchemaPlan plan = SchemaPlan::Ready;
  MaybeFailure failure = CheckIntegrity(db.get());
  if (!failure) failure = PlanSchema(db.get(), plan);
  if (!failure) failure = Configure(db.get());
  if (!failure) failure = ApplySchema(db.get(), plan);
  if (!failure) failure = ReadAll(db.get(), path, result.values);
  if (failure) return ResultOf(std::move(*failure));

  std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(path, std::move(db)));
  std::string error;
  if (!database->PrepareStatements(error)) return ResultOf({PrefsOpenStatus::Failed, "prepare: " + error});
  // Known good: let a clean close checkpoint the log into the file again.
  sqlite3_db_config(database->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  result.status = PrefsOpenStatus::Opened;
  result.database = std::move(database);
  return result;
}

bool PrefsDatabase::ReadOnly(const std::filesystem::path& path, PrefsMap& values, std::string& reason) {
  sqlite3* raw = nullptr;
  const int openCode = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, SqliteCloser> db(raw);
  MaybeFailure failure;
  if (!db) {
    failure = OpenFailure{PrefsOpenStatus::Failed, "out of memory opening SQLite"};
  } else if (openCode != SQLITE_OK) {
    failure = SqliteFailure(db.get(), "open read-only");
  } else {
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    failure = ReadAll(db.get(), path, values);
  }
  if (!failure) return true;
  values.clear();
  reason = std::move(failure->reason);
  return false;
}

bool PrefsDatabase::PrepareStatements(std::string& error) {
  sqlite3* db = db_.get();
  begin_ = Prepare(db, "BEGIN IMMEDIATE");
  commit_ = Prepare(db, "COMMIT");
  rollback_ = Prepare(db, "ROLLBACK");
  upsert_ = Prepare(db, "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)");
  erase_ = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
  eraseAll_ = Prepare(db, "DELETE FROM prefs");
  if (begin_ && commit_ && rollback_ && upsert_ && erase_ && eraseAll_) return true;
  error = ErrorText(db);
  return false;
}

bool PrefsDatabase::Run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = ErrorText(db_.get());
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool PrefsDatabase::WriteChange(const PrefsChange& change, std::string& error) {
  sqlite3_stmt* statement = change.value ? upsert_.get() : erase_.get();
  // The key and string outlive the step, so SQLite need not copy them.
  sqlite3_bind_text64(statement, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (change.value) {
    const PrefsValue& value = *change.value;
    sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(KindOf(value)));
    sqlite3_bind_null(statement, 3);
    sqlite3_bind_null(statement, 4);
    sqlite3_bind_null(statement, 5);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(statement, 3, *i);
    } else if (const auto* f = std::get_if<double>(&value)) {
      sqlite3_bind_double(statement, 4, *f);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text64(statement, 5, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  return Run(statement, error);
}

bool PrefsDatabase::Commit(const PrefsChangeSet& set, std::string& error) {
  bool ok = Run(begin_.get(), error);
  if (ok && set.clearAll) ok = Run(eraseAll_.get(), error);
  for (size_t i = 0; ok && i < set.changes.size(); ++i) ok = WriteChange(set.changes[i], error);
  if (ok) ok = Run(commit_.get(), error);
  // Drop the borrowed pointers so no statement refers to the caller's strings after return.
  sqlite3_clear_bindings(upsert_.get());
  sqlite3_clear_bindings(erase_.get());
  if (!ok && !sqlite3_get_autocommit(db_.get())) {
    std::string ignored;
    Run(rollback_.get(), ignored);
  }
  return ok;
}

std::optional<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  auto present = [](const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
  };
  auto withSuffix = [](const fs::path& p, std::string_view suffix) { return fs::path(p.native() + std::string(suffix)); };

  // First n for which neither the main name nor any companion name is taken.
  constexpr int kMaxAttempts = 10000;
  std::optional<fs::path> target;
  for (int n = 1; n <= kMaxAttempts && !target; ++n) {
    const fs::path candidate = withSuffix(path, fmt::format(".corrupt-{}", n));
    bool taken = present(candidate);
    for (const std::string_view suffix : kCompanionSuffixes) taken = taken || present(withSuffix(candidate, suffix));
    if (!taken) target = candidate;
  }
  if (!target) {
    LogError("prefs: no free name to move {} aside to", path.string());
    return std::nullopt;
  }

  for (const std::string_view suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(path, suffix);
    if (!present(companion)) continue;
    std::error_code ec;
    fs::rename(companion, withSuffix(*target, suffix), ec);
    if (ec) {
      LogError("prefs: could not move {} aside: {}", companion.string(), ec.message());
      return std::nullopt;
    }
  }
  std::error_code ec;
  fs::rename(path, *target, ec);
  if (ec) {
    LogError("prefs: could not move {} aside: {}", path.string(), ec.message());
    return std::nullopt;
  }
  return target;
}

}  // namespace engine
