#pragma once
// The stamp of a data folder whose start-up checks passed: a key over every file of the folder (names
// and bytes) and the program that checked it (its path, size and time). A start-up that finds the same
// key in its cache folder knows the checks would pass again and skips them; any edit of the data, or
// another build of the program, makes a new key, and the checks run again.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// The key of `dataDir` checked by this program; nothing when the program's own file cannot be told
// (then there is no stamp, and the checks always run).
std::optional<uint64_t> DataCheckKey(const std::filesystem::path& dataDir);

// Whether `stampFile` holds `key` (false when it is missing, unreadable or of another key).
bool DataCheckStamped(const std::filesystem::path& stampFile, uint64_t key);

// Writes `key` to `stampFile` whole or not at all; a failure is logged and only costs the next
// start-up its checks.
void StampDataCheck(const std::filesystem::path& stampFile, uint64_t key);

}  // namespace engine
