/*
 * Answers where an item or an interaction target is, asking the registry first and searching the
 * scene's objects when that gives nothing usable. Both searches go through Nearest, which drops
 * inactive and dying objects and ranks the rest by the distance from `near` to their aim point.
 * The places returned point at live scene objects and do not own them.
 */
#include "tests/support/scene_lookup.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/player/base_interactable.h"
#include "game/player/base_pickable_object.h"
#include "game/player/interactable_manager.h"
#include "game/player/item_manager.h"

namespace autoplay {

namespace {

// The nearest candidate to `near` of those `usable` accepts.
template <typename T, typename Usable>
std::optional<Place> Nearest(const std::vector<T*>& candidates, engine::Vec3 near, Usable usable) {
  std::optional<Place> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (T* candidate : candidates) {
    if (!candidate || !usable(*candidate)) continue;
    engine::GameObject& object = candidate->gameObject();
    if (!object.activeInHierarchy() || object.isDestroying()) continue;
    const engine::Vec3 aim = SceneLookup::AimPoint(object);
    const float distance = engine::Distance(aim, near);
    // Strictly less, so of two at the same distance the earlier candidate stays.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = Place{&object, aim};
    }
  }
  return best;
}

}  // namespace

bool IsWithin(const engine::GameObject& inner, const engine::GameObject& outer) {
  // The climb starts at `inner` itself, so an object counts as within itself.
  for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

// Takes the middle of one box around all enabled colliders, not the average of their centres:
// colliders spanning x 0 to 1 and 3 to 6 give (0 + 6) / 2 = 3.
engine::Vec3 SceneLookup::AimPoint(const engine::GameObject& object) {
  bool any = false;
  engine::Vec3 low, high;
  for (const engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) {
    if (!collider->enabled()) continue;
    const engine::Bounds bounds = collider->bounds();
    // The first collider sets both corners outright; otherwise the starting values of low and high
    // would stretch the box.
    if (!any) {
      low = bounds.min();
      high = bounds.max();
      any = true;
      continue;
    }
    low = {std::min(low.x, bounds.min().x), std::min(low.y, bounds.min().y), std::min(low.z, bounds.min().z)};
    high = {std::max(high.x, bounds.max().x), std::max(high.y, bounds.max().y), std::max(high.z, bounds.max().z)};
  }
  return any ? (low + high) * 0.5f : object.transform().position();
}

std::optional<Place> SceneLookup::Item(Game::ItemType type, engine::Vec3 near,
                                       const Game::BasePickableObject* held) const {
  std::vector<Game::BasePickableObject*> items;
  if (const auto* registry = engine_.FindObjectOfType<Game::ItemManager>()) items = registry->ItemsOf(type);
  // An item of a type the registry does not track is still lying there to be seen.
  if (items.empty()) items = engine_.FindObjectsOfType<Game::BasePickableObject>();
  // The type is checked again because the scene-wide list holds every type. When the registry does
  // list items but none passes, the answer is empty and the scene is not searched.
  return Nearest(items, near, [&](const Game::BasePickableObject& item) {
    return &item != held && item.GetItemType() == type;
  });
}

// A registered object that is active and enabled is returned whatever its distance; `near` only
// decides among the objects of the fallback search.
std::optional<Place> SceneLookup::Target(Game::InteractionTarget target, engine::Vec3 near) const {
  if (const auto* registry = engine_.FindObjectOfType<Game::InteractableManager>())
    if (Game::BaseInteractable* registered = registry->Get(target);
        registered && registered->gameObject().activeInHierarchy() && registered->enabled())
      return Place{&registered->gameObject(), AimPoint(registered->gameObject())};
  // Characters and objects the registry leaves out, by their interactable type.
  return Nearest(engine_.FindObjectsOfType<Game::BaseInteractable>(), near, [&](const Game::BaseInteractable& usable) {
    return usable.interactableType == target && usable.enabled();
  });
}

}  // namespace autoplay
