#pragma once
// AI_ItemRefrences: the props a character can show in its hands (its own
// copies of items the player hands over). Cut scenes put them all away
// through Character::DisableNPCItems.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
}  // namespace engine

namespace Game {

// One prop in a character's hands.
struct HandItem {
  ItemType item = ItemType{};
  engine::Ref<engine::GameObject> prop;   // switched on while held

  static void Describe(engine::FieldSet<HandItem>& f);
};

class AI_ItemRefrences : public engine::Component {
 public:
  HOUSE_COMPONENT(AI_ItemRefrences)
  static void Describe(engine::FieldSet<AI_ItemRefrences>& f);

  // Authored.
  std::vector<HandItem> items;

  void EnableItem(ItemType item);   // shows the prop of that item (others stay as they are)
  void DisableAllItems();           // hides every prop

 protected:
  void OnEnable() override;
};

}  // namespace Game
