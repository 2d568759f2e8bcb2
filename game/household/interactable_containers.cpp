/*
 * Moves held items into containers: a placement turns control off, hops the item to its place and
 * finishes in a callback when the jump lands. `HopInto` is the shared motion; `PlaceAndKeep`
 * builds on it for the shoe rack and the toy box, whose items stay until a reset, while the
 * grocery bag and the bin park theirs. The base class gets its report on landing, not when the use
 * starts. As that is half a second or more later, the callbacks look container and item up again
 * through `Ref`s, and each path ends by giving control back and emptying the hand.
 */
#include "game/household/interactable_containers.h"

#include <algorithm>
#include <functional>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/player/base_pickable_object.h"
#include "game/player/pickable_generic.h"

namespace Game {

namespace {

// Used for both the shrink and the jump, so that they end together.
constexpr float kHopSeconds = 0.5f;

// A plain lookup that ignores order and duplicates; it serves the required lists and the bag's
// contents alike.
bool Requires(const std::vector<ItemType>& required, ItemType type) {
  return std::find(required.begin(), required.end(), type) != required.end();
}

// The hop of every container: parented to `spot` keeping its world pose, the
// item shrinks to `scale` and jumps to the spot's origin in 0.5 s (turned
// upright over `turnSeconds` when that is above 0); `landed` runs when the jump ends.
void HopInto(engine::Engine& engine, IPickable& item, engine::Transform* spot, engine::Vec3 scale, float power,
             float turnSeconds, std::function<void()> landed) {
  using namespace Household;
  engine::Transform& t = item.Transform();
  // Comes before the tweens because the scale and jump targets below are local to the new parent.
  t.SetParent(spot, true);
  engine::TweenRunner& tweens = Tweens(engine);
  tweens.Scale(t, scale, kHopSeconds);
  PlaySound(SoundEffect::Swoosh);
  if (turnSeconds > 0) tweens.Rotate(t, engine::Vec3{0, 0, 0}, turnSeconds, engine::TweenSpace::Local);
  // Completion hangs on the jump alone: a turn longer than 0.5 s would still be running when
  // `landed` is called.
  tweens.Jump(t, engine::Vec3{0, 0, 0}, power, 1, kHopSeconds, engine::TweenSpace::Local).OnComplete(std::move(landed));
}

// Control back and the hand emptied, the order of the containers.
void EnableShowAndEmpty() {
  Household::EnableAndShow();
  Household::RaiseEmptyHand();
}

// A placement that stays on its spot until its reset (the shoe rack's and the toy box's): `landed` gets the
// item and the spot it lies under (null: the scene root) when the hop ends; control comes back after it.
void PlaceAndKeep(BaseInteractable& object, IPickable& item, engine::GameObject* spot, engine::Vec3 scale,
                  float turnSeconds, std::function<void(IPickable&, const engine::Transform*)> landed) {
  using namespace Household;
  HideAndDisable();
  engine::Transform* parent = object.transform().parent();
  // Without a spot the item goes under the container's own parent, beside the container, and with
  // no parent either it goes to the scene root.
  engine::Ref<engine::GameObject> under(spot ? spot : parent ? &parent->gameObject() : nullptr);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  HopInto(object.engine(), item, under ? &under->transform() : nullptr, scale, 1.0f, turnSeconds,
          [held, under, landed = std::move(landed)] {
            // An item that is gone by now skips `landed` only; control was turned off at the start
            // and has to come back regardless.
            if (IPickable* placed = PickableOf(held)) landed(*placed, under ? &under->transform() : nullptr);
            EnableShowAndEmpty();
          });
}

}  // namespace

// --- Grocery bag

void InteractableGroceryBag::Describe(engine::FieldSet<InteractableGroceryBag>& f) {
  f.Include<BaseInteractable>();
  f.Field("itemScale", &InteractableGroceryBag::itemScale);
}

void InteractableGroceryBag::OnEnable() {
  BaseInteractable::OnEnable();
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableGroceryBag::OnNewTask);
}

