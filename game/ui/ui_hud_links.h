#pragma once
// HudLinks: what the HUD asks of subsystems built on top of the UI (the day and
// task engine, build mode, the tutorials, the emergency tasks). Selfie mode
// sits below the UI (game_meta), so the HUD calls SelfieMode::Instance itself.
// Their types live above game_ui, so the HUD cannot read them directly; their
// owners attach to these slots when enabled, like EventManager's slots:
//
//   Listen(HudLinks::DayFacts, &DayManager::HudFactsOf);        // HudDayFacts(const DayData&)
//   Listen(HudLinks::TaskTitle, &TaskManager::TaskTitleOf);           // std::string(const Task&)
//
// With nothing attached a question has no answer, which each asker reads as
// stated below, and a call does nothing; both are recorded as misses (slot.h).

#include <string>

#include "game/core/shared_enums.h"
#include "game/core/slot.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class DayData;
class Task;

// What the day layout reads of a day.
struct HudDayFacts {
  int dayNumber = 1;  // one-based
  int taskCount = 0;  // tasks of the day
};

struct HudLinks {
  HudLinks() = delete;

  // Days and tasks. No answer: the day number from EventManager::Day::GetDayNum
  // (else 1) and no tasks; a task banner without a title.
  static constinit inline QuerySlot<HudDayFacts(const DayData&)> DayFacts{"HudLinks", "DayFacts"};
  static constinit inline QuerySlot<std::string(const Task&)> TaskTitle{"HudLinks", "TaskTitle"};
  // An emergency task is running. No answer: false.
  static constinit inline QuerySlot<bool()> IsEmergencyTaskActive{"HudLinks", "IsEmergencyTaskActive"};

  // Build mode. No answer: category None, no build-mode task running.
  static constinit inline QuerySlot<BuildModeCategoryType()> CurrentBuildCategory{"HudLinks", "CurrentBuildCategory"};
  static constinit inline QuerySlot<bool()> IsBuildModeTaskActive{"HudLinks", "IsBuildModeTaskActive"};
  // The build-mode panel just opened: UI_BuildMode::Init(category) on it.
  static constinit inline CallSlot<engine::GameObject&, BuildModeCategoryType> InitBuildMode{"HudLinks", "InitBuildMode"};

  // Customization tutorial. No answer: it cannot show.
  static constinit inline QuerySlot<bool()> CanShowCustomizationTutorial{"HudLinks", "CanShowCustomizationTutorial"};
  // Open it pointing at the customization button (its transform), 2.5 s later.
  static constinit inline CallSlot<engine::Transform*> StartCustomizationTutorial{"HudLinks",
                                                                                   "StartCustomizationTutorial"};
};

}  // namespace Game
