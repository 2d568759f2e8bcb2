// UI_HUD's animated feedback: the hint button, the task banner, the power-up
// fill and the square-banner dimming. Every tween here runs in game time.

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/services/remote_number.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/meta/pop_up_manager.h"  // header-only flags
#include "game/sdk/orv_core_sdk.h"
#include "game/ui/ui_hud.h"

namespace Game {

namespace {

// Seconds before the first shake of a pass. Together with kAfterShakes this leaves 15 + 10 = 25
// quiet seconds between one pass and the next.
constexpr float kShakeWait = 15.0f;
constexpr float kShakeScaleUp = 1.2f;
constexpr float kShakeScaleSeconds = 0.3f;
constexpr float kWiggleSeconds = 0.15f;
constexpr int kWiggleLoops = 6;
constexpr float kWiggleDegrees = 7.0f;
// The icon's normal tilt, which StopShakeLoop puts back after a wiggle is cut short.
constexpr float kIconRestDegrees = -15.0f;
constexpr float kBetweenShakes = 0.5f;
constexpr float kAfterShakes = 10.0f;

engine::GameObject* ObjectOfButton(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? &b->gameObject() : nullptr;
}

}  // namespace

// --- Hint button

void UI_HUD::EnableHintBtn(const DayData& dayData) {
  std::optional<HudDayFacts> facts = HudLinks::DayFacts.Ask(dayData);
  // With no facts and no day number the day counts as 1, for which the overload below does
  // nothing.
  EnableHintBtn(facts ? facts->dayNumber : EventManager::Day::GetDayNum.Ask().value_or(1));
}

void UI_HUD::EnableHintBtn(int dayNumber) {
  // Day 1 leaves the button as it is; it is not hidden here.
  if (dayNumber <= 1) return;
  ShowHintBtn();
  StartShakeLoop();
}

void UI_HUD::ShowHintBtn() {
  engine::GameObject* button = ObjectOfButton(hintBtn);
  if (!button) return;
  engine::Transform& t = button->transform();
  // Zero scale is set before the object is activated, so the button cannot flash at its old size
  // during the half-second delay. It reaches its rest scale of 1.15 one second after the call.
  t.SetLocalScale(engine::Vec3::Zero());
  engine::TweenRunner::Of(engine()).Scale(t, kHintRestScale, 0.5f).SetDelay(0.5f).SetEase(engine::Ease::OutBack);
  button->SetActive(true);
}

void UI_HUD::HideHintBtn() { engine::SetActive(hintBtn, false); }

bool UI_HUD::isShakeLoopRunning() const { return _hintSequence.IsPlaying(); }

void UI_HUD::Sparkle() {
  // The sound is dropped only when an emergency task is active and a UI is open at the same time;
  // either one alone still plays it. The particles play in every case.
  const bool quiet = HudLinks::IsEmergencyTaskActive.Ask().value_or(false) && UIManager::IsUIOpen();
  if (!quiet) EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::LootBox, 1.0f);
  if (engine::ParticleEffect* sparkles = _hintBtnParticles.get()) sparkles->Play();
}

// Builds one endless sequence: a wait, two shakes with a short gap, and a longer wait. It animates
// the icon, not the button, so it does not disturb the scale that ShowHintBtn gives the button.
void UI_HUD::StartShakeLoop() {
  // Ends a running loop first and puts the icon back to rest, so a second day start cannot leave
  // two sequences moving the same icon.
  StopShakeLoop();
  engine::GameObject* icon = hintBtnIcon.get();
  if (!icon) return;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Transform& t = icon->transform();
  engine::Ref<UI_HUD> self(this);
  engine::Ref<engine::Image> image(icon->GetComponent<engine::Image>());

  engine::SequenceHandle loop = tweens.CreateSequence();
  loop.AppendInterval(kShakeWait);
  // Captures by reference because it runs only inside this method. The callbacks it creates run
  // later, so they capture Refs by value.
  auto shake = [&] {
    loop.Append(tweens.Scale(t, kShakeScaleUp, kShakeScaleSeconds));
    loop.AppendCallback([self] {
      if (UI_HUD* hud = self.get()) hud->Sparkle();
    });
    loop.Append(tweens.Rotate(t, engine::Vec3{0, 0, kWiggleDegrees}, kWiggleSeconds, engine::TweenSpace::Local)
                    .SetLoops(kWiggleLoops, engine::LoopType::Yoyo));
    // The red flash is joined to the wiggle so both run together with the same duration and loop
    // count. An icon without an image just wiggles.
    if (image) {
      loop.Join(tweens
                    .To([image] { return image ? image->color : engine::Color::White(); },
                        [image](engine::Color c) {
                          if (engine::Image* i = image.get()) i->color = c;
                        },
                        engine::Color{1, 0, 0, 1}, kWiggleSeconds)
                    .SetTarget(*image)
                    .SetLoops(kWiggleLoops, engine::LoopType::Yoyo));
    }
    loop.AppendInterval(0.1f);
    loop.Append(tweens.Scale(t, 1.0f, kShakeScaleSeconds));
  };
  shake();
  loop.AppendInterval(kBetweenShakes);
  shake();
  loop.AppendInterval(kAfterShakes);
  // The endless repeat covers the whole sequence, so the 15-second wait is part of every pass and
  // not only of the first.
  loop.SetLoops(engine::kEndlessLoops, engine::LoopType::Restart);
  _hintSequence = loop;
}

