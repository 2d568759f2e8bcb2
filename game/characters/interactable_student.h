#pragma once
// Students of the school tasks:
//   InteractableStudent  a task character with injury points for the nursing
//                        tasks and voice clips per reaction kind
//   AIManager            the scene's registry of students by TaskCharacter;
//                        answers Character::GetAIByName for the school hosts

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/characters/interactable_character.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class AI_Animator;
class AI_ItemRefrences;

class InteractableStudent : public InteractableCharacter {
 public:
  HOUSE_COMPONENT(InteractableStudent)
  static void Describe(engine::FieldSet<InteractableStudent>& f);

  struct InjuryPoint {
    InjuryType injury{};
    engine::Ref<engine::GameObject> point;
    static void Describe(engine::FieldSet<InjuryPoint>& f);
  };
  struct SoundList {
    ExpressionSounds sound = ExpressionSounds::None;
    std::vector<std::string> clips;
    static void Describe(engine::FieldSet<SoundList>& f);
  };

  engine::Ref<engine::GameObject> arrow;       // the marker over the student
  std::vector<InjuryPoint> injuries;
  std::vector<SoundList> expressionSounds;

  AI_ItemRefrences* items() const;
  AI_Animator* animator() const;
  void GiveExpression(Expression face, ExpressionSounds sound, float duration);
  engine::Transform* GetInjuryPos(InjuryType injury) const;   // null (with a warning) when missing
};

class AIManager : public engine::Component {
 public:
  HOUSE_COMPONENT(AIManager)
  static void Describe(engine::FieldSet<AIManager>& f);

  struct Entry {
    TaskCharacter character{};
    engine::Ref<InteractableStudent> student;
    static void Describe(engine::FieldSet<Entry>& f);
  };
  std::vector<Entry> allStudents;

  InteractableStudent* GetByName(TaskCharacter type) const;

 protected:
  void OnEnable() override;
};

}  // namespace Game
