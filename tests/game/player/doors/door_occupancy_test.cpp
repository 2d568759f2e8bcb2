// Who keeps a door open: the doorway's set of occupants under real trigger traffic.

#include "door_test_scene.h"

namespace Game::test {
namespace {

// Each case runs while the door stands open (opened at 0 s, first look at 3 s).
struct OccupancyCase {
  const char* name;
  // A plain function pointer, which a lambda converts to as long as it captures nothing; the cases
  // therefore reach the scene through the parameter alone.
  void (*act)(DoorScene&);  // what happens in the doorway during the first second
  // Counts just the occupants the door knows, so an unknown object standing in the doorway adds
  // nothing.
  int stillInside;          // occupants counted at the first look
};

class Occupancy : public DoorScene, public ::testing::WithParamInterface<OccupancyCase> {};

TEST_P(Occupancy, TheDoorClosesAtTheFirstLookOnlyWhenNobodyIsLeftInside) {
  const OccupancyCase& c = GetParam();
  door->Open(door->targetVectorOpen);
  c.act(*this);
  // The longest act takes 0.2 s, so the count is read between 2.0 and 2.2 s, safely before the
  // look. The next run ends between 3.1 and 3.3 s, just after it.
  Run(2.0);
  EXPECT_EQ(doorway->peopleCount(), c.stillInside);
  Run(1.1);  // past the look at 3 s
  EXPECT_EQ(door->isOpen, c.stillInside > 0);
}

// The last argument turns each case's name into the test's name, and GoogleTest accepts just
// letters, digits and underscores there, without duplicates.
INSTANTIATE_TEST_SUITE_P(
    Door, Occupancy,
    ::testing::Values(
        OccupancyCase{"PlayerInside", [](DoorScene& s) { s.Player(kDoorway); }, 1},
        OccupancyCase{"CharacterBabyAndPetInside",
                      [](DoorScene& s) {
                        s.Someone("InteractableCharacter", kDoorway);
                        s.Someone("BabyAIController", kDoorway);
                        s.Someone("PetController", kDoorway);
                      },
                      3},
        OccupancyCase{"TwoEnterOneLeaves",
                      [](DoorScene& s) {
                        s.Player(kDoorway);
                        engine::GameObject& pet = s.Someone("PetController", kDoorway);
                        // Time for both entries to be registered; moved away at once, the pet
                        // might never have been counted and its exit would prove nothing.
                        s.Run(0.2);
                        DoorScene::MoveTo(pet, kAway);
                      },
                      1},
        OccupancyCase{"EveryoneLeaves",
                      [](DoorScene& s) {
                        engine::GameObject& player = s.Player(kDoorway);
                        engine::GameObject& pet = s.Someone("PetController", kDoorway);
                        s.Run(0.2);
                        DoorScene::MoveTo(player, kAway);
                        DoorScene::MoveTo(pet, kAway);
                      },
                      0},
        OccupancyCase{"AStrangerComingAndGoingChangesNothing",
                      [](DoorScene& s) {
                        s.Player(kDoorway);
                        engine::GameObject& box = s.Someone("", kDoorway);
                        s.Run(0.2);
                        // The box was not counted when it came, so its exit must leave the
                        // player's 1 untouched.
                        DoorScene::MoveTo(box, kAway);
                      },
                      1},
        // It entered as nobody the door knows, so its exit is not someone leaving.
        OccupancyCase{"AnExitOfSomeoneWhoNeverEnteredIsIgnored",
                      [](DoorScene& s) {
                        s.Player(kDoorway);
                        engine::GameObject& stray = s.Someone("", kDoorway);
                        s.Run(0.2);
                        // Added after the entry, so the stray now leaves looking like a pet. A
                        // door that simply subtracted one for each known kind going out would
                        // reach 0 and close on the player.
                        stray.AddComponent<StandIn>("PetController");
                        DoorScene::MoveTo(stray, kAway);
                      },
                      1},
        OccupancyCase{"AnOccupantDestroyedInsideLeaves",
                      [](DoorScene& s) {
                        engine::GameObject& pet = s.Someone("PetController", kDoorway);
                        s.Run(0.2);
                        // Nothing moves out of the doorway here; the occupant ceases to exist and
                        // must still be taken off, or the door would stay open for good.
                        s.engine.Destroy(pet);
                      },
                      0},
        OccupancyCase{"AnOccupantDeactivatedInsideLeaves",
                      [](DoorScene& s) {
                        engine::GameObject& character = s.Someone("InteractableCharacter", kDoorway);
                        s.Run(0.2);
                        character.SetActive(false);
                      },
                      0},
        OccupancyCase{"AnOccupantWhoseColliderIsDisabledLeaves",
                      [](DoorScene& s) {
                        engine::GameObject& baby = s.Someone("BabyAIController", kDoorway);
                        s.Run(0.2);
                        // The baby stays active and in place. Losing the collider alone has to
                        // count as leaving, which brings the count to 0 and lets the door close.
                        baby.GetComponent<engine::Collider>()->SetEnabled(false);
                      },
                      0}),
    [](const ::testing::TestParamInfo<OccupancyCase>& info) { return std::string(info.param.name); });


}  // namespace
}  // namespace Game::test
