#pragma once
// What the customization screen's parts know of one another: the manager
// that a category tab selects on (the screen's
// CustomizationManager implements it; the tabs and the customization tutorial
// in game/tasks build on this module and reach it through this interface).

#include "game/core/shared_enums.h"

namespace Game {

class ICustomizationManager {
 public:
  virtual ~ICustomizationManager() = default;
  virtual void SelectCategory(CategoryType category) = 0;  // shows that category's items
  virtual void PointToItem() = 0;  // once per screen: the tutorial points at a free item of the shown category
};

}  // namespace Game
