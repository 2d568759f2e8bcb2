#include "game/tasks/day_scene_check.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/task_assets.h"
#include "game/player/base_interactable.h"
#include "game/player/interaction_interfaces.h"
#include "game/tasks/build_mode_task.h"
#include "game/tasks/day_manager.h"

namespace Game {

namespace {

// What the built scene holds, inactive objects included (an area or a day switches them on later).
struct SceneHoldings {
  std::set<ItemType> items;
  std::set<InteractionTarget> targets;
  std::vector<const DayManager*> dayManagers;

  void Gather(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
      if (const auto* pickable = dynamic_cast<const IPickable*>(component.get())) items.insert(pickable->GetItemType());
      if (const auto* usable = dynamic_cast<const BaseInteractable*>(component.get()))
        targets.insert(usable->interactableType);
      if (const auto* days = dynamic_cast<const DayManager*>(component.get())) dayManagers.push_back(days);
      // A build-mode step is served by the panel the build-mode task leads to.
      if (dynamic_cast<const BuildModeTask*>(component.get()) != nullptr) targets.insert(InteractionTarget::BuildMode);
    }
    const engine::Transform& transform = object.transform();
    for (size_t i = 0; i < transform.childCount(); ++i) Gather(transform.GetChild(i)->gameObject());
  }
};

// The enumeration member a name reads as; nothing for an unknown one (ValidateTaskAssets reports those).
template <typename E>
std::optional<E> Named(const std::string& name) {
  if (name.empty()) return E{};
  return engine::EnumFromName<E>(name);
}

// What the first step of `task` that the scene cannot serve lacks, or nothing.
std::optional<std::string> MissingFor(const engine::AssetDatabase& db, const Task& task, const SceneHoldings& scene) {
  for (const TaskData* step : task.taskData) {
    if (step == nullptr) continue;
    const std::string stepId(db.IdOf(step));
    const bool carried = step->taskType == TaskType::PickUp || step->taskType == TaskType::Self;
    if (auto item = Named<ItemType>(step->interactionItemName);
        carried && item && *item != ItemType::None && !scene.items.contains(*item))
      return fmt::format("step '{}' needs the item '{}'", stepId, step->interactionItemName);
    // A Self step is served by the player's own drink spot, not by an object of the house.
    if (auto target = Named<InteractionTarget>(step->interactionTargetName);
        step->taskType != TaskType::Self && target && *target != InteractionTarget::None &&
        !scene.targets.contains(*target))
      return fmt::format("step '{}' needs the target '{}'", stepId, step->interactionTargetName);
  }
  if (!task.canAutoQueue) {
    // A character walks to its task: it is in the scene when it answers the target of its name.
    for (const TaskAi& ai : task.taskCharacters) {
      const std::string_view name = engine::EnumName(ai.character);
      auto target = engine::EnumFromName<InteractionTarget>(name);
      if (!target || !scene.targets.contains(*target)) return fmt::format("needs the character '{}'", name);
    }
  }
  return std::nullopt;
}

}  // namespace

engine::LoadResult CheckDaysInScene(const engine::AssetDatabase& db, std::string_view sceneFile,
                                    std::span<engine::GameObject* const> roots) {
  SceneHoldings scene;
  for (const engine::GameObject* root : roots)
    if (root != nullptr) scene.Gather(*root);
  for (const DayManager* manager : scene.dayManagers) {
    for (const DayData* day : manager->daysData) {
      if (day == nullptr) continue;
      const std::string_view dayId = db.IdOf(day);
      for (const Task* task : day->tasks) {
        if (task == nullptr) continue;
        if (auto missing = MissingFor(db, *task, scene))
          return engine::LoadResult::Fail(
              fmt::format("{}: object \"{}\": component \"DayManager\": field \"daysData\": {}: DayData '{}': "
                          "Task '{}' {}, which the scene lacks",
                          sceneFile, manager->gameObject().name(), db.FileOf(typeid(DayData), dayId), dayId,
                          db.IdOf(task), *missing));
      }
    }
  }
  return engine::LoadResult::Ok();
}

}  // namespace Game
