/*
 * Flips an on/off state by click and keeps the toggles of a group exclusive. Clicks and setters
 * lead to Set, which updates the check mark, has the group turn the others off, and then notifies.
 */
#include "engine/ui/toggle.h"

#include "engine/core/engine.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) {
    ShowState();
    return;
  }
  // Stored first, so listeners of the toggles being turned off already see this one on; their
  // signals come before its own. Those toggles enter Set with false and so never call back into
  // the group.
  isOn_ = on;
  ShowState();
  if (on)
    if (ToggleGroup* g = group.get()) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowState() {
  if (Graphic* check = graphic.get()) check->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  if (isOn_ && g && !g->allowSwitchOff) return;  // the group keeps one on
  SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : engine().FindObjectsOfType<Toggle>(true))
    if (t->group.get() == this && !t->isDestroying()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->isOn()) return true;
  return false;
}

// Does not consult allowSwitchOff, which restricts clicks only.
void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (Toggle* t : Toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
  for (Toggle* t : Toggles())
    if (t != &toggle && t->isOn()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

}  // namespace engine
