/*
 * Carried items that add their own looks, events and callbacks around the base pick-up, drop and
 * reset. ChangeItemType swaps the type through ReplaceItemType and then brings the visuals into
 * line; except for the bread, it also raises ItemPickUpEvent, so listeners hear a change in the
 * hand as a pick-up of the new type. The resets undo what a process did to the item, some before
 * and some after the base sends it home.
 */
#include "game/player/pickable_changeables.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"

namespace Game {

// --- Mug

void PickableMug::Describe(engine::FieldSet<PickableMug>& f) {
  f.Include<BasePickableObject>();
  f.Field("particle", &PickableMug::particle);
  f.Field("canThrow", &PickableMug::canThrow);
}

void PickableMug::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableMug::Start() {
  BasePickableObject::Start();
  // Taken before any process changes the mug, since this is the type ResetObject goes back to.
  initialType_ = GetItemType();
}

void PickableMug::ChangeItemType(ItemType itemType) {
  ReplaceItemType(itemType);
  EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
}

void PickableMug::ResetObject() {
  BasePickableObject::ResetObject();
  // A mug filled at the machine goes home empty; no pick-up, which a task could take for the player's.
  if (GetItemType() != initialType_) ReplaceItemType(initialType_);
  // The effect is started elsewhere, so it may still be playing when the mug is sent home.
  if (engine::ParticleEffect* effect = particle.get()) effect->Stop();
}

// --- Juice glass

void PickableJuiceGlass::Describe(engine::FieldSet<PickableJuiceGlass>& f) {
  f.Include<BasePickableObject>();
  f.Field("canThrow", &PickableJuiceGlass::canThrow);
}

void PickableJuiceGlass::ChangeItemType(ItemType itemType) {
  ReplaceItemType(itemType);
  EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
  // Raised with the glass itself, so listeners can find this object under its new type, which the
  // event above does not allow.
  EventManager::Interactions::PickUpItemRegister.Raise(itemType, *this);
}

// Goes through the override below, so a use also hides the glass.
void PickableJuiceGlass::OnUse() { ResetObject(); }

void PickableJuiceGlass::ResetObject() {
  BasePickableObject::ResetObject();
  gameObject().SetActive(false);  // a used or abandoned glass waits to be shown again
}

// --- Dishes

void PickableDishes::Describe(engine::FieldSet<PickableDishes>& f) {
  f.Include<BasePickableObject>();
  f.Field("_topPlate", &PickableDishes::_topPlate);
  f.Field("_trash", &PickableDishes::_trash);
  f.Field("canThrow", &PickableDishes::canThrow);
}

void PickableDishes::ChangeItemType(ItemType itemType) {
  ReplaceItemType(itemType);
  EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
  const bool clean = itemType == ItemType::CleanDishes;
  // Another type is still taken and reported, but the plate and scraps keep their last look.
  if (!clean && itemType != ItemType::DirtyDishes) return;
  if (engine::GameObject* plate = _topPlate.get()) {
    engine::Transform* top = &plate->transform();
    // Only the height changes; x and z stay as authored. Going from dirty to clean lowers the
    // plate from 0.087 to 0.07.
    engine::Vec3 p = top->localPosition();
    p.y = clean ? kCleanTopHeight : kDirtyTopHeight;
    top->SetLocalPosition(p);
  }
  for (auto& scrap : _trash)
    engine::SetActive(scrap, !clean);
}

void PickableDishes::ResetObject() {
  BasePickableObject::ResetObject();
  // Goes through the full change so that plate and scraps follow the type. It runs on every reset,
  // so dishes that are already dirty raise ItemPickUpEvent again.
  ChangeItemType(ItemType::DirtyDishes);
}

// --- Shirt

void PickableWrinkledShirt::Describe(engine::FieldSet<PickableWrinkledShirt>& f) {
  f.Include<BasePickableObject>();
  f.Field("_hangerRenderer", &PickableWrinkledShirt::_hangerRenderer);
  f.Field("canThrow", &PickableWrinkledShirt::canThrow);
}

void PickableWrinkledShirt::ChangeItemType(ItemType itemType) {
  ReplaceItemType(itemType);
  EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
  engine::MeshRenderer* hanger = _hangerRenderer.get();
  if (!hanger) return;
  // For types other than these two the hanger stays as it was.
  if (itemType == ItemType::PressedTShirt) hanger->SetEnabled(true);
  else if (itemType == ItemType::WrinkledTShirt) hanger->SetEnabled(false);
}

// --- Bread

void PickableBread::Describe(engine::FieldSet<PickableBread>& f) {
  f.Include<BasePickableObject>();
  f.Field("slice", &PickableBread::slice);
  f.Field("meshes", &PickableBread::meshes);
  f.Field("originalMat", &PickableBread::originalMat);
  f.Field("toastMat", &PickableBread::toastMat);
}

void PickableBread::Start() {
  BasePickableObject::Start();
  // Read before any pick-up moves the slice; ResetObject puts it back here.
  if (engine::GameObject* s = slice.get()) sliceHome_ = s->transform().localPosition();
}

void PickableBread::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  EventManager::PlayerAnimations::PickTrigger.Raise();
  // An absolute local position, not an offset, so repeated pick-ups do not push the slice further
  // out.
  if (engine::GameObject* s = slice.get()) s->transform().SetLocalPosition(kHeldSlicePosition);
}

