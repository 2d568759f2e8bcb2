#pragma once
// Registration and checking of the task assets (task_assets.h).
//
//   RegisterTaskAssetTypes(db);     // before loading
//   RegisterTaskComponents(registry);
//   db.LoadFolder(dataDir);
//   ValidateTaskAssets(db);         // after every load that may bring tasks or days
//
// The asset database has no hook after a load, so the checks are a pass of
// their own. It resolves the item and target names of every step and rejects,
// each with a logged error naming the file and the entry:
//   - a task whose steps' previousSteps form a loop (a reset would never end);
//   - a task with a step (or an earlier step it implies) naming an unknown item
//     type or interaction target;
//   - a day without tasks (none listed, or all its tasks rejected).
// A rejected task reads IsSkipped() and is removed from every day's list; a
// rejected day reads IsSkipped(). Everything else stays usable.

#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class AssetDatabase;
}  // namespace engine

namespace Game {

void RegisterTaskAssetTypes(engine::AssetDatabase& db);  // AIData, TaskData, Task, DayData
void RegisterTaskComponents(engine::ComponentRegistry& registry);  // TaskCompletionHost

// Returns the logged error lines (empty when every task and day is sound).
std::vector<std::string> ValidateTaskAssets(engine::AssetDatabase& db);

}  // namespace Game
