/*
 * Fills a row of day tiles, unlocks today's and pays it out on a claim. Init does this in two
 * passes: SetRewards reads rewardDay and resets the tiles, then SetAvailability unlocks the one at
 * that index, so their order matters. A claim runs from OnClaimButton through ClaimReward, which
 * pays, stores the claim, closes the panel and calls Init again. Two flags guard the payment:
 * isUnlocked on the tile and claimed_ on the panel.
 */
#include "game/ui/ui_daily_rewards.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_base_popup.h"
#include "game/sdk/orv_core_sdk.h"

namespace Game {

namespace {

void Show(const engine::Ref<engine::Image>& image, bool on) {
  if (engine::Image* i = image.get()) engine::SetActive(&i->gameObject(), on);
}

// The format arrives as a parameter, so fmt cannot check it at compile time; fmt::runtime moves
// the check to the call, where a malformed format throws.
void DesignEvent(std::string_view format, int day) { ServiceLinks::LogDesignEvent.Raise(fmt::format(fmt::runtime(format), day)); }

}  // namespace

void RewardItem::Describe(engine::FieldSet<RewardItem>& f) {
  f.Field("itemIcon", &RewardItem::itemIcon);
  f.Field("rewardTxt", &RewardItem::rewardTxt);
  f.Field("lockedIcon", &RewardItem::lockedIcon);
  f.Field("availableIcon", &RewardItem::availableIcon);
  f.Field("claimedIcon", &RewardItem::claimedIcon);
  f.Field("titleText", &RewardItem::titleText);
  f.Field("titleColor", &RewardItem::titleColor);
  f.Field("currTitleColor", &RewardItem::currTitleColor);
}

void RewardItem::SetReward(RewardType type, int coins, std::string_view icon, std::string_view rewardName) {
  rewardType = type;
  rewardCash = coins;
  if (engine::Text* text = rewardTxt.get()) text->text = rewardName;
  SetIcon(icon);
}

void RewardItem::SetIcon(std::string_view icon) {
  if (engine::Image* image = itemIcon.get()) image->sprite = icon;
}

// Sets the flag that ClaimReward tests, so a tile that never passes through here pays nothing.
void RewardItem::SetAvailable() {
  isUnlocked = true;
  if (engine::Text* title = titleText.get()) title->color = currTitleColor;
  Show(lockedIcon, false);
  Show(availableIcon, true);
}

// Leaves isUnlocked alone. SetRewards calls Lock first, which has already cleared it, so a claimed
// tile cannot be paid again.
void RewardItem::SetClaimed() {
  Show(lockedIcon, false);
  Show(claimedIcon, true);
}

void RewardItem::Lock() {
  isUnlocked = false;
  if (engine::Text* title = titleText.get()) title->color = titleColor;
  Show(lockedIcon, true);
  Show(availableIcon, false);
}

// Clears the amount and the flag but leaves the authored icon and text in place.
void RewardItem::ResetRewards() {
  rewardCash = 0;
  isUnlocked = false;
}

void UI_DailyRewards::Describe(engine::FieldSet<UI_DailyRewards>& f) {
  f.Field("rewardItems", &UI_DailyRewards::rewardItems);
  f.Field("rewardsData", &UI_DailyRewards::rewardsData);
  f.Field("timerText", &UI_DailyRewards::timerText);
  f.Field("claimButton", &UI_DailyRewards::claimButton);
  f.Field("closeButton", &UI_DailyRewards::closeButton);
  f.Field("rAdIcon", &UI_DailyRewards::rAdIcon);
}

// Gives null both for an index outside the row and for an empty reference, so callers need a
// single check.
RewardItem* UI_DailyRewards::Tile(int index) const {
  return index >= 0 && index < static_cast<int>(rewardItems.size()) ? rewardItems[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
}

void UI_DailyRewards::Awake() {
  // Matched by the resume that ReportPopupClosed raises when the panel is destroyed.
  EventManager::Game::PauseTimeScale.Raise();
  Init();
}

void UI_DailyRewards::OnEnable() {
  PanelServices::HideBannerAd.Raise();
  if (claimButton) Listen(claimButton->onClick, [this] { OnClaimButton(); });
  if (closeButton) Listen(closeButton->onClick, [this] { ClosePanel(); });
}

void UI_DailyRewards::OnDisable() {
  if (!gameObject().isDestroying()) return;  // a hidden canvas, not a close
  // The same closing steps as the offer popups use; the banner comes back after them.
  ReportPopupClosed(*this);
  PanelServices::UnHideBannerAd.Raise();
}

void UI_DailyRewards::Init() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::PopupOpen, 1.0f);
  SetRewards();
  SetAvailability();
}

