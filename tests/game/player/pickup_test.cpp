// Picking up, dropping and throwing items through the interaction handler, and
// the aim highlight: a camera at eye height looking along +Z at boxes ahead.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/player_interaction_handler.h"
#include "game/ui/ui_hud.h"
#include "game/core/ui_helpers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/input.h"

namespace Game::test {
namespace {

// A fixed step lets a test turn seconds into frames: one second is 60 frames.
constexpr float kDt = 1.0f / 60.0f;

// A carried item that can be highlighted, named, dropped and thrown.
class ThrowableItem : public BasePickableObject,
                      public IHighlight,
                      public IName,
                      public IDropabble,
                      public IThrowable {
 public:
  // Decides what handler.Drop() does with the held item: false lets it go without speed, true
  // throws it.
  bool canThrow = false;
  // The interfaces are separate bases of this class, so the functions of the same name in
  // BasePickableObject do not override theirs. Each one has to be forwarded by hand.
  void OnHighlightStart() override { BasePickableObject::OnHighlightStart(); }
  void OnHighlightEnd() override { BasePickableObject::OnHighlightEnd(); }
  std::string_view Name() const override { return BasePickableObject::Name(); }
  bool CanDrop() const override { return BasePickableObject::CanDrop(); }
  void SetCanDrop(bool value) override { BasePickableObject::SetCanDrop(value); }
  void OnDrop() override { BasePickableObject::OnDrop(); }
  bool CanThrow() const override { return canThrow; }
  void OnThrow(engine::Vec3 force) override { BasePickableObject::OnThrow(force); }
};

// An object that takes any held item.
class ItemTaker : public engine::Component, public IInteractable {
 public:
  // Tells the handler whether a use takes the item out of the hand. Interact succeeds either way,
  // so this field alone makes the difference between the two rounds of the test.
  bool endPoint = true;
  int uses = 0;
  bool IsInteractionEndPoint() const override { return endPoint; }
  bool HasIdleAction() const override { return false; }
  // An empty list names no item type; the real test is CanInteract, which refuses only an empty
  // hand.
  std::span<const ItemType> RequiredItems() const override { return {}; }
  bool CanInteract(const IPickable* pickable) const override { return pickable != nullptr; }
  bool Interact(IPickable* pickable) override {
    ++uses;
    return pickable != nullptr;
  }
};

// Records the item and prompt events of the bus.
class BusRecorder : public engine::Component {
 public:
  // The frame is stored with the type so that a test can tell an event raised during the press
  // from one raised a frame later.
  std::vector<std::pair<ItemType, uint64_t>> pickUps;  // type, frame
  std::vector<ItemType> drops;
  std::string prompt;
  bool promptShown = false;
  void OnPickUp(ItemType t) { pickUps.emplace_back(t, engine().time().frameCount); }
  void OnDropped(ItemType t) { drops.push_back(t); }
  void OnShowName(std::string_view n) {
    // Copies the text, because the view need not stay valid after the event.
    prompt = std::string(n);
    promptShown = true;
  }
  // Leaves the last name in prompt, so a test for a hidden prompt has to read promptShown.
  void OnHideName() { promptShown = false; }

 protected:
  void OnEnable() override {
    Listen(EventManager::Interactions::ItemPickUpEvent, &BusRecorder::OnPickUp);
    Listen(EventManager::Interactions::ItemDropEvent, &BusRecorder::OnDropped);
    Listen(EventManager::Interactions::ShowItemName, &BusRecorder::OnShowName);
    Listen(EventManager::Interactions::HideItemName, &BusRecorder::OnHideName);
  }
};

// The members are built in the order they are declared: the engine comes first because the others
// live in it, and the eye before the holder and camera that are attached to it.
class PickupScene : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
  engine::GameObject& player = engine.CreateObject("Player");
  engine::GameObject& eye = engine.CreateObject("Eye", &player.transform());
  engine::GameObject& holder = engine.CreateObject("HandPropHolder", &eye.transform());
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  PlayerInteractionHandler& handler = player.AddComponent<PlayerInteractionHandler>();
  BusRecorder& recorder = engine.CreateObject("Recorder").AddComponent<BusRecorder>();
  // The hold pose: local position, angles and scale in the hand, then the item type. The items of
  // a scene share this one object through a pointer, so changing it in a test changes it for all
  // of them.
  PickableItemData data{{0.1f, -0.2f, 0.3f}, {0, 90, 0}, {0.5f, 0.5f, 0.5f}, ItemType{}};

