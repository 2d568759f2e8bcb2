#pragma once
// engine::SetActive: sets an object's own active flag through a pointer or a
// handle that may be empty; a missing or destroyed object is left alone.
// Scene references are optional in the data, so most callers have no object
// to switch on some scenes.
//
//   engine::SetActive(spinner, false);       // Ref<GameObject>
//   engine::SetActive(banner, true);         // Ref<Image>: the image's object

#include <type_traits>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

void SetActive(GameObject* object, bool active);

inline void SetActive(const Ref<GameObject>& object, bool active) { SetActive(object.get(), active); }

// A component's handle switches the component's object.
template <typename T>
  requires(!std::is_same_v<T, GameObject>)
void SetActive(const Ref<T>& component, bool active) {
  if (T* c = component.get()) SetActive(&c->gameObject(), active);
}

}  // namespace engine
