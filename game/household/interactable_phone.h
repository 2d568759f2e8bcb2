#pragma once
// The phone and the tablet: used empty-handed, each opens its panel while its
// scene flag isEnabled is set, and otherwise only switches its screen.
//
// Phone: the use reports MobileShop and opens the grocery shop; the shop's
// order (possibly nothing) plays Success, puts the attention effect out,
// disables the shop for good, opens the delivery zone, fills the delivery box
// and reports PurchaseItems. Tablet: the use reports Tablet and opens the
// test check; its end plays Success, disables the tablet, has the daughter
// react and reports TabletCheck at the target Tablet.
//
// A later task with a step at the device makes it usable again.
//
// A panel that does not open, or opens without its component, is logged as an
// error and nothing is subscribed; neither object takes input away, so the
// player keeps control.

#include <vector>

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class GameObject;
}

namespace Game {

class DeliveryBox;
class Task;
class InteractableDeliveryZone;

// The screen shared by both: a use while disabled flips it.
class ScreenDevice : public BaseInteractable {
 public:
  engine::Ref<engine::GameObject> _lockScreen;
  bool isOn = false;
  bool isEnabled = true;

  // A task with a step at this device arms it again: the house is not reloaded between days, and a
  // device used up on an earlier day would otherwise only flip its screen for the rest of the game.
  void OnNewTaskAdded(const Task& task);

 protected:
  void OnEnable() override;
  void ToggleScreen();
};

class InteractablePhone : public ScreenDevice {
 public:
  HOUSE_COMPONENT(InteractablePhone)
  static void Describe(engine::FieldSet<InteractablePhone>& f);

  engine::Ref<DeliveryBox> _deliveryBox;
  engine::Ref<engine::GameObject> _particle;
  engine::Ref<InteractableDeliveryZone> _zone;

  void OnPurchaseComplete(const std::vector<Shopitem>& items);

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

class InteractableTablet : public ScreenDevice {
 public:
  HOUSE_COMPONENT(InteractableTablet)
  static void Describe(engine::FieldSet<InteractableTablet>& f);

  void OnTestComplete();

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

}  // namespace Game
