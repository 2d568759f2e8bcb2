// The panel launchers (phone, tablet, ring light, 3D piano), the lunchbox station and the trigger zones,
// each used empty-handed through Interact as the interaction handler would, with the UI manager's OpenPanel
// answered by a stub that hands out a panel object with or without its component.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/set_active.h"
#include "engine/physics/collider.h"
#include "game/core/service_links.h"
#include "game/core/task_assets.h"
#include "game/core/toast.h"
#include "game/household/interactable_lunchbox.h"
#include "game/household/interactable_phone.h"
#include "game/household/interactable_piano3d.h"
#include "game/household/interactable_ring_light.h"
#include "game/household/interactable_zones.h"
#include "game/minigames/ingredient.h"
#include "game/minigames/ui_livestream.h"
#include "game/minigames/ui_mobile_shop.h"
#include "game/minigames/ui_piano.h"
#include "game/minigames/ui_test_check.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_generic.h"
#include "tests/game/household/station_scene.h"

namespace Game::test {
namespace {

using Scripts::Minigames::Lunchbox::Ingredient;

// What OpenPanel hands out per panel: its object with the component, its object without it, or nothing.
enum class Opens { WithComponent, Bare, Nothing };

// Uses each launcher once the scene has started, and plays the UI manager's part by answering
// OpenPanel. Open builds the panel object that `opens` asks for and keeps it in lastPanel, through
// which a test reaches the panel's component to finish or close it. What comes back is read from
// the bus (reports and input), from `design` (logged events) and from `seen` (HUD and character
// raises). UseEmptyHanded clears only the bus, so tests that use several launchers in a row reset
// the other records themselves where they matter. Lunchbox builds on the same fixture with a
// packing station and its box.
class Launchers : public StationScene {
 public:
  // A panel with no entry here opens with its component, so a test lists only the panels that
  // should fail.
  std::map<UIPanels, Opens> opens;
  std::vector<std::string> design, seen;
  // Stays null until a panel object is handed out, which lets a test prove that none was; a
  // refused opening leaves the earlier value in place.
  engine::GameObject* lastPanel = nullptr;
  engine::Connection answer, designs, hud, hide, chars;
  std::optional<bool> onboardingDone;
  engine::Connection onboarding;

  Launchers() {
    answer = EventManager::UI::OpenPanel.Connect([this](UIPanels panel, CanvasType) { return Open(panel); });
    designs = ServiceLinks::LogDesignEvent.Connect([this](std::string_view e) { design.emplace_back(e); });
    hud = EventManager::UI::ShowHUD.Connect([this] { seen.push_back("hud on"); });
    hide = EventManager::UI::HideHUD.Connect([this] { seen.push_back("hud off"); });
    chars = EventManager::Character::OnCharacterItemUse.Connect([this](InteractionTarget who) {
      seen.push_back("character " + std::string(engine::EnumName(who)));
    });
  }

  engine::GameObject* Open(UIPanels panel) {
    const Opens how = opens.contains(panel) ? opens[panel] : Opens::WithComponent;
    if (how == Opens::Nothing) return nullptr;
    engine::GameObject& o = engine.CreateObject(std::string(engine::EnumName(panel)));
    if (how == Opens::WithComponent) {
      if (panel == UIPanels::UI_MobilePhone) o.AddComponent<UI_MobileShop>();
      // A single question, so one Mark is enough to finish the check.
      if (panel == UIPanels::UI_TestCheck) o.AddComponent<UI_TestCheck>().questions = {{"1 + 1 = 2", true}};
      if (panel == UIPanels::UI_Livestream) o.AddComponent<UI_Livestream>().animationStates = {"Wave"};
      if (panel == UIPanels::UI_Piano) o.AddComponent<UI_Piano>();
    }
    lastPanel = &o;
    return &o;
  }
  template <typename T>
  T* Panel() { return lastPanel ? lastPanel->GetComponent<T>() : nullptr; }

