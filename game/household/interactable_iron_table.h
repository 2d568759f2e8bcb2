#pragma once
// InteractableIronTable: presses the wrinkled shirt. The shirt leaves the hand
// onto the board, the iron goes to the start of its path and runs it three
// times at 0.75 units a second (the process bar shows 3 s whatever the path's
// length), the use is reported with the shirt's old type, the iron goes home,
// and the shirt comes back to the hand as `_newItemType`. No end point.
//
//   {"type": "InteractableIronTable", "fields": {"interactableType": "IronTable",
//     "requiredItems": ["WrinkledTShirt"], "isInteractionEndPoint": false, "_newItemType": "PressedTShirt",
//     "_shirtPosition": "...", "_iron": "...", "_ironDefaultPoint": "...", "_smokeParticles": "...",
//     "_ironingPath": ["...", "...", "..."], "_ironingAudio": "..."}}

#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class AudioSource;
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableIronTable : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableIronTable)
  static void Describe(engine::FieldSet<InteractableIronTable>& f);

  static constexpr float kShirtSeconds = 0.35f;
  static constexpr float kShirtScale = 0.55f;
  static constexpr float kIronMoveSeconds = 1.0f;
  static constexpr float kIronSpeed = 0.75f;
  static constexpr int kIronPasses = 3;
  static constexpr float kProcessSeconds = 3.0f;

  ItemType _newItemType = ItemType::PressedTShirt;
  engine::Ref<engine::GameObject> _shirtPosition;
  engine::Ref<engine::GameObject> _iron;
  engine::Ref<engine::GameObject> _ironDefaultPoint;
  engine::Ref<engine::ParticleEffect> _smokeParticles;
  std::vector<engine::Ref<engine::GameObject>> _ironingPath;
  engine::Ref<engine::AudioSource> _ironingAudio;

  void MoveIron(const engine::Ref<engine::GameObject>& point, float duration, std::function<void()> onCompleteAction);
  void IronShirt(std::function<void()> onCompleteAction);

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
