#pragma once
// The objects an item drops into with a short hop: the grocery bag (counts the
// groceries put in since its task began and turns into a full bag once every
// required item is in), the shoe rack and the toy box (the item stays on its
// spot for 60 s, then goes home) and the bin (the lid opens for the trash bag
// and closes over it). Each takes input away for the hop and reports the use
// when the item lands; the bag and the bin park the item (home after 15 s).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/household/household_use.h"
#include "game/player/base_interactable.h"

namespace Game {

struct Task;

class InteractableGroceryBag : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableGroceryBag)
  static void Describe(engine::FieldSet<InteractableGroceryBag>& f);

  static constexpr float kDropSeconds = 0.5f;

  engine::Vec3 itemScale{1, 1, 1};
  std::vector<ItemType> containedItems;  // placed since the bag's task was activated

  void PlaceItem(IPickable& item);
  void OnNewTask(const Task& task);

 protected:
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;

 private:
  void Placed(IPickable& item);
};

// The shoe rack and the toy box: the same placement on their own spot.
class InteractableShoeRack : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableShoeRack)
  static void Describe(engine::FieldSet<InteractableShoeRack>& f);

  static constexpr float kTurnSeconds = 0.25f;
  static constexpr double kStaySeconds = 60.0;

  engine::Ref<engine::GameObject> itemPos;
  engine::Vec3 itemScale{1, 1, 1};

  void PlaceShoe(IPickable& item);
  const Household::ItemResets& resets() const { return resets_; }

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  Household::ItemResets resets_;
};

class InteractableToyBox : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableToyBox)
  static void Describe(engine::FieldSet<InteractableToyBox>& f);

  static constexpr float kTurnSeconds = 0.4f;
  static constexpr double kStaySeconds = 60.0;

  engine::Vec3 blocksScale{1, 1, 1};
  engine::Ref<engine::GameObject> blockDropPos;

  void PlaceBlocks(IPickable& item);

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  Household::ItemResets resets_;
};

class InteractableBin : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableBin)
  static void Describe(engine::FieldSet<InteractableBin>& f);

  static constexpr float kLookSeconds = 0.5f;
  static constexpr float kLidSeconds = 0.35f;
  static constexpr engine::Vec3 kLookOffset{0.0f, 0.5f, 0.0f};

  engine::Ref<engine::GameObject> _lid;
  engine::Vec3 trashScale{1, 1, 1};
  SoundEffect onClip = SoundEffect::None;
  engine::Vec3 openPos, openRot;
  SoundEffect offClip = SoundEffect::None;
  engine::Vec3 closePos, closeRot;
  bool isOpen = false;

  void ThrowTrash(IPickable& item);
  void TogglePosition();
  void Open();
  void Close();

 protected:
  void InteractionAction(IPickable& item) override;
  void IdleInteraction(IPickable* item) override;

 private:
  void Lid(engine::Vec3 position, engine::Vec3 angles);
};

}  // namespace Game
