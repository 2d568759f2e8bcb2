// The door's own behaviour: prompts, side triggers, swings, auto-close and refusals.

#include <cctype>

#include "door_test_scene.h"
#include "engine/assets/asset_system.h"
#include "game/core/toast.h"

namespace Game::test {
namespace {

using Door = DoorScene;

// Puts a door from the house template through a running engine and checks what a player would see
// of it. Each test gets a fresh scene, then either stands a body in a trigger or calls the door
// directly, and Run steps 1/60 s frames so that triggers, swings and timers can act. Results are
// read from the leaf's tip, its collider, the pending auto-close, and the sounds and toasts
// raised. The three parameterised suites reuse the same scene for arrivals at a side, refused
// uses, and the ways an auto-close can end.
TEST_F(Door, TemplateWiresTheLeafToItsDoorwayAndSides) {
  EXPECT_EQ(door->closer.get(), doorway);
  EXPECT_EQ(front->_door.get(), door);
  EXPECT_EQ(back->_door.get(), door);
  EXPECT_TRUE(door->hasIdleAction && door->isUnlocked && LeafCollidable());
  EXPECT_EQ(door->Name(), "Open");
  EXPECT_EQ(door->gameObject().layer(), 8);  // the aim ray's Interactable layer
  EXPECT_FALSE(log->Contains("error"));
}

TEST_F(Door, PlayerOpensItAwayFromHimAndItClosesByItselfThreeSecondsLater) {
  engine::GameObject& player = Player(kFront);
  Run(0.1);
  // The side trigger needs frames to notice the body, hence the Run before this check. It prepares
  // the direction before any use, so Interact has a rotation to swing to.
  EXPECT_EQ(door->targetVectorOpen, (engine::Vec3{0, -90, 0}));  // set by the front side trigger ...
  EXPECT_NEAR(LeafTip().z, 0.0f, 1e-4f);                          // ... without moving the door

  door->Interact(nullptr);
  EXPECT_TRUE(door->isOpen);
  EXPECT_EQ(door->Name(), "Close");  // as soon as the swing starts
  EXPECT_FALSE(LeafCollidable());
  EXPECT_EQ(bus.Count(SoundEffect::DoorOpen), 1);
  Run(0.6);
  // LeafTip follows a point 0.9 along the leaf. Turning it by -90 about y carries +X to +Z, so z
  // goes from 0 to 0.9, while the player stands at z = -1.
  EXPECT_NEAR(LeafTip().z, 0.9f, 1e-3f);  // swung to the back, away from the player
  EXPECT_TRUE(LeafCollidable());

  MoveTo(player, kAway);
  Run(2.3);  // 2.9 s after opening
  EXPECT_TRUE(door->isOpen);
  // 0.6 + 2.3 + 0.2 = 3.1 s after opening, just past the look at 3 s. isOpen flips when the
  // closing starts, so the leaf needs the next 0.6 s to get back to z = 0.
  Run(0.2);
  EXPECT_FALSE(door->isOpen);
  Run(0.6);
  EXPECT_NEAR(LeafTip().z, 0.0f, 1e-3f);
  EXPECT_EQ(bus.Count(SoundEffect::DoorClose), 0);  // closing by itself is silent
  EXPECT_FALSE(door->autoClosePending());
}

TEST_F(Door, StaysOpenWhileThePlayerStandsInTheDoorwayAndClosesAtTheFirstLookAfter) {
  engine::GameObject& player = Player(kDoorway);
  Run(0.1);
  door->Interact(nullptr);
  Run(7.0);  // looked at 3 s and 6 s
  EXPECT_TRUE(door->isOpen);
  EXPECT_EQ(doorway->peopleCount(), 1);
  MoveTo(player, kAway);
  // Counted from Interact, this reaches 7.0 + 1.8 = 8.8 s and the next Run 9.1 s. The door must
  // still be open here: leaving the doorway does not close it, the next three-second look does.
  Run(1.8);  // 8.9 s
  EXPECT_TRUE(door->isOpen);
  Run(0.3);  // the look at 9 s
  EXPECT_FALSE(door->isOpen);
}

TEST_F(Door, ASwingStartedDuringAnotherEndsAtTheLastRequestedRotation) {
  door->ToggleDoor();
  Run(0.2);
  door->ToggleDoor();
  Run(0.1);
  EXPECT_FALSE(LeafCollidable());  // the first swing's completion never ran
  Run(0.5);
  EXPECT_NEAR(LeafTip().z, 0.0f, 1e-3f);
  EXPECT_TRUE(LeafCollidable());
  EXPECT_FALSE(door->autoClosePending());
}

// --- Characters and pets at a side trigger

struct ArrivalCase {
  const char* who;       // type name of the arriving body's component ("" for none)
  bool unlocked;
  bool aiCanInteract;
  // Expected for both isOpen and the pending auto-close: an arrival that opens the door also arms
  // its closing.
  bool opens;
};

class Arrival : public DoorScene, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, OpensAClosedUnlockedDoorForCharactersAndPetsOnly) {
  const ArrivalCase& c = GetParam();
  // Both flags are set before the body exists, so they are in force when the trigger first meets
  // it.
  door->isUnlocked = c.unlocked;
  back->aiCanInteract = c.aiCanInteract;
  Someone(c.who, kBack);
  Run(0.6);
  EXPECT_EQ(door->isOpen, c.opens);
  EXPECT_EQ(door->autoClosePending(), c.opens);
  if (c.opens) {
    EXPECT_NEAR(LeafTip().z, -0.9f, 1e-3f);  // away from the back side
  }
  // The leaf went to z = -0.9, the opposite of what -90 about y gives, so an arrival's swing
  // direction is not stored on the door.
  EXPECT_EQ(door->targetVectorOpen, (engine::Vec3{0, -90, 0}));  // only the player rewrites it
}

// The first two rows open the door. The next two change just the kind of body, and the last two
// take a kind that opens and switch off one flag, so each refusal has a single cause.
INSTANTIATE_TEST_SUITE_P(Door, Arrival,
                         ::testing::Values(ArrivalCase{"InteractableCharacter", true, true, true},
                                           ArrivalCase{"PetController", true, true, true},
                                           ArrivalCase{"BabyAIController", true, true, false},
                                           ArrivalCase{"", true, true, false},
                                           ArrivalCase{"InteractableCharacter", false, true, false},
                                           ArrivalCase{"PetController", true, false, false}));

// --- Refused uses

struct RefusalCase {
  bool onboardingRunning;
  bool unlocked;
  const char* toast;
};

class Refusal : public DoorScene, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ThePlayersUseShowsWhyAndLeavesTheDoorShut) {
  const RefusalCase& c = GetParam();
  // The recorder is told to answer false, meaning not finished, before the door is used; otherwise
  // its default answer stands.
  if (c.onboardingRunning) bus.AnswerOnboarding(false);
  door->isUnlocked = c.unlocked;
  door->Interact(nullptr);
  Run(0.6);
  EXPECT_FALSE(door->isOpen);
  EXPECT_NEAR(LeafTip().z, 0.0f, 1e-4f);
  EXPECT_TRUE(bus.sounds.empty());
  Toast& toast = Toast::current(engine);
  // Read 0.6 s after the use, so the toast has to outlast the time a swing would have taken.
  EXPECT_TRUE(toast.isShowing());
  EXPECT_EQ(toast.text(), c.toast);
}

