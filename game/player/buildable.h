#pragma once
// IBuildable: a house object that belongs to a build-mode furniture category.

#include "game/core/shared_enums.h"

namespace Game {

class IBuildable {
 public:
  virtual ~IBuildable() = default;
  virtual BuildModeCategoryType GetCategoryType() const = 0;
};

}  // namespace Game