void UI_DailyRewards::SetRewards() {
  rewardDay = DailyRewardDates::NextRewardDay();
  const std::size_t authored = rewardsData ? rewardsData->rewards.size() : 0;
  // Too few rewards are logged but do not stop the panel; the tiles left over are reset below.
  if (authored < rewardItems.size()) {
    engine::LogError("Orv >> DailyRewards: {} rewards for {} tiles", authored, rewardItems.size());
  }
  for (int i = 0; i < static_cast<int>(rewardItems.size()); ++i) {
    RewardItem* tile = Tile(i);
    if (!tile) continue;
    // Every tile starts out locked, and the later steps build on that. With rewardDay 2, tiles 0
    // and 1 become claimed, and tile 2 stays locked until SetAvailability.
    tile->Lock();
    if (static_cast<std::size_t>(i) < authored) {
      const DailyReward& reward = rewardsData->rewards[static_cast<std::size_t>(i)];
      tile->SetReward(reward.type, reward.cash, reward.rewardIcon, reward.rewardText);
    } else {
      tile->ResetRewards();  // nothing to pay: never claimable
    }
    // Has to follow Lock, which would show the locked icon again.
    if (i < rewardDay) tile->SetClaimed();
  }
}

void UI_DailyRewards::SetAvailability() {
  rewardsClaimed = 0;
  const std::int64_t now = DailyRewardDates::Now();
  // The next day number times the ticks per day gives the coming midnight. At 21:30:15 the rest is
  // 8985 seconds, which split into 02:29:45.
  const std::int64_t left =
      (DailyRewardDates::DayOf(now) + 1) * DailyRewardDates::kTicksPerDay - now;  // to the next local midnight
  const std::int64_t seconds = left / DailyRewardDates::kTicksPerSecond;
  if (engine::Text* timer = timerText.get()) {
    timer->text = "Next Reward : " + fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  if (rewardsClaimed == 0) {
    // A tile without cash stays locked, so a tap on the claim button has no effect for it.
    if (RewardItem* tile = Tile(rewardDay); tile && tile->rewardCash > 0) tile->SetAvailable();
    if (engine::Button* claim = claimButton.get()) engine::SetActive(&claim->gameObject(), true);
    engine::SetActive(rAdIcon.get(), false);
    if (engine::Text* timer = timerText.get()) timer->text.clear();
  }
  DesignEvent("Gameplay:DailyRewards:Day{}:Show", rewardDay);
}

void UI_DailyRewards::OnClaimButton() {
  if (claimed_ || rewardsClaimed != 0) return;
  // A rewardDay without a tile is ignored, and the panel stays open.
  if (RewardItem* tile = Tile(rewardDay)) ClaimReward(*tile);
}

void UI_DailyRewards::ClaimReward(RewardItem& item) {
  if (claimed_ || !item.isUnlocked) return;
  // Latched at once: the panel shows the next day's tile while it goes.
  claimed_ = true;
  // The close button goes off too, so a tap cannot log a second close event while the panel goes.
  for (const engine::Ref<engine::Button>& ref : {claimButton, closeButton}) {
    if (engine::Button* button = ref.get()) button->interactable = false;
  }
  if (item.rewardCash > 0) {
    // The start point is cut to whole pixels: a width of 1125 gives 562, not 562.5.
    const engine::Screen& screen = engine::Screen::Of(engine());
    const engine::Vec3 centre{static_cast<float>(static_cast<int>(screen.width()) / 2),
                              static_cast<float>(static_cast<int>(screen.height()) / 2), 0.0f};
    EventManager::Economy::AddCash.Raise(item.rewardCash, centre,
                                         EventManager::UI::GetCashTransform.Ask().value_or(nullptr),
                                         CanvasType::Overlay);
    OrvCoreSDK::LogResourceEvent(OrvCoreSDK::OrvResourceFlowType::Source, "Coin", item.rewardCash, "Gameplay",
                                 "DailyReward");
  }
  // Passes the position after today's, so a claim at rewardDay 2 stores 3. It must come before
  // Init, which reads the next reward day again.
  DailyRewardDates::StoreClaim(rewardDay + 1);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.0f);
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
  DesignEvent("Gameplay:DailyRewards:Day{}:Claim", rewardDay);
  // Both this call and the claim event above use rewardDay, so they come before Init, which can
  // move it to the next day.
  ClosePanel();
  Init();
}

// Serves the close button and a finished claim alike. The check keeps an object that is already
// going from being destroyed twice; the rest of the closing happens in OnDisable.
void UI_DailyRewards::ClosePanel() {
  DesignEvent("DailyRewards:Day{}:Panel:Close", rewardDay);
  if (!gameObject().isDestroying()) engine().Destroy(gameObject());
}

}  // namespace Game
