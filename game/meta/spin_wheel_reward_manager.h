#pragma once
// SpinWheelRewardManager: the spin wheel's payout and its notice.
//
// GiveReward pays a segment at once (so leaving during the 4-second display
// keeps it): Cash adds the truncated amount to the stored balance directly;
// Pet, Watch, Accessories and Clothes unlock one Locked item of the type's
// pool, drawn uniformly (owned, not worn: state Unlocked, save written), and
// pay 200 cash when the pool has nothing left; EnergyDrink starts the sprint
// power-up; Vase and anything else pay 200 cash. The notice pops in and hides
// itself 5 s later (real time) or at its claim button.
//
//   {"type": "SpinWheelRewardManager", "fields": {"cashSprite": "ui/cash", "availableWatches": ["cz_Watch_Blue"],
//     "rewardNotificationPanel": "notice/panel", "canvasNotification": "notice", "rewardItemImage": "notice/panel/icon",
//     "rewardDescriptionText": "notice/panel/text", "claimRewardButton": "notice/panel/claim"}}

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/random_range.h"
#include "game/meta/spin_wheel_types.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

struct CustomizationItemSO;
class SpinWheelManager;

class SpinWheelRewardManager : public engine::Component {
  HOUSE_COMPONENT(SpinWheelRewardManager)

 public:
  static void Describe(engine::FieldSet<SpinWheelRewardManager>& f);

  static constexpr double kNoticeSeconds = 5.0;

  // Authored.
  std::string cashSprite, energyDrinkSprite;
  std::vector<const CustomizationItemSO*> availablePets, availableWatches, availableAccessories, availableClothes;
  engine::Ref<engine::GameObject> rewardNotificationPanel;
  engine::Ref<engine::GameObject> canvasNotification;
  engine::Ref<engine::Image> rewardItemImage;
  engine::Ref<engine::Text> rewardDescriptionText;
  engine::Ref<engine::Button> claimRewardButton;
  engine::Ref<SpinWheelManager> wheelManager;  // found on this object or a parent at start

  // The pool of a type; null for the types without one.
  const std::vector<const CustomizationItemSO*>* GetItemsByType(SpinWheelRewardType type) const;
  // The type's pool holds no Locked item (no pool and an empty one count too).
  bool IsExhausted(SpinWheelRewardType type) const;

  // Pays the reward and shows its notice; `random` draws the unlocked item.
  void GiveReward(const SpinWheelRewardData& reward, SeededRandom& random);

  bool isNoticeShown() const { return noticeShown_; }
  void ShowNotice(std::string_view sprite, std::string_view text);
  void HideNotice();

 protected:
  void Start() override;

 private:
  void RewardCash(int cash);
  void UnlockItem(const CustomizationItemSO& item, std::string_view label);

  bool noticeShown_ = false;
};

}  // namespace Game
