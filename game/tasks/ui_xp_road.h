#pragma once
// UI_XpRoad: the experience road, a scrolling road of customization rewards,
// one per player level (UIPanels::UI_XpRoad, opened by the HUD's experience
// bar). Reward k unlocks once the total experience reaches what levels 1..k
// need. On its first frame the road builds its tiles and animates the level
// bar, the road fill and the scroll from where they stand to the player's
// progress, unlocking every tile the animation passes, 2 s apart. The reward
// button asks for a rewarded video "XpRoad" worth 200 experience and animates
// again; a tile opens the customization screen at its character and category.
//
// The road pauses the game while it is open, so its own waits run in real
// time. A level-up the experience controller still holds back (it applies it
// after 2 s of game time, which stands still here) is shown as the current
// level with its bar full; the routine then ends like any other.
//
//   {"type": "UI_XpRoad",
//    "fields": {"data": "experience", "rewardsList": [{"title": "Blue Nails", "data": "cz_Nail_Blue",
//               "character": "Mom", "category": "Nails"}], "itemsParent": "roadContent",
//               "tileTemplate": "ui/UI_XpRoad_Item", "xpLvlTxt": "level", "xpFillTxt": "levelXp",
//               "lvlFill": "levelFill", "roadFill": "roadFill", "scroll": "road", "homeBtn": "back",
//               "closeBtn": "close", "xpRewardBtn": "reward", "stars": "rewardStars"}}

#include <string>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/experience_data.h"
#include "game/meta/customization_catalogue.h"
#include "game/tasks/ui_customization.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleEffect;
class ScrollRect;
class Text;
class UIParticleFlight;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class XpRewardItem;

// One authored entry of the road.
struct XpRewardData {
  std::string title;
  const CustomizationItemSO* data = nullptr;
  CustomizationCharacter character = CustomizationCharacter::Mom;
  CategoryType category = CategoryType::NONE;
  static void Describe(engine::FieldSet<XpRewardData>& f);
};

class UI_XpRoad : public UIPanel {
  HOUSE_COMPONENT(UI_XpRoad)

 public:
  static void Describe(engine::FieldSet<UI_XpRoad>& f);

  static constexpr int kRewardExperience = 200;
  static constexpr double kPendingLevelUpWait = 2.1;  // real seconds: the controller's 2 s and a frame's margin
  static constexpr double kUnlockPause = 2.0;          // real seconds between two unlocks
  static constexpr double kParticlesDelay = 1.2;       // real seconds after the stars of an ad reward
  static constexpr double kOpenAtCategoryDelay = 0.05;
  static constexpr float kUnlockSpeed = 0.35f;         // the rest of an animation after an unlock
  static constexpr float kScrollLead = 0.05f;
  static constexpr float kTileStep = 190.0f;           // canvas units between two tiles of the road
  static constexpr float kTileSide = 110.0f;           // tiles sit left and right of the road in turn

  // Authored.
  const ExperienceData* data = nullptr;
  engine::Ref<engine::UIParticleFlight> stars;
  engine::Ref<engine::ParticleEffect> particles;
  std::vector<XpRewardData> rewardsList;
  engine::Ref<engine::GameObject> itemsParent;
  engine::TemplateRef tileTemplate;
  engine::Ref<engine::Text> xpLvlTxt, xpFillTxt;
  engine::Ref<engine::Image> lvlFill, roadFill;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Button> homeBtn, closeBtn, xpRewardBtn;

  // Built by Init.
  std::vector<engine::Ref<XpRewardItem>> allItems;

  void Init();
  engine::Routine FillRoutine(float t);
  void UpdateRoadFill(float xp);
  void OnClickXpReward();
  void RewardUser();
  void OnClickReward(CustomizationCharacter character, CategoryType category);
  void OnClickClose();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  float ScrollValue() const;
  void SetScroll(float value);
  void SetRewardButton(bool interactable);
  int RequiredFor(int level) const;

};

}  // namespace Game
