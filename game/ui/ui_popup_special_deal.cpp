/*
 * Carries the deals popup from the list handed to Init to at most one reward. Init prunes and
 * shuffles that list, fills the slots from it, starts the icon animation and attaches the taps. A
 * rewarded tap copies the slot's offer, asks for the video, and its callback ends in RewardItem or
 * RewardCash, or pays out directly when the popup is gone. From the reward on, rewarded_ turns
 * away further offers and the close tap, so the popup then closes by itself.
 */
#include "game/ui/ui_popup_special_deal.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/ad_types.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/ui/ui_base_popup.h"

namespace Game {

namespace {

// Needs no popup, so the video callback can still pay after the popup is destroyed. When nobody
// answers GetCashTransform, a null transform is passed on.
void CreditCash(int cash) {
  EventManager::Economy::AddCash.Raise(cash, engine::Vec3{}, EventManager::UI::GetCashTransform.Ask().value_or(nullptr),
                                       CanvasType::Overlay);
  // The amount credited (dashboards once read a constant 5 here).
  OrvCore::Analytics::OrvAnalyticsManager::LogResourceEvent(OrvCore::Analytics::Internal::ResourceEventParameters(
      true, "Coin", cash, "Gameplay", std::string(UI_PopUp_SpecialDeal::kResourceItem)));
}

}  // namespace

void UI_PopUp_SpecialDeal::Describe(engine::FieldSet<UI_PopUp_SpecialDeal>& f) {
  f.Include<UI_OfferPopup>();
  f.Field("titleText", &UI_PopUp_SpecialDeal::titleText);
  f.Field("rewardPreview", &UI_PopUp_SpecialDeal::rewardPreview);
  f.Field("rewardIcon", &UI_PopUp_SpecialDeal::rewardIcon);
  f.Field("cashSprite", &UI_PopUp_SpecialDeal::cashSprite);
  f.Field("offers", &UI_PopUp_SpecialDeal::offers);
}

// Reads _atDayStart, so Init has to store that flag before it logs its first event.
std::string UI_PopUp_SpecialDeal::EventName(std::string_view rotation, std::string_view dayStart) const {
  return std::string(_atDayStart ? dayStart : rotation);
}

// The icon wave loops endlessly and would not end by itself, so it is killed with the popup. The
// hide event goes out in both variants, even when Init showed no banner.
void UI_PopUp_SpecialDeal::OnPopupDestroyed() {
  animSeq.Kill();
  EventManager::AdEvents::HideSquareBanner.Raise();
}

std::string UI_PopUp_SpecialDeal::CloseEvent() const {
  return EventName("Gameplay:PopUp:SpecialDeals:Close:Click", "Gameplay:PopUp:DayStartDeals:Close:Click");
}

// With three entries, the first pass swaps entry 2 with one of 0..2 and the second swaps entry 1
// with one of 0..1; entry 0 is then settled. Range leaves out its upper bound. Lists of zero or
// one entry come back unchanged, and the same seed and starting order give the same result.
std::vector<PopupOfferItem>& UI_PopUp_SpecialDeal::Shuffle(std::vector<PopupOfferItem>& list, std::uint64_t seed) {
  SeededRandom random(seed);
  for (std::size_t n = list.size(); n > 1; --n) {
    std::swap(list[static_cast<std::size_t>(random.Range(0, static_cast<int>(n)))], list[n - 1]);
  }
  return list;
}

void UI_PopUp_SpecialDeal::Init(std::vector<PopupOfferItem>& allItems, bool atDayStart) {
  _atDayStart = atDayStart;
  // The container is moved only when a banner will really stand beside it; otherwise the popup
  // keeps its scene position.
  if (!_atDayStart && SquareBannerReady()) {
    PinBesideSquareBanner(container.get(), 1.1f);
    EventManager::AdEvents::ShowSquareBanner.Raise(engine::AdPosition::BottomLeft);
  }
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::SpecialOffer, 1.0f);
  ServiceLinks::LogDesignEvent.Raise(EventName("Gameplay:UI:SpecialDeals:Show", "Gameplay:UI:DayStartDeals:Show"));
  if (engine::Text* title = titleText.get()) {
    // Without an answer from the day system the title stays "Day " with no number.
    const std::optional<int> day = EventManager::Day::GetDayNum.Ask();
    title->text = day ? fmt::format("Day {}", *day) : std::string("Day ");
  }
  // An item unlocked since the last popup leaves the caller's list for good.
  std::erase_if(allItems, [](const PopupOfferItem& item) { return !item.IsLocked(); });
  // Shuffle reorders the caller's own list and the assignment then copies it, so the caller's list
  // is left shuffled while items keeps its order whatever happens to that list later.
  items = Shuffle(allItems, static_cast<std::uint64_t>(engine().time().frameCount));
  FillSlots();
  if (offers.empty()) return;
  StartIconWave();
  SetListeners();
}

