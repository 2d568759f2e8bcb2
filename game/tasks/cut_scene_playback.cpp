#include "game/tasks/cut_scene_playback.h"

#include <algorithm>

namespace Game::CutScenes {

CutscenePlayback::CutscenePlayback(const CutsceneTimeline& timeline)
    : timeline_(timeline), length_(timeline.Length()) {
  for (const CutsceneStep& step : timeline.steps) order_.push_back(&step);
  std::stable_sort(order_.begin(), order_.end(),
                   [](const CutsceneStep* a, const CutsceneStep* b) { return a->time < b->time; });
}

CutscenePlayback::Due CutscenePlayback::Advance(float deltaSeconds) {
  Due due;
  elapsed_ += std::max(0.0f, deltaSeconds);
  // Steps past the end still play on the last frame, so none is lost to rounding.
  while (next_ < order_.size() && (order_[next_]->time <= elapsed_ || finished())) due.steps.push_back(order_[next_++]);
  if (!fadeOutSent_ && timeline_.FadesOut() && elapsed_ >= length_ - CutsceneTimeline::kFadeOutLead) {
    fadeOutSent_ = true;
    due.fadeOut = true;
  }
  return due;
}

}  // namespace Game::CutScenes
