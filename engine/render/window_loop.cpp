/*
 * Runs engine frames until a quit or a limit, timing them with a monotonic clock. Each pass checks
 * the limits, pumps events, runs one frame and sleeps off the time left. While minimised it keeps
 * pumping, since the restore event arrives that way, but runs no frames.
 */
#include "engine/render/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/render/window_events.h"
#include "engine/world/application.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Frames per second to hold to: the game's target, else the cap.
int FrameRateGoal(Engine& engine, int cap) {
  // Asked again after each frame, so a changed target takes effect at once.
  if (const ApplicationInfo* app = engine.GetSystem<ApplicationInfo>(); app && app->targetFrameRate() > 0)
    return app->targetFrameRate();
  return cap;
}

}  // namespace

WindowLoopResult RunWindowLoop(Engine& engine, WindowEvents& events, const WindowLoopSettings& settings) {
  WindowLoopResult result;
  events.SyncScreenSize();
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  bool first = true;
  while (!engine.quitRequested()) {
    if (settings.frames && result.frames >= *settings.frames) break;
    Clock::time_point now = Clock::now();
    // Checked before the minimised wait, so the time limit also ends a minimised loop.
    if (settings.seconds && SecondsBetween(start, now) >= *settings.seconds) break;

    events.Pump();
    if (engine.quitRequested()) break;
    if (events.minimized()) {
      SDL_Delay(50);  // nothing to show: wait without spinning
      continue;
    }

    now = Clock::now();
    float delta = first ? 1.0f / 60.0f : float(SecondsBetween(last, now));
    last = now;
    first = false;
    // No earlier frame exists to measure the first from, so it counts as 1/60 s. With the default
    // maximum, a 2 s gap, such as time spent minimised, counts as 0.1 s.
    engine.Frame(settings.fixedStep > 0 ? settings.fixedStep : std::clamp(delta, 0.0f, settings.maxDeltaTime));
    ++result.frames;

    if (int goal = FrameRateGoal(engine, settings.frameRateCap); goal > 0) {
      // Counted from the frame's start, so work is included: at 60 a frame is due after about 16.7
      // ms, and 10 ms of work leaves about 6.7 ms of sleep.
      Clock::time_point due =
          now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / goal));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
  }
  result.seconds = SecondsBetween(start, Clock::now());
  return result;
}

}  // namespace engine
