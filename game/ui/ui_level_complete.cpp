/*
 * Runs the end-of-day screen from its opening to the choice that closes it. Awake wires the
 * buttons and calls Init, which pauses the game, shows the reward and schedules the badge
 * animation through DelayRealtime. The exits meet in the shared Payout record: ad callbacks hold
 * that record instead of the panel, and its paid flag lets a single payment through. The separate
 * leaving_ flag belongs to the panel and stops a second exit request while an interstitial is
 * pending. OnDisable then undoes the time pause and banner hiding that Init asked for.
 */
#include "game/ui/ui_level_complete.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {

void PlaySound(SoundEffect effect, float volume = 1.0f) {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, volume);
}

void OpenOnTop(UIPanels panel) {
  // No attached opener and an opener that returns null both end up as nullptr here, so either case
  // logs the same warning.
  if (!EventManager::UI::OpenPanel.Ask(panel, CanvasType::ScreenSpace).value_or(nullptr)) {
    engine::LogWarning("Level complete: {} did not open", engine::EnumName(panel));
  }
}

}  // namespace

void UI_LevelComplete::BadgeData::Describe(engine::FieldSet<BadgeData>& f) {
  f.Field("badgeUnfilledSprite", &BadgeData::badgeUnfilledSprite);
  f.Field("badgeFilledSprite", &BadgeData::badgeFilledSprite);
}

// The key strings are independent of the member names: renaming a member leaves its key as it was.
void UI_LevelComplete::Describe(engine::FieldSet<UI_LevelComplete>& f) {
  f.Field("gemsCount", &UI_LevelComplete::gemsCount);
  f.Field("homeBtn", &UI_LevelComplete::homeBtn);
  f.Field("retryBtn", &UI_LevelComplete::retryBtn);
  f.Field("nextBtn", &UI_LevelComplete::nextBtn);
  f.Field("radBtn2x", &UI_LevelComplete::radBtn2x);
  f.Field("canvasGroup", &UI_LevelComplete::canvasGroup);
  f.Field("badgeUnfilledImaged", &UI_LevelComplete::badgeUnfilledImaged);
  f.Field("badgefilledImaged", &UI_LevelComplete::badgefilledImaged);
  f.Field("offers", &UI_LevelComplete::offers);
  f.Field("fillIncrease", &UI_LevelComplete::fillIncrease);
  f.Field("badgesData", &UI_LevelComplete::badgesData);
}

bool UI_LevelComplete::isPaid() const { return payout_->paid; }

// Wired once, here: the connections last until the panel is first disabled.
void UI_LevelComplete::Awake() {
  // The static pay methods have no panel to ask, so the engine and a reference to the panel go
  // into the record before anything can call them.
  payout_->host = &engine();
  payout_->panel = this;
  if (homeBtn) Listen(homeBtn->onClick, [this] { OnHomeButtonClick(); });
  if (retryBtn) Listen(retryBtn->onClick, [this] { OnRetryButtonClick(); });
  if (nextBtn) Listen(nextBtn->onClick, [this] { OnNextButtonClick(); });
  if (radBtn2x) Listen(radBtn2x->onClick, [this] { On2xRewardClick(); });
  // Fills payout_->amount, which is 0 until then, before the offers strip gets a continuation that
  // pays it.
  Init(kDayReward);
  offers.SetOffers(offers.customizationItems, offers.customizationOffers, engine().time().frameCount);
  std::shared_ptr<Payout> payout = payout_;
  engine::Ref<UI_LevelComplete> self(this);
  // The two callbacks hold different things on purpose: disabling buttons makes sense only while
  // the panel exists, so it checks a Ref, while the payment holds the record and works without the
  // panel.
  offers.SetListeners(*this, {[self] {
                                if (self) self->DisableButtons();
                              },
                              [payout] { PayAndStartDay(payout); }});
}

// The amount is kept twice: _rewardAmount answers the getter, payout_->amount is what gets paid.
// Init(50) shows "$50" and leaves 50 in both.
void UI_LevelComplete::Init(int cash) {
  InitBadges();
  EventManager::Sounds::PauseMusic.Raise();
  PlaySound(SoundEffect::LevelComplete);
  _rewardAmount = cash;
  payout_->amount = cash;
  if (gemsCount) gemsCount->text = fmt::format("${}", cash);
  EventManager::Game::PauseTimeScale.Raise();
  PanelServices::HideBannerAd.Raise();
}

