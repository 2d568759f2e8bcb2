#pragma once
// LaterFrameCalls: how the stand-ins deliver what a real SDK reports
// asynchronously. A call scheduled now runs on a later frame, once its delay
// in real time has passed: never within the frame (or the call) that
// scheduled it, so a caller never sees its callback before its request returns.
// The owner ticks it once per frame on the main thread.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class LaterFrameCalls {
 public:
  using CallId = uint64_t;  // 0 is none

  // Scheduling (main thread).
  CallId Schedule(double delaySeconds, std::function<void()> call);  // delay < 0 counts as 0
  void Cancel(CallId id);                                            // a call that ran or is unknown: nothing
  void Clear();                                                      // cancels every pending call
  bool IsPending(CallId id) const;
  size_t pendingCount() const { return calls_.size(); }

  // Running: called once per frame with the frame number and the real time of the frame.
  // Runs the due calls, earliest first (ties in the order scheduled); calls scheduled meanwhile wait.
  void Tick(uint64_t frame, double now);

 private:
  struct Call {
    CallId id;
    uint64_t notBeforeFrame;
    double due;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
  CallId nextId_ = 1;
  uint64_t frame_ = 0;  // the frame of the last tick (0 before the first)
  double now_ = 0.0;    // its real time
};

}  // namespace engine
