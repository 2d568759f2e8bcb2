#pragma once
// ExperienceController: owns the player's level and experience points (XP),
// answers the XP queries of the bus and drives the HUD's XP bar.
//
// Bus (attached while enabled):
//   Experience::AddExperience(int)            award points
//   Experience::AddPickUpExperience(ItemType) pickDropExperience, at most once per item type
//   Experience::AddDropUpExperience(ItemType)   per cooldownTime of game time (pick-up and drop share it)
//   Experience::AddInteractExperience(target) interactionExperience, likewise per target
//   Experience::GetCurrentLvl / GetCurrentXP / GetTargetXP / GetTotalXP
//
// Levelling: points that reach the current level's requirement schedule a
// level-up 2 s of game time later (it waits while the game is paused; more
// points meanwhile restart the 2 s). A level-up raises the level by one,
// carries the surplus over, stores "XpRewardPending" and logs the design
// event "Gameplay:XpSystem:LevelUp:{level}". A surplus that already covers
// the next requirement waits for the next award.
//
// Stored: "PlayerLevel" (default 1) and "Experience" (default 0), after every
// award and level-up; read when created. Cooldown tables live with the scene.

#include <map>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/experience_data.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

namespace Scripts::Managers::XPSystem {
class ExperienceUI;
}

class ExperienceController : public engine::Component {
 public:
  HOUSE_COMPONENT(ExperienceController)
  static void Describe(engine::FieldSet<ExperienceController>& f);

  // Stored keys.
  static constexpr std::string_view LevelKey = "PlayerLevel";
  static constexpr std::string_view ExperienceKey = "Experience";
  static constexpr std::string_view TutorialKey = "XpRoadTutorial";        // the XP-bar tutorial has run
  static constexpr std::string_view PendingRewardKey = "XpRewardPending";  // a level-up reward waits

  // Timing.
  static constexpr double kLevelUpDelay = 2.0;      // seconds of game time
  static constexpr double kAwardSoundDelay = 1.2;   // seconds of real time
  static constexpr double kFirstFillDelay = 0.2;    // seconds of real time after the first frame

  // State.
  int currentLevel = 1;  // "PlayerLevel"
  int currentExp = 0;    // points within the level, "Experience"
  int _extraExp = 0;     // points beyond the requirement, carried into the next level

  // Settings and scene references.
  const ExperienceData* experienceData = nullptr;  // null: the defaults of a new asset
  engine::Ref<Scripts::Managers::XPSystem::ExperienceUI> experienceUI;
  float cooldownTime = 15.0f;  // seconds of game time between two awards for one item type or target

  // Bus handlers.
  void AddExperience(int amount);
  void AddPropPickUpExperience(ItemType type);
  void AddInteractionExperience(InteractionTarget target);
  int CurrentLevel() const { return currentLevel; }
  int CurrentXP() const { return currentExp; }
  int TargetXP() const { return GetRequiredExpForLevel(currentLevel); }
  int TotalXP() const;

  // Rules.
  int GetRequiredExpForLevel(int level) const;
  const ExperienceData& data() const;  // the asset, or the defaults

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void LevelUp();
  void Store() const;
  bool CooledDown(std::map<int, double>& table, int key);  // and records now when it has

  std::map<int, double> itemPickUpTable;       // item type -> game time of its last award
  std::map<int, double> itemInteractionTable;  // target -> game time of its last award
};

}  // namespace Game
