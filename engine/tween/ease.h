#pragma once
// Easing curves: map a tween's progress t in [0, 1] to the share of the way
// travelled. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a
// tween ends on its end value; Back and Elastic overshoot in between.
// Names are the ones data files use ("OutQuad"); one list feeds the enum and
// the name table.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

#define ENGINE_EASE_LIST(X)                           \
  X(Linear)                                           \
  X(InSine) X(OutSine) X(InOutSine)                   \
  X(InQuad) X(OutQuad) X(InOutQuad)                   \
  X(InCubic) X(OutCubic) X(InOutCubic)                \
  X(InQuart) X(OutQuart) X(InOutQuart)                \
  X(InQuint) X(OutQuint) X(InOutQuint)                \
  X(InExpo) X(OutExpo) X(InOutExpo)                   \
  X(InCirc) X(OutCirc) X(InOutCirc)                   \
  X(InBack) X(OutBack) X(InOutBack)                   \
  X(InElastic) X(OutElastic) X(InOutElastic)          \
  X(InBounce) X(OutBounce) X(InOutBounce)

enum class Ease : uint8_t {
#define ENGINE_EASE_MEMBER(name) name,
  ENGINE_EASE_LIST(ENGINE_EASE_MEMBER)
#undef ENGINE_EASE_MEMBER
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;  // what a tween uses when it names none

// Names.
std::string_view EaseName(Ease ease);                      // "OutQuad"; "" for a value outside the list
std::optional<Ease> EaseFromName(std::string_view name);   // exact, case-sensitive
std::span<const Ease> AllEases();                          // every member in list order

// The curve: t is clamped to [0, 1].
float ApplyEase(Ease ease, float t);

}  // namespace engine
