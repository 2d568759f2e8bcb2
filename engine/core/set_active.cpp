/*
 * Forwards to GameObject::SetActive here, where the full type is visible.
 */
#include "engine/core/set_active.h"

#include "engine/core/game_object.h"

namespace engine {

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace engine
