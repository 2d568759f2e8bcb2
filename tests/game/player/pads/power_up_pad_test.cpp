// The interact press on a rewarded power-up pad, and the name prompt: the
// player's interaction handler with the real SDK and its ads stand-in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/toast.h"
#include "game/player/base_pickable_object.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/prompt_manager.h"
#include "tests/game/player/pads/pad_services.h"

namespace sdk_testing {
namespace {

using Game::Powerups::PowerupType;

// Answers the handler from plain fields, so a test can change the pad after Build and before the
// press. The handler's call to StopAdFill is only counted, which shows whether a press was
// accepted, apart from whether the power-up started.
class Pad : public engine::Component, public Game::IInteractionAd {
 public:
  PowerupType type = PowerupType::Yoga;
  bool emptyHands = false;
  bool enabled = true;
  int fillStops = 0;

  const Game::CustomizationItemSO* Item() const override { return nullptr; }
  PowerupType Type() const override { return type; }
  bool EmptyHands() const override { return emptyHands; }
  bool Enabled() const override { return enabled; }
  engine::AudioClipPtr RewardClip() const override { return nullptr; }
  void StopAdFill() override { ++fillStops; }
};

// Keeps the type of each power-up start in order, so a second start from one press would show as a
// longer list.
class PowerupRecorder : public engine::Component {
 public:
  std::vector<PowerupType> started;
  void OnStart(PowerupType type) { started.push_back(type); }

 protected:
  void OnEnable() override { Listen(Game::EventManager::Powerups::OnPowerupStart, &PowerupRecorder::OnStart); }
};

// A carried item that cannot be dropped (no IDropabble).
class StuckItem : public Game::BasePickableObject {};

class PadScene : public SdkScene {
 protected:
  Game::PlayerInteractionHandler* handler = nullptr;
  Pad* pad = nullptr;
  PowerupRecorder* recorder = nullptr;

  // Must run first in a test, since the fixture's pointers are null until then. The eye is at
  // height 1.6 looking along +Z, and the pad's box is centred at the same height at z = 2 with
  // depth 0.2, so the view ray meets it at z = 1.9. The two frames at the end take the new objects
  // through the engine loop before a press.
  void Build(bool videoPays) {
    StartEngine(RewardedOnly(videoPays));
    RunUntilInitialised();
    engine::PhysicsWorld::Of(engine());
    engine::GameObject& player = engine().CreateObject("Player");
    engine::GameObject& eye = engine().CreateObject("Eye", &player.transform());
    eye.transform().SetLocalPosition({0, 1.6f, 0});
    handler = &player.AddComponent<Game::PlayerInteractionHandler>();
    handler->camera = &eye.AddComponent<engine::Camera>();
    handler->handPropHolder = &engine().CreateObject("Holder", &eye.transform());
    engine::GameObject& padObject = engine().CreateObject("YogaMat");
    padObject.transform().SetPosition({0, 1.6f, 2});
    padObject.AddComponent<engine::BoxCollider>().SetSize({1, 1, 0.2f});
    pad = &padObject.AddComponent<Pad>();
    recorder = &engine().CreateObject("Recorder").AddComponent<PowerupRecorder>();
    engine().RunFrames(2);
  }
};

struct PadCase {
  const char* name;
  bool videoPays;
  bool dayCompleted;
  bool enabled;
  int fillStops;
  bool started;
};

class PadPress : public PadScene, public ::testing::WithParamInterface<PadCase> {};

// The press only begins the ad. The recorder is checked straight after it and again three seconds
// later, so a power-up granted on the press itself fails the test.
TEST_P(PadPress, APadStartsItsPowerUpOnlyAfterAPayingVideo) {
  const PadCase c = GetParam();
  Build(c.videoPays);
  pad->enabled = c.enabled;
  // Set in the false cases too: the flag is static and outlives one test's scene.
  Game::GameManager::isDayCompleted = c.dayCompleted;
  handler->Interaction(true);
  EXPECT_TRUE(recorder->started.empty()) << "never before the video has ended";
  RunSeconds(3.0);
  EXPECT_EQ(pad->fillStops, c.fillStops);
  EXPECT_EQ(recorder->started, c.started ? std::vector<PowerupType>{PowerupType::Yoga} : std::vector<PowerupType>{});
}

// NoVideo expects one fill stop and no start: the press is accepted, but without a paying video
// there is no reward. DayCompleted and PadDisabled expect no fill stop although their video would
// pay, so those presses are turned away before the ad is touched.
INSTANTIATE_TEST_SUITE_P(Cases, PadPress,
                         ::testing::Values(PadCase{"VideoPays", true, false, true, 1, true},
                                           PadCase{"NoVideo", false, false, true, 1, false},
                                           PadCase{"DayCompleted", true, true, true, 0, false},
                                           PadCase{"PadDisabled", true, false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadScene, AnEmptyHandsPadWithAnItemThatCannotBeDroppedAsksForADrop) {
  Build(true);
  pad->emptyHands = true;
  // Pick up an item that has no drop, then press at the pad.
  engine::GameObject& o = engine().CreateObject("Stuck");
  // In front of the pad on the same ray: the box is 0.2 deep, so its near face at z = 0.9 is hit
  // before the pad's at 1.9.
  o.transform().SetPosition({0, 1.6f, 1});
  o.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  // Without gravity the item stays at eye height until it is pressed.
  o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  o.AddComponent<StuckItem>();
  engine().RunFrames(1);
  handler->Interaction(true);
  engine().RunFrames(2);
  // The rest of the test means nothing with an empty hand, so this stops it.
  ASSERT_NE(handler->heldObject(), nullptr);

  // With the stuck item in the hand, the same view now meets the pad. The pad wants empty hands
  // and the item has no drop, so the press ends in a toast and the ad is left alone.
  handler->Interaction(true);
  EXPECT_EQ(Game::Toast::current(engine()).text(), "Drop Item To Interact");
  EXPECT_EQ(pad->fillStops, 0);
  RunSeconds(3.0);
  EXPECT_TRUE(recorder->started.empty());
  EXPECT_NE(handler->heldObject(), nullptr) << "the item stays in the hand";
}

TEST_F(PadScene, ThePromptShowsTheAimedNameAndHidesAgain) {
  Build(true);
  engine::GameObject& panel = engine().CreateObject("Prompt");
  auto& label = engine().CreateObject("PromptText", &panel.transform()).AddComponent<engine::Text>();
  engine::GameObject& hud = engine().CreateObject("Hud");
  // The object stays inactive until both references are set, so the prompt component first wakes
  // with its panel and label in place.
  hud.SetActive(false);
  auto& prompt = hud.AddComponent<Game::PromptManager>();
  prompt.promptPanel = &panel;
  prompt.promptText = &label;
  hud.SetActive(true);
  EXPECT_FALSE(panel.activeSelf()) << "hidden when made";

  Game::EventManager::Interactions::ShowItemName.Raise("Watering can");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(label.text, "Watering can");
  Game::EventManager::Interactions::HideItemName.Raise();
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace sdk_testing
