#pragma once
// DeliveryBox: the box the phone shop fills with the bought goods.
//
//   empty (EmptyBox) -> filled by SetItems (DeliveryBox, task active: it never
//   goes home) -> used (any use of a delivery box ends the task) -> home, emptied.
//
// A box that falls out of the house while its delivery is active comes back
// home as it is (ReturnHome): goods shown, task still active.

#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "game/player/pickable_generic.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class DeliveryBox : public GenericBasePickable, public IChangeable {
 public:
  HOUSE_COMPONENT(DeliveryBox)
  static void Describe(engine::FieldSet<DeliveryBox>& f);

  static constexpr float kLidTime = 0.2f;
  static constexpr float kLidOpenAngle = 120.0f;   // degrees about z, each lid its own way

  // One kind of goods and the object shown for it inside the box.
  struct Goods {
    Shopitem type = Shopitem::Honey;
    engine::Ref<engine::GameObject> obj;
    static void Describe(engine::FieldSet<Goods>& f);
  };

  // Authored.
  std::vector<Goods> allItems;
  engine::Ref<engine::GameObject> leftLid;
  engine::Ref<engine::GameObject> rightLid;
  bool isTaskActive = false;

  // The shop and the shelf.
  void SetItems(std::span<const Shopitem> items);  // goods shown, box registered, task active
  void OpenBox();
  void CloseBox();

  // Item.
  void ChangeItemType(ItemType itemType) override { ReplaceItemType(itemType); }  // raises nothing
  void ResetObject() override;                      // nothing while the task is active
  void ReturnHome();                                // home as it is: goods and task kept
  void OnItemUse(ItemType item, InteractionTarget target);  // bus handler

 protected:
  void OnEnable() override;

 private:
  void TurnLids(float angle);
};

}  // namespace Game
