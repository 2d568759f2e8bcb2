/*
 * Keeps one label per wheel segment in step with the wheel's reward and model lists. LateUpdate
 * runs Refresh, which reads the wheel afresh, fills the texts and moves each label to its model's
 * screen point; a false result makes LateUpdate switch the whole object off. No reward or position
 * is kept between frames, so a change on the wheel shows at the next refresh.
 */
#include "game/meta/spin_wheel_segment_labels.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/meta/spin_wheel_manager.h"

namespace Game {

void SpinWheelSegmentLabels::Describe(engine::FieldSet<SpinWheelSegmentLabels>& f) {
  f.Field("wheelManager", &SpinWheelSegmentLabels::wheelManager);
  f.Field("labels", &SpinWheelSegmentLabels::labels);
  f.Field("icons", &SpinWheelSegmentLabels::icons);
  f.Field("amounts", &SpinWheelSegmentLabels::amounts);
}

std::string_view SpinWheelSegmentLabels::IconOf(SpinWheelRewardType type) {
  switch (type) {
    case SpinWheelRewardType::Cash:
      return "cash";
    case SpinWheelRewardType::Pet:
      return "pet";
    case SpinWheelRewardType::EnergyDrink:
      return "energy";
    case SpinWheelRewardType::Watch:
      return "watch";
    case SpinWheelRewardType::Vase:
      return "gift";
    case SpinWheelRewardType::Accessories:
      return "ring";
    case SpinWheelRewardType::Clothes:
      return "clothes";
  }
  // Reached only by a value outside the enum; it shares the Vase icon.
  return "gift";
}

std::string SpinWheelSegmentLabels::TextOf(const SpinWheelRewardData& reward) {
  // A cash prize reads as what it pays (truncated, as paid); the others by name.
  if (reward.rewardType == SpinWheelRewardType::Cash) return fmt::format("{}", static_cast<int>(reward.amount));
  return reward.rewardName;
}

bool SpinWheelSegmentLabels::Refresh() {
  const SpinWheelManager* wheel = wheelManager.get();
  const engine::Camera* camera = wheel ? wheel->wheelCamera.get() : nullptr;
  if (!camera || !camera->isActiveAndEnabled()) return false;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    engine::RectTransform* label = labels[i].get();
    if (!label) continue;
    // The lists are joined by index alone and may differ in length, so each is bounds-checked:
    // with 8 labels and 7 models, label 7 is hidden instead of reading past the end.
    const engine::GameObject* model = i < wheel->rewardMeshes.size() ? wheel->rewardMeshes[i].get() : nullptr;
    const bool shown = model != nullptr && i < wheel->rewards.size();
    label->gameObject().SetActive(shown);
    if (!shown) continue;
    const SpinWheelRewardData& reward = wheel->rewards[i];
    if (i < icons.size())
      if (engine::Text* icon = icons[i].get()) icon->icon = IconOf(reward.rewardType);
    if (i < amounts.size())
      if (engine::Text* amount = amounts[i].get()) amount->text = TextOf(reward);
    const engine::Vec3 screen = camera->WorldToScreenPoint(model->transform().position());
    label->SetScreenPosition(engine::Vec2{screen.x, screen.y});
  }
  return true;
}

void SpinWheelSegmentLabels::LateUpdate() {
  // An inactive object gets no LateUpdate, so this cannot switch itself back on; whoever opens the
  // wheel has to activate it.
  if (!Refresh()) gameObject().SetActive(false);
}

}  // namespace Game
