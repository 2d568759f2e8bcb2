// The power-up pads themselves: when they show (the day, a pet pad's pet),
// the walk-in road to the video, and the manager hiding and showing a type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "game/player/base_pickable_object.h"
#include "game/player/interactable_item.h"
#include "tests/game/player/pads/pad_services.h"

namespace sdk_testing {
namespace {

using Game::ItemState;
using Game::Powerups::InteractableItem;
using Game::Powerups::InteractableItemsManager;
using Game::Powerups::PowerupType;

// Stands for the HUD's countdown and for whatever runs a power-up.
class PadListener : public engine::Component {
 public:
  std::vector<PowerupType> started;
  // The callbacks are kept and not run, so a test decides when the fill completes by calling one.
  std::vector<Game::Callback> countdowns;
  int stops = 0;
  // The answer to the question what the player holds; null means empty hands.
  Game::BasePickableObject* held = nullptr;

 protected:
  void OnEnable() override {
    using EM = Game::EventManager;
    Listen(EM::Powerups::OnPowerupStart, [this](PowerupType t) { started.push_back(t); });
    Listen(EM::Powerups::StartCountdown, [this](const Game::Callback& done) { countdowns.push_back(done); });
    Listen(EM::Powerups::StopCountdown, [this] { ++stops; });
    Listen(EM::Items::GetCurrentHeldItem, [this] { return held; });
  }
};

// Adds nothing to its base; it only gives the listener something to hold.
class Carried : public Game::BasePickableObject {};

class PadItems : public SdkScene {
 protected:
  // Pointers, because the objects they name can be made only once Build has started the engine.
  PadListener* listener = nullptr;
  engine::Collider* playerBody = nullptr;
  // Pet pads point to this item, so it lives in the fixture and outlasts a single MakePad call.
  Game::CustomizationItemSO cat;

  void Build() {
    StartEngine(RewardedOnly(true));
    RunUntilInitialised();
    engine::GameObject& player = engine().CreateObject("Player");
    player.SetTag("Player");
    // The tests hand this collider straight to the pad's trigger methods, so nobody has to be
    // walked into the zone.
    playerBody = &player.AddComponent<engine::CapsuleCollider>();
    listener = &engine().CreateObject("Listener").AddComponent<PadListener>();
    cat.itemId = "CatA";
    cat.displayName = "Whiskers the Cat";
  }