  PickupScene() {
    eye.transform().SetLocalPosition({0, 1.6f, 0});
    handler.camera = &camera;
    handler.handPropHolder = &holder;
  }

  // Makes a box of side 0.4 that floats where it is put, since gravity is off. At x = 0 and height
  // 1.6 it lies on the view ray, with its near face 0.2 closer than its centre.
  ThrowableItem& Item(const std::string& name, engine::Vec3 at) {
    engine::GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    o.AddComponent<engine::MeshRenderer>();
    auto& item = o.AddComponent<ThrowableItem>();
    item.pickableData = &data;
    return item;
  }

  // One frame passes before the press so the new box can be aimed at, and two after it, because
  // the pick-up event comes a frame late. The item's home stays at z = 2, which the reset test
  // relies on.
  ThrowableItem& HeldItem() {
    ThrowableItem& item = Item("Mug", {0, 1.6f, 2});
    engine.Frame(kDt);
    handler.Interaction(true);
    engine.RunFrames(2, kDt);
    return item;
  }
};

TEST_F(PickupScene, InteractPutsTheAimedItemInTheHandAndReportsItOneFrameLater) {
  ThrowableItem& item = Item("Mug", {0, 1.6f, 2});
  engine.Frame(kDt);
  handler.Interaction(true);
  // Read after the frame and the press, so it is the number of the frame in which the press
  // happened.
  const uint64_t pressFrame = engine.time().frameCount;

  // Two accessors differ only in the case of one letter: heldObject() is compared as the IPickable
  // interface, HeldObject() with the item itself. The hand, the collider and the body change
  // inside the press; only the event waits for the next frame.
  EXPECT_EQ(handler.heldObject(), static_cast<IPickable*>(&item));
  EXPECT_EQ(handler.HeldObject(), &item);
  EXPECT_FALSE(item.collider()->enabled());
  EXPECT_TRUE(item.rigidbody()->isKinematic());
  EXPECT_TRUE(recorder.pickUps.empty());

  engine.Frame(kDt);
  ASSERT_EQ(recorder.pickUps.size(), 1u);
  EXPECT_EQ(recorder.pickUps[0].second, pressFrame + 1);
  EXPECT_EQ(item.transform().parent(), &holder.transform());
  // These are the hold pose values from data, measured relative to the holder and not to the
  // world.
  const engine::Vec3 local = item.transform().localPosition();
  EXPECT_NEAR(local.x, 0.1f, 1e-4f);
  EXPECT_NEAR(local.y, -0.2f, 1e-4f);
  EXPECT_NEAR(local.z, 0.3f, 1e-4f);
  EXPECT_NEAR(item.transform().localScale().x, 0.5f, 1e-4f);
  // The answer is optional, so it is checked before it is dereferenced on the next line.
  ASSERT_TRUE(EventManager::Items::GetCurrentHeldItem.Ask().has_value());
  EXPECT_EQ(*EventManager::Items::GetCurrentHeldItem.Ask(), &item);
}

TEST_F(PickupScene, AnItemOutOfRangeIsNotPicked) {
  // The centre is one unit past the range and the box reaches 0.2 towards the eye, so its near
  // face is still 0.8 out of range.
  Item("Far", {0, 1.6f, handler.pickupRange + 1.0f});
  engine.Frame(kDt);
  handler.Interaction(true);
  EXPECT_EQ(handler.heldObject(), nullptr);
}

// Drop and throw both put the item back into the world; only the throw gives it speed.
struct ReleaseCase {
  const char* name;
  bool canThrow;
  float forwardSpeed;  // expected along the view right after the release
  float upSpeed;
};

class ReleaseTest : public PickupScene, public ::testing::WithParamInterface<ReleaseCase> {};

// Both cases go through the same Drop() call, and canThrow picks the branch. The state checks
// before the frame are shared, so a thrown item must be given back to the world just as fully as a
// dropped one.
TEST_P(ReleaseTest, PutsTheItemBackIntoTheWorld) {
  const ReleaseCase& c = GetParam();
  ThrowableItem& item = HeldItem();
  item.canThrow = c.canThrow;
  handler.Drop();

  EXPECT_EQ(handler.heldObject(), nullptr);
  EXPECT_TRUE(item.isDropped());
  EXPECT_EQ(item.transform().parent(), nullptr);
  EXPECT_TRUE(item.collider()->enabled());
  EXPECT_FALSE(item.rigidbody()->isKinematic());
  EXPECT_NEAR(item.transform().localScale().x, 1.0f, 1e-4f);  // the home scale, not the hold scale
  ASSERT_EQ(recorder.drops.size(), 1u);

  // The speed is read one frame after the release. The tolerance of 0.2 is wider than what one
  // frame of earth gravity would add, 9.81 / 60 or about 0.16.
  engine.Frame(kDt);
  const engine::Vec3 v = item.rigidbody()->velocity();
  EXPECT_NEAR(v.z, c.forwardSpeed, 0.2f);
  EXPECT_NEAR(v.y, c.upSpeed, 0.2f);
}

// The camera looks along +Z, so forward speed is read from z and up speed from y: a throw leaves
// at about 10 ahead and 3 up.
INSTANTIATE_TEST_SUITE_P(DropAndThrow, ReleaseTest,
                         ::testing::Values(ReleaseCase{"Drop", false, 0.0f, 0.0f},
                                           ReleaseCase{"Throw", true, 10.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupScene, ADroppedItemGoesHomeAfterFifteenSeconds) {
  ThrowableItem& item = HeldItem();
  handler.Drop();
  // With a wait of 15 seconds this is 15 * 60 + 5 = 905 frames; the five extra keep rounding in
  // the summed frame times from ending the run just short of the reset.
  engine.RunFrames(int(BasePickableObject::kResetWaitTime * 60) + 5, kDt);
  EXPECT_FALSE(item.isDropped());
  EXPECT_TRUE(item.rigidbody()->isKinematic());
  // Home is where Item() placed it, not where it was dropped. The body must also be kinematic
  // again, so that it rests there.
  const engine::Vec3 p = item.transform().position();
  EXPECT_NEAR(p.z, 2.0f, 1e-3f);
  EXPECT_NEAR(p.y, 1.6f, 1e-3f);
}

TEST_F(PickupScene, TheAimHighlightsAndNamesWhatIsUnderTheCrosshair) {
  ThrowableItem& first = Item("Mug", {0, 1.6f, 2});
  engine.Frame(kDt);
  EXPECT_TRUE(first.isShowingMainOutline());
  // The item has several bases, so it is cast to the interface that the handler returns before the
  // pointers are compared.
  EXPECT_EQ(handler.currentHighlighted(), static_cast<IHighlight*>(&first));
  EXPECT_TRUE(recorder.promptShown);
  EXPECT_EQ(recorder.prompt, "Mug");

  // Turning to another item moves the highlight in the same frame.
  ThrowableItem& second = Item("Plate", {2, 1.6f, 0});
  // A yaw of 90 degrees turns the view from +Z to +X, where the plate lies two units away. A
  // single frame must then both end the old highlight and start the new one.
  eye.transform().SetLocalEulerAngles({0, 90, 0});
  engine.Frame(kDt);
  EXPECT_FALSE(first.isShowingMainOutline());
  EXPECT_TRUE(second.isShowingMainOutline());
  EXPECT_EQ(recorder.prompt, "Plate");

  // Looking at nothing ends the highlight and hides the prompt.
  eye.transform().SetLocalEulerAngles({0, 180, 0});
  engine.Frame(kDt);
  EXPECT_FALSE(second.isShowingMainOutline());
  EXPECT_EQ(handler.currentHighlighted(), nullptr);
  EXPECT_FALSE(recorder.promptShown);
}

TEST_F(PickupScene, WhileInteractionIsOffTheAimStandsStill) {
  ThrowableItem& item = Item("Mug", {0, 1.6f, 2});
  // Raised before the first frame, so the highlight never starts. After EnableInput one frame is
  // enough to find the item again, without moving the camera.
  EventManager::InputEvents::DisableInput.Raise();
  engine.Frame(kDt);
  EXPECT_FALSE(item.isShowingMainOutline());
  EventManager::InputEvents::EnableInput.Raise();
  engine.Frame(kDt);
  EXPECT_TRUE(item.isShowingMainOutline());
}

// Aiming at an object that can use the held item uses it, never picks it up;
// an end point takes the item over, any other object leaves it in the hand.
TEST_F(PickupScene, AUseOfTheHeldItemEmptiesTheHandOnlyAtAnEndPoint) {
  for (const bool endPoint : {true, false}) {
    SCOPED_TRACE(endPoint);
    ThrowableItem& item = HeldItem();
    // The sink stands behind the place the mug was taken from. A held item's collider is off, so
    // the ray passes on to the sink's near face at z = 2.3. The sink is a pickable item as well,
    // so a press that wrongly picked it up would show in isHeld().
    ThrowableItem& target = Item("Sink", {0, 1.6f, 2.5f});
    ItemTaker& taker = target.gameObject().AddComponent<ItemTaker>();
    taker.endPoint = endPoint;
    engine.Frame(kDt);
    handler.Interaction(true);
    EXPECT_EQ(taker.uses, 1);
    // In the first round the end point takes the mug and the hand is empty; in the second the mug
    // is used once and stays held.
    EXPECT_EQ(handler.heldObject(), endPoint ? nullptr : static_cast<IPickable*>(&item));
    EXPECT_FALSE(target.isHeld());
    // Both rounds share one scene, so the old objects must go before new ones are put in the same
    // places. In the second round the handler still holds the mug, so the hand is emptied as well,
    // and a frame passes before the next round.
    engine.Destroy(target.gameObject());
    engine.Destroy(item.gameObject());
    handler.EmptyHand();
    engine.Frame(kDt);
  }
}

// A HUD with the four buttons the desktop keys stand in for, on a screen canvas.
class HudScene : public PickupScene {
 protected:
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  UI_HUD& hud = canvas.AddComponent<UI_HUD>();
  int hintPresses = 0;
  engine::Connection hintListener;

  HudScene() {
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    hud.interactionButton = &Control<ButtonPointerDownListener>("Interact", {0.7f, 0.1f});
    hud.dropButton = &Control<ButtonPointerDownListener>("Drop", {0.5f, 0.1f});
    hud.hintBtn = &Control<engine::Button>("Hint", {0.1f, 0.9f});
    hud.pauseBtn = &Control<engine::Button>("Pause", {0.9f, 0.9f});
    // Starts with the buttons hidden, so a button that shows later was shown by play and not by
    // this setup.
    hud.HideAllButtons();
    hud.SetEnabled(false);
    hud.SetEnabled(true);  // wires the buttons it now has
    // The base fixture enabled the handler without a HUD. Turning it off and on around the
    // assignment makes it go through enabling again with uiHUD set.
    handler.SetEnabled(false);
    handler.uiHUD = &hud;
    handler.SetEnabled(true);
    hintListener = UI_HUD::OnHintPressed.Connect([this](engine::GameObject*) { ++hintPresses; });
  }

  template <typename T>
  T& Control(const std::string& name, engine::Vec2 anchor) {
    engine::GameObject& o = engine.CreateObject(name, &canvas.transform());
    auto& rect = engine::RectTransform::Of(o);
    // With both anchors on one point the rect does not stretch with the canvas, so sizeDelta is
    // its full size of 100 by 100. The image gives the raycaster something to hit.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = {100, 100};
    o.AddComponent<engine::Image>();
    return o.AddComponent<T>();
  }

  // Gives the press and the release a frame each, so the press is seen and the next key starts
  // from a clean state.
  void Key(std::string_view name) {
    engine::Input& input = engine::Input::Of(engine);
    input.QueueKey(name, true);
    engine.Frame(kDt);
    input.QueueKey(name, false);
    engine.Frame(kDt);
  }
};

// The HUD's buttons and the desktop keys drive the same presses.
TEST_F(HudScene, HudButtonsAndKeysPickUpAndDrop) {
  ThrowableItem& item = Item("Mug", {0, 1.6f, 2});
  engine.Frame(kDt);

  hud.OnInteractPressed.Raise(false);  // empty hands: the second button picks up too
  EXPECT_EQ(handler.HeldObject(), &item);
  engine.RunFrames(2, kDt);
  hud.OnDropPressed.Raise();
  EXPECT_EQ(handler.heldObject(), nullptr);
  EXPECT_TRUE(item.isDropped());

  engine::Input& input = engine::Input::Of(engine);
  // Puts the item home at once instead of waiting for the timed reset; the frame after it lets the
  // aim find the item again before E is pressed.
  item.ResetObject();
  engine.Frame(kDt);
  input.QueueKey("e", true);
  engine.Frame(kDt);
  input.QueueKey("e", false);
  EXPECT_EQ(handler.HeldObject(), &item);
  engine.RunFrames(2, kDt);
  input.QueueKey("q", true);
  engine.Frame(kDt);
  input.QueueKey("q", false);
  EXPECT_EQ(handler.heldObject(), nullptr);
  EXPECT_TRUE(item.isDropped());
}


// The desktop keys press the HUD's buttons, so they pass the buttons' gates: E and Q only while
// input is on and their button shows and is not covered; H and Esc like a tap on theirs.
enum class KeyState { Allowed, Paused, InputDisabled, OnboardingPrompts, BabyInHand };
// What each key should achieve in a state: picks is E, drops is Q, hints is H and pauses is Esc.
struct KeyGateCase {
  KeyState state;
  bool picks, drops, hints, pauses;
};

class KeyGates : public HudScene, public ::testing::WithParamInterface<KeyGateCase> {};

// The order of the keys matters. Q comes first because E can only pick up the plate once the mug
// has left the hand, and Esc comes last because a pause stops the time scale for whatever follows.
TEST_P(KeyGates, EachKeyActsOnlyWhereItsButtonWould) {
  const KeyGateCase& c = GetParam();
  ThrowableItem& held = HeldItem();
  // The plate can take the mug's old place at z = 2, because the mug is in the hand by now.
  ThrowableItem& aimed = Item("Plate", {0, 1.6f, 2});
  engine.RunFrames(2, kDt);  // the aim shows the interact button, the hand the drop button
  switch (c.state) {
    case KeyState::Allowed: break;
    case KeyState::Paused: {  // the pause panel covers the screen
      engine::GameObject& panel = engine.CreateObject("PausePanel");
      // The higher sorting order puts the panel above the HUD. Its raycaster and image make it
      // catch the pointer, which is what counts as covering a button.
      panel.AddComponent<engine::Canvas>().sortingOrder = 10;
      panel.AddComponent<engine::GraphicRaycaster>();
      panel.AddComponent<engine::Image>();
      break;
    }
    case KeyState::InputDisabled: EventManager::InputEvents::DisableInput.Raise(); break;
    case KeyState::OnboardingPrompts:  // input is off and the fixed buttons wait for day 1
      EventManager::InputEvents::DisableInput.Raise();
      // Turning input off stops only E and Q. H and Esc follow their own buttons, so those are
      // hidden as well to silence all four keys.
      hud.hintBtn->gameObject().SetActive(false);
      hud.pauseBtn->gameObject().SetActive(false);
      break;
    case KeyState::BabyInHand:  // the onboarding's baby cannot be dropped: its drop button hides
      held.SetCanDrop(false);
      // Moves the plate from z = 2 to z = 20, then gives the aim and the HUD two frames to follow
      // before the keys are pressed.
      aimed.transform().SetPosition({0, 1.6f, 20});
      engine.RunFrames(2, kDt);
      break;
  }
  Key("q");
  // The mug is held at the start, so an empty hand means that Q worked.
  EXPECT_EQ(handler.HeldObject() == nullptr, c.drops) << "Q";
  Key("e");
  EXPECT_EQ(handler.HeldObject() == &aimed, c.picks) << "E";
  Key("h");
  EXPECT_EQ(hintPresses, c.hints ? 1 : 0) << "H";
  Key("escape");
  // The pause is read from the time scale, which must be exactly zero.
  EXPECT_EQ(engine.timeScale() == 0.0f, c.pauses) << "Esc";
}

// InputDisabled and BabyInHand expect the same results for different reasons: in the first the
// input gate stops E and Q, in the second the mug cannot be dropped and so the hand never empties.
INSTANTIATE_TEST_SUITE_P(States, KeyGates,
                         ::testing::Values(KeyGateCase{KeyState::Allowed, true, true, true, true},
                                           KeyGateCase{KeyState::Paused, false, false, false, false},
                                           KeyGateCase{KeyState::InputDisabled, false, false, true, true},
                                           KeyGateCase{KeyState::OnboardingPrompts, false, false, false, false},
                                           KeyGateCase{KeyState::BabyInHand, false, false, true, true}));

}  // namespace
}  // namespace Game::test
