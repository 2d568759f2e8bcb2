#pragma once
// The house areas' renderer lists, as the carried items of this module reach
// them: the areas (game/tasks) build on this module, so the slots live here
// and AreaManager names them as its own (AreaManager::RegisterItem).
//
// A carried item leaves its home area's list when picked up and joins it
// again when it is back home; an item in the hand or lying where it was
// dropped is no longer the area's to cull.

#include <span>

#include "game/core/shared_enums.h"
#include "game/core/slot.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace Game {

struct AreaLinks {
  static constinit inline ActionSlot<AreaName, std::span<engine::MeshRenderer* const>>
      RegisterItem{"AreaManager", "RegisterItem"};
  static constinit inline ActionSlot<AreaName, std::span<engine::MeshRenderer* const>>
      UnRegisterItem{"AreaManager", "UnRegisterItem"};
};

}  // namespace Game
