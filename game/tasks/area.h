#pragma once
// Area: one part of the house that unlocks on a day of its own (see
// AreaManager). While locked its doors refuse the player and characters and
// its blockers (lockedItems) stand in the way; unlocking unlocks the doors,
// hides the blockers (and builds the walk mesh again when it was built with
// them standing) and stores the area under "{areaName}_isUnlocked".
//
// The first unlock of an area with an unlock camera plays a 4 s sequence
// (game time): hands, input, interaction and bottom buttons off, the player
// camera swapped for the unlock camera and the unlock sound; after 2 s the
// blockers go and the doors unlock and open (without closing by themselves);
// after 2 s more the unlock is stored and the player gets everything back,
// except while selfie mode is open (the selfie mode keeps camera, input and
// hands).
//
// The area also keeps the renderers registered with it (carried items leave
// and come home through AreaManager::RegisterItem / UnRegisterItem).

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/shared_enums.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Interactable_SingleDoor;

class Area : public engine::Component {
 public:
  HOUSE_COMPONENT(Area)
  static void Describe(engine::FieldSet<Area>& f);

  static constexpr double kSequenceStepSeconds = 2.0;  // each half of the unlock sequence
  static constexpr float kUnlockSoundVolume = 1.0f;

  // Authored.
  AreaName areaName = AreaName::LivingRoom_1;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;  // the renderers registered with the area
  std::vector<engine::Ref<Interactable_SingleDoor>> doors;       // the doors into the area
  std::vector<engine::Ref<engine::GameObject>> doorObjects;      // door instances (templates): their leaves join doors
  std::vector<engine::Ref<engine::GameObject>> lockedItems;      // shown while locked, hidden when unlocked
  engine::Ref<engine::GameObject> unlockCamera;                  // shown during the sequence; may be empty
  int unlockDay = 1;                                             // first day (from 1) the area is open

  // State.
  bool IsStoredUnlocked() const;                  // "{areaName}_isUnlocked" is 1
  bool isPlayingSequence() const { return static_cast<bool>(sequence_); }

  // Unlocking. animate: play the sequence when the area was never unlocked and has a camera.
  void Unlock(bool animate);

  // Renderer registration (AreaManager's slots); calls for another area are ignored.
  void RegisterItem(AreaName name, std::span<engine::MeshRenderer* const> renderers);
  void UnRegisterItem(AreaName name, std::span<engine::MeshRenderer* const> renderers);

 protected:
  void Awake() override;                          // doorObjects -> doors
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UnlockNow();
  void RemoveBlockers();
  engine::Routine UnlockSequence();

  engine::RoutineHandle sequence_;
};

}  // namespace Game
