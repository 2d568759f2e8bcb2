/*
 * Two flags make a panel's closing count once, whichever of Close, OnDestroy or the destructor
 * reports first; a panel never marked as counted reports nothing.
 */
#include "game/ui/ui_panel.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/ui/ui_manager.h"

namespace Game {

void UIPanel::MarkCounted() {
  counted_ = true;
  reported_ = false;
}

void UIPanel::ReportClosed() {
  if (!counted_ || reported_) return;
  reported_ = true;
  UIManager::ReportPanelClosed();
}

void UIPanel::Close() {
  ReportClosed();
  EventManager::Game::ResumeTimeScale.Raise();
  if (!gameObject().isDestroying()) engine().Destroy(gameObject());
}

UIPanel::~UIPanel() { ReportClosed(); }

void UIPanel::OnDestroy() {
  // Comes first, so OnPanelDestroy runs with the closing already reported.
  ReportClosed();
  OnPanelDestroy();
}

}  // namespace Game
