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
//                      connectivity check stays quiet meanwhile. Every popup
//                      opened through ShowPanel clears it when it closes.
//   popupDelayTimer    seconds (0..10) that popups are still held back after
//                      player activity (AddPopUpDelay); counted down by one
//                      per game-time second once the onboarding is done.
// The switches are static, so any code reads and writes them without a
// reference; they live for the run of the app.
//
// The rotation: once the onboarding is done, every game-time second counts
// towards displayInterval (remote "popupInterval"); when it is due and nothing
// blocks (an open panel, a completed day, popups disabled, an emergency) the
// slot panelToShow opens: special deals (only while a deal item is locked),
// the whack offer, the spin-wheel offer, the special outfit (only while an
// outfit is locked) and the quick task (where the scene offers it), in turn. A blocked attempt comes back
// half an interval later. At the first day start of the scene it offers the
// rate-us popup on due days (remote "reviewLvl") or else the daily reward; on
// the later day starts (a day begun in play) that its `dayStartDeals` rule
// names, the day-start deals (Objective_SpecialDeals) while a deal item is locked.

#include <string>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "game/core/shared_enums.h"
#include "game/core/shell_state.h"
#include "game/meta/panel_offers.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;

// The rotation's slots, in rotation order.
enum class PopUps { SpecialDeals = 0, Whack = 1, SpinWheel = 2, SpecialOutfits = 3, QuickTask = 4 };
inline constexpr int kPopUpsCount = 5;

// One authored outfit offer (the special-outfit popup's candidate).
struct PopupOutfitItem {
  const CustomizationItemSO* data = nullptr;  // "cz_<itemId>" in data; an unknown id fails the load
  std::string uiSprite;                       // shown while the offer is open
  std::string rewardPreview;                  // shown when the outfit is won

  std::string_view itemId() const { return data ? std::string_view(data->itemId) : std::string_view(); }
  // Still to be had: a catalogue item the save holds as Locked.
  bool IsLocked() const;

  static void Describe(engine::FieldSet<PopupOutfitItem>& f);
};

// Which day starts offer the deals beside the day's objective: day `fromDay` and every `everyDays`-th
// day after it (dayNumber, from 1), opened from `panel`. No panel or fromDay 0 or less: none.
struct DayStartDeals {
  engine::TemplateRef panel;  // "ui/UI_Popup_DayStartDeals"
  int fromDay = 0;
  int everyDays = 1;          // 1: every day from fromDay on

  static void Describe(engine::FieldSet<DayStartDeals>& f);
  bool ShowsOn(int dayNumber) const {
    return !panel.empty() && fromDay > 0 && dayNumber >= fromDay && (dayNumber - fromDay) % everyDays == 0;
  }
};

// The popups' run state (engine/core/run_state.h); PopUpDisabled lives with the core (ShellState).
struct PopUpRunState {
  bool showingPopUpPanel = false;
  int popupDelayTimer = 0;
  int panelToShow = 0;  // a PopUps slot; starts at SpecialDeals with the app
};

class PopUpManager : public engine::Component {
  HOUSE_COMPONENT(PopUpManager)

 public:
  // Shared switches.
  static constexpr engine::RunValue<&ShellState::popUpDisabled> PopUpDisabled{};
  static constexpr engine::RunValue<&PopUpRunState::showingPopUpPanel> showingPopUpPanel{};
  static constexpr engine::RunValue<&PopUpRunState::popupDelayTimer> popupDelayTimer{};  // 0..kMaxPopUpDelay
  static constexpr engine::RunValue<&PopUpRunState::panelToShow> panelToShow{};
  static constexpr int kMaxPopUpDelay = 10;
  static constexpr double kDayStartPopupDelay = 1.15;  // real seconds after a day start
  static void AddPopUpDelay(int val);                  // popupDelayTimer = val clamped to 0..10

  // Authored.
  std::vector<PopupOutfitItem> outfits;                // read by OutfitsAvailable
  std::vector<PopupOfferItem> deals;                   // special-deal candidates
  float displayInterval = 90.0f;                       // game seconds between two popups; remote "popupInterval"
  int reviewFormLevel = 0;                             // rate-us on days that are multiples; <= 0 never; "reviewLvl"
  bool offerQuickTask = false;                         // the quick-task slot takes its turn
  DayStartDeals dayStartDeals;                         // the days whose start offers the deals

  static void Describe(engine::FieldSet<PopUpManager>& f);

  // State of this scene's rotation.
  bool firstLoad = true;                               // true until the first day start after creation
  float currentTime() const { return _currentTime; }
  int popupsCount() const { return _popupsCount; }

  // Queries and commands.
  void EnablePopUps();                                 // EnableInput, EnableMovement
  void DisablePopUps();                                // DisableInput, DisableMovement
  void ResetTimer();                                   // DayCompleted
  bool DealsAvailable() const;                         // a deal item is Locked
  bool OutfitsAvailable() const;                       // an outfit item is Locked
  bool CanShowReview(int currDay) const;
  bool CanShowPanel();                                 // the rotation's gate (may move the time)
  engine::GameObject* ShowPanel(UIPanels panel, CanvasType canvasType);
  void UpdateValues();                                 // the remote values

  // Bus handlers.
  void OnTickGameTime();                               // the rotation tick
  void OnDayStart(const DayData& data);                // the rate-us popup or the daily reward

 protected:
  void OnEnable() override;                            // attaches; the delay starts at 0

 private:
  void ShowOfferPopup(UIPanels panel);
  void ShowDayStartDeals();

  float _currentTime = 0.0f;
  int _popupsCount = kPopUpsCount;
};

}  // namespace Game