  // The two frames let the object start before it is used. The clock and the recorder are reset
  // after them, so times count from the use and start-up raises are left out.
  void UseEmptyHanded(BaseInteractable& object) {
    object.hasIdleAction = true;
    engine.RunFrames(2, kDt);
    bus.origin = engine.time().time;
    bus.raises.clear();
    object.Interact(nullptr);
  }
  // Keeps item and target in the order raised, so one comparison checks the content, the order and
  // the absence of extra reports.
  std::vector<std::pair<ItemType, InteractionTarget>> Uses() const {
    std::vector<std::pair<ItemType, InteractionTarget>> out;
    for (const Raise& r : bus.Of("use")) out.push_back({r.item, r.target});
    return out;
  }
  // True when control was never taken, or when the last "input on" is no earlier than the last
  // "input off". Off at 0 s and on at 0.4 s gives true; off with no on gives false. A test that
  // needs control to have been taken must check "input off" as well.
  bool InputIsOn() const {
    const std::vector<Raise> off = bus.Of("input off"), on = bus.Of("input on");
    return off.empty() || (!on.empty() && on.back().at >= off.back().at);
  }
};

// --- Phone and tablet

TEST_F(Launchers, ThePhoneReportsTheShopThenThePurchaseAndHandsTheGoodsToTheBoxAndTheZone) {
  // First an empty order, then one with row 1, the milk. The number bought is added to the names,
  // so the rounds use Phone0 and Phone1 with a box and a zone of their own.
  for (const std::vector<size_t>& bought : {std::vector<size_t>{}, std::vector<size_t>{1}}) {
    auto& phone = Station<InteractablePhone>("Phone" + std::to_string(bought.size()), InteractionTarget::MobileShop, {});
    auto& box = Item<DeliveryBox>("Box" + std::to_string(bought.size()), ItemType::EmptyBox);
    engine::GameObject& honey = Object("Honey", {}, &box.transform());
    engine::GameObject& milk = Object("Milk", {}, &box.transform());
    honey.SetActive(false);
    milk.SetActive(false);
    box.allItems = {{Shopitem::Honey, &honey}, {Shopitem::Milk, &milk}};
    auto& zone = Object("Zone" + std::to_string(bought.size()), {3, 0, 3}).AddComponent<InteractableDeliveryZone>();
    engine::GameObject& attention = Object("Attention", {}, &phone.transform());
    phone._deliveryBox = &box;
    phone._zone = &zone;
    phone._particle = &attention;
    UseEmptyHanded(phone);
    UI_MobileShop* shop = Panel<UI_MobileShop>();
    ASSERT_NE(shop, nullptr);
    // Row numbers follow this order: 0 is honey, 1 is milk. The list is filled after the panel was
    // opened, so the panel is switched off and on to go through its enable again.
    shop->items = {{Shopitem::Honey, {}, {}}, {Shopitem::Milk, {}, {}}};
    lastPanel->SetActive(false);
    lastPanel->SetActive(true);  // the rows as the template would have them at enable
    for (size_t row : bought) shop->Toggle(row);
    shop->Complete();
    using P = std::pair<ItemType, InteractionTarget>;
    EXPECT_EQ(Uses(), (std::vector<P>{{ItemType::MobileShop, InteractionTarget::MobileShop},
                                      {ItemType::PurchaseItems, InteractionTarget::MobileShop}}))
        << bought.size() << " bought";
    EXPECT_FALSE(phone.isEnabled);
    EXPECT_TRUE(zone.isOpen()) << "the delivery spot opens even for an empty order";
    EXPECT_FALSE(attention.activeSelf());
    // The box was created as an EmptyBox; completing the order turns it into a DeliveryBox, even
    // with nothing bought.
    EXPECT_EQ(box.GetItemType(), ItemType::DeliveryBox);
    // Only what was bought shows in the box: the milk in the second round, the honey in neither.
    EXPECT_EQ(milk.activeSelf(), !bought.empty());
    EXPECT_FALSE(honey.activeSelf());
    phone.gameObject().SetActive(false);  // out of the next round's aim
  }
}

TEST_F(Launchers, ADisabledPhoneOrTabletOnlyFlipsItsScreen) {
  auto& phone = Station<InteractablePhone>("Phone", InteractionTarget::MobileShop, {});
  engine::GameObject& screen = Object("Screen", {}, &phone.transform());
  screen.SetActive(false);
  phone._lockScreen = &screen;
  phone.isEnabled = false;
  UseEmptyHanded(phone);
  EXPECT_TRUE(screen.activeSelf());
  // A second use straight away: the screen must flip back, so it is a toggle and not a one-way
  // switch.
  phone.Interact(nullptr);
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_TRUE(Uses().empty());
  EXPECT_EQ(lastPanel, nullptr);
}

TEST_F(Launchers, TheTabletReportsTheCheckAtTheTabletWhateverItsTypeAndTheDaughterReacts) {
  // Built with another target on purpose. The opening is reported at the station's own target, the
  // finished check at Tablet regardless.
  auto& tablet = Station<InteractableTablet>("Tablet", InteractionTarget::MobileShop, {});
  UseEmptyHanded(tablet);
  ASSERT_NE(Panel<UI_TestCheck>(), nullptr);
  Panel<UI_TestCheck>()->Mark(true);
  RunFor(1.0);  // the verdict shows, then the check ends
  using P = std::pair<ItemType, InteractionTarget>;
  EXPECT_EQ(Uses(), (std::vector<P>{{ItemType::Tablet, InteractionTarget::MobileShop},
                                    {ItemType::TabletCheck, InteractionTarget::Tablet}}));
  EXPECT_EQ(seen, std::vector<std::string>{"character Daughter"});
  EXPECT_FALSE(tablet.isEnabled);
}

// Days repeat tasks without reloading the house: a device used up on an earlier day is armed again by
// a task with a step at it, and only by such a task.
TEST_F(Launchers, ATaskWithAStepAtAUsedUpTabletArmsItAgain) {
  auto& tablet = Station<InteractableTablet>("Tablet", InteractionTarget::Tablet, {});
  tablet.isEnabled = false;
  // Lets the tablet start before the tasks are raised; one raised earlier could go unheard.
  engine.RunFrames(2, kDt);
  TaskData elsewhere, open;
  elsewhere.interactionTarget = InteractionTarget::MobileShop;
  open.interactionTarget = InteractionTarget::Tablet;
  Task other, homework;
  other.taskData = {&elsewhere};
  homework.taskData = {&open};
  // The unrelated task goes first: after the homework task the tablet would be enabled anyway and
  // this check would show nothing.
  EventManager::Tasks::OnTaskActivated.Raise(other);
  EXPECT_FALSE(tablet.isEnabled);
  EventManager::Tasks::OnTaskActivated.Raise(homework);
  EXPECT_TRUE(tablet.isEnabled);
  UseEmptyHanded(tablet);
  EXPECT_NE(Panel<UI_TestCheck>(), nullptr);
}

TEST_F(Launchers, APhoneOrTabletPanelThatDoesNotOpenIsLoggedAndNothingWaitsForIt) {
  // Two ways to fail: no object at all, and an object that lacks the expected component. Both must
  // leave the device enabled and control with the player.
  for (Opens how : {Opens::Nothing, Opens::Bare}) {
    opens[UIPanels::UI_MobilePhone] = how;
    opens[UIPanels::UI_TestCheck] = how;
    auto& phone = Station<InteractablePhone>("Phone", InteractionTarget::MobileShop, {});
    UseEmptyHanded(phone);
    EXPECT_TRUE(log->Contains("InteractablePhone: panel UI_MobilePhone"));
    auto& tablet = Station<InteractableTablet>("Tablet", InteractionTarget::Tablet, {});
    tablet.hasIdleAction = true;
    tablet.Interact(nullptr);
    EXPECT_TRUE(log->Contains("InteractableTablet: panel UI_TestCheck"));
    // A successful use ends with isEnabled false, as the tests above show; a failed opening must
    // not use the device up.
    EXPECT_TRUE(phone.isEnabled && tablet.isEnabled) << "still usable later";
    EXPECT_TRUE(InputIsOn());
    phone.gameObject().SetActive(false);
    tablet.gameObject().SetActive(false);
  }
}

// --- Ring light

TEST_F(Launchers, TheRingLightRefusesOnlyWhileTheOnboardingIsNotDone) {
  // Not done, done, and nobody answering the question. Only an explicit "not done" refuses; with
  // no answer the light works as if the onboarding were done.
  for (std::optional<bool> done : {std::optional<bool>(false), std::optional<bool>(true), std::optional<bool>()}) {
    // Drops the previous round's handler, so the last round really has none connected.
    onboarding.Reset();
    if (done) onboarding = EventManager::TutorialOnboarding::IsTutorialCompleted.Connect([d = *done] { return d; });
    auto& light = Station<InteractableRingLight>("RingLight", InteractionTarget::RingLight, {});
    design.clear();
    // Cleared each round, or a panel from an earlier round would count as opened in this one.
    lastPanel = nullptr;
    UseEmptyHanded(light);
    const bool refused = done == std::optional<bool>(false);
    EXPECT_EQ(Toast::current(engine).isShowing() && Toast::current(engine).text() == "Come again later.", refused);
    EXPECT_EQ(lastPanel != nullptr, !refused);
    EXPECT_EQ(design.empty(), refused);
    light.gameObject().SetActive(false);
    RunFor(2.0);  // the toast goes
  }
}

TEST_F(Launchers, TheRingLightReportsOnceTheCameraIsBackAfterTheStream) {
  auto& light = Station<InteractableRingLight>("RingLight", InteractionTarget::RingLight, {});
  engine::GameObject& pose = Object("CameraPose", {0, 2, 3});
  engine::GameObject& star = Object("Star", {});
  star.AddComponent<engine::Animator>();
  star.SetActive(false);
  light._cameraPosition = &pose;
  light._character = &star;
  light._characterPosition = &Object("Stage", {0, 0, 4});
  // Taken before the use moves the camera, to compare with once the stream is over.
  const engine::Vec3 eyeAt = eye.transform().position();
  UseEmptyHanded(light);
  ASSERT_NE(Panel<UI_Livestream>(), nullptr);
  EXPECT_TRUE(star.activeSelf());
  EXPECT_EQ(design, std::vector<std::string>{"Gameplay:RingLight:Start"});
  RunFor(1.0);
  Panel<UI_Livestream>()->End();
  // The camera's way back takes between 0.6 and 0.9 s: nothing is reported at the first mark, and
  // everything is at the second.
  RunFor(0.6);
  EXPECT_TRUE(Uses().empty()) << "the camera is still on its way back";
  RunFor(0.3);
  using P = std::pair<ItemType, InteractionTarget>;
  EXPECT_EQ(Uses(), (std::vector<P>{{ItemType::RingLight, InteractionTarget::RingLight}}));
  EXPECT_EQ(design.back(), "Gameplay:RingLight:Complete");
  EXPECT_LT((eye.transform().position() - eyeAt).Length(), 1e-3f);
  EXPECT_FALSE(star.activeSelf());
  EXPECT_TRUE(InputIsOn());
}

TEST_F(Launchers, ARingLightWithoutItsPanelGivesControlBackAndReportsNothing) {
  for (Opens how : {Opens::Nothing, Opens::Bare}) {
    opens[UIPanels::UI_Livestream] = how;
    auto& light = Station<InteractableRingLight>("RingLight", InteractionTarget::RingLight, {});
    UseEmptyHanded(light);
    RunFor(1.0);
    EXPECT_TRUE(InputIsOn());
    // InputIsOn is also true when control was never taken, so this shows that it was taken and
    // then given back.
    EXPECT_FALSE(bus.Of("input off").empty());
    EXPECT_TRUE(Uses().empty());
    EXPECT_TRUE(log->Contains("InteractableRingLight: panel UI_Livestream"));
    light.gameObject().SetActive(false);
  }
}

// --- Piano

TEST_F(Launchers, ThePianoReportsPointFourSecondsAfterLeavingAndAlwaysAtThePiano) {
  // Another target on purpose: the report must name the piano whatever the station was built with.
  auto& piano = Station<InteractablePiano3d>("Piano", InteractionTarget::MobileShop, {});
  UseEmptyHanded(piano);
  RunFor(0.5);
  ASSERT_NE(Panel<UI_Piano>(), nullptr);
  EXPECT_FALSE(InputIsOn());
  Panel<UI_Piano>()->ClosePiano();
  // The wait is measured from the closing, not from the use, since the player may sit at the piano
  // for any length of time.
  const double left = bus.now();
  RunFor(0.6);
  ASSERT_EQ(bus.Of("use").size(), 1u);
  EXPECT_NEAR(bus.Of("use")[0].at - left, InteractablePiano3d::kDarkSeconds, 0.02);
  EXPECT_EQ(bus.Of("use")[0].item, ItemType::Piano);
  EXPECT_EQ(bus.Of("use")[0].target, InteractionTarget::Piano);
  EXPECT_TRUE(InputIsOn());
  EXPECT_EQ(seen.back(), "hud on");
}

TEST_F(Launchers, APianoWithoutItsPanelStandsUpAtTheDarkStepWithNoReport) {
  for (Opens how : {Opens::Nothing, Opens::Bare}) {
    opens[UIPanels::UI_Piano] = how;
    auto& piano = Station<InteractablePiano3d>("Piano", InteractionTarget::Piano, {});
    engine::GameObject& model = Object("Player3D", {});
    piano.player3d = &model;
    seen.clear();
    UseEmptyHanded(piano);
    // Beyond the dark step, at which the player stands up again and the HUD returns.
    RunFor(0.6);
    EXPECT_TRUE(InputIsOn());
    // Exactly one hide and one show: the failed opening still goes through sitting down and
    // standing up, so the HUD is not left hidden.
    EXPECT_EQ(seen, (std::vector<std::string>{"hud off", "hud on"}));
    EXPECT_FALSE(model.activeSelf());
    EXPECT_FALSE(piano.isSeated());
    EXPECT_TRUE(Uses().empty());
    piano.gameObject().SetActive(false);
  }
}

TEST_F(Launchers, ThePianoIgnoresUsesOnceTheDayIsCompleted) {
  auto& piano = Station<InteractablePiano3d>("Piano", InteractionTarget::Piano, {});
  GameManager::isDayCompleted = true;
  UseEmptyHanded(piano);
  // The same wait as in the test above, so a start that was merely delayed would show too.
  RunFor(0.6);
  EXPECT_EQ(lastPanel, nullptr);
  EXPECT_TRUE(bus.Of("input off").empty());
}

// --- Lunchbox station

class Lunchbox : public Launchers {
 public:
  InteractableLunchbox& station = Station<InteractableLunchbox>("Lunchbox", InteractionTarget::Lunchbox, {});
  engine::GameObject& box = Object("LunchboxItem", {0.3f, 1.0f, 1.2f});

