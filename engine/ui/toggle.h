#pragma once
// Toggle: an on/off control flipped by a click. Toggles that share a
// ToggleGroup are exclusive: turning one on turns the others off, and
// (unless the group allows switching off) clicking the one that is on keeps it on.

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(FieldSet<Toggle>& f);  // scene-file fields

  // State.
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);                  // notifies onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);
  Signal<void(bool)> onValueChanged;

  // Look and grouping.
  Ref<Graphic> graphic;                   // the check mark: enabled exactly while on
  Ref<ToggleGroup> group;

  // Pointer.
  void OnPointerClick(PointerEventData& event) override;

  HOUSE_COMPONENT(Toggle)

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowState();

  bool isOn_ = false;
};

class ToggleGroup : public UIComponent {
 public:
  static void Describe(FieldSet<ToggleGroup>& f);  // scene-file fields

  bool allowSwitchOff = false;

  // The toggles of this group (live ones in the scenes).
  std::vector<Toggle*> Toggles() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  // Called by a toggle that turned on: the others turn off.
  void NotifyToggleOn(const Toggle& toggle, bool notify);

  HOUSE_COMPONENT(ToggleGroup)
};

}  // namespace engine
