#pragma once
// PopUpManager: the popup rotation of the gameplay scene, and the owner of the
// switches every timed popup and emergency offer of the game respects:
//   PopUpDisabled      while true no timed popup opens, and the guarded HUD
//                      buttons, the cash button and the task panel refuse
//                      presses. Input and movement being taken away sets it,
//                      their return clears it; mini-games and tutorials write
//                      it directly; a new GameManager clears it.
//   showingPopUpPanel  true from the moment the rotation opens a popup (or a
//                      build-mode task runs) until that popup closes; the
//                      connectivity check stays quiet meanwhile.
//   popupDelayTimer    seconds (0..10) that popups are still held back after
//                      player activity (AddPopUpDelay); counted down by one
//                      per game-time second once the onboarding is done.
// The switches are static, so any code reads and writes them without a
// reference; they live for the run of the app.
//
// For now the component keeps the switches and the day-start and tick gates;
// the timed rotation itself (interval, offers, rate-us and daily reward) grows
// here.

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "game/core/shell_state.h"

namespace Game {

class DayData;

// The popups' run state (engine/core/run_state.h); PopUpDisabled lives with the core (ShellState).
struct PopUpRunState {
  bool showingPopUpPanel = false;
  int popupDelayTimer = 0;
};

class PopUpManager : public engine::Component {
  HOUSE_COMPONENT(PopUpManager)

 public:
  // Shared switches.
  static constexpr engine::RunValue<&ShellState::popUpDisabled> PopUpDisabled{};
  static constexpr engine::RunValue<&PopUpRunState::showingPopUpPanel> showingPopUpPanel{};
  static constexpr engine::RunValue<&PopUpRunState::popupDelayTimer> popupDelayTimer{};  // 0..kMaxPopUpDelay
  static constexpr int kMaxPopUpDelay = 10;
  static void AddPopUpDelay(int val);                  // popupDelayTimer = val clamped to 0..10

  // State of this scene's rotation.
  bool firstLoad = true;                               // true until the first day start after creation

  // Bus handlers.
  void EnablePopUps();                                 // EnableInput, EnableMovement
  void DisablePopUps();                                // DisableInput, DisableMovement
  void OnTickGameTime();                               // counts the delay down once onboarding is done
  void OnDayStart(const DayData& data);                      // clears firstLoad

 protected:
  void OnEnable() override;                            // attaches; the delay starts at 0
};

}  // namespace Game