void UI_HUD::StopShakeLoop() {
  // With no loop playing, the icon is not touched at all.
  if (!_hintSequence.IsPlaying()) return;
  _hintSequence.Kill();
  _hintSequence = {};
  engine::GameObject* icon = hintBtnIcon.get();
  if (!icon) return;
  // A loop can be killed in the middle of a shake, leaving the icon enlarged, tilted or red, so
  // scale, angle and colour are each reset.
  icon->transform().SetLocalScale(engine::Vec3::One());
  icon->transform().SetLocalEulerAngles(engine::Vec3{0, 0, kIconRestDegrees});
  if (auto* image = icon->GetComponent<engine::Image>()) image->color = engine::Color::White();
}

void UI_HUD::OnClickHint() {
  if (GuardedPressRefused()) return;
  // The loop ends before listeners hear of the press, so they receive a button whose icon is
  // already at rest.
  StopShakeLoop();
  OnHintPressed.Raise(ObjectOfButton(hintBtn));
}

// --- Task banner

void UI_HUD::ShowTaskBanner(const Task& task) { ShowTaskBanner(HudLinks::TaskTitle.Ask(task).value_or(std::string())); }

// Runs the banner as a chain, each step started by the one before: slide in, sound and confetti,
// tick, slide out, hide. A missing tick skips its step and goes straight to the slide out.
void UI_HUD::ShowTaskBanner(std::string_view title) {
  engine::RectTransform* banner = taskBanner.get();
  if (!banner) return;
  if (engine::Text* label = taskTxt.get()) label->text = std::string(title);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  // Moves of an earlier banner would keep writing the position, so they are cancelled before it is
  // reset. SetTarget on the moves below ties them to the banner for this purpose.
  tweens.KillTweensOf(*banner);

  // The parking position is the banner's own height. With a height of 200, for example, it slides
  // from y = 200 to -300 and later back to 200.
  const float restY = banner->sizeDelta.y;
  banner->anchoredPosition = engine::Vec2{banner->anchoredPosition.x, restY};
  banner->gameObject().SetActive(true);
  engine::SetActive(taskTick, false);

  engine::Ref<engine::RectTransform> bannerRef(banner);
  engine::Ref<UI_HUD> self(this);
  auto moveY = [bannerRef](float y) {
    if (engine::RectTransform* b = bannerRef.get()) b->anchoredPosition.y = y;
  };
  auto slideOut = [bannerRef, self, restY, moveY] {
    // This runs later, from another tween's completion, so both the banner and the HUD are looked
    // up again.
    engine::RectTransform* b = bannerRef.get();
    UI_HUD* hud = self.get();
    if (!b || !hud) return;
    engine::TweenRunner::Of(hud->engine())
        .FromTo(b->anchoredPosition.y, restY, 1.0f, moveY)
        .SetTarget(*b)
        .SetDelay(1.0f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([bannerRef, self] {
          if (UI_HUD* h = self.get()) engine::SetActive(h->taskTick, false);
          engine::SetActive(bannerRef, false);
        });
  };
  tweens.FromTo(restY, kBannerTargetY, 1.0f, moveY)
      .SetTarget(*banner)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, slideOut] {
        UI_HUD* hud = self.get();
        if (!hud) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.0f);
        if (engine::ParticleEffect* confetti = hud->taskBannerConfetti.get()) confetti->Play();
        engine::GameObject* tick = hud->taskTick.get();
        if (!tick) {
          slideOut();
          return;
        }
        tick->SetActive(true);
        // The tick starts at double size and shrinks to 1, and its completion starts the slide
        // out: 0.3 s delay plus 0.35 s of shrinking, then one more second of waiting in slideOut.
        tick->transform().SetLocalScale(engine::Vec3{2, 2, 2});
        // The tick is its own chain: a newer banner cancels the banner's moves, not this.
        engine::TweenRunner::Of(hud->engine()).Scale(tick->transform(), 1.0f, 0.35f).SetDelay(0.3f).OnComplete(slideOut);
      });
}

