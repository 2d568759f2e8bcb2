/*
 * Binds timelines and their steps to the field names of asset files, and works out how long a
 * timeline plays and which targets keep their poses.
 */
#include "game/tasks/cut_scene_timeline.h"

#include <algorithm>

#include "engine/assets/field_set.h"

namespace Game::CutScenes {

void CutsceneStep::Describe(engine::FieldSet<CutsceneStep>& f) {
  f.Field("time", &CutsceneStep::time);
  f.Field("kind", &CutsceneStep::kind);
  f.Field("target", &CutsceneStep::target);
  f.Field("position", &CutsceneStep::position);
  f.Field("rotation", &CutsceneStep::rotation);
  f.Field("duration", &CutsceneStep::duration);
  f.Field("fov", &CutsceneStep::fov);
  f.Field("farClip", &CutsceneStep::farClip);
  f.Field("state", &CutsceneStep::state);
  f.Field("fade", &CutsceneStep::fade);
  f.Field("sound", &CutsceneStep::sound);
  f.Field("volume", &CutsceneStep::volume);
}

void CutsceneTimeline::Describe(engine::FieldSet<CutsceneTimeline>& f) {
  f.Field("length", &CutsceneTimeline::length);
  f.Field("transition", &CutsceneTimeline::transition);
  f.Field("useCamera", &CutsceneTimeline::useCamera);
  f.Field("clip", &CutsceneTimeline::clip);
  f.Field("keepPoses", &CutsceneTimeline::keepPoses);
  f.Field("steps", &CutsceneTimeline::steps);
}

// A positive authored length wins, even when steps end later. Otherwise the latest step end
// counts: steps ending at 2 and 3.5 give 3.5.
float CutsceneTimeline::Length() const {
  float total = length;
  if (total <= 0.0f)
    for (const CutsceneStep& step : steps) total = std::max(total, step.end());
  // A 1 s scene that fades out is stretched to 1.5 s, but an empty timeline stays at 0.
  if (total > 0.0f && FadesOut()) total = std::max(total, kFadeOutLead);
  return total;
}

// The match is exact, including case.
bool CutsceneTimeline::Keeps(std::string_view target) const {
  return std::find(keepPoses.begin(), keepPoses.end(), target) != keepPoses.end();
}

}  // namespace Game::CutScenes
