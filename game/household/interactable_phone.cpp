/*
 * Gates the phone and the tablet behind the shared flag isEnabled. While it is clear, a use only
 * flips the screen; while it is set, a use is reported, opens a panel and subscribes to that
 * panel's onComplete. The completion handler clears the flag and reports a second use, and a task
 * with a step at the device sets the flag again through ScreenDevice.
 */
#include "game/household/interactable_phone.h"

#include "engine/assets/field_set.h"
#include "engine/core/set_active.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"
#include "game/household/interactable_zones.h"
#include "game/household/panel_launch.h"
#include "game/minigames/ui_mobile_shop.h"
#include "game/minigames/ui_test_check.h"
#include "game/player/pickable_delivery_box.h"

namespace Game {

namespace {
// Both devices have the same screen fields, so these are described once for the concrete type T.
template <typename T>
void DescribeScreen(engine::FieldSet<T>& f) {
  f.template Include<BaseInteractable>();
  f.Field("_lockScreen", &T::_lockScreen);
  f.Field("isOn", &T::isOn);
  f.Field("isEnabled", &T::isEnabled);
}
}  // namespace

void ScreenDevice::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &ScreenDevice::OnNewTaskAdded);
}

void ScreenDevice::OnNewTaskAdded(const Task& task) {
  // This only sets the flag: a task without a step here leaves it unchanged.
  if (task.HasStepAt(interactableType)) isEnabled = true;
}

void ScreenDevice::ToggleScreen() {
  isOn = !isOn;
  engine::SetActive(_lockScreen, isOn);
}

void InteractablePhone::Describe(engine::FieldSet<InteractablePhone>& f) {
  DescribeScreen(f);
  f.Field("_deliveryBox", &InteractablePhone::_deliveryBox);
  f.Field("_particle", &InteractablePhone::_particle);
  f.Field("_zone", &InteractablePhone::_zone);
}

void InteractablePhone::IdleInteraction(IPickable* pickable) {
  BaseInteractable::IdleInteraction(pickable);
  if (!isEnabled) {
    ToggleScreen();
    return;
  }
  // Reported before the panel opens, so this use counts even if the panel does not appear.
  Household::RaiseUse(ItemType::MobileShop, interactableType);
  if (auto* shop = Household::OpenPanelComponent<UI_MobileShop>(UIPanels::UI_MobilePhone, "InteractablePhone"))
    Listen(shop->onComplete, &InteractablePhone::OnPurchaseComplete);
}

void InteractablePhone::OnPurchaseComplete(const std::vector<Shopitem>& items) {
  Household::PlayHaptic(GameHaptic::Success);
  engine::SetActive(_particle, false);
  isEnabled = false;
  if (InteractableDeliveryZone* zone = _zone.get()) zone->SetActive(true);
  // An empty order is passed on as well, and PurchaseItems is still reported.
  if (DeliveryBox* box = _deliveryBox.get()) box->SetItems(items);
  Household::RaiseUse(ItemType::PurchaseItems, interactableType);
}

void InteractableTablet::Describe(engine::FieldSet<InteractableTablet>& f) { DescribeScreen(f); }

void InteractableTablet::IdleInteraction(IPickable* pickable) {
  // The base handling runs only on the disabled path here, while the phone runs it on both.
  if (!isEnabled) {
    BaseInteractable::IdleInteraction(pickable);
    ToggleScreen();
    return;
  }
  Household::RaiseUse(ItemType::Tablet, interactableType);
  if (auto* check = Household::OpenPanelComponent<UI_TestCheck>(UIPanels::UI_TestCheck, "InteractableTablet"))
    Listen(check->onComplete, &InteractableTablet::OnTestComplete);
}

void InteractableTablet::OnTestComplete() {
  Household::PlayHaptic(GameHaptic::Success);
  isEnabled = false;
  EventManager::Character::OnCharacterItemUse.Raise(InteractionTarget::Daughter);
  // The target is the fixed value Tablet, whereas the opening use is reported at interactableType.
  Household::RaiseUse(ItemType::TabletCheck, InteractionTarget::Tablet);
}

}  // namespace Game
