#pragma once
// XpRewardItem: one reward tile of the experience road, copied from the road's
// tile template. Init shows the reward item (its icon, the road's title for it
// and the total experience that unlocks it) and whether the customization save
// already holds it (anything but Locked); Unlock makes it the worn item of its
// category (Customization.SelectItem, then Save.UpdateSaveSystem) with a sound
// and the shine.
//
//   {"type": "XpRewardItem", "fields": {"btn": "rewardTile", "titleTxt": "title", "targetTxt": "target",
//     "icon": "icon", "lockIcon": "lock", "tickObj1": "tick", "tickObj2": "unlockedGlow", "shine": "shine"}}

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/meta/customization_catalogue.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UIParticleFlight;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class XpRewardItem : public engine::Component {
  HOUSE_COMPONENT(XpRewardItem)

 public:
  static void Describe(engine::FieldSet<XpRewardItem>& f);

  // Set by Init.
  const CustomizationItemSO* data = nullptr;
  int targetXp = 0;  // total experience that unlocks the tile
  bool isUnlocked = false;

  // Authored.
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Text> titleTxt, targetTxt;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> lockIcon, tickObj1, tickObj2;
  engine::Ref<engine::UIParticleFlight> shine;  // sparkles played on unlock

  void Init(const CustomizationItemSO* itemData, std::string_view title, int reqXP);
  void UpdateState(bool state);
  void Unlock();
};

}  // namespace Game
