#pragma once
// UI_LevelComplete: the end-of-day screen, opened by the day manager on the
// screen-space canvas after it stored the next day under "CurrentDay". It
// stops game time and the music, hides the banner, shows the day's reward
// ($50) and advances the badge meter (in real time), and leads on:
//   - next: after an interstitial ("NextLevel"; none when an offer was
//     claimed) pays the reward and starts the next day in this scene;
//   - 2x: a rewarded video ("LevelComplete2x") starts the next day and pays
//     twice the reward;
//   - a claimed offer of the strip disables the buttons and, 3 s later, pays
//     the reward and starts the next day;
//   - home / retry: after an interstitial load the menu (2) / replay the
//     finished day (3, "CurrentDay" one lower, never below 0). No reward.
// Only the first of next, 2x and the offer continuation pays and starts the
// day: the guard lives in a record the ad callbacks share, so it holds even
// for a callback that arrives after the panel is gone (which still pays; only
// the destruction is skipped).
//
// Badge keys ("CurrentBadgeLvl", "currentBadgePercent") go straight to the
// preferences store. When it is disabled it reports itself closed, clears
// GameManager::isDayCompleted, shows the banner again and resumes game time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class CanvasGroup;
class Engine;
class Image;
class Text;
}  // namespace engine

namespace Game {

class UI_LevelComplete : public UIPanel {
  HOUSE_COMPONENT(UI_LevelComplete)

 public:
  static constexpr int kDayReward = 50;
  static constexpr int kMenuScene = 2;
  static constexpr int kGameplayScene = 3;
  static constexpr float kBadgeStep = 0.51f;   // every completed day
  static constexpr std::string_view kBadgeLevelKey = "CurrentBadgeLvl";
  static constexpr std::string_view kBadgePercentKey = "currentBadgePercent";
  static constexpr std::string_view kCurrentDayKey = "CurrentDay";

  // One badge level's look.
  struct BadgeData {
    std::string badgeUnfilledSprite;
    std::string badgeFilledSprite;
    static void Describe(engine::FieldSet<BadgeData>& f);
  };

  // Scene references.
  engine::Ref<engine::Text> gemsCount;              // "$50"
  engine::Ref<engine::Button> homeBtn;
  engine::Ref<engine::Button> retryBtn;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<engine::Button> radBtn2x;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> badgeUnfilledImaged;   // the badge's outline
  engine::Ref<engine::Image> badgefilledImaged;     // its fill
  PanelOffers offers;

  // Authored.
  float fillIncrease = 0.5f;                        // seconds of the fill and of each pulse
  std::vector<BadgeData> badgesData;                // per badge level; at least one

  static void Describe(engine::FieldSet<UI_LevelComplete>& f);

  // Operations.
  void Init(int cash);
  void InitBadges();
  void OnHomeButtonClick();
  void OnRetryButtonClick();
  void OnNextButtonClick();
  void On2xRewardClick();
  void On2xRewardReceived();
  void RewardUser();                                // pays the reward once, then destroys the panel
  void DisableButtons();
  void ResumeMusic();
  void OnClickShopBtn();
  void OnClickCustomizationBtn();

  // State.
  int rewardAmount() const { return _rewardAmount; }
  bool isPaid() const;                              // next, 2x or a claimed offer has paid

 protected:
  void Awake() override;      // wiring, Init(50), the offers strip
  void OnDisable() override;

 private:
  // What the ad callbacks share with the panel; it outlives the panel.
  struct Payout {
    engine::Engine* host = nullptr;
    engine::Ref<UI_LevelComplete> panel;
    int amount = 0;
    bool paid = false;
  };
  static void PayAndStartDay(const std::shared_ptr<Payout>& payout);     // next, claimed offer
  static void PayDoubleAndStartDay(const std::shared_ptr<Payout>& payout);  // 2x
  static void AddCash(const Payout& payout, int amount);
  static void DestroyPanel(const Payout& payout);
  void FillBadge(int level, float progress, float target);

  int _rewardAmount = 0;
  std::shared_ptr<Payout> payout_ = std::make_shared<Payout>();
  bool leaving_ = false;                            // next, home or retry was pressed
};

}  // namespace Game
