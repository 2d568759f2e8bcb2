#pragma once
// ShellState: what the core reads of the game's shell above it, kept in the
// running engine's run state (engine/core/run_state.h). The shell writes it:
//   openPanels     the open counted panels (UIManager::_uiOpenCount, game_ui);
//                  pausing, the cash and experience popups wait while one is open;
//   popUpDisabled  popups are held back (PopUpManager::PopUpDisabled, game_meta).
// The core cannot include game_ui or game_meta, which build on it.

namespace Game {

struct ShellState {
  int openPanels = 0;
  bool popUpDisabled = false;

  bool IsUIOpen() const { return openPanels > 0; }
};

}  // namespace Game