  Lunchbox() {
    box.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.1f, 0.2f});
    box.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& pickable = box.AddComponent<GenericBasePickable>();
    pickable.pickableData = Data(ItemType::Lunchbox);
    // Not to be picked up while it is being packed; the first test below finds it in the hand only
    // at the end.
    pickable.SetEnabled(false);
    station._lunchbox = &box;
    station._lunchboxCollider = box.GetComponent<engine::Collider>();
    station._cameraPosition = &Object("PackPose", {0, 1.4f, 1.0f});
  }
  // Call order is packing order, since the station offers its ingredients one by one from this
  // list. Each one flies to the box, its finalTransform.
  Ingredient& AddIngredient(const std::string& name) {
    engine::GameObject& o = Object(name, {0.2f, 1.0f, 1.3f});
    o.AddComponent<engine::BoxCollider>();
    auto& ingredient = o.AddComponent<Ingredient>();
    ingredient.finalTransform = &box;
    station._ingredients.push_back(&ingredient);
    return ingredient;
  }
};

TEST_F(Lunchbox, LogsStartWhenPackingBeginsAndCompleteWhenTheCameraIsBackWithTheBoxInHand) {
  Ingredient& bread = AddIngredient("Bread");
  Ingredient& cheese = AddIngredient("Cheese");
  UseEmptyHanded(station);
  EXPECT_EQ(design, std::vector<std::string>{"Gameplay:Lunchbox:Start"});
  RunFor(1.2);  // the camera (0.5 s) and the lid (0.5 s)
  // Checked before the bread is placed: the cheese becomes tappable only after the bread has
  // landed, within the 0.9 s below.
  EXPECT_FALSE(cheese.isTappable()) << "one ingredient at a time, in order";
  ASSERT_TRUE(bread.isTappable());
  bread.Place();
  RunFor(0.9);
  ASSERT_TRUE(cheese.isTappable());
  cheese.Place();
  RunFor(0.9 + 0.5);  // the flight and the lid
  // The log still holds only the start: the Complete event waits for the camera, not for the last
  // ingredient or the lid.
  EXPECT_EQ(design.size(), 1u) << "the camera is still on its way back";
  EXPECT_FALSE(InputIsOn());
  RunFor(0.8);
  EXPECT_EQ(design.back(), "Gameplay:Lunchbox:Complete");
  EXPECT_TRUE(InputIsOn());
  // The cast gives both sides the same pointer type, so the same object is compared through the
  // same interface.
  EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(box.GetComponent<GenericBasePickable>()));
  EXPECT_TRUE(Uses().empty()) << "the station itself reports nothing";
}

