/*
 * Keeps a table of typed values in memory and mirrors it to one line of text. The engine's single
 * store is made on first request and fills its table from the file at construction; after that,
 * reads and writes touch only the table. A change sets hashTableChanged_, and nothing reaches the
 * disk until Flush is called, so a caller who wants a value kept must flush. Serialize and
 * Deserialize are each other's inverse and share the separators, the type tags and the escaping,
 * so a change to one side needs the same change to the other.
 */
#include "game/sdk/cross_promotion/cross_promotion_prefs.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/net/atomic_file_writer.h"
#include "engine/prefs/prefs_system.h"
#include "game/sdk/orv_core_log.h"

namespace OrvCore::Utilities {
namespace {

using Logger::OrvCoreLog;

constexpr std::string_view kEntrySeparator = " ; ";
constexpr std::string_view kFieldSeparator = " : ";
constexpr std::string_view kString = "System.String";
constexpr std::string_view kInt = "System.Int32";
constexpr std::string_view kBool = "System.Boolean";
constexpr std::string_view kFloat = "System.Single";

// The search resumes after the inserted text. Escape relies on this: replacing ":" by "\:" puts a
// new ":" in place, and a search from the same spot would find it again without end. An empty
// search text would never finish, so callers pass a non-empty one.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// After escaping, a ":" or ";" always has a backslash before it, so neither " : " nor " ; " can
// appear inside a field. The value "a : b" becomes "a \: b", which Split leaves in one piece.
std::string Escape(std::string_view raw) {
  std::string text(raw);
  ReplaceAll(text, ":", "\\:");
  ReplaceAll(text, ";", "\\;");
  return text;
}

// Takes away exactly the one backslash that Escape put before each mark. A backslash that stood
// there in the raw text survives: "\:" is written as "\\:" and reads back as "\:".
std::string Unescape(std::string_view raw) {
  std::string text(raw);
  ReplaceAll(text, "\\:", ":");
  ReplaceAll(text, "\\;", ";");
  return text;
}

// Keeps empty pieces, as the format needs (an empty value is an empty field).
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest after the last separator is a piece too, so a text without separators gives one piece
  // and an empty text gives one empty piece.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string_view TypeTag(const CrossPromotionPrefs::Value& value) {
  // The cases follow the order of the alternatives in Value (string, int, bool, float); reordering
  // the variant without changing them would write wrong tags.
  switch (value.index()) {
    case 0: return kString;
    case 1: return kInt;
    case 2: return kBool;
    default: return kFloat;
  }
}

std::string ValueText(const CrossPromotionPrefs::Value& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value)).ptr;  // the shortest text that reads back
  return std::string(buffer, end);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The whole text must be a number: "12x" stops before the end and is refused, as are an empty
// text, a leading blank and a value out of range, such as 3000000000 for an int.
template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<CrossPromotionPrefs::Value> Convert(std::string_view text, std::string_view tag) {
  if (tag == kString) return CrossPromotionPrefs::Value(std::string(text));
  if (tag == kInt) {
    if (auto n = Number<int>(text)) return CrossPromotionPrefs::Value(*n);
    return std::nullopt;
  }
  if (tag == kBool) {
    if (EqualsIgnoringCase(text, "True")) return CrossPromotionPrefs::Value(true);
    if (EqualsIgnoringCase(text, "False")) return CrossPromotionPrefs::Value(false);
    return std::nullopt;
  }
  if (tag == kFloat) {
    if (auto n = Number<float>(text)) return CrossPromotionPrefs::Value(*n);
  }
  return std::nullopt;
}

// The engine's store, held as an engine system so it goes with its engine.
struct PrefsHolder : engine::EngineSystem {
  explicit PrefsHolder(std::filesystem::path file) : prefs(std::move(file)) {}
  CrossPromotionPrefs prefs;
};

}  // namespace

CrossPromotionPrefs& CrossPromotionPrefs::Of(engine::Engine& engine) {
  // The holder is looked up by its type, so later calls for the same engine get the same table and
  // the file is read once.
  if (auto* held = engine.GetSystem<PrefsHolder>()) return held->prefs;
  const std::filesystem::path& prefsFile = engine::PrefsSystem::Of(engine).path();
  std::filesystem::path file = prefsFile.empty() ? std::filesystem::path{} : prefsFile.parent_path() / kFileName;
  return engine.AddSystem<PrefsHolder>(std::move(file)).prefs;
}

CrossPromotionPrefs::CrossPromotionPrefs(std::filesystem::path fileName) : fileName_(std::move(fileName)) { Load(); }

// Leaves hashTableChanged_ unset. Entries that Deserialize skipped therefore stay in the file
// until some later change makes Flush rewrite it.
void CrossPromotionPrefs::Load() {
  if (fileName_.empty()) return;
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) return;  // no file yet: an empty table, written by the first flush with something in it
  std::string line;
  std::getline(in, line);
  table_ = Deserialize(line);
}

