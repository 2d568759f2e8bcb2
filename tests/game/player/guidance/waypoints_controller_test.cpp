// The task waypoint focus: one task at a time once the player steps it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/player/waypoints_controller.h"

namespace Game::test {
namespace {

// Writes down the plain waypoint events the registries would act on.
class WaypointLog : public engine::Component {
 public:
  // Holds enum values as numbers, in the order raised, so one comparison checks both what was sent
  // and its sequence.
  std::vector<std::string> lines;
  void ShowItem(ItemType t) { lines.push_back(fmt::format("show item {}", int(t))); }
  void HideItem(ItemType t) { lines.push_back(fmt::format("hide item {}", int(t))); }
  void ShowTarget(InteractionTarget t) { lines.push_back(fmt::format("show target {}", int(t))); }
  void HideTarget(InteractionTarget t) { lines.push_back(fmt::format("hide target {}", int(t))); }
  // Hands over the lines and leaves the list empty, so each check sees just the events since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

 protected:
  void OnEnable() override {
    // Listens to the plain events and not to their task-based twins. What the controller raises to
    // hide or restore a waypoint therefore lands in the same list as the plain events the tests
    // raise.
    Listen(EventManager::Waypoints::ShowPickUpWaypoint, &WaypointLog::ShowItem);
    Listen(EventManager::Waypoints::HidePickUpWaypoint, &WaypointLog::HideItem);
    Listen(EventManager::Waypoints::ShowInteractionTargetWaypoint, &WaypointLog::ShowTarget);
    Listen(EventManager::Waypoints::HideInteractionTargetWaypoint, &WaypointLog::HideTarget);
  }
};

// The logged numbers in the expectations come from these values: 279 for kCup, 301 for kBook and
// 144 for kSink.
constexpr ItemType kCup = ItemType::Burger;
constexpr ItemType kBook = ItemType::Pencil;
constexpr InteractionTarget kSink = InteractionTarget::ScienceLab;

// Two active tasks, each showing its pick-up waypoint; no focus yet.
class WaypointFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& o = engine.CreateObject("Waypoints");
    controller = &o.AddComponent<WaypointsController>();
    log = &o.AddComponent<WaypointLog>();
    ShowPick(first, kCup);
    ShowPick(second, kBook);
  }
  void TearDown() override {
    // The controller and the log share this object, so destroying it removes both sets of handlers
    // before the slots are checked.
    engine.DestroyImmediate(controller->gameObject());
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{});
  }

  // The task engine's events: each plain event is followed by its task-based twin.
  void ShowPick(const Task& task, ItemType item) {
    EventManager::Waypoints::ShowPickUpWaypoint.Raise(item);
    EventManager::Waypoints::ShowPickUpWaypointTaskBased.Raise(task, item);
  }
  void ShowTarget(const Task& task, InteractionTarget target) {
    EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(target);
    EventManager::Waypoints::ShowInteractionTargetWaypointTaskBased.Raise(task, target);
  }
  // The player picks the item of `task`'s first step; the next step shows the sink.
  void PickUp(const Task& task, ItemType item) {
    // The completed step comes first because it is what gives the task the focus. The hide that
    // follows is raised in its task-based form alone, so a plain hide in the log was sent by the
    // controller.
    EventManager::Tasks::OnTaskStepCompleted.Raise(task, step);
    EventManager::Waypoints::HidePickUpWaypointTaskBased.Raise(task, item);
    ShowTarget(task, kSink);
  }

  engine::Engine engine;
  WaypointsController* controller = nullptr;
  WaypointLog* log = nullptr;
  // Told apart by address: the controller's active task and its records are compared with &first
  // and &second, so both must stay in place for the whole test.
  Task first, second;
  TaskData step;
};

TEST_F(WaypointFocus, PickingOneTaskHidesTheOtherAndCompletingItBringsItBack) {
  EXPECT_EQ(log->Take(), (std::vector<std::string>{"show item 279", "show item 301"}));
  EXPECT_EQ(controller->activeTask(), nullptr);

  // From here the controller hides item 279 as picked and item 301 as belonging to the other task,
  // while target 144 is shown and left alone because it belongs to the task in focus.
  PickUp(first, kCup);
  EXPECT_EQ(controller->activeTask(), &first);
  EXPECT_EQ(log->Take(), (std::vector<std::string>{"hide item 279", "hide item 301", "show target 144"}))
      << "the picked item's waypoint, then the other task's; the focus task's next target stays";
  EXPECT_TRUE(controller->disabledPickUpWaypoints().Contains(&second));
  EXPECT_FALSE(controller->disabledInteractionWaypoints().Contains(&first));

  EventManager::Tasks::OnTaskCompleted.Raise(first);
  EXPECT_EQ(controller->activeTask(), nullptr);
  // Just the second task's waypoint comes back; the finished task's item 279 is not shown again.
  EXPECT_EQ(log->Take(), (std::vector<std::string>{"show item 301"}));
  EXPECT_TRUE(controller->disabledPickUpWaypoints().empty());
}

TEST_F(WaypointFocus, CompletingATaskOutOfFocusChangesNothing) {
  PickUp(first, kCup);
  // Throws away the events of the set-up and the pick-up, so an empty list below means the
  // completion caused none.
  log->Take();

  EventManager::Tasks::OnTaskCompleted.Raise(second);
  EXPECT_EQ(controller->activeTask(), &first);
  EXPECT_TRUE(log->Take().empty());
  // The second task's entry stays recorded as hidden even though that task is done, since the
  // focus is still on the first.
  EXPECT_TRUE(controller->disabledPickUpWaypoints().Contains(&second));
}

TEST_F(WaypointFocus, AnUndoneStepClearsTheFocusAndBringsEverythingBack) {
  PickUp(first, kCup);
  log->Take();

  // The dropped item: the step is undone, then its pick-up waypoint shows again.
  EventManager::Tasks::OnTaskStepReset.Raise(first, step);
  EXPECT_EQ(controller->activeTask(), nullptr);
  // Item 301 returns because the focus is gone. The undone task's own item is not restored here;
  // its waypoint arrives with the ShowPick below.
  EXPECT_EQ(log->Take(), (std::vector<std::string>{"show item 301"}));
  EXPECT_FALSE(controller->interactionWaypoints().Contains(&first)) << "the undone task's target record goes";

  // With no active task the controller must let the waypoint through: one show and no hide after
  // it.
  ShowPick(first, kCup);
  EXPECT_EQ(log->Take(), (std::vector<std::string>{"show item 279"})) << "nothing hidden without a focus";
}

}  // namespace
}  // namespace Game::test