void PickableBread::ChangeItemType(ItemType itemType) {
  ReplaceItemType(itemType);
  if (itemType == ItemType::Toast) {
    // Toast is registered here and unregistered under the same type when the bread turns plain
    // again. Keep the two in step, or listeners go on holding plain bread as toast.
    EventManager::Interactions::PickUpItemRegister.Raise(ItemType::Toast, *this);
    SetMaterial(toastMat);
  } else if (itemType == ItemType::PlainBread) {
    EventManager::Interactions::PickUpItemUnRegister.Raise(ItemType::Toast, *this);
    SetMaterial(originalMat);
  }
}

void PickableBread::SetMaterial(const engine::Material* material) {
  // The renderers share the one material asset, and empty entries are skipped.
  for (auto& mesh : meshes)
    if (engine::MeshRenderer* r = mesh.get()) r->materialAsset = material;
}

void PickableBread::ResetObject() {
  // Skipped for bread that is already plain, so no unregister is raised for it. Otherwise the
  // change also restores the original material.
  if (GetItemType() != ItemType::PlainBread) ChangeItemType(ItemType::PlainBread);
  BasePickableObject::ResetObject();
  if (engine::GameObject* s = slice.get()) s->transform().SetLocalPosition(sliceHome_);
  // The callback belongs to one stay in a container, which has to set it again next time.
  onContainedPickUp_ = nullptr;
}

// --- Blocks

void PickableBlocks::Block::Describe(engine::FieldSet<Block>& f) {
  f.Field("obj", &Block::obj);
  f.Field("placePos", &Block::placePos);
  f.Field("pickRot", &Block::pickRot);
  f.Field("pickPos", &Block::pickPos);
}

void PickableBlocks::Describe(engine::FieldSet<PickableBlocks>& f) {
  f.Include<BasePickableObject>();
  f.Field("blocks", &PickableBlocks::blocks);
}

// Tweens each block to its authored pose in the hand. The targets are local to the block's parent,
// so the blocks keep travelling with the item while it moves.
void PickableBlocks::Gather() {
  auto& tweens = engine::TweenRunner::Of(engine());
  for (const Block& block : blocks) {
    engine::GameObject* o = block.obj.get();
    if (!o) continue;
    tweens.Move(o->transform(), block.pickPos, kMoveTime, engine::TweenSpace::Local);
    tweens.Rotate(o->transform(), block.pickRot, kMoveTime, engine::TweenSpace::Local);
  }
}

void PickableBlocks::Spread() {
  auto& tweens = engine::TweenRunner::Of(engine());
  for (const Block& block : blocks) {
    engine::GameObject* o = block.obj.get();
    if (!o) continue;
    tweens.Move(o->transform(), block.placePos, kMoveTime, engine::TweenSpace::Local);
    // No rotation is authored for the set-down pose: blocks always turn back to zero, undoing
    // pickRot.
    tweens.Rotate(o->transform(), engine::Vec3::Zero(), kMoveTime, engine::TweenSpace::Local);
  }
}

void PickableBlocks::OnPickUp(engine::Transform& hand) {
  Gather();
  BasePickableObject::OnPickUp(hand);
  EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableBlocks::OnDrop() {
  BasePickableObject::OnDrop();
  // Starts once the base drop is done, so the blocks spread where the item was set down.
  Spread();
}

void PickableBlocks::ResetObject() {
  // A reset can come without a drop, for instance while the blocks are still gathered, so they are
  // spread here too.
  Spread();
  BasePickableObject::ResetObject();
}

// --- Feeder

void PickableFeeder::Describe(engine::FieldSet<PickableFeeder>& f) {
  f.Include<BasePickableObject>();
  f.Field("canThrow", &PickableFeeder::canThrow);
}

void PickableFeeder::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  // Not cleared after the call: until ResetObject, each further pick-up tells the container again.
  // It may be empty, hence the check.
  if (onContainedPickUp_) onContainedPickUp_();
  EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableFeeder::ResetObject() {
  BasePickableObject::ResetObject();
  onContainedPickUp_ = nullptr;
}

// --- Sushi

void PickableSushi::Describe(engine::FieldSet<PickableSushi>& f) { f.Include<GenericBaseChangeable>(); }

void PickableSushi::OnPickUp(engine::Transform& hand) {
  GenericBaseChangeable::OnPickUp(hand);
  // Separate from whatever the base does with its own callback. ResetObject is not overridden
  // here, so this one outlasts a trip home.
  if (containedPickUp_) containedPickUp_();
}

}  // namespace Game
