#pragma once
// InteractableDrinkSelf: the mother has her own coffee or snack. A task with a
// `Self` step for this component's `interactionTarget` arms it: the filled mug
// arms drinking (and ends the scan), a burger or cookie arms eating. Then merely
// taking that item into the hand (a pick-up, or a mug filled while held) plays
// the drink or the bites and completes the whole task at once. The flags and
// the task are cleared when the action ends and when the task completes in any
// other way, so a later mug, burger or cookie meant for another task is left alone.
// A voice line of `taskClips` plays 2 s after such a task starts (one for tasks
// started together).
//
//   {"type": "InteractableDrinkSelf", "fields": {"interactionTarget": "Self", "ikTarget": "...",
//     "coffeeParticle": "...", "deliciousSound": "clip", "taskClips": ["clip", ...]}}

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class ParticleEffect;
}  // namespace engine

namespace Game {

class Task;

class InteractableDrinkSelf : public engine::Component {
 public:
  HOUSE_COMPONENT(InteractableDrinkSelf)
  static void Describe(engine::FieldSet<InteractableDrinkSelf>& f);

  static constexpr float kRaiseSeconds = 1.0f;     // the mug to the mouth
  static constexpr float kSipSeconds = 2.0f;       // drinking before the hand comes down
  static constexpr float kLowerSeconds = 0.5f;
  static constexpr float kEatFade = 0.1f;
  static constexpr float kBiteWait = 0.5f;         // before and after every bite
  static constexpr double kVoiceDelay = 2.0;       // real seconds after the activation
  static constexpr double kVoiceGap = 2.0;         // game seconds since the last call-out

  bool canDrink = false;
  bool canEat = false;
  InteractionTarget interactionTarget = InteractionTarget::Self;
  engine::Ref<engine::GameObject> ikTarget;        // the hand's pose with the mug at the mouth
  engine::Ref<engine::ParticleEffect> coffeeParticle;
  std::string deliciousSound;                      // clip name
  std::vector<std::string> taskClips;              // clip names

  const Task* _task = nullptr;                     // the task being served (a shared asset)

  void OnNewTaskAdded(const Task& task);
  void PlayTaskAudio(const Task& task);
  void OnItemPickUp(ItemType item);
  void OnTaskCompleted(const Task& task);

 protected:
  void OnEnable() override;

 private:
  void Drink();
  void Eat();
  void Finish(const engine::Ref<engine::GameObject>& item);  // input back, the hand empty, the task complete
};

}  // namespace Game
