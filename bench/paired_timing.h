#pragma once
// Paired timing for benchmarks that print a figure as a ratio against its yardstick: both
// sides run in the same process, interleaved, and the median of the rounds is kept, so a
// noisy machine moves both sides alike.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Seconds per call of `body`, timed in batches of `calls`.
template <typename Body>
double SecondsPerCall(Body& body, long calls) {
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(calls);
}

struct Paired {
  double measured = 0;   // seconds per call, median over the rounds
  double yardstick = 0;  // the same for the yardstick
  double ratio = 0;      // median of the rounds' ratios
};

// `rounds` alternating batches of each side; the ratio is the median of the per-round ratios.
template <typename Measured, typename Yardstick>
Paired TimePaired(Measured measured, Yardstick yardstick, long calls, int rounds = 9) {
  std::vector<double> a, b, r;
  for (int i = 0; i < rounds; ++i) {
    a.push_back(SecondsPerCall(measured, calls));
    b.push_back(SecondsPerCall(yardstick, calls));
    r.push_back(a.back() / b.back());
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(a), median(b), median(r)};
}

}  // namespace bench