void InteractableGroceryBag::OnNewTask(const Task& task) {
  if (task.taskData.empty() || !task.taskData.back()) return;
  // A task that ends at this bag starts the count afresh; tasks for other targets leave the
  // earlier items counted.
  if (task.taskData.back()->interactionTarget == interactableType) containedItems.clear();
}

void InteractableGroceryBag::InteractionAction(IPickable& item) {
  // Tests the bag's own list and not the item: a bag that asks for neither apple nor milk ignores
  // the use.
  if (Requires(requiredItems, ItemType::Apple) || Requires(requiredItems, ItemType::MilkBox)) PlaceItem(item);
}

void InteractableGroceryBag::PlaceItem(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  engine::Ref<InteractableGroceryBag> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  HopInto(engine(), item, &transform(), itemScale, 0.5f, 0.0f, [self, held] {
    InteractableGroceryBag* bag = self.get();
    IPickable* placed = PickableOf(held);
    // `Placed` gives control back itself, so the line below is only for a bag or an item that is
    // gone.
    if (bag && placed) return bag->Placed(*placed);
    EnableShowAndEmpty();
  });
}

void InteractableGroceryBag::Placed(IPickable& item) {
  using namespace Household;
  // Taken before the report and the parking, so that the type counted is the one the item landed
  // with.
  const ItemType type = item.GetItemType();
  BaseInteractable::InteractionAction(item);
  containedItems.push_back(type);
  ParkItem(engine(), item);
  // Stands ahead of the test below, whose early return would otherwise skip it.
  EnableShowAndEmpty();
  // Full once every required item is in: two apples do not make a bag of apples and milk.
  for (ItemType needed : requiredItems)
    if (!Requires(containedItems, needed)) return;
  // Reached with Apple, Apple, MilkBox as well as with Apple, MilkBox: each required type only has
  // to be found once.
  if (auto* bag = gameObject().GetComponent<GenericBaseChangeable>()) {
    bag->ChangeItemType(ItemType::FilledGroceryBag);
    bag->EnableWaypoint();
  }
}

// --- Shoe rack and toy box

void InteractableShoeRack::Describe(engine::FieldSet<InteractableShoeRack>& f) {
  f.Include<BaseInteractable>();
  f.Field("itemPos", &InteractableShoeRack::itemPos);
  f.Field("itemScale", &InteractableShoeRack::itemScale);
}

void InteractableShoeRack::InteractionAction(IPickable& item) {
  if (Requires(requiredItems, ItemType::Shoes)) PlaceShoe(item);
}

void InteractableShoeRack::PlaceShoe(IPickable& item) {
  engine::Ref<InteractableShoeRack> self(this);
  PlaceAndKeep(*this, item, itemPos.get(), itemScale, kTurnSeconds, [self](IPickable& shoes, const engine::Transform* spot) {
    if (InteractableShoeRack* rack = self.get()) {
      // The base class is named on purpose: a plain call would reach the override above and start
      // placing the shoes again.
      rack->BaseInteractable::InteractionAction(shoes);
      // Started on landing, so the stay is counted from then and not from the use. `spot` is null
      // when the shoes lie at the scene root.
      rack->resets_.Start(*rack, shoes, spot, kStaySeconds);
    }
  });
}

void InteractableToyBox::Describe(engine::FieldSet<InteractableToyBox>& f) {
  f.Include<BaseInteractable>();
  f.Field("blocksScale", &InteractableToyBox::blocksScale);
  f.Field("blockDropPos", &InteractableToyBox::blockDropPos);
}

void InteractableToyBox::InteractionAction(IPickable& item) {
  if (Requires(requiredItems, ItemType::Blocks)) PlaceBlocks(item);
}