void UI_PopUp_SpecialDeal::FillSlots() {
  for (std::size_t i = 0; i < offers.size(); ++i) {
    OfferItem* slot = offers[i].get();
    if (!slot) continue;
    // With four slots and two locked items, slots 0 and 1 show the items, while slots 2 and 3
    // offer 50 x 2 = 100 and 50 x 3 = 150 cash. Items beyond the last slot are not shown.
    if (i < items.size()) {
      const PopupOfferItem& item = items[i];
      slot->Show(item.itemId(), item.title, item.previewImage(), item.price());
    } else {
      const int cash = kCashStep * static_cast<int>(i);
      slot->Show(OfferItem::kCashRewardId, fmt::format("{} Cash", cash), cashSprite, cash);
    }
  }
}

void UI_PopUp_SpecialDeal::StartIconWave() {
  std::vector<engine::Transform*> icons;
  for (const engine::Ref<OfferItem>& slot : offers) {
    if (slot && slot->icon) icons.push_back(&slot->icon->transform());
  }
  if (icons.size() < 2) return;  // one icon would rise and sink at once
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  animSeq = tweens.CreateSequence();
  const std::size_t n = icons.size();
  // Step i lifts icon i + 1 while icon i sinks, wrapping at the end. With three icons the steps
  // are 1 up and 0 down, 2 up and 1 down, 0 up and 2 down. Each icon thus moves +20 and -20 once
  // per loop and ends where it began, so the relative moves don't drift over endless loops.
  for (std::size_t i = 0; i < n; ++i) {
    engine::Transform& rising = *icons[(i + 1) % n];
    engine::Transform& sinking = *icons[i];
    animSeq.Append(tweens.Move(rising, {0.0f, 20.0f, 0.0f}, 1.0f, engine::TweenSpace::Local)
                       .SetRelative()
                       .SetEase(engine::Ease::Linear));
    animSeq.Join(tweens.Move(sinking, {0.0f, -20.0f, 0.0f}, 1.0f, engine::TweenSpace::Local)
                     .SetRelative()
                     .SetEase(engine::Ease::Linear));
  }
  // SetUpdate(true) takes the wave off game time, which stands still while the popup is open.
  animSeq.SetLoops(engine::kEndlessLoops).SetUpdate(true);
}

void UI_PopUp_SpecialDeal::SetListeners() {
  for (const engine::Ref<OfferItem>& ref : offers) {
    OfferItem* slot = ref.get();
    engine::Button* button = slot ? slot->rewardedBtn.get() : nullptr;
    if (!button) continue;
    // Holds a Ref and not the raw slot pointer, so a tap does nothing once the slot is gone.
    Listen(button->onClick, [this, ref] {
      if (ref) OnClickRAd(*ref);
    });
  }
  if (closeBtn) Listen(closeBtn->onClick, [this] { OnClickClose(); });
}

