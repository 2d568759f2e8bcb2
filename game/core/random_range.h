#pragma once
// Integer random ranges for game logic. Whatever draws random numbers is
// passed in, so tests can seed it and replay the same draws:
//
//   SeededRandom random(42);
//   int k = random.Range(0, 10);   // 0..9
//
// Anything with `int Range(int minInclusive, int maxExclusive)` serves
// (the IntRandomRange concept), e.g. an engine-owned generator.

#include <concepts>
#include <cstdint>

namespace Game {

template <typename R>
concept IntRandomRange = requires(R& r, int lo, int hi) {
  { r.Range(lo, hi) } -> std::convertible_to<int>;
};

// A small deterministic generator (SplitMix64) with an unbiased range.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the uneven tail
    std::uint64_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
  }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace Game
