#include "engine/services/later_frame_calls.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

LaterFrameCalls::CallId LaterFrameCalls::Schedule(double delaySeconds, std::function<void()> call) {
  const CallId id = nextId_++;
  calls_.push_back({id, frame_ + 1, now_ + std::max(0.0, delaySeconds), std::move(call)});
  return id;
}

void LaterFrameCalls::Cancel(CallId id) {
  std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
}

void LaterFrameCalls::Clear() { calls_.clear(); }

bool LaterFrameCalls::IsPending(CallId id) const {
  return std::any_of(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
}

void LaterFrameCalls::Tick(uint64_t frame, double now) {
  frame_ = frame;
  now_ = now;
  // One at a time, so a call can cancel another that is due in this tick; calls
  // scheduled meanwhile carry frame + 1 and are not eligible.
  for (;;) {
    auto next = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->notBeforeFrame > frame || it->due > now + kTimeEpsilon) continue;
      if (next == calls_.end() || it->due < next->due) next = it;  // ties: the earlier scheduled (earlier in the list)
    }
    if (next == calls_.end()) return;
    std::function<void()> call = std::move(next->call);
    calls_.erase(next);
    if (call) call();
  }
}

}  // namespace engine