void UI_PopUp_SpecialDeal::OnClickRAd(const OfferItem& slot) {
  if (closing_ || rewarded_) return;
  ServiceLinks::LogDesignEvent.Raise(
      EventName("Gameplay:UI:SpecialDeals:Rewarded:Click", "Gameplay:UI:DayStartDeals:Rewarded:Click"));
  // The offer and the claim event's name are copied now because the callback may run when the
  // popup and its slots no longer exist.
  const std::string itemId = slot.itemId;
  const int price = slot.price;
  const bool cash = slot.isCash();
  const std::string claim =
      EventName("Gameplay:UI:SpecialDeals:Rewarded:Claim", "Gameplay:UI:DayStartDeals:Rewarded:Claim");
  engine::Ref<UI_PopUp_SpecialDeal> self(this);
  RequestRewardedVideo(
      [self, itemId, price, cash, claim] {
        UI_PopUp_SpecialDeal* popup = self.get();
        if (!popup) {
          // The popup went while the video ran: the reward is still the player's.
          if (cash) {
            CreditCash(price);
          } else {
            GrantOfferItem(itemId);
          }
          // Logged in place of the claim event, which is skipped by the return.
          ServiceLinks::LogDesignEvent.Raise("Error:Close:SpecialDeal:rAd");
          return;
        }
        if (cash) {
          popup->RewardCash(price);
        } else {
          popup->RewardItem(itemId);
        }
        ServiceLinks::LogDesignEvent.Raise(claim);
      },
      _atDayStart ? "DayStartDeals" : "SpecialDeal");
}

void UI_PopUp_SpecialDeal::RewardItem(std::string_view itemId) {
  if (rewarded_) return;
  rewarded_ = true;
  GrantOfferItem(itemId);
  if (engine::RectTransform* body = container.get()) body->gameObject().SetActive(false);
  std::string_view sprite;
  for (const PopupOfferItem& item : items) {
    // Only the id arrives here, so the picture is looked up among the offered items; an id without
    // a match leaves the sprite empty.
    if (item.itemId() == itemId) sprite = item.previewImage();
  }
  if (engine::Image* icon = rewardIcon.get()) icon->sprite = sprite;
  engine::GameObject* preview = rewardPreview.get();
  // The body is already hidden and the close tap is refused once rewarded_ is set, so without a
  // picture to play the popup has to close right here.
  if (!preview) {
    ClosePanel();
    return;
  }
  PlayRewardPreview(*preview, 2.0f, kPreviewGrow, kPreviewHold, kPreviewShrink);
}

void UI_PopUp_SpecialDeal::RewardCash(int cash) {
  if (rewarded_) return;
  rewarded_ = true;
  CreditCash(cash);
  if (engine::RectTransform* body = container.get()) body->gameObject().SetActive(false);
  ClosePanel();
}

void UI_PopUp_SpecialDeal::OnClickBuy(const OfferItem& slot) {
  if (closing_ || rewarded_) return;
  ServiceLinks::LogDesignEvent.Raise(EventName("Gameplay:UI:SpecialDeals:Buy:Click", "Gameplay:UI:DayStartDeals:Buy:Click"));
  // A price equal to the player's cash still passes: with 200 cash, 200 buys and 201 only shows
  // the toast.
  if (UserPrefs::totalCash() < slot.price) {
    Toast::current(engine()).Show("Out Of Cash", 1.5f);
    return;
  }
  EventManager::Economy::ConsumeCash.Raise(slot.price, engine::Vec3{}, nullptr, CanvasType::Overlay);
  RewardItem(slot.itemId);
}

void UI_PopUp_SpecialDeal::OnClickClose() {
  if (closing_ || rewarded_) return;
  // The click sounds only when no interstitial is due: on the day-start variant, or when the ad
  // timer is not ready or gives no answer.
  if (_atDayStart || !PanelServices::IsAggressiveAdReady.Ask().value_or(false)) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.75f);
  }
  CloseWithSkipAd(!_atDayStart, "SpecialDealSkip", 0.3f, engine::Ease::InQuad);
}

}  // namespace Game
