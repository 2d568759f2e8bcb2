#pragma once
// One stored preference: an integer, a float or a string. A key holds exactly
// one of these; the alternative's index is the `kind` column on disk.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using PrefsValue = std::variant<std::int64_t, double, std::string>;

// Kind codes written to the `kind` column. Never renumber: files on players' disks hold them.
enum class PrefsKind : std::int64_t { Int = 1, Float = 2, String = 3 };

PrefsKind KindOf(const PrefsValue& value);

// Bitwise equality: the same kind and the same bits (so NaN equals NaN and -0.0 differs from 0.0).
// Used to skip writes that would not change what is on disk.
bool SameValue(const PrefsValue& a, const PrefsValue& b);

// Hash for string keys that also accepts string_view, so lookups need not build a std::string.
struct PrefsKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefsMap = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;

}  // namespace engine
