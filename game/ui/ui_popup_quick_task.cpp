/*
 * Offers one drawn task for cash or for a rewarded video and starts it after the popup has closed.
 * Start calls ShowTask, which picks the task and shows one of the two buttons; both handlers lead
 * to RewardUser, which sets taken_, schedules the start and closes. The handlers check taken_, and
 * the two offer buttons also check closing_, so a tap that comes too late does nothing.
 */
#include "game/ui/ui_popup_quick_task.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"

namespace Game {

void UI_PopUp_QuickTask::Describe(engine::FieldSet<UI_PopUp_QuickTask>& f) {
  f.Include<UI_OfferPopup>();
  f.Field("headingTxt", &UI_PopUp_QuickTask::headingTxt);
  f.Field("briefTxt", &UI_PopUp_QuickTask::briefTxt);
  f.Field("taskIcon", &UI_PopUp_QuickTask::taskIcon);
  f.Field("buyBtn", &UI_PopUp_QuickTask::buyBtn);
  f.Field("buyPrice", &UI_PopUp_QuickTask::buyPrice);
  f.Field("rAdBtn", &UI_PopUp_QuickTask::rAdBtn);
  f.Field("tasks", &UI_PopUp_QuickTask::tasks);
  f.Field("offers", &UI_PopUp_QuickTask::offers);
}

// Null means that no task is on offer, and the handlers rely on that. With three tasks, indexes 0
// to 2 are accepted.
const QuickTask* UI_PopUp_QuickTask::selected() const {
  if (selectedTask < 0 || selectedTask >= static_cast<int>(tasks.size())) return nullptr;
  return tasks[static_cast<std::size_t>(selectedTask)];
}

void UI_PopUp_QuickTask::OnEnable() {
  if (buyBtn) Listen(buyBtn->onClick, [this] { OnClickBuy(); });
  if (rAdBtn) Listen(rAdBtn->onClick, [this] { OnClickRAd(); });
  if (closeBtn) Listen(closeBtn->onClick, [this] { OnClickClose(); });
  // The base version hides the waypoint indicators and pauses the game; as this method overrides
  // it, neither would happen without the call.
  UI_OfferPopup::OnEnable();
  offers.SetOffers(offers.customizationItems, offers.customizationOffers,
                   static_cast<std::uint64_t>(engine().time().frameCount));
  offers.SetListeners(*this, {});
}

void UI_PopUp_QuickTask::Start() {
  GrowInCloseButton(kCloseDelay, kCloseGrow);
  ShowTask();
}

void UI_PopUp_QuickTask::ShowTask() {
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:QuickTask:Show");
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::NewTask, 1.0f);
  // The stored day counts from 0 and the warning below adds 1, so a stored 0 is logged as day 1.
  const int currentDay = UserPrefs::GetValue("CurrentDay", 0);
  SeededRandom random(static_cast<std::uint64_t>(engine().time().frameCount));
  const std::optional<int> drawn = DrawQuickTask(tasks, currentDay, random);
  if (!drawn) {
    // Drawing again and again would never end; an empty offer would only wait for its close button.
    engine::LogWarning("Orv >> QuickTask: no task for day {}, closing", currentDay + 1);
    ClosePanel();
    return;
  }
  selectedTask = *drawn;
  // Dereferenced without a check, so the drawn index must lie inside tasks.
  const QuickTask& task = *selected();
  if (engine::Image* icon = taskIcon.get()) icon->sprite = task.icon;
  if (engine::Text* heading = headingTxt.get()) heading->text = task.heading;
  if (engine::Text* brief = briefTxt.get()) brief->text = task.brief;
  // A task the player cannot afford is offered for an ad instead.
  const bool forCash = !task.isRad && UserPrefs::totalCash() >= task.cost;
  // Exactly one way to pay is shown. At a cost of 500, a player with 500 gets the buy button and
  // one with 499 the ad button; a task with isRad set gets the ad button whatever the cash.
  if (engine::Text* price = buyPrice.get()) price->text = fmt::format("{}", task.cost);
  if (buyBtn) buyBtn->gameObject().SetActive(forCash);
  if (rAdBtn) rAdBtn->gameObject().SetActive(!forCash);
}

void UI_PopUp_QuickTask::OnClickBuy() {
  const QuickTask* task = selected();
  if (closing_ || taken_ || !task) return;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:QuickTask:Buy:Click");
  // Checked again at the tap, since the cash may have changed since ShowTask chose the button. The
  // return leaves taken_ unset, so the offer stays open.
  if (UserPrefs::totalCash() < task->cost) {
    Toast::current(engine()).Show("Out Of Cash", 1.5f);
    return;
  }
  EventManager::Economy::ConsumeCash.Raise(task->cost, engine::Vec3{}, nullptr, CanvasType::Overlay);
  RewardUser();
}

void UI_PopUp_QuickTask::OnClickRAd() {
  if (closing_ || taken_ || !selected()) return;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:QuickTask:Rewarded:Click");
  engine::Ref<UI_PopUp_QuickTask> self(this);
  // Copied now, because the callback may need the type when the popup and its task list can no
  // longer be read.
  const Powerups::PowerupType type = selected()->type;
  RequestRewardedVideo(
      [self, type] {
        if (UI_PopUp_QuickTask* popup = self.get()) {
          popup->RewardUser();
        } else {
          // The popup went while the video ran (time runs again): the task is still the player's.
          EventManager::Powerups::OnPowerupStart.Raise(type);
        }
        ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:QuickTask:Rewarded:Claim");
      },
      "QuickTask");
}

void UI_PopUp_QuickTask::RewardUser() {
  const QuickTask* task = selected();
  if (taken_ || !task) return;
  // Set before anything is scheduled, so a second call cannot start the task twice.
  taken_ = true;
  const Powerups::PowerupType type = task->type;
  // The engine's call, not the popup's: the popup is gone when the task starts.
  engine().DelayRealtime(kStartDelay, [type] { EventManager::Powerups::OnPowerupStart.Raise(type); });
  ClosePanel();
}

void UI_PopUp_QuickTask::OnClickClose() {
  if (taken_) return;
  // When offers.isRewarded is set no interstitial is considered, and the popup goes straight to
  // the 0.25 s scale-down.
  CloseWithSkipAd(!offers.isRewarded, "QuickTaskSkip", 0.25f, engine::kDefaultEase);
}

}  // namespace Game
