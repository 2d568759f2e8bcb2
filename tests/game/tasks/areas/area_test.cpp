// Areas unlocking by day: when, how (at once or with the camera sequence), and for good.

#include "area_test_scene.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "game/meta/selfie_mode.h"

#include <limits>

namespace Game::test {
namespace {

using Areas = AreaScene;

// --- When an area unlocks

enum class DayEvent { StartDay, OnDayStart, StartDayThroughTheDayManager };

// A row gives the stored count of finished days; the day being played is that count plus one. With
// 2 finished the kitchen's day 3 has come and it opens, with 1 finished it is still day 2 and it
// stays shut.
struct UnlockCase {
  const char* name;
  int finishedDays;
  bool withUnlockCamera;
  DayEvent event;
  bool unlocks;
  int sequences;  // DisableInput raises: one per camera sequence
};

class Unlocking : public AreaScene, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocking, AnAreaOpensFromItsDayAndIsStored) {
  const UnlockCase& c = GetParam();
  SetFinishedDays(c.finishedDays);
  House h = BuildHouse(c.withUnlockCamera);
  // The starter answers StartDay by raising OnDayStart, so a single raise brings both day events
  // to the area. The sequence must still play once, which the count of one in that row checks.
  if (c.event == DayEvent::StartDayThroughTheDayManager) h.area->gameObject().AddComponent<DayStarter>();
  // The day counter is already set when the house wakes, yet the area must still be shut here:
  // without a stored unlock, reaching the day is not enough until a day event is raised.
  ASSERT_TRUE(h.LooksLocked());

