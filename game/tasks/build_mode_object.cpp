/*
 * Shows the furniture variant that is stored as placed and hides the others in its list. Start and
 * each purchase event for a held variant run SetStatus, which reads the states from the
 * preferences; the new state must therefore be stored before the event is raised.
 */
#include "game/tasks/build_mode_object.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/tasks/build_mode_assets.h"

namespace Game {

void BuildModeObject::Entry::Describe(engine::FieldSet<Entry>& f) {
  f.Field("key", &Entry::key);
  f.Field("object", &Entry::object);
}

void BuildModeObject::Describe(engine::FieldSet<BuildModeObject>& f) { f.Field("items", &BuildModeObject::items); }

void BuildModeObject::OnEnable() { Listen(EventManager::BuildMode::OnPurchase, &BuildModeObject::OnPurchase); }
void BuildModeObject::Start() { SetStatus(); }

void BuildModeObject::OnPurchase(BuildItemType item) {
  if (Holds(item)) SetStatus();
}

bool BuildModeObject::Holds(BuildItemType item) const {
  for (const Entry& entry : items)
    if (entry.key == item) return true;
  return false;
}

BuildItemType BuildModeObject::ShownItem() const {
  for (const Entry& entry : items)
    if (const engine::GameObject* object = entry.object.get(); object && object->activeSelf()) return entry.key;
  return BuildItemType::NONE;
}

void BuildModeObject::SetStatus() {
  bool anyPlaced = false;
  for (const Entry& entry : items) {
    engine::GameObject* object = entry.object.get();
    const bool placed = BuildItemStates::Read(entry.key) == ItemState::Selected;
    anyPlaced = anyPlaced || placed;
    // A placed variant counts even without an object, so the fallback below stays off.
    if (!object) continue;
    object->SetActive(placed);
    if (placed) PopIn(*object);
  }
  // With nothing stored as placed, the first entry is shown as the default, without a pop and
  // without storing anything.
  if (!anyPlaced && !items.empty())
    engine::SetActive(items.front().object, true);
}

void BuildModeObject::PopIn(engine::GameObject& object) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Transform& t = object.transform();
  tweens.KillTweensOf(t, true);  // a pop still running ends at its full scale first
  // Read only after the kill: a scale caught mid-pop, say 0.7 of a full 1.0, would become the new
  // resting size.
  const engine::Vec3 scale = t.localScale();
  t.SetLocalScale(scale * 0.5f);
  tweens.Scale(t, scale, kPopSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace Game
