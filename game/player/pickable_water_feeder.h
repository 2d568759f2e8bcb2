#pragma once
// PickableWaterFeeder: the pet's water feeder, which follows the task list.
//
//   hidden      put away (kinematic, no collider, nothing drawn)
//   available   a task whose first step asks for the dirty feeder became active:
//               dirty, drawn with the dirt material, free to pick up
//   carried     washed and filled by the household objects (the kettle opens
//               the lid and shows `fill`); the material follows the type
//   hidden      again when that task completes
//
// Its task handlers are connected while it is enabled.

#include <functional>

#include "engine/core/ref.h"
#include "game/player/pickable_generic.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Game {

class Task;

class PickableWaterFeeder
    : public PickableWith<IHighlight, IName, IDropabble, IThrowable, IChangeable, IContainable> {
 public:
  HOUSE_COMPONENT(PickableWaterFeeder)
  static void Describe(engine::FieldSet<PickableWaterFeeder>& f);

  static constexpr float kLidOpenZ = 0.35f;          // local z of the open lid
  static constexpr float kLidTime = 0.2f;

  // Authored.
  engine::Ref<engine::GameObject> fill;             // the water inside, shown by the kettle
  engine::Ref<engine::GameObject> mesh;
  engine::Ref<engine::GameObject> lid;
  engine::Ref<engine::MeshRenderer> render;
  const engine::Material* cleanMat = nullptr;
  const engine::Material* dirtMat = nullptr;
  bool canThrow = false;

  // Hand.
  bool CanThrow() const override { return canThrow; }
  void OnPickUp(engine::Transform& hand) override;  // base pick-up, the callback (kept), PickTrigger
  void ChangeItemType(ItemType itemType) override;  // base change; the material follows
  void ResetObject() override;                      // home, callback cleared
  void SetOnContainedPickUp(std::function<void()> callback) override { onContainedPickUp_ = std::move(callback); }
  const std::function<void()>& OnContainedPickUp() const override { return onContainedPickUp_; }

  // Lid (the kettle).
  void OpenLid();
  void CloseLid();

  // Task handlers.
  void OnTaskActivated(const Task& task);
  void OnTaskCompleted(const Task& task);
  bool isListening() const { return isActiveAndEnabled(); }  // its handlers are connected while enabled

 protected:
  void OnEnable() override;

 private:
  static bool IsFeederTask(const Task& task);
  void MoveLid(float z);
  void SetAvailable(bool available);
  std::function<void()> onContainedPickUp_;
};

}  // namespace Game