void InteractableToyBox::PlaceBlocks(IPickable& item) {
  engine::Ref<InteractableToyBox> self(this);
  PlaceAndKeep(*this, item, blockDropPos.get(), blocksScale, kTurnSeconds,
               [self](IPickable& blocks, const engine::Transform* spot) {
                 // If the box is gone, there is neither report nor reset, but `PlaceAndKeep` still
                 // gives control back.
                 if (InteractableToyBox* box = self.get()) {
                   box->BaseInteractable::InteractionAction(blocks);
                   box->resets_.Start(*box, blocks, spot, kStaySeconds);
                 }
               });
}

// --- Bin

void InteractableBin::Describe(engine::FieldSet<InteractableBin>& f) {
  f.Include<BaseInteractable>();
  f.Field("_lid", &InteractableBin::_lid);
  f.Field("trashScale", &InteractableBin::trashScale);
  f.Field("onClip", &InteractableBin::onClip);
  f.Field("openPos", &InteractableBin::openPos);
  f.Field("openRot", &InteractableBin::openRot);
  f.Field("offClip", &InteractableBin::offClip);
  f.Field("closePos", &InteractableBin::closePos);
  f.Field("closeRot", &InteractableBin::closeRot);
  f.Field("isOpen", &InteractableBin::isOpen);
}

void InteractableBin::InteractionAction(IPickable& item) {
  if (Requires(requiredItems, ItemType::TrashBag)) ThrowTrash(item);
}

void InteractableBin::ThrowTrash(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  engine::Ref<InteractableBin> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  // Captured apart from the bin, because the trash must still be parked when the bin no longer
  // exists to be asked for its engine.
  engine::Engine* eng = &engine();
  auto throwIn = [eng, self, held] {
    InteractableBin* bin = self.get();
    IPickable* trash = PickableOf(held);
    if (!bin || !trash) return EnableShowAndEmpty();
    bin->Open();
    HopInto(*eng, *trash, &bin->transform(), bin->trashScale, 1.0f, 0.0f, [eng, self, held] {
      InteractableBin* owner = self.get();
      IPickable* thrown = PickableOf(held);
      // Bin and trash are tested apart: the lid closes even without the trash, the trash is parked
      // even without the bin, and only the report needs both.
      if (owner) owner->Close();
      if (owner && thrown) owner->BaseInteractable::InteractionAction(*thrown);
      if (thrown) ParkItem(*eng, *thrown);
      EnableShowAndEmpty();
    });
  };
  const UsePlayer player = UsePlayer::Read();
  engine::GameObject* pivot = player.pivot.get();
  // With no pivot to turn, the throw starts at once; otherwise it waits until the look has ended.
  if (!pivot) return throwIn();
  Tweens(engine()).LookAt(pivot->transform(), transform().position() + kLookOffset, kLookSeconds).OnComplete(throwIn);
}

void InteractableBin::Lid(engine::Vec3 position, engine::Vec3 angles) {
  engine::GameObject* lid = _lid.get();
  // `Open` and `Close` set `isOpen` after this returns, so the state changes even for a bin
  // without a lid.
  if (!lid) return;
  engine::TweenRunner& tweens = Household::Tweens(engine());
  // The lid can be toggled while it is still moving; it then heads for the new pose from where it
  // stands.
  tweens.KillTweensOf(lid->transform());
  tweens.Move(lid->transform(), position, kLidSeconds, engine::TweenSpace::Local);
  tweens.Rotate(lid->transform(), angles, kLidSeconds, engine::TweenSpace::Local);
}

void InteractableBin::Open() {
  Lid(openPos, openRot);
  // Set as the tween starts, so the flag tells where the lid is heading, not that it has arrived.
  isOpen = true;
}

void InteractableBin::Close() {
  Lid(closePos, closeRot);
  isOpen = false;
}

void InteractableBin::TogglePosition() {
  if (isOpen) {
    Close();
  } else {
    Open();
  }
}

void InteractableBin::IdleInteraction(IPickable* /*item*/) {
  TogglePosition();  // no interaction experience for the lid
  // Reads the state after the toggle: a closed bin has `isOpen` true by now and plays `onClip`, an
  // open one plays `offClip`.
  Household::PlaySound(isOpen ? onClip : offClip);
}

}  // namespace Game
