#pragma once
// BusRecorder: a component that stands in for the owners of the bus slots the
// cash, experience and utility tests watch, and writes down what it hears.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"

namespace Game::testing {

class BusRecorder : public engine::Component {
 public:
  // What was heard.
  std::vector<SoundEffect> sounds;
  std::vector<int> cashTexts;
  std::vector<std::string> designEvents;
  std::vector<UIPanels> openedPanels;
  int disableInput = 0, enableInput = 0, showPointer = 0, hidePointer = 0;
  int hideWaypoints = 0, showWaypoints = 0, squareBannerDestroyed = 0, fallbackAdDestroyed = 0;

  // Answers given.
  bool lowMemory = false;
  // Answer IsTutorialCompleted from now on (unanswered until called).
  void AnswerOnboarding(bool completed);

  int Count(SoundEffect effect) const {
    int n = 0;
    for (SoundEffect s : sounds) n += s == effect ? 1 : 0;
    return n;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override { onboardingCompleted_.reset(); }

 private:
  void OnSound(SoundEffect effect, float) { sounds.push_back(effect); }
  void OnCashText(int total) { cashTexts.push_back(total); }
  engine::GameObject* OnOpenPanel(UIPanels panel, CanvasType) {
    openedPanels.push_back(panel);
    return nullptr;
  }
  void OnDisableInput() { ++disableInput; }
  void OnEnableInput() { ++enableInput; }
  void OnShowPointer(engine::Transform*) { ++showPointer; }
  void OnHidePointer() { ++hidePointer; }
  bool OnIsTutorialCompleted() { return onboardingCompleted_.value_or(true); }
  void OnDestroySquareBanner() { ++squareBannerDestroyed; }
  void OnDesignEvent(std::string_view path) { designEvents.emplace_back(path); }
  bool OnIsLowMemory() { return lowMemory; }
  void OnDestroyFallback() { ++fallbackAdDestroyed; }
  void OnHideWaypoints() { ++hideWaypoints; }
  void OnShowWaypoints() { ++showWaypoints; }

  std::optional<bool> onboardingCompleted_;
};

}  // namespace Game::testing
