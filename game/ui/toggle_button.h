#pragma once
// ToggleButton: a two-state switch (the haptics switch of the pause and
// settings panels): one object shows the on state, another the off state.
// The owner wires `btn` itself; the texts are authored and never changed here.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Game {

class ToggleButton : public engine::Component {
  HOUSE_COMPONENT(ToggleButton)

 public:
  // Scene references.
  engine::Ref<engine::GameObject> onState;   // shown while on
  engine::Ref<engine::Text> onTxt;
  engine::Ref<engine::GameObject> offState;  // shown while off
  engine::Ref<engine::Text> offTxt;
  engine::Ref<engine::Button> btn;           // wired by the owner

  static void Describe(engine::FieldSet<ToggleButton>& f);

  // Shows exactly one of the two states.
  void SetState(bool state);
};

}  // namespace Game
