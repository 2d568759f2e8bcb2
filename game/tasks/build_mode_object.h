#pragma once
// BuildModeObject: one furniture spot of the house (the sofa's place, the
// table's place). Each variant of the piece is a child object; the spot shows
// the placed variant (stored state Selected), or its first variant when none
// is placed, and hides the others. It looks again when the scene starts and
// whenever EventManager::BuildMode::OnPurchase names one of its variants; a
// variant that becomes shown pops in (half scale back to its own over 0.25 s,
// OutBack, on unscaled time, so it plays while the game is paused).
//
//   {"type": "BuildModeObject", "fields": {"items": [
//       {"key": "Sofa1", "object": "sofaClassic"}, {"key": "Sofa2", "object": "sofaCorner"}]}}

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

class BuildModeObject : public engine::Component {
  HOUSE_COMPONENT(BuildModeObject)

 public:
  static constexpr float kPopSeconds = 0.25f;

  // One variant and the object that shows it.
  struct Entry {
    BuildItemType key = BuildItemType::NONE;
    engine::Ref<engine::GameObject> object;
    static void Describe(engine::FieldSet<Entry>& f);
  };

  // Authored, in order; the first entry is the spot's default look.
  std::vector<Entry> items;

  static void Describe(engine::FieldSet<BuildModeObject>& f);

  // Shows the placed variants (else the first) and hides the rest.
  void SetStatus();
  bool Holds(BuildItemType item) const;
  // The variant shown now (the first active entry), or NONE.
  BuildItemType ShownItem() const;

  void OnPurchase(BuildItemType item);  // EventManager::BuildMode::OnPurchase

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void PopIn(engine::GameObject& object);
};

}  // namespace Game
