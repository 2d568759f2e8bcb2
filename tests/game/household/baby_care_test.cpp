// The baby as a use target, its containers and the bath tub, played through the
// interaction handler on the small station scene: what each use reports and
// when, when control and the baby come back, and where the items end.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/world/particle_effect.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_baby.h"
#include "game/household/interactable_baby_containers.h"
#include "game/household/interactable_bath_tub.h"
#include "game/player/pickable_baby.h"
#include "game/player/pickable_generic.h"
#include "station_scene.h"

namespace Game::test {
namespace {

// Tolerance in seconds for the times below. Steps end on frame boundaries, so a chain of them
// finishes a little after the sum of its durations.
constexpr double kSlack = 0.08;

// How far a rotation is from upright, in degrees.
float Tilt(const engine::Transform& t) {
  // The w of a unit quaternion is the cosine of half the angle, so 5 degrees gives cos 2.5, about
  // 0.999, and the way back doubles it. The absolute value is needed because q and -q are the same
  // rotation, and the minimum keeps rounding above 1 from making acos return NaN.
  const engine::Quat q = t.rotation();
  return 2.0f * std::acos(std::min(1.0f, std::abs(q.w))) * 180.0f / 3.14159265f;
}

// One step of a task, kept alive for the test.
struct Steps {
  // The task holds plain pointers to these steps. Each step is allocated on its own, so its
  // address stays the same when this vector grows.
  std::vector<std::unique_ptr<TaskData>> steps;
  Task task;
  // Adds the steps to the one task and returns a reference to it, so this object must outlive
  // whoever keeps the task.
  Task& Of(std::vector<std::pair<ItemType, InteractionTarget>> list) {
    for (auto [item, target] : list) {
      steps.push_back(std::make_unique<TaskData>());
      steps.back()->interactionItem = item;
      steps.back()->interactionTarget = target;
      steps.back()->taskType = TaskType::Interact;
      task.taskData.push_back(steps.back().get());
    }
    return task;
  }
};

class BabyCare : public StationScene {
 public:
  // The baby lying on the shelf beside the player: carried and a use target on one object.
  PickableBaby& CarriedBaby() {
    // The player takes this baby by its PickableBaby while the sponge and other items act on its
    // InteractableBaby; both need the same object and its collider.
    engine::GameObject& o = Object("Baby", {-1.5f, 1.0f, 0});
    o.AddComponent<engine::CapsuleCollider>().SetRadius(0.2f);
    auto& pickable = o.AddComponent<PickableBaby>();
    pickable.pickableData = Data(ItemType::Baby);
    pickable.isBaby = true;
    auto& target = o.AddComponent<InteractableBaby>();
    target.interactableType = InteractionTarget::Baby;
    target.isBaby = true;
    target.bubbles = &Object("Bubbles", {}, &o.transform()).AddComponent<engine::ParticleEffect>();
    return pickable;
  }
  // The baby straight ahead, to use items on.
  InteractableBaby& BabyAhead() {
    // Starts with no required items, so nothing can be used on this baby until an activated task
    // asks for it. The child objects are the places where used items end up.
    auto& baby = Station<InteractableBaby>("Baby", InteractionTarget::Baby, {});
    baby.isBaby = true;
    baby.head = &Object("Head", {0, 0.3f, 0}, &baby.transform());
    baby.rightHand = &Object("RightHand", {0.1f, 0.1f, 0}, &baby.transform());
    baby.jellyPos = &Object("JellyPos", {0, 0, -0.1f}, &baby.transform());
    baby.cookiePos = &Object("CookiePos", {0, 0, -0.1f}, &baby.transform());
    baby.applePos = &Object("ApplePos", {0, 0, -0.1f}, &baby.transform());
    return baby;
  }
  void Activate(std::vector<std::pair<ItemType, InteractionTarget>> list) {
    // Stored in the fixture before the event is raised, because the listeners receive a task whose
    // steps live in this object.
    tasks.push_back(std::make_unique<Steps>());
    EventManager::Tasks::OnTaskActivated.Raise(tasks.back()->Of(std::move(list)));
  }
  // The baby into the hand, then interact at the object ahead; the clock starts at the use.
  void CarryAndPut(PickableBaby& baby) { HoldAndUse(baby); }
  // An item can be taken when its collider is on, so the tests read the collider as the sign.
  bool Pickable(BasePickableObject& item) { return item.gameObject().GetComponent<engine::Collider>()->enabled(); }
  // Game time (since the use) at which `pred` first holds, within `limit` seconds.
  template <typename P>
  std::optional<double> When(P pred, double limit) {
    // The limit is a point on the clock that starts at the use, not a span from this call. The
    // condition is tested before each frame, so one that already holds returns the present time,
    // and the answer is exact to a frame.
    while (bus.now() < limit) {
      if (pred()) return bus.now();
      engine.Frame(kDt);
    }
    return std::nullopt;
  }
  std::vector<std::unique_ptr<Steps>> tasks;
};

// --- The baby as a use target

struct BabyUse {
  // One item given to the baby, the place it ends at, and the time at which input comes back. An
  // empty time means that the use doesn't take input away at all.
  const char* name;
  ItemType item;
  const char* at;              // where the item ends up ("" hidden)
  std::optional<double> inputBack;
};

class BabyUses : public BabyCare, public ::testing::WithParamInterface<BabyUse> {};

TEST_P(BabyUses, AreReportedAtOnceAndEndWhereTheBabyKeepsThem) {
  const BabyUse& use = GetParam();
  InteractableBaby& baby = BabyAhead();
  auto& item = Item<GenericBasePickable>("Held", use.item);
  engine.RunFrames(2, kDt);
  // The baby was built with no required items; this activation is what makes it a target for the
  // held item.
  Activate({{use.item, InteractionTarget::Baby}});
  HoldAndUse(item);
  ASSERT_EQ(bus.Of("use").size(), 1u);
  EXPECT_NEAR(bus.Of("use")[0].at, 0.0, kSlack) << "reported before the animation";
  EXPECT_EQ(bus.Of("use")[0].target, InteractionTarget::Baby);
  EXPECT_TRUE(baby.requiredItems.empty()) << "emptied after every use";
  RunFor(3.0);
  if (use.inputBack) {
    ASSERT_EQ(bus.Of("input on").size(), 1u);
    // For the powder this is 0.35 + 6 x 0.12 = 1.07 s after the use.
    EXPECT_NEAR(bus.Of("input on")[0].at, *use.inputBack, kSlack);
  } else {
    EXPECT_TRUE(bus.Of("input off").empty());
  }
  // Tests the first character, so the empty name selects the branch for hidden items. Other names
  // must match the objects made in BabyAhead.
  if (*use.at) {
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_EQ(item.transform().parent(), &named.at(use.at)->transform());
  } else {
    EXPECT_FALSE(item.gameObject().activeSelf());
  }
  EXPECT_EQ(handler->heldObject(), nullptr);
  EXPECT_FALSE(rig->enabled());
}

// The powder: 0.35 s reach and 6 legs of 0.12 s before the hand lets go.
INSTANTIATE_TEST_SUITE_P(Baby, BabyUses,
                         ::testing::Values(BabyUse{"Bottle", ItemType::MilkFilledBottle, "Head", {}},
                                           BabyUse{"Feeder", ItemType::WaterFilledFeeder, "Head", {}},
                                           BabyUse{"Cookie", ItemType::Cookie, "CookiePos", {}},
                                           BabyUse{"Apple", ItemType::Apple, "ApplePos", {}},
                                           BabyUse{"Teddy", ItemType::Teddy, "RightHand", {}},
                                           BabyUse{"Pacifier", ItemType::Pacifier, "", {}},
                                           BabyUse{"Powder", ItemType::Powder, "", 1.07}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BabyCare, TheBabyTakesOnlyWhatTheActiveTasksAskOfIt) {
  InteractableBaby& baby = BabyAhead();
  engine.RunFrames(2, kDt);
  // Only the second of these steps counts: the first has no target and the third belongs to the
  // chair.
  Activate({{ItemType::MilkFilledBottle, InteractionTarget::None},
            {ItemType::MilkFilledBottle, InteractionTarget::Baby},
            {ItemType::Pacifier, InteractionTarget::BabyChair}});
  // The bottle is asked for again and must not be listed twice. The sponge names the baby as its
  // target and is still left out.
  Activate({{ItemType::MilkFilledBottle, InteractionTarget::Baby},
            {ItemType::BabySponge, InteractionTarget::Baby},
            {ItemType::Powder, InteractionTarget::Baby}});
  EXPECT_EQ(baby.requiredItems, (std::vector<ItemType>{ItemType::MilkFilledBottle, ItemType::Powder}))
      << "each item once, and never the sponge, which is the tub's to use";

  auto& bottle = Item<GenericBasePickable>("Bottle", ItemType::MilkFilledBottle);
  // The resting place is noted before the bottle is taken, for comparison once it has been
  // returned.
  const engine::Vec3 home = bottle.transform().position();
  HoldAndUse(bottle);
  ASSERT_EQ(bus.Of("use").size(), 1u) << "given by aiming";
  // 14.8 s is just short of the 15 s wait, and the further 0.4 s makes 15.2 s, just past it.
  RunFor(14.8);
  EXPECT_EQ(bottle.transform().parent(), &baby.head->transform()) << "still at the head";
  RunFor(0.4);
  EXPECT_EQ(bottle.transform().parent(), nullptr) << "home 15 s after the use";
  EXPECT_LT((bottle.transform().position() - home).Length(), 0.01f);

  auto& teddy = Item<GenericBasePickable>("Teddy", ItemType::Teddy);
  HoldAndUse(teddy);
  // The list is empty although the bottle was used earlier, because each HoldAndUse starts the
  // record and the clock afresh.
  EXPECT_TRUE(bus.Of("use").empty()) << "no task asks for it: the baby is no use target for the teddy";
}

TEST_F(BabyCare, TheBottleGoesHomeOnRealTimeAlsoThroughAPause) {
  BabyAhead();
  auto& bottle = Item<GenericBasePickable>("Bottle", ItemType::MilkFilledBottle);
  engine.RunFrames(2, kDt);
  Activate({{ItemType::MilkFilledBottle, InteractionTarget::Baby}});
  HoldAndUse(bottle);
  // Paused right after the use, so a wait in game time would stand still from here on.
  engine.SetTimeScale(0);
  // Sixteen seconds' worth of frames at 60 per second, past the 15 s wait.
  for (int i = 0; i < 16 * 60; ++i) engine.Frame(kDt);
  EXPECT_EQ(bottle.transform().parent(), nullptr);
  EXPECT_TRUE(bottle.gameObject().activeSelf());
}

// --- Containers

struct ChairCase {
  const char* name;
  // What the tutorial answers when asked whether it is completed; empty means that nobody is
  // connected to answer. The chair treats no answer like a completed onboarding and keeps the
  // baby.
  std::optional<bool> onboardingDone;
  bool pickableAtOnce;
};

class BabyChair : public BabyCare, public ::testing::WithParamInterface<ChairCase> {};

TEST_P(BabyChair, FreesTheBabyAtOnceOnlyDuringTheOnboarding) {
  const ChairCase& c = GetParam();
  // Declared outside the if so that the connection lasts until the end of the test and the chair's
  // question still finds its answer.
  engine::Connection answer;
  if (c.onboardingDone)
    answer = EventManager::TutorialOnboarding::IsTutorialCompleted.Connect([done = *c.onboardingDone] { return done; });
  auto& chair = Station<InteractableBabyChair>("Chair", InteractionTarget::BabyChair, {ItemType::Baby});
  chair.babyDropPoint = &Object("Seat", {0, 0.1f, 0}, &chair.transform());
  chair.babyScale = {0.8f, 0.8f, 0.8f};
  PickableBaby& baby = CarriedBaby();
  CarryAndPut(baby);
  ASSERT_EQ(bus.Of("use").size(), 1u);
  EXPECT_EQ(bus.Of("use")[0].target, InteractionTarget::BabyChair);
  EXPECT_EQ(bus.Of("sound BabyGiggle").size(), 1u);
  EXPECT_EQ(baby.transform().parent(), &chair.babyDropPoint->transform());
  EXPECT_EQ(baby.transform().localScale(), chair.babyScale);
  EXPECT_FALSE(chair.gameObject().GetComponent<engine::Collider>()->enabled()) << "its own collider off";
  // Gives the chair a second to settle, so a baby that is still locked is waiting for the day and
  // not for an animation.
  RunFor(1.0);
  EXPECT_EQ(Pickable(baby), c.pickableAtOnce);
  // In the onboarding case the baby is free already; the event must then change nothing and leave
  // no wait behind.
  EventManager::Day::StartDay.Raise();
  EXPECT_TRUE(Pickable(baby)) << "the next day's start frees it in any case";
  EXPECT_FALSE(chair.waitsForDayStart());
  // Taken through the handler directly, without aiming, as the chair's part is only to notice that
  // its baby has gone.
  handler->PickItem(baby, baby.gameObject());
  EXPECT_TRUE(chair.gameObject().GetComponent<engine::Collider>()->enabled()) << "the chair takes its collider back";
}

INSTANTIATE_TEST_SUITE_P(Onboarding, BabyChair,
                         ::testing::Values(ChairCase{"Running", false, true}, ChairCase{"Done", true, false},
                                           ChairCase{"NoAnswer", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BabyCare, TheChangingStationGigglesForEveryUseButSeatsOnlyTheBaby) {
  auto& station = Station<InteractableChangingStation>("Station", InteractionTarget::ChangingStation,
                                                       {ItemType::Baby, ItemType::Powder});
  station.babyDropPoint = &Object("Mat", {0, 0.1f, 0}, &station.transform());
  auto& powder = Item<GenericBasePickable>("Powder", ItemType::Powder);
  // The powder is accepted here by the station's own list, without a task. It sets off the sound
  // but must not be treated as something to seat.
  HoldAndUse(powder);
  EXPECT_EQ(bus.Of("use").size(), 1u);
  EXPECT_EQ(bus.Of("sound BabyGiggle2").size(), 1u);
  EXPECT_TRUE(station.gameObject().GetComponent<engine::Collider>()->enabled()) << "nothing seated";
  PickableBaby& baby = CarriedBaby();
  CarryAndPut(baby);
  EXPECT_EQ(bus.Of("sound BabyGiggle2").size(), 1u);
  EXPECT_EQ(baby.transform().parent(), &station.babyDropPoint->transform());
  // No time has passed since the baby was put down, unlike the chair, which may hold it until the
  // next day.
  EXPECT_TRUE(Pickable(baby)) << "free to take again at once";
}

TEST_F(BabyCare, TheStrollerShrinksTheBabysCapsuleOnceItIsTakenEvenWhenThePositionerSeatedIt) {
  auto& stroller = Station<InteractableStroller>("Stroller", InteractionTarget::BabyStroller, {ItemType::Baby});
  stroller.babyDropPoint = &Object("Seat", {0, 0.1f, 0}, &stroller.transform());
  PickableBaby& baby = CarriedBaby();
  auto* capsule = baby.gameObject().GetComponent<engine::CapsuleCollider>();
  engine.RunFrames(2, kDt);
  // Seats the baby through the container interface, without the player's hand, so no use is
  // reported. The stroller must remember the baby all the same or it could not notice it being
  // taken.
  static_cast<IBabyContainer&>(stroller).SetPosition(baby.transform());
  EXPECT_TRUE(bus.Of("use").empty()) << "the positioner's seat is no use";
  EXPECT_EQ(stroller._storedBaby.get(), &baby.gameObject());
  // Still the 0.2 that CarriedBaby set: seating by this path leaves the capsule alone.
  EXPECT_EQ(capsule->radius(), 0.2f);
  EXPECT_TRUE(capsule->enabled()) << "the baby's collider stays as it was";
  handler->PickItem(baby, baby.gameObject());
  // The radius changes when the baby leaves, even though this seat never set the seated radius.
  EXPECT_EQ(capsule->radius(), InteractableStroller::kFreeRadius);
  EXPECT_EQ(stroller._storedBaby.get(), nullptr);

  CarryAndPut(baby);
  // Seated by the player's use, the capsule takes its seated radius at once, which is where the
  // two paths differ.
  EXPECT_EQ(capsule->radius(), InteractableStroller::kSeatedRadius);
  EXPECT_EQ(bus.Of("sound BabyGiggle").size(), 1u);
}

TEST_F(BabyCare, TheHorseRocksExactlyWhileItHoldsTheBaby) {
  auto& horse = Station<InteractableHorse>("Horse", InteractionTarget::Horse, {ItemType::Baby});
  horse.parent = &Object("Rocker", {0, -0.2f, 0}, &horse.transform());
  // The saddle hangs below the rocker and not the horse itself, so the baby moves with the swing.
  horse.babyDropPoint = &Object("Saddle", {0, 0.3f, 0}, &horse.parent->transform());
  PickableBaby& baby = CarriedBaby();
  engine::Transform& rocker = horse.parent->transform();
  CarryAndPut(baby);
  EXPECT_EQ(bus.Of("sound BabyGiggle2").size(), 1u);
  EXPECT_EQ(baby.transform().localScale(), engine::Vec3::One());
  RunFor(1.0);
  // One leg of the swing lasts 1 s, so the tilt is 5 degrees at 1 s and back to 0 at 2 s.
  EXPECT_NEAR(Tilt(rocker), 5.0f, 0.1f) << "at the end pose after 1 s";
  RunFor(1.0);
  EXPECT_NEAR(Tilt(rocker), 0.0f, 0.1f) << "and back (yoyo)";
  RunFor(0.5);
  // Taken 0.5 s into the third leg, with the rocker part of the way over, so it has to return from
  // a pose between the two ends.
  handler->PickItem(baby, baby.gameObject());
  RunFor(0.6);
  EXPECT_LT(Tilt(rocker), 0.05f) << "upright again in 0.5 s";
  // One more second is a full leg, so a swing that was still running would show its tilt here.
  RunFor(1.0);
  EXPECT_LT(Tilt(rocker), 0.05f) << "and it stays so";
  EXPECT_TRUE(horse.gameObject().GetComponent<engine::Collider>()->enabled());
}

// --- The bath tub

class BathTub : public BabyCare {
 public:
  // These members are built in the order they are declared, after the scene in the base class. The
  // water is made a child of the tub and so has to come after it.
  InteractableBathTub& tub = Station<InteractableBathTub>("Tub", InteractionTarget::BathTub,
                                                           {ItemType::Baby, ItemType::BabySponge});
  engine::GameObject& water = Object("Water", {0, -0.2f, 0}, &tub.transform());
  GenericBasePickable& sponge = Item<GenericBasePickable>("Sponge", ItemType::BabySponge);
  PickableBaby& baby = CarriedBaby();

  BathTub() {
    tub.babyDropPoint = &Object("DropPoint", {0, 0, 0}, &tub.transform());
    tub.shower = &Object("Shower", {0, 1, 0}, &tub.transform()).AddComponent<engine::ParticleEffect>();
    tub.sponge = &sponge;
    // The first position and scale are the full state, the second pair is the empty one: the water
    // rises from -0.2 to 0 and grows from 0.01 to 1 in height.
    tub.tubFills.push_back({&water, {0, 0, 0}, {1, 1, 1}, {0, -0.2f, 0}, {1, 0.01f, 1}});
    // Hidden at the start, so an active water object means that the tub has begun to fill.
    water.SetActive(false);
  }
};

TEST_F(BathTub, OutsideABathTaskTheBabyCanBeTakenOut2sAfterItWasPutIn) {
  CarryAndPut(baby);
  ASSERT_EQ(bus.Of("use").size(), 1u);
  EXPECT_EQ(bus.Of("use")[0].target, InteractionTarget::BathTub);
  EXPECT_TRUE(water.activeSelf()) << "filling";
  std::optional<double> free = When([&] { return Pickable(baby); }, 4.0);
  ASSERT_TRUE(free);
  // The baby is freed and input returns together, when the 2 s fill has ended.
  EXPECT_NEAR(*free, 2.0, kSlack);
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 2.0, kSlack);
  EXPECT_EQ(water.transform().localScale(), (engine::Vec3{1, 1, 1})) << "full";
  handler->PickItem(baby, baby.gameObject());
  // 1.9 s and then 2.1 s after the baby was taken, either side of the 2 s drain.
  RunFor(1.9);
  EXPECT_TRUE(water.activeSelf()) << "draining";
  RunFor(0.2);
  EXPECT_FALSE(water.activeSelf()) << "drained in 2 s";
}

TEST_F(BathTub, DuringABathTaskTheBabyStaysUntil4sAfterTheScrubIsReported) {
  Activate({{ItemType::Baby, InteractionTarget::BathTub}, {ItemType::BabySponge, InteractionTarget::Baby}});
  // This flag is what keeps the baby in after the fill; without it the baby would be free at 2 s
  // as in the case above.
  EXPECT_TRUE(tub.isTaskActive);
  CarryAndPut(baby);
  // A second longer than the fill, so the baby would already be free outside a bath.
  RunFor(3.0);
  EXPECT_FALSE(Pickable(baby)) << "a bath: the baby waits for the scrub";
  EXPECT_EQ(bus.Of("input on").size(), 1u) << "but the player may move";

  // Starts the clock and the record again, so the times below count from the sponge's use and not
  // from the baby's.
  HoldAndUse(sponge);
  std::optional<double> reported = When([&] { return !bus.Of("use").empty(); }, 4.0);
  ASSERT_TRUE(reported);
  // 1 + 0.35 + 10 x 0.12 = 2.55 s. Unlike the items given to the baby, the sponge is reported
  // after its animation.
  EXPECT_NEAR(*reported, 2.55, kSlack) << "1 s look, 0.35 s reach, 10 x 0.12 s of scrubbing";
  EXPECT_EQ(bus.Of("use")[0].item, ItemType::BabySponge);
  // The sponge is used on the tub, but the report names the baby, which is the target the task
  // step asks for.
  EXPECT_EQ(bus.Of("use")[0].target, InteractionTarget::Baby);
  EXPECT_FALSE(sponge.gameObject().activeSelf());
  EXPECT_TRUE(bus.Of("input on").empty()) << "input stays off through the rinse";
  std::optional<double> free = When([&] { return Pickable(baby); }, 9.0);
  ASSERT_TRUE(free);
  // The report at 2.55 s plus the 4 s rinse.
  EXPECT_NEAR(*free, 6.55, kSlack);
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 6.55, kSlack);
  EXPECT_FALSE(tub.isTaskActive);
  EXPECT_EQ(bus.Of("sound BabyGiggle2").size(), 1u) << "the sponge use giggles too";
  EXPECT_FALSE(rig->enabled());
}

TEST_F(BathTub, TheSpongeOnAnEmptyTubVanishesAndIsBackWithTheNextBaby) {
  const engine::Vec3 home = sponge.transform().position();
  // With no baby in the tub there is nothing to scrub, yet the sponge must leave the hand so that
  // the player isn't left holding it.
  HoldAndUse(sponge);
  EXPECT_FALSE(sponge.gameObject().activeSelf());
  EXPECT_EQ(handler->heldObject(), nullptr);
  EXPECT_EQ(bus.Of("sound BabyGiggle2").size(), 1u);
  CarryAndPut(baby);
  // Putting the baby in brings the sponge back to where it lay, so a wasted use can't block a
  // later bath.
  EXPECT_TRUE(sponge.gameObject().activeSelf());
  EXPECT_LT((sponge.transform().position() - home).Length(), 0.01f);
  EXPECT_EQ(bus.Of("sound BabyGiggle2").size(), 1u);
}

TEST_F(BathTub, ABabyOfAnotherTypeIsNamedAtStartAndItsRinseStillGivesControlBack) {
  // Changed before the first frame, because the tub checks the type of its baby when it starts.
  baby.gameObject().GetComponent<InteractableBaby>()->interactableType = InteractionTarget::Pet;
  engine.RunFrames(2, kDt);
  EXPECT_TRUE(log->Contains("not Baby"));
  // The step names the changed type as its target, so the report made by this baby still fits the
  // task.
  Activate({{ItemType::BabySponge, InteractionTarget::Pet}});
  CarryAndPut(baby);
  // Past the 2 s fill, so input is back before the sponge is taken.
  RunFor(2.5);
  HoldAndUse(sponge);
  RunFor(7.0);
  ASSERT_EQ(bus.Of("input on").size(), 1u) << "the rinse answered the baby's own report";
  // The same 2.55 + 4 s as for an ordinary baby. A rinse that waited for a report naming Baby
  // would never begin, and input would stay off.
  EXPECT_NEAR(bus.Of("input on")[0].at, 6.55, kSlack);
  EXPECT_TRUE(Pickable(baby));
}

}  // namespace
}  // namespace Game::test
