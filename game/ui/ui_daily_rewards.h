#pragma once
// UI_DailyRewards: one reward per local calendar day from a cycle of seven
// (DailyRewardsData), offered by the popup rotation at the first day start of
// the gameplay scene while today's reward is open (DailyRewardDates). It
// pauses the game and keeps the banner hidden while it shows.
//
// A claim pays the tile's cash, stores the claim (date and cycle day) and
// closes the panel; both buttons are latched off at once, so the next day's
// tile that the panel shows while it goes cannot be claimed as well. Closing
// without a claim keeps the reward open for the next scene load. Closing
// reports the panel, resumes time when nothing else is open, lets the banner
// back and clears PopUpManager::showingPopUpPanel.
//
// RewardItem: one day tile (locked, today's, claimed).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/meta/daily_reward_dates.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game {

class RewardItem : public engine::Component {
  HOUSE_COMPONENT(RewardItem)

 public:
  bool isUnlocked = false;  // today's claimable reward
  RewardType rewardType = RewardType::Cash;
  int rewardCash = 0;
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Text> rewardTxt;
  engine::Ref<engine::Image> lockedIcon;
  engine::Ref<engine::Image> availableIcon;
  engine::Ref<engine::Image> claimedIcon;
  engine::Ref<engine::Text> titleText;
  engine::Color titleColor = {0.45f, 0.5f, 0.6f, 1.0f};   // a locked tile's title
  engine::Color currTitleColor = {1.0f, 1.0f, 1.0f, 1.0f};  // today's tile's title

  static void Describe(engine::FieldSet<RewardItem>& f);

  void SetReward(RewardType type, int coins, std::string_view icon, std::string_view rewardName);
  void SetIcon(std::string_view icon);
  void SetAvailable();
  void SetClaimed();
  void Lock();
  void ResetRewards();
};

class UI_DailyRewards : public UIPanel {
  HOUSE_COMPONENT(UI_DailyRewards)

 public:
  static constexpr double kDestroyAfterClaim = 4.0;

  // Scene references and data.
  std::vector<engine::Ref<RewardItem>> rewardItems;  // seven tiles
  const DailyRewardsData* rewardsData = nullptr;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> rAdIcon;

  // State.
  int rewardDay = 0;       // today's position in the cycle, 0..6
  int rewardsClaimed = 0;  // claims made for today's tile when availability was computed

  static void Describe(engine::FieldSet<UI_DailyRewards>& f);

  static bool CanShowReward() { return DailyRewardDates::CanShowReward(); }
  static std::int64_t LastClaimDate() { return DailyRewardDates::LastClaimDate(); }

  void Init();
  void SetRewards();
  void SetAvailability();
  void OnClaimButton();
  void ClaimReward(RewardItem& item);
  void ClosePanel();

  bool isClaimed() const { return claimed_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RewardItem* Tile(int index) const;
  bool claimed_ = false;
};

}  // namespace Game
