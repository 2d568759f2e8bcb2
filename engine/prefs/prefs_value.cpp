/*
 * Maps values to their disk codes and decides whether two are identical.
 */
#include "engine/prefs/prefs_value.h"

#include <bit>

namespace engine {

PrefsKind KindOf(const PrefsValue& value) {
  switch (value.index()) {
    // Codes run one above the variant index.
    case 0: return PrefsKind::Int;
    case 1: return PrefsKind::Float;
    default: return PrefsKind::String;
  }
}

bool SameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<double>(&a)) {
    // With plain ==, NaN would differ from itself and every repeated set would mark the key.
    return std::bit_cast<std::uint64_t>(*fa) == std::bit_cast<std::uint64_t>(std::get<double>(b));
  }
  return a == b;
}

}  // namespace engine