TEST_F(Lunchbox, AStationWithoutIngredientsGoesStraightToTheSandwich) {
  engine::GameObject& sandwich = Object("Sandwich", {}, &box.transform());
  sandwich.SetActive(false);
  station._sandwitch = &sandwich;
  UseEmptyHanded(station);
  // Long enough for the camera and the lid both ways, with no tap needed from the player.
  RunFor(3.0);
  EXPECT_TRUE(sandwich.activeSelf());
  EXPECT_EQ(design.back(), "Gameplay:Lunchbox:Complete");
  EXPECT_TRUE(InputIsOn());
}

// A character that takes the box puts it away (inactive): the next lunchbox task must still find a box.
TEST_F(Lunchbox, TheNextShowingBringsBackABoxThatWasHandedOver) {
  station.Show();
  box.SetActive(false);  // as the son does when he takes it
  station.Hide();
  station.Show();
  EXPECT_TRUE(box.activeInHierarchy());
  // An active box is not enough: with its collider off it could not be aimed at.
  EXPECT_TRUE(box.GetComponent<engine::Collider>()->enabled());
}

// --- Trigger zones

TEST_F(Launchers, ZonesIgnoreACollidersWithoutTheInteractionHandler) {
  auto& zone = Object("Zone", {0, 0, 3}).AddComponent<InteractableDeliveryZone>();
  auto& trigger = zone.gameObject().AddComponent<engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  zone._collider = &trigger;
  zone.SetActive(true);
  engine::GameObject& thrown = Object("Thrown", {0, 0, 3});
  auto& ball = thrown.AddComponent<engine::BoxCollider>();
  // Called directly, without physics, so the outcome depends only on the collider passed in. The
  // ball has no interaction handler and leaves the zone open; the player's controller closes it.
  zone.OnTriggerEnter(ball);
  EXPECT_TRUE(zone.isOpen());
  zone.OnTriggerEnter(*body.GetComponent<engine::CharacterController>());
  EXPECT_FALSE(zone.isOpen());
  RunFor(0.5);
  using P = std::pair<ItemType, InteractionTarget>;
  EXPECT_EQ(Uses(), (std::vector<P>{{ItemType::None, InteractionTarget::DeliveryZone}}))
      << "without a drone the delivery ends at the turn";
}