std::map<std::string, CrossPromotionPrefs::Value, std::less<>> CrossPromotionPrefs::Deserialize(std::string_view line) {
  std::map<std::string, Value, std::less<>> table;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Split would turn an empty line into one empty piece and log a warning for it; an empty line is
  // simply an empty table.
  if (line.empty()) return table;
  for (std::string_view piece : Split(line, kEntrySeparator)) {
    // Fields are split while still escaped and unescaped only afterwards; the other order would
    // cut a value at its own " : ".
    const std::vector<std::string_view> fields = Split(piece, kFieldSeparator);
    if (fields.size() < 3) {
      OrvCoreLog::LogWarning(TAG, "Deserialize, skipping an entry of " + std::to_string(fields.size()) + " fields");
      continue;
    }
    if (fields.size() > 3)
      OrvCoreLog::LogWarning(TAG, "Deserialize, entry of " + std::to_string(fields.size()) + " fields, using the first three");
    const std::string tag(fields[2]);
    if (tag != kString && tag != kInt && tag != kBool && tag != kFloat) {
      OrvCoreLog::LogError(TAG, "Unsupported type: " + tag);
      continue;
    }
    std::optional<Value> value = Convert(Unescape(fields[1]), tag);
    if (!value) {
      OrvCoreLog::LogWarning(TAG, "Deserialize, skipping a value that is not " + tag);
      continue;
    }
    table.insert_or_assign(Unescape(fields[0]), std::move(*value));  // a key written twice: the later wins
  }
  return table;
}

// A table with "a:b" set to true and "n" set to 3 gives "a\:b : True : System.Boolean ; n : 3 :
// System.Int32". The tag is written unescaped, as Deserialize compares it as it stands.
std::string CrossPromotionPrefs::Serialize() const {
  std::string out;
  bool first = true;
  for (const auto& [key, value] : table_) {
    if (!first) out += kEntrySeparator;
    first = false;
    out += Escape(key);
    out += kFieldSeparator;
    out += Escape(ValueText(value));
    out += kFieldSeparator;
    out += TypeTag(value);
  }
  return out;
}

bool CrossPromotionPrefs::Flush() {
  if (!hashTableChanged_) return true;
  if (fileName_.empty()) {  // kept in memory only
    hashTableChanged_ = false;
    return true;
  }
  const std::string line = Serialize() + "\n";
  engine::AtomicFileWriter writer;
  std::string error;
  // The steps stop at the first failure, so Commit is reached only after the whole line has been
  // written.
  if (!writer.Open(fileName_, error) || !writer.Write(line.data(), line.size(), error) || !writer.Commit(error)) {
    OrvCoreLog::LogError(TAG, "Flush, write failed: " + error);
    return false;  // still changed: the next flush tries again
  }
  hashTableChanged_ = false;
  return true;
}

// Marks the table changed even when the new value equals the old one. The type of the value passed
// in picks the alternative, so setting an existing key may also change its type.
void CrossPromotionPrefs::Set(std::string_view key, Value value) {
  table_.insert_or_assign(std::string(key), std::move(value));
  hashTableChanged_ = true;
}

bool CrossPromotionPrefs::HasKey(std::string_view key) const { return table_.find(key) != table_.end(); }
void CrossPromotionPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void CrossPromotionPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void CrossPromotionPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void CrossPromotionPrefs::SetBool(std::string_view key, bool value) { Set(key, value); }

std::optional<std::string> CrossPromotionPrefs::GetString(std::string_view key) const {
  const auto it = table_.find(key);
  if (it == table_.end()) return std::nullopt;
  // Any stored type is answered as its text: an int 3 gives "3" and a bool gives "True" or
  // "False".
  return ValueText(it->second);
}

namespace {
// No conversion between types: an int 3 asked for as a float gives 0, the same answer as for an
// absent key.
template <typename T>
T Typed(const std::map<std::string, CrossPromotionPrefs::Value, std::less<>>& table, std::string_view key) {
  const auto it = table.find(key);
  if (it == table.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : T{};
}
}  // namespace

int CrossPromotionPrefs::GetInt(std::string_view key) const { return Typed<int>(table_, key); }
float CrossPromotionPrefs::GetFloat(std::string_view key) const { return Typed<float>(table_, key); }
bool CrossPromotionPrefs::GetBool(std::string_view key) const { return Typed<bool>(table_, key); }

// A read that may write: after it the key exists, which is why the optional can be dereferenced.
// In the four getters with a default, the default counts only for an absent key; GetInt on a key
// that holds a string gives 0, not the default.
std::string CrossPromotionPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!HasKey(key)) SetString(key, defaultValue);
  return *GetString(key);
}
int CrossPromotionPrefs::GetInt(std::string_view key, int defaultValue) {
  if (!HasKey(key)) SetInt(key, defaultValue);
  return GetInt(key);
}
float CrossPromotionPrefs::GetFloat(std::string_view key, float defaultValue) {
  if (!HasKey(key)) SetFloat(key, defaultValue);
  return GetFloat(key);
}
bool CrossPromotionPrefs::GetBool(std::string_view key, bool defaultValue) {
  if (!HasKey(key)) SetBool(key, defaultValue);
  return GetBool(key);
}

void CrossPromotionPrefs::DeleteKey(std::string_view key) {
  const auto it = table_.find(key);
  if (it == table_.end()) return;
  table_.erase(it);
  hashTableChanged_ = true;  // else a deletion would never reach the file
}

void CrossPromotionPrefs::DeleteAll() {
  // Clearing an empty table is no change and causes no write. After a real clear, Flush writes a
  // bare line end, which loads as an empty table.
  if (table_.empty()) return;
  table_.clear();
  hashTableChanged_ = true;
}

}  // namespace OrvCore::Utilities
