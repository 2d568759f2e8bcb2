// Buying a hint through the HUD's button and a rewarded video.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world/line_renderer.h"
#include "game/player/hint_manager.h"
#include "game/ui/ui_hud.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace sdk_testing {
namespace {

// Follows a hint purchase from the HUD button through a rewarded video to the running hint, once
// with a video that pays and once with none to show. The ad settings are fixed before the engine
// starts, then the hint object is wired up and given a target, and the press is raised as an
// event. Analytics events, the hint's state, the button and the toasts are compared straight after
// the press and again 3 s later.
struct BuyCase {
  const char* name;
  bool videoPays;  // a video fills and pays; otherwise nothing fills
};

class BuyingAHint : public SdkScene, public ::testing::WithParamInterface<BuyCase> {
 protected:
  int Count(const std::vector<std::string>& events, const char* path) const {
    return int(std::count(events.begin(), events.end(), path));
  }
};

TEST_P(BuyingAHint, TheClickIsLoggedAtOnceAndTheClaimOnlyAfterTheReward) {
  engine::ServicesSettings settings;
  // Interstitials stay unfilled in both cases, so the outcome depends on the rewarded video.
  settings.ad(engine::AdFormat::Interstitial).fill = false;
  settings.ad(engine::AdFormat::Rewarded).fill = GetParam().videoPays;
  settings.ad(engine::AdFormat::Rewarded).rewarded = GetParam().videoPays;
  StartEngine(settings);
  RunUntilInitialised();

  engine::GameObject& player = engine().CreateObject("Hints");
  // Kept inactive while it is assembled, so HintManager has its line and offsetter by the time it
  // wakes.
  player.SetActive(false);
  auto& line = player.AddComponent<engine::LineRenderer>();
  auto& hint = player.AddComponent<Game::HintManager>();
  hint.lineRenderer = &line;
  hint.materialOffsetter = Game::MaterialOffsetter{};
  player.SetActive(true);
  engine::GameObject& button = engine().CreateObject("HintButton");
  // A hint cannot start without a target, so a missing one must not be the reason for a failed
  // purchase.
  Game::EventManager::Hints::AssignHintTarget.Raise(&engine().CreateObject("Target").transform());

  Game::UI_HUD::OnHintPressed.Raise(&button);
  EXPECT_EQ(Count(Events("design"), "Gameplay:HUD:Hint:Click"), 1);
  EXPECT_EQ(Count(Events("design"), "Gameplay:HUD:Hint:Claim"), 0) << "not before the video ends";
  EXPECT_FALSE(hint.isHintActive());

  RunSeconds(3.0);
  const bool paid = GetParam().videoPays;
  EXPECT_EQ(Count(Events("design"), "Gameplay:HUD:Hint:Click"), 1);
  EXPECT_EQ(Count(Events("design"), "Gameplay:HUD:Hint:Claim"), paid ? 1 : 0);
  EXPECT_EQ(hint.isHintActive(), paid);
  EXPECT_EQ(button.activeSelf(), !paid);
  if (!paid) {
    // Without a video the button also stays, and both messages appear in this order.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Reward Not Available", "Ad Not Available"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuyingAHint,
                         ::testing::Values(BuyCase{"VideoPays", true}, BuyCase{"NoVideo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdk_testing