TEST_F(Launchers, ASelfieTaskWhoseSelfieStepIsNotFirstNeverOpensTheSelfieSpot) {
  auto& zone = Object("SelfieZone", {0, 0, 3}).AddComponent<InteractableSelfieZone>();
  auto& trigger = zone.gameObject().AddComponent<engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  // Must start disabled, or the later check that the trigger is enabled would prove nothing.
  trigger.SetEnabled(false);  // closed, as the scene authors it
  zone._collider = &trigger;
  engine.RunFrames(2, kDt);
  TaskData walk, pose;
  walk.interactionTarget = InteractionTarget::LivingRoomSofa;
  pose.interactionTarget = InteractionTarget::SelfieZone;
  Task later, first;
  // The selfie is the second step here. Unlike the tablet, which is armed by a step anywhere in
  // the task, this spot goes by the first step alone.
  later.taskData = {&walk, &pose};
  first.taskData = {&pose};
  // Raised before the matching task, while the zone is still closed, so a wrong opening would be
  // seen.
  EventManager::Tasks::OnTaskActivated.Raise(later);
  EXPECT_FALSE(trigger.enabled());
  EXPECT_FALSE(zone.taskEnabled);
  EventManager::Tasks::OnTaskActivated.Raise(first);
  EXPECT_TRUE(trigger.enabled());
  EXPECT_TRUE(zone.taskEnabled);
}

}  // namespace
}  // namespace Game::test
