#pragma once
// Reading JSON text without exceptions: a broken file gives an error line
// with the file name and, where the parser knows it, the line and column.
// Comments (// and /* */) are allowed in data files.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parses `text`; on failure sets `error` to "<fileLabel>: broken JSON at line L, column C: <reason>", or for a
// key written twice in one object "<fileLabel>: duplicate key \"<key>\" at line L, column C".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view fileLabel, std::string& error);

// The same parse for files with their own wording: on failure `problem` says what and where, without the file:
// "at line L, column C: <reason>" for broken JSON (`duplicate` false), "\"<key>\" at line L, column C" for a key
// written twice (`duplicate` true). The parser would silently keep the last of two equal keys.
struct JsonProblem {
  std::string where;
  bool duplicate = false;
};
std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonProblem& problem);

// Reads and parses a file; a missing or unreadable file is an error naming it.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

// Reads a whole file as text; false (and `error`) when missing or unreadable.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

// How a path is written in messages (forward slashes).
std::string FileLabel(const std::filesystem::path& file);

// The JSON kind of a value as messages name it: null, bool, int, number, string, array, object.
std::string_view JsonKind(const nlohmann::json& value);

// Every regular file with the extension (".json") under `folder`, recursively, in path order.
// A missing folder gives an empty list.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder, std::string_view extension);

}  // namespace engine
