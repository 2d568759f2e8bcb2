/*
 * Turns JSON text or files into parsed documents, with failures returned as a line of text instead
 * of exceptions. ReadJsonFile loads the bytes through ReadTextFile and hands them to ParseJson,
 * which puts the file label in front of what ParseJsonText reports. ParseJsonText follows a good
 * parse with a scan for repeated keys, and a failed one with a second pass that recovers the
 * parser's message. FilesUnder lists files for a caller to read, while FileLabel and JsonKind
 * supply wording for messages.
 */
#include "engine/assets/json_text.h"

#include "engine/core/file_read.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <system_error>

namespace engine {

namespace {

using nlohmann::json;

// Receives nothing but the parser's error; used only to describe a broken file.
class ErrorCatcher : public nlohmann::json_sax<json> {
 public:
  // Stays empty unless parse_error is called, which is how ParseJsonText tells a described failure
  // from an undescribed one.
  std::string message;

  // The value callbacks return true because false would stop the parse before it reached the
  // error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) override {
    message = ex.what();
    position = at;
    return false;
  }
  std::size_t position = 0;  // characters read when the parser stopped
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." -> "at line 3, column 5: syntax error ..."
std::string DescribeParseError(std::string_view what) {
  // The result starts with "at line" when the parser gave a place and with a colon when it did
  // not; ParseJsonText looks at that first character to join the pieces.
  size_t at = what.find("at line ");
  if (at != std::string_view::npos) return std::string(what.substr(at));
  size_t bracket = what.find("] ");
  if (bracket != std::string_view::npos) return ": " + std::string(what.substr(bracket + 2));
  return ": " + std::string(what);
}

// The first key written twice in one object of well-formed `text` (comments allowed), with where its second
// copy starts. Keys compare as written, escapes and all. Every file the game loads passes through here, so
// keys are views into the text on one stack, compared in place while an object is small.
std::optional<std::string> FindDuplicateKey(std::string_view text) {
  // One unclosed { or [. While an object is small its keys are the tail of `keys` from firstKey
  // on, so closing it is a cut back to that length.
  struct Container {
    size_t firstKey;  // into keys
    bool object;
    std::unique_ptr<std::set<std::string_view>> many;  // an object's keys once it has more than kFewKeys
  };
  constexpr size_t kFewKeys = 32;
  std::vector<Container> open;
  std::vector<std::string_view> keys;
  // The characters that open or close something; the rest is skipped a table look-up at a time.
  static constexpr std::array<bool, 256> kMarks = [] {
    std::array<bool, 256> marks{};
    for (unsigned char c : {'/', '{', '[', '}', ']', '"'}) marks[c] = true;
    return marks;
  }();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The cast keeps bytes above 0x7F, negative where char is signed, from indexing before the
    // table.
    if (!kMarks[static_cast<unsigned char>(c)]) continue;
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
      }
      // Moves onto the closing slash; the outer loop's ++i then steps past it.
      ++i;
    } else if (c == '{' || c == '[') {
      open.push_back({keys.size(), c == '{', nullptr});
    } else if (c == '}' || c == ']') {
      if (open.empty()) continue;
      // Drops the keys of the closed object: in {"a":{"b":1},"b":2} the inner object starts at 1,
      // so the stack shrinks to "a" and the outer "b" is no duplicate.
      keys.resize(open.back().firstKey);
      open.pop_back();
    } else if (c == '"') {
      const size_t start = i;
      // A backslash takes the next character with it, so an escaped quote does not end the string;
      // i stops on the closing quote.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      const std::string_view written = text.substr(start + 1, i - start - 1);
      size_t next = i + 1;
      while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r')) ++next;
      const bool isKey = next < text.size() && text[next] == ':';
      if (!isKey || open.empty() || !open.back().object) continue;
      Container& object = open.back();
      bool seen = false;
      if (object.many) {
        seen = !object.many->insert(written).second;
      } else {
        seen = std::find(keys.begin() + long(object.firstKey), keys.end(), written) != keys.end();
        // The 33rd distinct key finds 32 in the vector and moves the object to a set. Later keys
        // go to the set alone, so the linear search covers at most 32 keys.
        if (!seen && keys.size() - object.firstKey >= kFewKeys) {
          object.many = std::make_unique<std::set<std::string_view>>(keys.begin() + long(object.firstKey), keys.end());
          object.many->insert(written);
        }
      }
      if (seen) {
        const std::string_view before = text.substr(0, start);
        const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        return "\"" + std::string(written) + "\" at line " + std::to_string(line) + ", column " +
               std::to_string(start - lineStart + 1);
      }
      if (!object.many) keys.push_back(written);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, JsonProblem& problem) {
  // With exceptions off, a failed parse comes back as a discarded value without a message, hence
  // the second pass below.
  json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (!parsed.is_discarded()) {
    // The scan relies on well-formed text, so it has to come after a successful parse.
    if (std::optional<std::string> duplicate = FindDuplicateKey(text)) {
      problem = {std::move(*duplicate), true};
      return std::nullopt;
    }
    return parsed;
  }
  ErrorCatcher catcher;
  json::sax_parse(text.begin(), text.end(), &catcher, nlohmann::detail::input_format_t::json, /*strict=*/true,
                  /*ignore_comments=*/true);
  std::string reason = catcher.message.empty() ? std::string(": unreadable") : DescribeParseError(catcher.message);
  if (!catcher.message.empty() && catcher.message.find("at line ") == std::string::npos) {
    // A number too large for a double is refused without a place; it ends where the parser stopped.
    const std::string_view read = text.substr(0, std::min(catcher.position, text.size()));
    const size_t lastNewline = read.rfind('\n');
    const size_t line = 1 + size_t(std::count(read.begin(), read.end(), '\n'));
    // `read` ends with the last character consumed, so its length past the last newline is that
    // character's column: {"a": 1e999} stops after 11 characters, giving column 11.
    const size_t column = read.size() - (lastNewline == std::string_view::npos ? 0 : lastNewline + 1);
    reason = "at line " + std::to_string(line) + ", column " + std::to_string(column) + reason;
  }
  // ParseJson appends this straight after "broken JSON", so a place needs a space before it, while
  // a bare reason brings its own colon.
  if (!reason.empty() && reason.front() != ':') reason = " " + reason;
  problem = {std::move(reason), false};
  return std::nullopt;
}

// Writes `error` on failure alone; after a success it still holds whatever the caller had in it.
std::optional<json> ParseJson(std::string_view text, std::string_view fileLabel, std::string& error) {
  JsonProblem problem;
  std::optional<json> parsed = ParseJsonText(text, problem);
  if (!parsed)
    error = std::string(fileLabel) + (problem.duplicate ? ": duplicate key " : ": broken JSON") + problem.where;
  return parsed;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  if (ReadFileBounded(file, file_cap::kDataJson, text, error)) return true;
  error = FileLabel(file) + ": " + error;
  return false;
}

std::optional<json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::string text;
  // ReadTextFile has already put the label into its error, so it goes back unchanged.
  if (!ReadTextFile(file, text, error)) return std::nullopt;
  return ParseJson(text, FileLabel(file), error);
}

std::string FileLabel(const std::filesystem::path& file) { return file.generic_string(); }

std::string_view JsonKind(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "bool";
    // Signed and unsigned integers share one name; a value written 3.0 is stored as a float and
    // gives "number".
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "int";
    case json::value_t::number_float: return "number";
    case json::value_t::string: return "string";
    case json::value_t::array: return "array";
    case json::value_t::object: return "object";
    case json::value_t::binary: return "binary";
    case json::value_t::discarded: return "nothing";
  }
  return "?";
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return out;
  auto it = std::filesystem::recursive_directory_iterator(folder, ec);
  // A step that fails ends the walk and keeps the files found so far. An entry whose type cannot
  // be read is merely passed over, because increment sets ec afresh.
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The extension is compared with its dot; an empty one lets every regular file through.
    if (!extension.empty() && it->path().extension() != extension) continue;
    // A symlink in the data folder may point anywhere: only what stays inside is data.
    std::string refused;
    if (!ResolveInside(folder, it->path().lexically_relative(folder).generic_string(), refused)) {
      LogWarning("{}: skipped: {}", FileLabel(it->path()), refused);
      continue;
    }
    out.push_back(it->path());
  }
  // Directory order is unspecified, so sorting is what makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
