/*
 * Deals voice lines from a shared asset and plays one when the player enters a character's
 * trigger. OnTriggerEnter leads to PlaySound, which checks the open UI, the day's end and the
 * common delay, takes the next clip from the asset's shuffled pass, and turns the head. The time
 * of the last line lives in the engine's state and not in the component, so one character's line
 * holds back the others.
 */
#include "game/characters/ai_dialogues.h"

#include <numeric>

#include "engine/assets/asset_database.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/characters/character_body.h"
#include "game/characters/character_random.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shell_state.h"
#include "game/player/player_reference_manager.h"

namespace Game {

void StudentDialogueSounds::Describe(engine::FieldSet<StudentDialogueSounds>& f) {
  f.Field("dialogueClips", &StudentDialogueSounds::dialogueClips);
  f.Field("timeDelayForNextDialogue", &StudentDialogueSounds::timeDelayForNextDialogue);
}

void RegisterDialogueAssetTypes(engine::AssetDatabase& db) {
  db.RegisterType<StudentDialogueSounds>("StudentDialogueSounds");
}

// Fills the list with 0 to n - 1, shuffles it and rewinds. It is const because the pass state it
// writes is mutable.
void StudentDialogueSounds::InitializeSequence(engine::Engine& engine) const {
  shuffledIndices.resize(dialogueClips.size());
  std::iota(shuffledIndices.begin(), shuffledIndices.end(), 0);
  Shuffle(engine);
  currentIndex = 0;
}

void StudentDialogueSounds::Shuffle(engine::Engine& engine) const {
  SeededRandom& random = CharacterRandom(engine);
  // Swaps each entry, from the last down to index 1, with one at or below it; the i + 1 bound lets
  // an entry stay in place. The size is cast to int before the subtraction, so an empty list gives
  // -1 and skips the loop instead of wrapping round.
  for (int i = static_cast<int>(shuffledIndices.size()) - 1; i >= 1; --i)
    std::swap(shuffledIndices[static_cast<size_t>(i)], shuffledIndices[static_cast<size_t>(random.Range(0, i + 1))]);
}

const std::string* StudentDialogueSounds::GetNextClip(engine::Engine& engine) const {
  if (dialogueClips.empty()) return nullptr;
  // True on first use, when the list is still empty, and whenever the clip count no longer
  // matches; a fresh pass starts then.
  if (shuffledIndices.size() != dialogueClips.size()) InitializeSequence(engine);
  const std::string* clip = &dialogueClips[static_cast<size_t>(shuffledIndices[static_cast<size_t>(currentIndex)])];
  // With three clips the third call reshuffles and rewinds. The pointer taken above stays good,
  // since only the indices are reordered.
  if (++currentIndex >= static_cast<int>(dialogueClips.size())) {
    Shuffle(engine);
    currentIndex = 0;
  }
  return clip;
}

void AIDialogues::Describe(engine::FieldSet<AIDialogues>& f) {
  f.Field("dialogueSounds", &AIDialogues::dialogueSounds);
}

bool AIDialogues::CanPlay() const {
  if (!dialogueSounds) return false;
  // The stored time starts at 0, so with a 10 s delay no line plays before the clock reads 10. The
  // cast is there because this method is const and the state is reached through a non-const
  // engine.
  const double last = const_cast<AIDialogues*>(this)->engine().State<DialogueRunState>().lastDialogueTime;
  return time().time - last >= dialogueSounds->timeDelayForNextDialogue;
}

void AIDialogues::OnTriggerEnter(const engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) PlaySound();
}

void AIDialogues::PlaySound() {
  // CanPlay also proves that dialogueSounds is set, which the next line relies on.
  if (engine().State<ShellState>().IsUIOpen() || GameManager::isDayCompleted || !CanPlay()) return;
  if (const std::string* clip = dialogueSounds->GetNextClip(engine());
      clip && EventManager::Sounds::PlaySoundOneShotClip.HasHandlers()) {
    if (auto* audio = engine().GetSystem<engine::AudioSystem>())
      EventManager::Sounds::PlaySoundOneShotClip.Raise(audio->clips().Get(*clip), 1.0f);
  }
  // The delay and the head turn start even if no sound was raised, for example when the asset has
  // no clips.
  engine().State<DialogueRunState>().lastDialogueTime = time().time;
  auto* look = gameObject().GetComponent<LookAtHandler>();
  GameManager* hub = GameManager::Instance.get();
  PlayerReferenceManager* player = hub ? hub->PlayerReferenceManager.get() : nullptr;
  if (look && player) look->LookAtTarget(player->transform(), kLookSeconds);
}

}  // namespace Game
