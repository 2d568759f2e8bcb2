#pragma once
// ExperienceUI: the HUD's XP bar. It shows the level, the points of the level
// over the points needed (never more than needed) and a fill that moves at a
// constant 0.1 of the bar per second (at once when it must go down); a
// requirement of 0 or less shows a full bar. Stars fly into the bar's star
// icon on each award. A badge marks a level-up reward waiting on the
// experience road ("XpRewardPending").
//
// XP tutorial: the first level-up the bar shows while "XpRoadTutorial" is
// false (and no panel is open, the day is not complete, popups are allowed
// and the onboarding is not unfinished) dims the screen, disables popups,
// waypoint indicators and input, lifts the bar above the overlay and points
// at it ("Gameplay:UI:XpRoad:Tutorial:Start").
//
// Its button opens the experience road (UI_XpRoad on the ScreenSpace canvas)
// unless a panel is open, the day is complete or the onboarding is unfinished;
// it clears the reward badge. When the tutorial is running, that click ends
// it: everything it took is given back, "XpRoadTutorial" is stored and
// "Gameplay:UI:XpRoad:Tutorial:End" logged. A click without a running
// tutorial gives back nothing it did not take.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_flight.h"
#include "engine/world/particle_effect.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game::Scripts::Managers::XPSystem {

class ExperienceUI : public engine::Component {
 public:
  HOUSE_COMPONENT(ExperienceUI)
  static void Describe(engine::FieldSet<ExperienceUI>& f);

  static constexpr float kFillSpeed = 0.1f;       // bar units per second
  static constexpr float kStarBumpScale = 1.2f;
  static constexpr float kStarBumpSeconds = 0.2f;

  // Scene references.
  engine::Ref<engine::Image> fillBar;                  // filled image: progress within the level
  engine::Ref<engine::Text> progressText;              // "points/needed"
  engine::Ref<engine::Text> levelText;                 // the level number
  engine::Ref<engine::Button> panelButton;             // opens the experience road
  engine::Ref<engine::UIParticleFlight> _particles;    // stars flying into the bar
  engine::Ref<engine::GameObject> _starTransform;      // the star icon they fly to
  engine::Ref<engine::ParticleEffect> _glowParticle;   // played when they arrive
  engine::Ref<engine::GameObject> xpBar;               // lifted above the overlay in the tutorial
  engine::Ref<engine::GameObject> newReward;           // badge of a waiting reward
  engine::Ref<engine::GameObject> overlay;             // the tutorial's dark overlay

  // Bar.
  void UpdateProgress(int level, int current, int total, bool levelUp);
  void PlayCollectionEffect();
  static float FillFor(int current, int total);  // 0..1; 1 when nothing is needed

  // Tutorial and road.
  void StartXpTutorial();
  void OpenUI();  // click of panelButton
  bool isTutorialRunning() const { return tutorialRunning_; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void EndXpTutorial();
  void MarkXpTutorialDone();                           // stores "XpRoadTutorial" and logs its end
  static void LogDesignEvent(std::string_view path);

  engine::TweenHandle fillTween_;
  engine::TweenHandle _tweener;                        // the star's bump
  bool tutorialRunning_ = false;                       // StartXpTutorial took input, popups and the pointer
  engine::Ref<engine::Canvas> tutorialCanvas_;         // added to xpBar by the tutorial
  engine::Ref<engine::GraphicRaycaster> tutorialRaycaster_;
};

}  // namespace Game::Scripts::Managers::XPSystem