// The middle row meets both reasons at once and expects the onboarding text, so that reason is
// reported ahead of the lock.
INSTANTIATE_TEST_SUITE_P(Door, Refusal,
                         ::testing::Values(RefusalCase{true, true, "Go to Science Class"},
                                           RefusalCase{true, false, "Go to Science Class"},
                                           RefusalCase{false, false, "Area Locked"}));

// --- The auto-close handle

struct EndingCase {
  // Serves as the failure message and, with its spaces removed, as the test name, so it should
  // hold just letters, digits and spaces and differ from row to row.
  const char* how;
  // A plain function pointer, so the lambdas in the table cannot capture; they reach everything
  // through the scene argument.
  void (*end)(DoorScene&);  // ends the first opening's auto-close and leaves the door closed
};

class Ending : public DoorScene, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(Ending, EveryLaterOpeningArmsAFreshAutoClose) {
  door->Open(door->targetVectorOpen);
  GetParam().end(*this);
  EXPECT_FALSE(door->autoClosePending()) << GetParam().how;
  // Some endings leave the door open, such as the unlock and the onboarding rows. It is shut here
  // and given time to settle, so the second opening starts from a closed door.
  if (door->isOpen) door->Close();
  Run(0.6);

  door->Open(door->targetVectorOpen);
  EXPECT_TRUE(door->autoClosePending());
  // 3.1 s is just past the look at 3 s. If a finished or cancelled auto-close still counted as
  // pending, the second opening would arm nothing and the door would stay open.
  Run(3.1);
  EXPECT_FALSE(door->isOpen) << GetParam().how;
}

