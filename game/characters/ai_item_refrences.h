#pragma once
// AI_ItemRefrences: the props a character can show in its hands (its own
// copies of items the player hands over). A prop pops in (scale from zero,
// 0.3 s, OutBack); a prop with an arm rig either holds the rig at full weight
// or, with animateUsingRig, raises the arm in 1.2 s, holds 2 s, puts the prop
// away and lowers the arm. Cut scenes put them all away through
// Character::DisableNPCItems.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Rig;
class RigBuilder;
}  // namespace engine

namespace Game {

class AI_ItemRefrences : public engine::Component {
 public:
  HOUSE_COMPONENT(AI_ItemRefrences)
  static void Describe(engine::FieldSet<AI_ItemRefrences>& f);

  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kRigSeconds = 1.2f;
  static constexpr float kHoldSeconds = 2.0f;

  // One prop in the character's hands (copied by value into the shown list).
  struct ItemData {
    ItemType itemType = ItemType{};
    engine::Ref<engine::GameObject> item;   // the prop, shown while held
    engine::Ref<engine::Rig> rig;           // an arm rig (optional)
    bool animateUsingRig = false;
    engine::SequenceHandle _seq;

    void EnableItem(engine::Engine& engine);
    void AnimateRig(engine::Engine& engine, float start, float end, float time);
    void CleanUp();
    static void Describe(engine::FieldSet<ItemData>& f);
  };

  // Authored.
  engine::Ref<engine::RigBuilder> _rigBuilder;
  std::vector<ItemData> _itemsData;

  bool EnableItem(ItemType itemType);   // false: no prop of that type
  void DisableAllItems();               // hides every shown prop, rigs down
  bool IsShown(ItemType itemType) const;

 protected:
  void OnEnable() override;

 private:
  std::vector<ItemData> _enabledItems;
};

using HandItem = AI_ItemRefrences::ItemData;

}  // namespace Game
