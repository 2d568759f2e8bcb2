/*
 * Maps loop types to their names and back through two arrays expanded from the same list macro, so
 * one index means the same entry in both.
 */
#include "engine/tween/tween_types.h"

#include <array>

namespace engine {
namespace {

constexpr std::array kLoopTypes = {
#define ENGINE_LOOP_TYPE_ENTRY(name) LoopType::name,
    ENGINE_LOOP_TYPE_LIST(ENGINE_LOOP_TYPE_ENTRY)
#undef ENGINE_LOOP_TYPE_ENTRY
};

constexpr std::array<std::string_view, kLoopTypes.size()> kLoopTypeNames = {
#define ENGINE_LOOP_TYPE_NAME(name) std::string_view(#name),
    ENGINE_LOOP_TYPE_LIST(ENGINE_LOOP_TYPE_NAME)
#undef ENGINE_LOOP_TYPE_NAME
};

}  // namespace

// A value outside the list gives an empty view instead of an out-of-bounds read.
std::string_view LoopTypeName(LoopType type) {
  auto index = static_cast<size_t>(type);
  return index < kLoopTypeNames.size() ? kLoopTypeNames[index] : std::string_view{};
}

std::optional<LoopType> LoopTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kLoopTypeNames.size(); ++i)
    if (kLoopTypeNames[i] == name) return kLoopTypes[i];
  return std::nullopt;
}

}  // namespace engine