INSTANTIATE_TEST_SUITE_P(
    Door, Ending,
    ::testing::Values(EndingCase{"it closed by itself", [](DoorScene& s) { s.Run(3.7); }},
                      EndingCase{"the player closed it", [](DoorScene& s) { s.door->ToggleDoor(); }},
                      EndingCase{"it was locked and unlocked",
                                 [](DoorScene& s) {
                                   s.door->Lock();
                                   // Longer than the 3 s delay, so an auto-close that had survived
                                   // the lock would have shown itself by now.
                                   s.Run(3.5);
                                   EXPECT_TRUE(s.door->isOpen);  // a locked door waits for its task
                                   s.door->isUnlocked = true;
                                 }},
                      EndingCase{"it was disabled and enabled",
                                 [](DoorScene& s) {
                                   s.door->SetEnabled(false);
                                   s.door->SetEnabled(true);
                                 }},
                      EndingCase{"it opened during the onboarding", [](DoorScene& s) {
                                   // The test body has already opened the door, so it is closed
                                   // first; the reopening then happens while the onboarding answer
                                   // is false. Open itself is not refused then, unlike Interact.
                                   s.door->Close();
                                   s.Run(0.6);
                                   s.bus.AnswerOnboarding(false);
                                   s.door->Open(s.door->targetVectorOpen);
                                   s.Run(4.0);
                                   EXPECT_TRUE(s.door->isOpen);  // nothing closes it meanwhile
                                   // Restored before the shared part of the test, whose second
                                   // opening must close by itself.
                                   s.bus.AnswerOnboarding(true);
                                 }}),
    [](const ::testing::TestParamInfo<EndingCase>& info) {
      std::string name;  // "it was locked and unlocked" -> "ItWasLockedAndUnlocked"
      bool upper = true;
      for (const char* p = info.param.how; *p; ++p) {
        if (*p == ' ') {
          upper = true;
        } else {
          // toupper is undefined for negative values, which a plain char may hold, hence the cast
          // to unsigned char first.
          name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
          upper = false;
        }
      }
      return name;
    });

// --- Double door

TEST_F(Door, DoubleDoorTogglesBothLeavesEvenWhenOneIsLocked) {
  engine::GameObject* other = data.Instantiate("house/door");
  ASSERT_NE(other, nullptr);
  other->transform().SetPosition({2, 0, 0});
  auto* second = other->GetComponentInChildren<Interactable_SingleDoor>();
  // Used alone, a locked door refuses the player; through the pair it must open and close with its
  // partner.
  second->Lock();
  auto& pair = engine.CreateObject("DoubleDoor").AddComponent<Interactable_DoubleDoor>();
  pair.hasIdleAction = true;
  pair.interactableDoors = {door, second};
  pair.Interact(nullptr);
  EXPECT_TRUE(door->isOpen && second->isOpen);
  EXPECT_EQ(bus.Count(SoundEffect::DoorOpen), 2);
  // No frames run between the two uses, so this toggles both leaves at the very start of their
  // swing; isOpen changes at once, without waiting for the movement.
  pair.Interact(nullptr);
  EXPECT_FALSE(door->isOpen || second->isOpen);
}

}  // namespace
}  // namespace Game::test
