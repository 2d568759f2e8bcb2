/*
 * Offers stateless helpers that forward to objects owned elsewhere. The save functions ask
 * UserPrefs for the customization save on each call and skip the work when it is null. The frame
 * rate and drop helpers work on the engine they are given or reach through the player.
 */
#include "game/core/utility_class.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/physics_world.h"
#include "engine/world/application.h"
#include "game/core/user_prefs.h"

namespace Game {

void UtilityClass::LoadData() {
  if (CustomizationSave* save = UserPrefs::Customization()) save->Load();
}

void UtilityClass::SaveData() {
  if (CustomizationSave* save = UserPrefs::Customization()) save->Save();
}

ItemState UtilityClass::GetItemState(std::string_view itemId) {
  CustomizationSave* save = UserPrefs::Customization();
  return save ? save->GetItemState(itemId) : ItemState::Locked;
}

void UtilityClass::SetItemState(std::string_view itemId, ItemState state) {
  if (CustomizationSave* save = UserPrefs::Customization()) save->SetItemState(itemId, state);
}

void UtilityClass::SaveInPrefs(std::string_view key, int value) {
  if (engine::PrefsStore* store = UserPrefs::Store()) {
    store->SetInt(key, value);
    // Without this the value would wait for the engine's flush at the end of the frame.
    store->Flush();
  }
}

void UtilityClass::ChangeFPS(engine::Engine& engine, int fps) {
  engine::ApplicationInfo& app = engine::ApplicationInfo::Of(engine);
  if (app.targetFrameRate() != fps) app.SetTargetFrameRate(fps);
}

engine::Vec3 UtilityClass::DropOnValidGround(engine::Transform& target, const engine::Transform& player,
                                             float dropDistanceMultiplier) {
  // Ground and mesh are looked up in the player's engine, so the target has to belong to the same
  // one.
  engine::Engine& engine = player.gameObject().engine();
  const engine::Vec3 feet = player.position();
  // For a player at (2, 0, 3) facing (0, 0, 1) with a multiplier of 1.5, the ray starts at (2, 0,
  // 4.5).
  const engine::Vec3 from = feet + player.forward() * dropDistanceMultiplier;
  auto ground = engine::PhysicsWorld::Of(engine).Raycast(from, engine::Vec3(0, -1, 0), 10.0f);
  if (!ground) {
    target.SetPosition(feet);
    engine::LogWarning("Orv >> No ground detected below hand.");
    return target.position();
  }
  auto walkable = engine::NavMeshSystem::Of(engine).SamplePosition(ground->point, 2.0f);
  if (!walkable) {
    target.SetPosition(feet);
    engine::LogWarning("Orv >> No NavMesh found near drop point.");
    return target.position();
  }
  // Uses the mesh point and not the ray hit, so the object may land up to 2 units from where the
  // ray struck.
  target.SetPosition(walkable->position);
  return target.position();
}

}  // namespace Game
