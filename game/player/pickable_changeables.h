#pragma once
// Carried items that household processes change, fill or park:
//
//   PickableMug            plays its steam while used; steam stopped at home
//   PickableJuiceGlass     registered under every type it takes; a use sends it home,
//                          where it disappears until an object shows it again
//   PickableDishes         clean dishes sit lower and lose their scraps; dirty again at home
//   PickableWrinkledShirt  pressed: on the hanger; stays pressed
//   PickableBread          the slice moves out while held; toast takes the toast material
//   PickableBlocks         the blocks gather in the hand and spread out when set down
//   PickableFeeder         tells its container when taken (the callback is kept)
//   PickableSushi          tells its container on every pick-up (never cleared)

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/pickable_generic.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace Game {

// The seven interfaces of a changeable item, on the plain base.
using ChangeablePickable = PickableWith<IHighlight, IName, IDropabble, IThrowable, IChangeable>;

class PickableMug : public ChangeablePickable {
 public:
  HOUSE_COMPONENT(PickableMug)
  static void Describe(engine::FieldSet<PickableMug>& f);

  engine::Ref<engine::ParticleEffect> particle;     // played by the object that uses the mug
  bool canThrow = false;

  bool CanThrow() const override { return canThrow; }
  void OnPickUp(engine::Transform& hand) override;  // base pick-up, PickTrigger
  void ChangeItemType(ItemType itemType) override;  // the new type, heard as its pick-up
  void ResetObject() override;                      // home, steam stopped, its first type back quietly

 protected:
  void Start() override;

 private:
  ItemType initialType_{};
};

class PickableJuiceGlass : public ChangeablePickable {
 public:
  HOUSE_COMPONENT(PickableJuiceGlass)
  static void Describe(engine::FieldSet<PickableJuiceGlass>& f);

  bool canThrow = false;

  bool CanThrow() const override { return canThrow; }
  void ChangeItemType(ItemType itemType) override;  // base change, registered under the new type
  void OnUse() override;                            // home at once
  void ResetObject() override;                      // home, hidden
};

class PickableDishes : public ChangeablePickable {
 public:
  HOUSE_COMPONENT(PickableDishes)
  static void Describe(engine::FieldSet<PickableDishes>& f);

  static constexpr float kCleanTopHeight = 0.07f;   // local y of the top plate
  static constexpr float kDirtyTopHeight = 0.087f;

  engine::Ref<engine::GameObject> _topPlate;
  std::vector<engine::Ref<engine::GameObject>> _trash;  // scraps shown while dirty
  bool canThrow = false;

  bool CanThrow() const override { return canThrow; }
  void ChangeItemType(ItemType itemType) override;
  void ResetObject() override;                      // home, dirty again (reported as a pick-up)
};

class PickableWrinkledShirt : public ChangeablePickable {
 public:
  HOUSE_COMPONENT(PickableWrinkledShirt)
  static void Describe(engine::FieldSet<PickableWrinkledShirt>& f);

  engine::Ref<engine::MeshRenderer> _hangerRenderer;
  bool canThrow = false;

  bool CanThrow() const override { return canThrow; }
  void ChangeItemType(ItemType itemType) override;  // pressed: hanger shown; wrinkled: hidden
};

class PickableBread : public PickableWith<IHighlight, IName, IDropabble, IChangeable, IContainable> {
 public:
  HOUSE_COMPONENT(PickableBread)
  static void Describe(engine::FieldSet<PickableBread>& f);

  static constexpr engine::Vec3 kHeldSlicePosition{-0.03f, 0.0f, 0.0f};

  engine::Ref<engine::GameObject> slice;
  std::vector<engine::Ref<engine::MeshRenderer>> meshes;
  const engine::Material* originalMat = nullptr;
  const engine::Material* toastMat = nullptr;

  void OnPickUp(engine::Transform& hand) override;  // base pick-up, PickTrigger, slice out
  void ChangeItemType(ItemType itemType) override;  // no pick-up event
  void ResetObject() override;                      // plain bread, home, slice back, callback cleared
  void SetOnContainedPickUp(std::function<void()> callback) override { onContainedPickUp_ = std::move(callback); }
  const std::function<void()>& OnContainedPickUp() const override { return onContainedPickUp_; }

 protected:
  void Start() override;

 private:
  void SetMaterial(const engine::Material* material);
  std::function<void()> onContainedPickUp_;
  engine::Vec3 sliceHome_;
};

class PickableBlocks : public PickableWith<IHighlight, IName, IDropabble> {
 public:
  HOUSE_COMPONENT(PickableBlocks)
  static void Describe(engine::FieldSet<PickableBlocks>& f);

  static constexpr float kMoveTime = 0.2f;

  struct Block {
    engine::Ref<engine::GameObject> obj;
    engine::Vec3 placePos;                          // local position when set down
    engine::Vec3 pickRot;                           // local Euler angles in the hand
    engine::Vec3 pickPos;                           // local position in the hand
    static void Describe(engine::FieldSet<Block>& f);
  };
  std::vector<Block> blocks;

  void OnPickUp(engine::Transform& hand) override;  // gather, base pick-up, PickTrigger
  void OnDrop() override;                           // base drop, spread out
  void ResetObject() override;                      // spread out, home

 private:
  void Gather();
  void Spread();
};

class PickableFeeder : public PickableWith<IHighlight, IName, IDropabble, IThrowable, IChangeable, IContainable> {
 public:
  HOUSE_COMPONENT(PickableFeeder)
  static void Describe(engine::FieldSet<PickableFeeder>& f);

  bool canThrow = false;

  bool CanThrow() const override { return canThrow; }
  void OnPickUp(engine::Transform& hand) override;  // base pick-up, the callback (kept), PickTrigger
  void ResetObject() override;                      // home, callback cleared
  void SetOnContainedPickUp(std::function<void()> callback) override { onContainedPickUp_ = std::move(callback); }
  const std::function<void()>& OnContainedPickUp() const override { return onContainedPickUp_; }

 private:
  std::function<void()> onContainedPickUp_;
};

class PickableSushi : public GenericBaseChangeable, public IContainable {
 public:
  HOUSE_COMPONENT(PickableSushi)
  static void Describe(engine::FieldSet<PickableSushi>& f);

  void OnPickUp(engine::Transform& hand) override;  // changeable pick-up, then its own callback
  // Its own container callback, apart from the base's: it stays set, so every
  // later pick-up tells the container again.
  void SetOnContainedPickUp(std::function<void()> callback) override { containedPickUp_ = std::move(callback); }
  const std::function<void()>& OnContainedPickUp() const override { return containedPickUp_; }

 private:
  std::function<void()> containedPickUp_;
};

}  // namespace Game
