#pragma once
// CutscenePlayback: the play head of one timeline. The owner advances it by
// the frame's game time (so it stands still while the game is paused) and
// gets back the steps that became due, in time order (ties as written), and
// whether the closing fade is due; a step at time 0 is due on the first call.
//
//   CutscenePlayback playback(timeline);
//   auto due = playback.Advance(time().deltaTime);
//   for (const CutsceneStep* step : due.steps) Apply(*step);
//   if (due.fadeOut) ...;
//   if (playback.finished()) ...;

#include <vector>

#include "game/tasks/cut_scene_timeline.h"

namespace Game::CutScenes {

class CutscenePlayback {
 public:
  explicit CutscenePlayback(const CutsceneTimeline& timeline);

  // What one advance brought.
  struct Due {
    std::vector<const CutsceneStep*> steps;
    bool fadeOut = false;                 // the closing fade starts now (once per play)
  };
  Due Advance(float deltaSeconds);

  // State.
  float elapsed() const { return elapsed_; }
  float length() const { return length_; }
  bool finished() const { return elapsed_ >= length_; }
  const CutsceneTimeline& timeline() const { return timeline_; }

 private:
  const CutsceneTimeline& timeline_;
  std::vector<const CutsceneStep*> order_;  // steps by time, stable
  size_t next_ = 0;
  float elapsed_ = 0.0f;
  float length_ = 0.0f;
  bool fadeOutSent_ = false;
};

}  // namespace Game::CutScenes
