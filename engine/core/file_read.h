#pragma once
// The one way the game reads a file it is given: bounded by a size suited to the
// file's kind, regular files only (a folder, device or pipe is refused), and a
// name from a data file resolved so it can never reach outside its folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Largest file of each kind the game reads; anything bigger is refused before it is read.
namespace file_cap {
inline constexpr size_t kDataJson = size_t(16) << 20;     // scenes, templates, assets, controllers
inline constexpr size_t kInputScript = size_t(4) << 20;
inline constexpr size_t kServices = size_t(1) << 20;
inline constexpr size_t kAudioClip = size_t(64) << 20;
inline constexpr size_t kImage = size_t(32) << 20;        // sprites and other PNGs
}  // namespace file_cap

// Reads the whole of `file` into `bytes`; false with `error` saying why ("missing file", "not a regular
// file", "too large (...)") when it is missing, not a regular file, larger than `maxBytes` or unreadable.
// Callers name the file in their own message.
bool ReadFileBounded(const std::filesystem::path& file, size_t maxBytes, std::string& bytes, std::string& error);

// `name` (as a data file writes it) as a path inside `folder`: a relative path of plain segments with
// no NUL, no "." or "..", not absolute, which still lies inside the folder once symlinks are resolved.
// Otherwise nothing, with `error` saying why.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder, std::string_view name,
                                                   std::string& error);

}  // namespace engine
