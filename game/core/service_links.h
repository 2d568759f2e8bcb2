#pragma once
// ServiceLinks: the few services of the SDK layer and the waypoint layer that
// the core components call. game_sdk builds on game_core, so the core cannot
// call OrvCoreSDK, OrvCLowMemoryHandler or OrvCoreWrapper directly; it raises
// or asks these slots instead, and the owner of each service attaches to its
// slot when enabled (the same rules as EventManager's slots, see slot.h):
//
//   Listen(ServiceLinks::LogDesignEvent, &OrvCoreSDK::LogDesignEvent);   // a static function
//   Listen(ServiceLinks::IsLowMemory, &OrvCLowMemoryHandler::IsLowMemory);
//
// With nothing attached a raise does nothing and a question has no answer,
// which the callers read as "not a low-memory device"; design events are then
// dropped, as the SDK drops them before it has started. Each one is recorded
// as a miss of the running engine (CallSlot, QuerySlot: slot.h).

#include <string_view>

#include "game/core/slot.h"

namespace Game {

struct ServiceLinks {
  ServiceLinks() = delete;

  // Analytics.
  // A design event: a colon-separated path such as "Gameplay:XpSystem:LevelUp:2".
  static constinit inline CallSlot<std::string_view> LogDesignEvent{"ServiceLinks", "LogDesignEvent"};
  // A resource event: cash earned (source true) or spent, in a currency ("Coin"), by an item type and id.
  static constinit inline CallSlot<bool, std::string_view, int, std::string_view, std::string_view>
      LogResourceEvent{"ServiceLinks", "LogResourceEvent"};

  // Memory.
  // Is this a low-memory device (flagged, a recent warning, or little system memory).
  static constinit inline QuerySlot<bool()> IsLowMemory{"ServiceLinks", "IsLowMemory"};
  // Release the loaded fallback interstitial of the ad adapter, when there is one.
  static constinit inline CallSlot<>
      DestroyFallBackInterstitialAd{"ServiceLinks", "DestroyFallBackInterstitialAd"};

  // Waypoint indicators (every on-screen marker at once).
  static constinit inline CallSlot<> HideWaypointIndicators{"ServiceLinks", "HideWaypointIndicators"};
  static constinit inline CallSlot<> ShowWaypointIndicators{"ServiceLinks", "ShowWaypointIndicators"};
};

}  // namespace Game