void UI_LevelComplete::InitBadges() {
  // With an empty list the upper bound of the clamp below would be -1, under its lower bound, and
  // there would be no badge to index.
  if (badgesData.empty()) {
    engine::LogError("Level complete: no badge data, the badge meter is skipped");
    return;
  }
  engine::PrefsStore* store = UserPrefs::Store();
  const int stored = store ? static_cast<int>(store->GetInt(kBadgeLevelKey, 0)) : 0;
  // The stored level can run past the list, since FillBadge adds one without a limit. With three
  // badges a stored 3 becomes 2, so the last badge is used again.
  const int level = std::clamp(stored, 0, static_cast<int>(badgesData.size()) - 1);
  const float progress = store ? static_cast<float>(store->GetFloat(kBadgePercentKey, 0.0)) : 0.0f;
  const BadgeData& badge = badgesData[static_cast<size_t>(level)];
  if (badgefilledImaged) {
    badgefilledImaged->sprite = badge.badgeFilledSprite;
    badgefilledImaged->fillAmount = progress;
  }
  if (badgeUnfilledImaged) badgeUnfilledImaged->sprite = badge.badgeUnfilledSprite;
  const float target = progress + kBadgeStep;

  // The outline drops to zero at 1.5 s and grows to 1.1 by 2.0 s, a second before the fill starts
  // at 3.0 s. Game time is paused, so the wait and the tween must both ignore the time scale.
  DelayRealtime(1.5, [this] {
    if (!badgeUnfilledImaged) return;
    engine::Transform& outline = badgeUnfilledImaged->gameObject().transform();
    outline.SetLocalScale(engine::Vec3::Zero());
    engine::TweenRunner::Of(engine()).Scale(outline, 1.1f, 0.5f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
  });
  DelayRealtime(3.0, [this, level, progress, target] { FillBadge(level, progress, target); });
}

// Grows the outline by a relative 0.4 while the fill runs from progress to target, then stores the
// result and shrinks the outline by the same 0.4. With the outline at 1.1 it goes to 1.5 and back;
// changing one offset without the other would leave it at a different size.
void UI_LevelComplete::FillBadge(int level, float progress, float target) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  if (badgeUnfilledImaged) {
    tweens.Scale(badgeUnfilledImaged->gameObject().transform(), engine::Vec3{0.4f, 0.4f, 0.4f}, fillIncrease)
        .SetRelative()
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true);
  }
  // The tween setter holds its own Ref to the image and skips the write once the image is gone.
  engine::Ref<engine::Image> fill = badgefilledImaged;
  tweens
      .FromTo(progress, target, fillIncrease,
              [fill](float amount) {
                if (fill) fill->fillAmount = amount;
              })
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(*this)
      .OnComplete([this, level, target] {
        double shrinkDelay = 1.0;
        if (engine::PrefsStore* store = UserPrefs::Store()) {
          // From an empty meter the first day stores 0.51. The second reaches 1.02, which passes
          // 1, so the level goes up by one and the meter restarts at 0; the extra 0.02 is not
          // carried over.
          if (target > 1.0f) {
            store->SetInt(kBadgeLevelKey, level + 1);
            store->SetFloat(kBadgePercentKey, 0.0);
          } else {
            store->SetFloat(kBadgePercentKey, target);
          }
        }
        if (target > 1.0f) {
          PlaySound(SoundEffect::Success2, 0.8f);
          shrinkDelay = 1.5;
        }
        DelayRealtime(shrinkDelay, [this] {
          if (!badgeUnfilledImaged) return;
          engine::TweenRunner::Of(engine())
              .Scale(badgeUnfilledImaged->gameObject().transform(), engine::Vec3{-0.4f, -0.4f, -0.4f}, fillIncrease)
              .SetRelative()
              .SetUpdate(true);
        });
      });
}

// A claimed offer skips the interstitial and pays at once. Otherwise the callback owns a share of
// the record, so the amount and the paid flag are still there when the ad ends.
void UI_LevelComplete::OnNextButtonClick() {
  if (payout_->paid || leaving_) return;
  leaving_ = true;  // one request: a second press would ask for a second interstitial
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:LevelComplete:Next:Click");
  std::shared_ptr<Payout> payout = payout_;
  if (offers.isRewarded) {
    PayAndStartDay(payout);
  } else {
    RequestInterstitial([payout] { PayAndStartDay(payout); }, "NextLevel");
  }
  DisableButtons();
}

void UI_LevelComplete::RewardUser() { PayAndStartDay(payout_); }

void UI_LevelComplete::PayAndStartDay(const std::shared_ptr<Payout>& payout) {
  if (payout->paid) return;  // next, 2x or the offer continuation already paid
  // Set before any event is raised, so a handler that leads back into a pay method finds the
  // record already paid.
  payout->paid = true;
  EventManager::Sounds::ResumeMusic.Raise();
  PlaySound(SoundEffect::GemsButtonClick);
  AddCash(*payout, payout->amount);
  DestroyPanel(*payout);
  EventManager::Day::StartDay.Raise();
}

