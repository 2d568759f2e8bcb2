#pragma once
// InteractableDishwasher: the use is reported at once; with input off the
// door opens (0.35 s), the dishes move in (1 s), the door closes (0.35 s), the
// wash runs 5 s under the process bar, the dishes take _newItemType, the door
// opens and the dishes come back into the hand (0.5 s) with confetti. The door
// stays open. An empty-handed use toggles the door; isOpen always holds the
// latest request. Not an interaction end point: the dishes stay held.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace Game {

class InteractableDishwasher : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableDishwasher)
  static void Describe(engine::FieldSet<InteractableDishwasher>& f);

  static constexpr float kDoorSeconds = 0.35f;
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kWashSeconds = 5.0f;
  static constexpr float kBackSeconds = 0.5f;
  static constexpr engine::Vec3 kProcessOffset{-0.3f, -0.15f, 0.0f};

  ItemType _newItemType = ItemType::CleanDishes;
  engine::Ref<engine::GameObject> _dishesPositionInDishwasher;
  std::string _machineAudio;  // clip names
  std::string _platesAudio;
  engine::Ref<engine::GameObject> _door;
  engine::Vec3 _doorOpenRotation;
  engine::Vec3 _doorCloseRotation;
  bool isOpen = false;

  void Open(std::function<void()> onComplete);
  void Close(std::function<void()> onComplete);

 protected:
  void InteractionAction(IPickable& dishes) override;
  void IdleInteraction(IPickable* item) override;

 private:
  void Door(bool open, std::function<void()> onComplete);
};

}  // namespace Game
