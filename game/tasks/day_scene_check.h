#pragma once
// The load-time check of the days a scene plays against what that scene holds.
//
//   data.AddSceneCheck([&db = data.assets()](std::string_view file, auto roots) {
//     return CheckDaysInScene(db, file, roots);
//   });
//
// Every scene file is built once at load and thrown away (SceneLoader::CheckScenes); on that build this
// check reads each DayManager's daysData and fails the load on the first day with a task that needs
// something the scene lacks, naming the scene, the day's file, the day, the task and the name:
//   - a PickUp or Self step whose item no carried item of the scene is;
//   - a step whose target no usable object or character of the scene answers (BuildMode: the
//     build-mode task);
//   - a task its character walks to first (canAutoQueue false) whose character is not in the scene.
// An Interact step's item is not looked for: it is either picked up by an earlier step of the task or
// reported by the target itself (the fridge's OpenFridge, the phone's MobileShop). Names that resolve to
// no enumeration member are left to ValidateTaskAssets, which skips their task.

#include <span>
#include <string_view>

#include "engine/assets/load_result.h"

namespace engine {
class AssetDatabase;
class GameObject;
}  // namespace engine

namespace Game {

engine::LoadResult CheckDaysInScene(const engine::AssetDatabase& db, std::string_view sceneFile,
                                    std::span<engine::GameObject* const> roots);

}  // namespace Game
