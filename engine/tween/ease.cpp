/*
 * Turns progress t into an eased share through ApplyEase, which answers both ends itself and hands
 * Curve only values strictly between 0 and 1. The formulas in Curve rely on that range.
 * ENGINE_EASE_LIST is expanded into two parallel tables, so an enum value is also the index of its
 * name, and lookups in both directions rest on that shared order.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr std::array kEases = {
#define ENGINE_EASE_ENTRY(name) Ease::name,
    ENGINE_EASE_LIST(ENGINE_EASE_ENTRY)
#undef ENGINE_EASE_ENTRY
};

// Each view points at a string literal, so a name handed out by EaseName stays valid for the whole
// run.
constexpr std::array<std::string_view, kEases.size()> kEaseNames = {
#define ENGINE_EASE_NAME(name) std::string_view(#name),
    ENGINE_EASE_LIST(ENGINE_EASE_NAME)
#undef ENGINE_EASE_NAME
};

// Sets how far Back curves swing past the ends: InBack is lowest near t = 0.42, at about -0.1.
constexpr float kBackOvershoot = 1.70158f;
// InOutBack halves its curve, so the larger factor keeps its dip near 0.1 too.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Power curves: t^n accelerating, mirrored for Out, two halves for InOut.
float PowIn(float t, int n) {
  float p = t;
  for (int i = 1; i < n; ++i) p *= t;
  return p;
}
float PowOut(float t, int n) { return 1.0f - PowIn(1.0f - t, n); }
float PowInOut(float t, int n) {
  // Both halves give 0.5 at the middle. For n = 2 and t = 0.75: 2 - 1.5 = 0.5, squared 0.25,
  // result 0.875.
  return t < 0.5f ? 0.5f * PowIn(2.0f * t, n) : 1.0f - 0.5f * PowIn(2.0f - 2.0f * t, n);
}

float BounceOut(float t) {
  // Four parabolic hops of shrinking height that land on 1.
  constexpr float k = 7.5625f;
  // k is w squared, so the first hop reaches exactly 1 at t = 1/w. Each later offset fills what
  // its narrower hop lacks, as in 0.25 + 0.75; change one number alone and the hops no longer
  // join.
  constexpr float w = 2.75f;
  if (t < 1.0f / w) return k * t * t;
  if (t < 2.0f / w) {
    t -= 1.5f / w;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / w) {
    t -= 2.25f / w;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / w;
  return k * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));

    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);

    // The formula alone gives 2^-10 at t = 0, so the exact 0 comes from ApplyEase.
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);

    // A t above 1 would make the root's argument negative and the result NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      float u = 2.0f - 2.0f * t;
      return 0.5f * (1.0f + std::sqrt(1.0f - u * u));
    }

    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    }
    case Ease::InOutBack: {
      constexpr float s = kBackOvershootInOut;
      if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
      }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }

    case Ease::InElastic: {
      // A sine of period 0.3 growing exponentially towards the end.
      constexpr float w = 2.0f * kPi / 0.3f;
      // 1.075 is the end plus a quarter period, so at t = 1 the sine is -1 and the result 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t - 1.075f) * w);
    }
    case Ease::OutElastic: {
      constexpr float w = 2.0f * kPi / 0.3f;
      return std::exp2(-10.0f * t) * std::sin((t - 0.075f) * w) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float w = 2.0f * kPi / 0.45f;
      float u = 2.0f * t - 1.0f;
      // 0.1125 is a quarter of the 0.45 period; both branches meet at 0.5 when u = 0.
      if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * std::sin((u - 0.1125f) * w);
      return 0.5f * std::exp2(-10.0f * u) * std::sin((u - 0.1125f) * w) + 1.0f;
    }

    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

}  // namespace

std::string_view EaseName(Ease ease) {
  auto index = static_cast<size_t>(ease);
  return index < kEaseNames.size() ? kEaseNames[index] : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kEaseNames.size(); ++i)
    if (kEaseNames[i] == name) return kEases[i];
  return std::nullopt;
}

std::span<const Ease> AllEases() { return kEases; }

// The negated comparison also catches NaN, which becomes 0 instead of reaching Curve.
float ApplyEase(Ease ease, float t) {
  // The ends are answered exactly: the curves' float arithmetic may miss them by an ulp.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

}  // namespace engine
