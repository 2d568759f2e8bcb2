#pragma once
// Ingredient: one ingredient of the lunchbox station. EnableCollider keeps
// the station's callback and makes the ingredient tappable (outline and
// collider on); a tap then turns both off, records the start pose, plays
// ItemPick and flies it over its final spot (raised by 0.2) into it in
// 0.75 s while it turns to the spot's rotation, then calls the callback.
// ResetObject drops the callback, puts it back at its start pose and shows it.
//
//   {"type": "Ingredient", "fields": {"finalTransform": "boxSpotCheese"}}

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/world/pointer_raycaster_3d.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game::Scripts::Minigames::Lunchbox {

class Ingredient : public engine::Component, public engine::IPointerHandler3D {
 public:
  HOUSE_COMPONENT(Ingredient)
  static void Describe(engine::FieldSet<Ingredient>& f);
  static constexpr float kFlySeconds = 0.75f;
  static constexpr float kRise = 0.2f;

  engine::Ref<engine::GameObject> finalTransform;   // where it lands in the box

  void EnableCollider(std::function<void()> onIngredientPlace);
  void ResetObject();
  void Place();                                      // the tap
  bool isTappable() const { return tappable_; }

  void OnPointerClick(const engine::PointerEventData3D&) override { Place(); }

 protected:
  void Awake() override;

 private:
  void SetTappable(bool on);
  std::function<void()> onPlace_;
  engine::Vec3 startPosition_;
  engine::Quat startRotation_;
  bool tappable_ = false;
  bool hasStart_ = false;
};

}  // namespace Game::Scripts::Minigames::Lunchbox
