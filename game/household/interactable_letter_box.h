#pragma once
// InteractableLetterBox: an empty-handed use opens the flap and hands the
// letter into the hand (0.5 s with input off); with anything in the hand it
// only asks, by a toast, for the item to be put down. It reports no use: the
// letter's pick-up is what a task counts.

#include <string_view>

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace Game {

class GenericBasePickable;

class InteractableLetterBox : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableLetterBox)
  static void Describe(engine::FieldSet<InteractableLetterBox>& f);

  static constexpr std::string_view kDropFirst = "Drop Item To Interact";
  static constexpr float kToastSeconds = 1.5f;
  static constexpr float kFlapSeconds = 0.25f;
  static constexpr float kTurnDelay = 0.25f;
  static constexpr float kTurnSeconds = 0.15f;
  static constexpr float kMoveSeconds = 0.25f;

  engine::Ref<GenericBasePickable> letter;
  engine::Ref<engine::GameObject> lid;

  void PickLetter();
  void OpenLid();
  void CloseLid();

 protected:
  void IdleInteraction(IPickable* item) override;

 private:
  void TurnLid(float yaw);
};

}  // namespace Game