  DayData day;
  if (c.event == DayEvent::OnDayStart) {
    EventManager::Day::OnDayStart.Raise(day);
  } else {
    EventManager::Day::StartDay.Raise();
  }
  // Long enough for the whole camera sequence, which opens the way within 2.1 s and stores the
  // unlock within 4.1 s.
  RunSeconds(4.2);
  EXPECT_EQ(h.LooksUnlocked(), c.unlocks);
  EXPECT_EQ(UserPrefs::IsAreaUnlocked(kKitchen), c.unlocks);
  // Equal counts for taking and giving back mean that no sequence leaves the player without input.
  EXPECT_EQ(h.bus->disableInput, c.sequences);
  EXPECT_EQ(h.bus->enableInput, c.sequences);
  // The manager's answer is worked out from the day count: 1 finished gives 2 >= 3, false; 9
  // finished gives 10 >= 3, true.
  EXPECT_EQ(h.manager->CheckAreaUnlocking(kKitchen), c.finishedDays + 1 >= kKitchenDay);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Unlocking,
    ::testing::Values(UnlockCase{"BeforeItsDay", 1, true, DayEvent::StartDay, false, 0},
                      UnlockCase{"OnItsDayWithoutCameraAtOnce", 2, false, DayEvent::StartDay, true, 0},
                      UnlockCase{"OnItsDayWithCamera", 2, true, DayEvent::StartDay, true, 1},
                      UnlockCase{"AtADayStartOfTheScene", 2, true, DayEvent::OnDayStart, true, 1},
                      UnlockCase{"BothDayEventsPlayOneSequence", 2, true, DayEvent::StartDayThroughTheDayManager,
                                 true, 1},
                      UnlockCase{"LongAfterItsDay", 9, false, DayEvent::OnDayStart, true, 0}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// The walk mesh of a launch is built while the blocker still stands; once it goes, the way in is on the mesh.
TEST_F(Areas, AnUnlockOpensTheWayInOnAWalkMeshBuiltWhileTheBlockerStood) {
  SetFinishedDays(kKitchenDay - 1);
  House h = BuildHouse(false);
  engine::GameObject& floor = engine().CreateObject("Floor");
  // A box 1 high centred at -0.5 has its top at y = 0, the height of both path ends below.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
  // The blocker spans the floor's full width of 10 and stands at z = 0, between the path ends at z
  // = 3 and z = -3, so there is no way round it.
  h.blocker->transform().SetPosition({0, 1, 0});
  h.blocker->AddComponent<engine::BoxCollider>().SetSize({10, 2, 0.4f});  // across the floor, wall to wall
  engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(engine());
  // This is the test's only build. The path after the unlock has to come from this same mesh,
  // without a second call here.
  ASSERT_TRUE(nav.Build());
  // The path is calculated afresh on each call, so the same question can be put before and after
  // the unlock.
  const auto wayIn = [&] { return nav.CalculatePath({0, 0, 3}, {0, 0, -3}).status; };
  ASSERT_NE(wayIn(), engine::NavPathStatus::Complete);

  EventManager::Day::StartDay.Raise();
  RunSeconds(0.1);
  ASSERT_TRUE(h.LooksUnlocked());
  EXPECT_EQ(wayIn(), engine::NavPathStatus::Complete);
}

// --- The camera sequence

TEST_F(Areas, TheSequenceTakesThePlayersViewOpensTheWayThenStoresAndGivesTheViewBack) {
  SetFinishedDays(2);
  House h = BuildHouse(true);
  EventManager::Day::StartDay.Raise();

  // No frame has run since the raise, so these checks hold the sequence to taking input, camera
  // and hands inside the event itself. The door and blocker still look locked at this point.
  EXPECT_EQ(h.bus->disableInput, 1);
  EXPECT_FALSE(h.playerCamera->enabled());
  EXPECT_FALSE(h.hands->activeSelf());
  EXPECT_TRUE(h.unlockCamera->activeSelf());
  EXPECT_EQ(h.bus->Count(SoundEffect::ItemUnlock), 1);
  EXPECT_TRUE(h.LooksLocked());

  RunSeconds(2.1);
  EXPECT_TRUE(h.LooksUnlocked());
  EXPECT_TRUE(h.door->isOpen);
  EXPECT_FALSE(h.door->autoClosePending());  // it stays open
  // The way is open but nothing is stored yet; the unlock is written only in the later part of the
  // sequence.
  EXPECT_FALSE(UserPrefs::IsAreaUnlocked(kKitchen));

  RunSeconds(2.0);
  EXPECT_TRUE(UserPrefs::IsAreaUnlocked(kKitchen));
  EXPECT_FALSE(h.unlockCamera->activeSelf());
  EXPECT_EQ(h.bus->enableInput, 1);
  EXPECT_TRUE(h.playerCamera->enabled());
  EXPECT_TRUE(h.hands->activeSelf());
  EXPECT_TRUE(h.player->interactionAllowed());
}

TEST_F(Areas, SelfieModeOpenAsTheSequenceEndsKeepsTheViewAndInput) {
  SetFinishedDays(2);
  House h = BuildHouse(true);
  EventManager::Day::StartDay.Raise();
  // Set after the raise, so the sequence has already taken the view as usual and only its end
  // meets the open selfie mode.
  SelfieMode::isSelfieOpen = true;
  RunSeconds(4.2);
  EXPECT_TRUE(UserPrefs::IsAreaUnlocked(kKitchen));
  // The unlock is stored all the same, but input, camera and hands are not handed back while
  // selfie mode is open.
  EXPECT_EQ(h.bus->enableInput, 0);
  EXPECT_FALSE(h.playerCamera->enabled());
  EXPECT_FALSE(h.hands->activeSelf());
}

// --- For good

TEST_F(Areas, AnUnlockedAreaIsStillOpenAfterARelaunchBeforeAnyDayStarts) {
  testing::TempProfile profile;
  // The running engine is replaced by one whose preferences live in the profile folder, since the
  // stored unlock has to outlast an engine.
  StopEngine();
  StartEngine(profile.path());
  SetFinishedDays(2);
  {
    // The returned house is dropped on purpose: its pointers belong to the engine that is stopped
    // below.
    BuildHouse(true);
    EventManager::Day::StartDay.Raise();
    RunSeconds(4.2);
    ASSERT_TRUE(UserPrefs::IsAreaUnlocked(kKitchen));
  }

  StopEngine();
  StartEngine(profile.path());  // the same profile: a relaunch
  House h = BuildHouse(true);
  EXPECT_TRUE(h.LooksUnlocked());  // applied when the scene started, no day event yet
  DayData day;
  EventManager::Day::OnDayStart.Raise(day);
  EventManager::Day::StartDay.Raise();
  RunSeconds(4.2);
  EXPECT_TRUE(h.LooksUnlocked());
  EXPECT_EQ(h.bus->disableInput, 0);  // the sequence plays once in a profile's life
  // An unlock applied from the store leaves the door closed but usable, while the sequence swings
  // it open.
  EXPECT_FALSE(h.door->isOpen);
}

TEST_F(Areas, AStoredUnlockOpensTheAreaEvenBeforeItsDayComesRound) {
  SetFinishedDays(0);  // the day select tool moved the counter back
  // Stored before the house is built, because the area applies a stored unlock as its scene
  // starts.
  UserPrefs::SetAreaUnlocked(kKitchen);
  House h = BuildHouse(false);
  EXPECT_TRUE(h.LooksUnlocked());
  // Pins the key and value as they lie in the store. If either changed, unlocks in existing
  // profiles would no longer be found.
  EXPECT_EQ(UserPrefs::Store()->GetInt("Kitchen_Area1_isUnlocked", 0), 1);
}

// --- Asking about areas

TEST_F(Areas, AnAreaThatIsNotHeldIsReportedLocked) {
  BuildHouse(false);
  testing::LogCapture log;
  // The optional holds false rather than being empty: the manager does answer for an area it
  // lacks, and logs the name.
  EXPECT_EQ(AreaManager::CheckAreaUnlocked.Ask(AreaName::BathRoom), std::optional<bool>(false));
  EXPECT_TRUE(log.sink->Contains("BathRoom"));
  // Changed after the house was built and with no day event, so a true answer shows that the count
  // is read at the time of asking.
  SetFinishedDays(2);
  EXPECT_EQ(AreaManager::CheckAreaUnlocked.Ask(kKitchen), std::optional<bool>(true));
}

TEST_F(Areas, AHandEditedDayCountIsReadClampedWithAWarning) {
  House h = BuildHouse(false);
  testing::LogCapture log;
  // The day is the count plus one, which would overflow an int at this value, so the clamp has to
  // come before the addition.
  store().SetInt(AreaManager::kCurrentDayKey, std::numeric_limits<int>::max());
  EXPECT_TRUE(h.manager->CheckAreaUnlocking(kKitchen));
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "stored \"CurrentDay\" is 2147483647"));
  store().SetInt(AreaManager::kCurrentDayKey, -5);
  EXPECT_FALSE(h.manager->CheckAreaUnlocking(kKitchen));
}

// --- Renderers of carried items

TEST_F(Areas, RenderersRegisterOnceWithTheirOwnAreaOnly) {
  House h = BuildHouse(false);
  auto renderer = [&](const char* name) { return &engine().CreateObject(name).AddComponent<engine::MeshRenderer>(); };
  engine::MeshRenderer* cup = renderer("Cup");
  engine::MeshRenderer* plate = renderer("Plate");
  cup->SetEnabled(false);
  const std::vector<engine::MeshRenderer*> both{cup, plate};

  AreaManager::RegisterItem.Raise(kKitchen, both);
  // The repeat must add nothing, and the raise for another area's name must be ignored, so two
  // renderers remain.
  AreaManager::RegisterItem.Raise(kKitchen, both);
  AreaManager::RegisterItem.Raise(AreaName::BathRoom, both);
  ASSERT_EQ(h.area->meshRenderers.size(), 2u);
  // It was switched off before registering, so registering is what enabled it.
  EXPECT_TRUE(cup->enabled());

  // Neither a renderer that was never registered nor a call for another area may shrink the list.
  const std::vector<engine::MeshRenderer*> stranger{renderer("Towel")};
  AreaManager::UnRegisterItem.Raise(kKitchen, stranger);
  AreaManager::UnRegisterItem.Raise(AreaName::BathRoom, both);
  EXPECT_EQ(h.area->meshRenderers.size(), 2u);
  const std::vector<engine::MeshRenderer*> justCup{cup};
  AreaManager::UnRegisterItem.Raise(kKitchen, justCup);
  ASSERT_EQ(h.area->meshRenderers.size(), 1u);
  EXPECT_EQ(h.area->meshRenderers[0].get(), plate);
  EXPECT_TRUE(cup->enabled());  // left as it was
}

TEST_F(Areas, ACarriedItemLeavesItsAreasListWhilePickedAndDroppedAndComesBackWithItsHomeReset) {
  House h = BuildHouse(false);
  engine::GameObject& cup = engine().CreateObject("Cup");
  cup.AddComponent<engine::MeshRenderer>();
  engine::GameObject& saucer = engine().CreateObject("Saucer", &cup.transform());
  saucer.AddComponent<engine::MeshRenderer>();
  engine::GameObject& hidden = engine().CreateObject("Steam", &cup.transform());
  hidden.AddComponent<engine::MeshRenderer>();
  hidden.SetActive(false);  // only the active children's renderers belong to the area
  auto& item = cup.AddComponent<GenericBasePickable>();
  item.defaultArea = kKitchen;
  engine().RunFrames(1);
  // Cup first, then saucer, the order expected again after the reset. Steam is inactive and left
  // out.
  const std::vector<engine::MeshRenderer*> resting{cup.GetComponent<engine::MeshRenderer>(),
                                                   saucer.GetComponent<engine::MeshRenderer>()};
  AreaManager::RegisterItem.Raise(kKitchen, resting);
  ASSERT_EQ(h.area->meshRenderers.size(), 2u);

  // The list is checked before another frame runs, so the renderers have to leave it within the
  // pickup call.
  item.OnPickUp(h.hands->transform());
  EXPECT_TRUE(h.area->meshRenderers.empty()) << "a carried item is not the area's to cull";
  engine().RunFrames(2);
  item.OnDrop();
  RunSeconds(1);
  EXPECT_TRUE(h.area->meshRenderers.empty()) << "nor is one lying where it was dropped";

  // Comes on top of the second already spent lying on the floor, so the reset is due by now.
  RunSeconds(BasePickableObject::kResetWaitTime);
  ASSERT_FALSE(item.isDropped());
  // Two and not three: registering again on the way home also passes over the inactive child.
  ASSERT_EQ(h.area->meshRenderers.size(), 2u) << "back home, back in the list";
  EXPECT_EQ(h.area->meshRenderers[0].get(), resting[0]);
  EXPECT_EQ(h.area->meshRenderers[1].get(), resting[1]);
}

}  // namespace
}  // namespace Game::test