// Leaves leaving_ alone, so Next, Home and Retry still respond if the video brings no reward.
// Should Next pay first, the late video callback finds paid set and returns.
void UI_LevelComplete::On2xRewardClick() {
  if (payout_->paid || leaving_) return;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:LevelComplete:2xReward:Click");
  std::shared_ptr<Payout> payout = payout_;
  RequestRewardedVideo([payout] { PayDoubleAndStartDay(payout); }, "LevelComplete2x");
  if (radBtn2x) radBtn2x->interactable = false;
}

void UI_LevelComplete::On2xRewardReceived() { PayDoubleAndStartDay(payout_); }

// Shares the paid flag with PayAndStartDay, so the double amount replaces the single one and never
// adds to it: a reward of 50 pays 100 in total.
void UI_LevelComplete::PayDoubleAndStartDay(const std::shared_ptr<Payout>& payout) {
  if (payout->paid) return;
  payout->paid = true;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:LevelComplete:2xReward:Claim");
  EventManager::Sounds::ResumeMusic.Raise();
  PlaySound(SoundEffect::GemsButtonClick);
  EventManager::Day::StartDay.Raise();
  AddCash(*payout, payout->amount * 2);
  DestroyPanel(*payout);
}

// Works from the record alone so that it can run after the panel is gone. The screen size is
// halved as an integer, so a width of 1081 gives 540. With no cash counter to answer, the target
// passed on is null.
void UI_LevelComplete::AddCash(const Payout& payout, int amount) {
  engine::Vec3 centre;
  if (payout.host) {
    const engine::Screen& screen = engine::Screen::Of(*payout.host);
    centre = engine::Vec3{static_cast<float>(static_cast<int>(screen.width()) / 2),
                          static_cast<float>(static_cast<int>(screen.height()) / 2), 0.0f};
  }
  EventManager::Economy::AddCash.Raise(amount, centre, EventManager::UI::GetCashTransform.Ask().value_or(nullptr),
                                       CanvasType::Overlay);
}

// The Ref reads as null once the panel no longer exists, and the isDestroying check avoids asking
// for a second destruction.
void UI_LevelComplete::DestroyPanel(const Payout& payout) {
  UI_LevelComplete* panel = payout.panel.get();
  if (panel && !panel->gameObject().isDestroying()) panel->engine().Destroy(panel->gameObject());
}

void UI_LevelComplete::OnHomeButtonClick() {
  if (payout_->paid || leaving_) return;
  leaving_ = true;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:LevelComplete:Home:Click");
  // The callback captures the engine, not the panel, because the scene load needs nothing from
  // this screen.
  engine::Engine* host = &engine();
  RequestInterstitial(
      [host] {
        host->LoadSceneAsync(kMenuScene);
        PlaySound(SoundEffect::UI_Click);
      },
      "OnClickHome");
  DisableButtons();
}

// The stored day is lowered at the press, before the ad is requested, so the reloaded scene finds
// it in place: 4 becomes 3, and 0 stays 0. The leaving_ check matters here, as a second press
// would go back another day.
void UI_LevelComplete::OnRetryButtonClick() {
  if (payout_->paid || leaving_) return;
  leaving_ = true;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:LevelComplete:Retry:Click");
  // The day manager stored the next day when this day ended: one back replays it.
  UserPrefs::SetValue(kCurrentDayKey, std::max(0, UserPrefs::GetValue(kCurrentDayKey, 0, 0, UserPrefs::kMaxStoredDay) - 1));
  engine::Engine* host = &engine();
  RequestInterstitial(
      [host] {
        PlaySound(SoundEffect::UI_Click);
        host->LoadSceneAsync(kGameplayScene);
      },
      "OnClickRetry");
  DisableButtons();
}

// One-way: nothing in this class makes these controls interactable again.
void UI_LevelComplete::DisableButtons() {
  for (engine::Button* button : {homeBtn.get(), nextBtn.get(), radBtn2x.get(), retryBtn.get()}) {
    if (button) button->interactable = false;
  }
  if (canvasGroup) canvasGroup->interactable = false;
}

void UI_LevelComplete::ResumeMusic() { EventManager::Sounds::ResumeMusic.Raise(); }

// Opening the shop or customization touches neither paid nor leaving_, so the exits of this screen
// keep working afterwards.
void UI_LevelComplete::OnClickShopBtn() { OpenOnTop(UIPanels::UI_Shop); }
void UI_LevelComplete::OnClickCustomizationBtn() { OpenOnTop(UIPanels::UI_Customization); }

// Balances the pause and the hidden banner from Init, whichever way the panel goes away. Music is
// not resumed here; the two pay methods do that themselves.
void UI_LevelComplete::OnDisable() {
  ReportClosed();
  GameManager::isDayCompleted = false;
  PanelServices::UnHideBannerAd.Raise();
  EventManager::Game::ResumeTimeScale.Raise();
}

}  // namespace Game
