#pragma once
// Idle chatter of students (and family members that have it):
//   StudentDialogueSounds  a data asset of lines dealt in shuffled passes
//                          (every line once a pass); the pass state is the
//                          asset's and shared by everyone using it
//   AIDialogues            plays a line and turns the head to the player when
//                          the player walks into the character's trigger;
//                          one line anywhere silences every character for the
//                          asset's timeDelayForNextDialogue seconds

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collision_listener.h"

namespace engine {
template <typename T>
class FieldSet;
class AssetDatabase;
}  // namespace engine

namespace Game {

class StudentDialogueSounds {
 public:
  std::vector<std::string> dialogueClips;  // clip names
  float timeDelayForNextDialogue = 10.0f;
  static void Describe(engine::FieldSet<StudentDialogueSounds>& f);

  // The pass state: assets are read-only, so it lives beside the authored values.
  mutable std::vector<int> shuffledIndices;
  mutable int currentIndex = 0;

  const std::string* GetNextClip(engine::Engine& engine) const;  // null without clips
  void InitializeSequence(engine::Engine& engine) const;
  void Shuffle(engine::Engine& engine) const;
};

void RegisterDialogueAssetTypes(engine::AssetDatabase& db);

struct DialogueRunState {
  double lastDialogueTime = 0.0;  // the last line of any character
};

class AIDialogues : public engine::Component, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(AIDialogues)
  static void Describe(engine::FieldSet<AIDialogues>& f);

  static constexpr float kLookSeconds = 1.5f;

  const StudentDialogueSounds* dialogueSounds = nullptr;

  void PlaySound();
  bool CanPlay() const;
  void OnTriggerEnter(const engine::Collider& other) override;
};

}  // namespace Game