  // A pad with its model, zone and ad icon; started on the next frame.
  InteractableItem& MakePad(PowerupType type, int enablesAtLevel = 1) {
    engine::GameObject& root = engine().CreateObject("Pad");
    root.SetActive(false);  // woken with its fields set, as a scene builds it
    engine::BoxCollider& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    auto& pad = root.AddComponent<InteractableItem>();
    pad.powerupType = type;
    pad.enablesAtLevel = enablesAtLevel;
    // Pet pads need an item to know their pet. Cat and Dog share the one item here, so a Dog pad
    // would also stand for CatA.
    if (type == PowerupType::Cat || type == PowerupType::Dog) pad.item = &cat;
    pad._renderer = &engine().CreateObject("Model", &root.transform());
    pad._zone = &engine().CreateObject("Zone", &root.transform());
    pad.adIcon = &engine().CreateObject("AdIcon", &root.transform());
    root.SetActive(true);
    engine().RunFrames(1);
    return pad;
  }
  // The ad icon is left out because walking in switches it separately while the pad itself stays
  // shown.
  static bool Shown(const InteractableItem& pad) {
    return pad.canInteract() && pad._renderer->activeSelf() && pad._zone->activeSelf();
  }
};

TEST_F(PadItems, APadShowsFromItsDayOnward) {
  Build();
  // The stored day counts from 0 and enablesAtLevel from 1, so 0 is the first day and a pad set to
  // 3 first shows at a stored 2.
  Game::UserPrefs::SetValue("CurrentDay", 0);
  InteractableItem& now = MakePad(PowerupType::Yoga, 1);
  InteractableItem& later = MakePad(PowerupType::Sprint, 3);
  EXPECT_TRUE(Shown(now)) << "day 1 pads show on the first day";
  EXPECT_FALSE(Shown(later));
  EXPECT_FALSE(later.gameObject().GetComponent<engine::Collider>()->enabled()) << "a hidden pad takes no aim";

  const Game::DayData day;
  // A stored 1 is the second day, still too early for a pad set to 3. The value is stored before
  // the event is raised because the pad reads it while handling the event.
  Game::UserPrefs::SetValue("CurrentDay", 1);
  Game::EventManager::Day::OnDayStart.Raise(day);
  EXPECT_FALSE(Shown(later)) << "the stored day decides, not the day started";
  Game::UserPrefs::SetValue("CurrentDay", 2);
  Game::EventManager::Day::OnDayStart.Raise(day);
  EXPECT_TRUE(Shown(later));
}

// The cases below fill this by position, so the order of the fields matters; fills is the expected
// result and the four before it are the inputs.
struct WalkInCase {
  const char* name;
  bool carrying, safeWithItem, dayCompleted, player;
  bool fills;
};

class PadWalkIn : public PadItems, public ::testing::WithParamInterface<WalkInCase> {};

TEST_P(PadWalkIn, WalkingInFillsOnlyForThePlayerWithHandsAsThePadWants) {
  const WalkInCase c = GetParam();
  Build();
  InteractableItem& pad = MakePad(PowerupType::Yoga);
  pad._isSafeWithItemInHand = c.safeWithItem;
  engine::GameObject& thing = engine().CreateObject("Thing");
  if (c.carrying) listener->held = &thing.AddComponent<Carried>();
  // A static flag outlives the case that set it, so each case assigns it, false included.
  Game::GameManager::isDayCompleted = c.dayCompleted;
  engine::GameObject& other = engine().CreateObject("Ball");
  // Both branches are lvalues, so the reference binds to the collider itself and not to a copy.
  // The sphere is added only when the visitor is not the player.
  const engine::Collider& visitor = c.player ? *playerBody : other.AddComponent<engine::SphereCollider>();
  pad.OnTriggerEnter(visitor);
  // One entry starts either one countdown or none, and the icon must agree: hidden when it fills,
  // still showing when the pad refuses.
  EXPECT_EQ(listener->countdowns.size(), c.fills ? 1u : 0u);
  EXPECT_EQ(pad.adIcon->activeSelf(), !c.fills) << "the marker hides while the HUD fills";
}

// The names become parts of the test names, so gtest needs them unique and without spaces.
// Carrying and CarryingOnASafePad differ only in safeWithItem, which alone turns the refusal into
// a fill.
INSTANTIATE_TEST_SUITE_P(Cases, PadWalkIn,
                         ::testing::Values(WalkInCase{"EmptyHands", false, false, false, true, true},
                                           WalkInCase{"Carrying", true, false, false, true, false},
                                           WalkInCase{"CarryingOnASafePad", true, true, false, true, true},
                                           WalkInCase{"DayCompleted", false, false, true, true, false},
                                           WalkInCase{"NotThePlayer", false, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadItems, AFullFillAsksForTheVideoAndLeavingFirstCancels) {
  Build();
  InteractableItem& pad = MakePad(PowerupType::Yoga);
  pad.OnTriggerEnter(*playerBody);
  // Leaving before the callback is called stands for a fill cut short: the countdown is stopped
  // once and the icon returns.
  pad.OnTriggerExit(*playerBody);
  EXPECT_EQ(listener->stops, 1);
  EXPECT_TRUE(pad.adIcon->activeSelf());

  pad.OnTriggerEnter(*playerBody);
  // The cancelled entry left its callback in the list too, so two are expected and back() is the
  // one of the second entry.
  ASSERT_EQ(listener->countdowns.size(), 2u);
  listener->countdowns.back()();
  EXPECT_TRUE(listener->started.empty()) << "only once the video has paid";
  // Time for the video to play and pay its reward; only then may the power-up start, and just
  // once.
  RunSeconds(3.0);
  EXPECT_EQ(listener->started, std::vector<PowerupType>{PowerupType::Yoga});
}

TEST_F(PadItems, APetPadShowsWhileItsPetIsLockedAndGoesOnceItIsSpawned) {
  Build();
  InteractableItem& pad = MakePad(PowerupType::Cat);
  EXPECT_TRUE(Shown(pad));
  EXPECT_EQ(pad.Name(), "Whiskers the Cat");
  // The event carries a pet's id, and the pad compares it with its own item's: DogA is not CatA,
  // so nothing changes.
  Game::EventManager::Pet::InstantiateGameplayPet.Raise("DogA");
  EXPECT_TRUE(Shown(pad)) << "another pet leaves it";
  Game::EventManager::Pet::InstantiateGameplayPet.Raise("CatA");
  EXPECT_FALSE(Shown(pad));

  // Set before the new pad is made, since this pad has to find its pet owned as it starts, with no
  // event to tell it.
  Game::UtilityClass::SetItemState("CatA", ItemState::Unlocked);
  EXPECT_FALSE(Shown(MakePad(PowerupType::Cat))) << "an owned pet's pad never shows";
}

TEST_F(PadItems, TheManagerHidesAndShowsOneTypeAndAnOwnedPetsPadStaysHidden) {
  Build();
  auto& manager = engine().CreateObject("Pads").AddComponent<InteractableItemsManager>();
  ASSERT_EQ(InteractableItemsManager::instance.get(), &manager);
  InteractableItem& yoga = MakePad(PowerupType::Yoga);
  InteractableItem& sprint = MakePad(PowerupType::Sprint);
  InteractableItem& cat = MakePad(PowerupType::Cat);
  // The list is filled by hand with pads of three types, so the checks below show that a call
  // touches only its own type.
  manager._items = {&yoga, &sprint, &cat};

  manager.DisableAllItemsOfType(PowerupType::Yoga);
  EXPECT_FALSE(Shown(yoga));
  EXPECT_TRUE(Shown(sprint));
  manager.EnableAllItemsOfType(PowerupType::Yoga);
  EXPECT_TRUE(Shown(yoga));

  manager.DisableAllItemsOfType(PowerupType::Cat);
  // The pet becomes owned while its pad is hidden, so enabling the type has to look at the stored
  // state again. Selected counts as owned just as Unlocked does.
  Game::UtilityClass::SetItemState("CatA", ItemState::Selected);
  manager.EnableAllItemsOfType(PowerupType::Cat);
  EXPECT_FALSE(Shown(cat));
}

}  // namespace
}  // namespace sdk_testing