// --- Power-up fill

void UI_HUD::StartPowerupCountdown(const std::function<void()>& callback) {
  // Ends the previous fill first, so that two tweens never write the same image.
  _fillTween.Kill();
  engine::SetActive(_fillContainer, true);
  engine::Image* fill = _fillImage.get();
  if (!fill) return;
  fillStarted_ = true;
  engine::Ref<engine::Image> fillRef(fill);
  // The parameter is only a reference, while the tween finishes seconds later, so the function is
  // copied and the copy kept in the completion lambda.
  std::function<void()> done = callback;
  _fillTween = engine::TweenRunner::Of(engine())
                   .FromTo(fill->fillAmount, 1.0f, _rAdFillTime,
                           [fillRef](float v) {
                             if (engine::Image* image = fillRef.get()) image->fillAmount = v;
                           })
                   .SetTarget(*fill)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([done] {
                     if (done) done();
                   });
}

void UI_HUD::StopPowerupCountdown() {
  // Before the first countdown the image keeps its scene value. After one, stopping empties it, so
  // the next countdown starts from 0.
  if (fillStarted_) {
    _fillTween.Kill();
    if (engine::Image* fill = _fillImage.get()) fill->fillAmount = 0.0f;
  }
  engine::SetActive(_fillContainer, false);
}

void UI_HUD::SetAdTimer() {
  // The default text "3" agrees with the field's initial 3 seconds.
  ApplyAdFillTimer(OrvCoreSDK::GetRemoteConfigsValueAsString("rAdFillTimer", "3"));
}

void UI_HUD::ApplyAdFillTimer(std::string_view text) {
  // The current value is passed as the fallback, so text that is unreadable or outside 0.1 to 60
  // changes nothing: "5" gives 5 seconds, while "75" keeps the old length.
  _rAdFillTime = engine::TryParseRemoteFloat(text, kMinAdFillSeconds, kMaxAdFillSeconds, _rAdFillTime);
  engine::LogInfo("Orv >> Remote >> rAdTimer {}", _rAdFillTime);
}

// --- Square-banner dimming

void UI_HUD::EnableSqBannerOverlay(engine::AdPosition /*position*/) {
  engine::Image* dim = sqBannerOverlay.get();
  if (!dim) return;
  // A fade-out still running would deactivate the image on completion, hiding the dimming just
  // requested, so it is killed first.
  sqBannerTween_.Kill();
  dim->gameObject().SetActive(true);
  engine::Ref<engine::Image> dimRef(dim);
  sqBannerTween_ = engine::TweenRunner::Of(engine())
                       .FromTo(0.0f, kSqBannerDim, 0.5f,
                               [dimRef](float a) {
                                 if (engine::Image* d = dimRef.get()) d->color.a = a;
                               })
                       .SetTarget(*dim);
}

void UI_HUD::HideSquareBannerOverlay() {
  engine::Image* dim = sqBannerOverlay.get();
  if (!dim) return;
  // Stops a fade-in that may still be running. The fade-out begins at the full 0.3 in any case,
  // and the image is deactivated only after alpha has reached 0.
  sqBannerTween_.Kill();
  engine::Ref<engine::Image> dimRef(dim);
  sqBannerTween_ = engine::TweenRunner::Of(engine())
                       .FromTo(kSqBannerDim, 0.0f, 0.5f,
                               [dimRef](float a) {
                                 if (engine::Image* d = dimRef.get()) d->color.a = a;
                               })
                       .SetTarget(*dim)
                       .OnComplete([dimRef] {
                         engine::SetActive(dimRef, false);
                       });
}

}  // namespace Game
