#pragma once
// What a full-screen meta panel (the shop, the experience road) takes from the
// game while it shows, and gives back when it goes: the waypoint indicators,
// game time (given back by the panel's closing, not here), the HUD's cash
// counter and the banner ad.

#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/panel_offers.h"

namespace Game {

inline void TakeScreenForPanel() {
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::Game::PauseTimeScale.Raise();
  EventManager::UI::SetCashUI.Raise(false);
  PanelServices::HideBannerAd.Raise();
}

inline void GiveScreenBack() {
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::UI::SetCashUI.Raise(true);
  PanelServices::UnHideBannerAd.Raise();
}

}  // namespace Game
