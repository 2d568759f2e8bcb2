#pragma once
// UIPanel: the base of every panel opened through EventManager::UI::OpenPanel
// (pause, level complete, shop, mini-game and school panels, popups). It keeps
// the counting contract of the UI manager for its panel: the panel is
// reported closed exactly once per opening, and a report always comes before
// the resume of game time.
//
//   void UI_PausePanel::ResumeGame() {
//     ...
//     Close();                 // OnUIClose, then Game::ResumeTimeScale, then the panel is destroyed
//   }
//   void UI_LevelComplete::OnDisable() {
//     ReportClosed();          // a panel that reports when it is disabled
//     ...
//     EventManager::Game::ResumeTimeScale.Raise();
//   }
//
// Only a panel the UI manager opened is counted (a panel of the main menu, or
// one placed in a scene, reports nothing). A counted panel that is destroyed
// without having reported (its scene unloads, its parent goes) reports then.
// Reporting again does nothing. Hiding a canvas disables its panels without
// closing them: a report comes from Close, ReportClosed or destruction only.
//
// Panels report through this class, not by raising OnUIClose themselves: a
// direct raise bypasses the once-per-opening guard.

#include "engine/core/component.h"

namespace Game {

class UIPanel : public engine::Component {
  HOUSE_COMPONENT(UIPanel)

 public:
  ~UIPanel() override;      // a panel that never woke (opened under a hidden canvas) gets no OnDestroy

  // Closing.
  void ReportClosed();      // OnUIClose, once per opening (nothing for an uncounted panel)
  void Close();             // ReportClosed, raise Game::ResumeTimeScale, destroy the panel's object

  // State.
  bool isCounted() const { return counted_; }          // opened by the UI manager
  bool isReported() const { return reported_; }        // its closing has been counted

 protected:
  void OnDestroy() final;   // reports a counted panel that never did
  virtual void OnPanelDestroy() {}                      // a panel's own clean-up when destroyed

 private:
  friend class UIManager;
  void MarkCounted();       // called by the UI manager right after it opened the panel

  bool counted_ = false;
  bool reported_ = false;
};

}  // namespace Game
