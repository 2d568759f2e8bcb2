#pragma once
// Small component and asset types of a pretend house, and a data folder that
// uses them, shared by the asset tests.

#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/assets/enum_table.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

namespace engine::test {

using testing::TempDir;

#define TEST_FRUIT_LIST(X) X(None, 0) X(Apple, 3) X(Pear, 7) X(Plum, 12)
HOUSE_ENUM(Fruit, int, TEST_FRUIT_LIST)

// --- Data assets

struct Step {
  Fruit fruit = Fruit::None;
  int count = 1;
  static void Describe(FieldSet<Step>& f) {
    f.Field("fruit", &Step::fruit);
    f.Field("count", &Step::count);
  }
};

struct TaskData {
  std::string title;
  std::vector<Step> steps;
  static void Describe(FieldSet<TaskData>& f) {
    f.Field("title", &TaskData::title);
    f.Field("steps", &TaskData::steps);
  }
};

struct DayData {
  int number = 0;
  std::vector<const TaskData*> tasks;
  TemplateRef reward;
  static void Describe(FieldSet<DayData>& f) {
    f.Field("number", &DayData::number);
    f.Field("tasks", &DayData::tasks);
    f.Field("reward", &DayData::reward);
  }
};

// --- Components

// What a Door offers to things that only need to know whether it is open.
class IOpenable {
 public:
  virtual ~IOpenable() = default;
  virtual bool IsOpen() const = 0;
};

// Counts Awake calls of every Door, so a test can tell that a failed load woke nothing.
class Door : public Component, public IOpenable {
  HOUSE_COMPONENT(Door)
  bool IsOpen() const override { return open; }
  bool open = false;
  float speed = 1.0f;
  static inline int awakeCount = 0;
  static void Describe(FieldSet<Door>& f) {
    f.Field("open", &Door::open);
    f.Field("speed", &Door::speed);
  }

 protected:
  void Awake() override { ++awakeCount; }
};

// A door that opens a little faster: its fields are the Door's and one more.
class SlidingDoor : public Door {
  HOUSE_COMPONENT(SlidingDoor)
  float slide = 0.0f;
  static void Describe(FieldSet<SlidingDoor>& f) {
    f.Include<Door>();
    f.Field("slide", &SlidingDoor::slide);
  }
};

// Refers to a door, a lamp object, a day, and reads the door in Awake.
class DoorBell : public Component {
  HOUSE_COMPONENT(DoorBell)
  Ref<Door> door;
  Ref<GameObject> lamp;
  const DayData* day = nullptr;
  Fruit fruit = Fruit::None;
  std::vector<Ref<GameObject>> rings;
  // What Awake saw.
  bool doorSeenInAwake = false;
  float doorSpeedInAwake = 0.0f;
  std::string lampNameInAwake;
  static void Describe(FieldSet<DoorBell>& f) {
    f.Field("door", &DoorBell::door);
    f.Field("lamp", &DoorBell::lamp);
    f.Field("day", &DoorBell::day);
    f.Field("fruit", &DoorBell::fruit);
    f.Field("rings", &DoorBell::rings);
  }

 protected:
  void Awake() override {
    if (Door* d = door.get()) {
      doorSeenInAwake = true;
      doorSpeedInAwake = d->speed;
    }
    if (GameObject* l = lamp.get()) lampNameInAwake = l->name();
  }
};

// One field of every kind.
class Gadget : public Component {
  HOUSE_COMPONENT(Gadget)
  int count = 0;
  uint8_t small = 0;
  float ratio = 0;
  double precise = 0;
  bool on = false;
  std::string label;
  Fruit fruit = Fruit::None;
  Vec2 size;
  Vec3 offset;
  Vec4 weights;
  Quat turn;
  Color tint;
  std::vector<int> numbers;
  std::vector<Vec3> path;
  Step step;
  std::vector<Step> steps;
  TemplateRef spawn;
  const TaskData* task = nullptr;
  Ref<IOpenable> openable;
  static void Describe(FieldSet<Gadget>& f) {
    f.Field("count", &Gadget::count);
    f.Field("small", &Gadget::small);
    f.Field("ratio", &Gadget::ratio);
    f.Field("precise", &Gadget::precise);
    f.Field("on", &Gadget::on);
    f.Field("label", &Gadget::label);
    f.Field("fruit", &Gadget::fruit);
    f.Field("size", &Gadget::size);
    f.Field("offset", &Gadget::offset);
    f.Field("weights", &Gadget::weights);
    f.Field("turn", &Gadget::turn);
    f.Field("tint", &Gadget::tint);
    f.Field("numbers", &Gadget::numbers);
    f.Field("path", &Gadget::path);
    f.Field("step", &Gadget::step);
    f.Field("steps", &Gadget::steps);
    f.Field("spawn", &Gadget::spawn);
    f.Field("task", &Gadget::task);
    f.Field("openable", &Gadget::openable);
  }
};

inline void RegisterTestTypes(AssetSystem& data) {
  data.components().Register<Door>();
  data.components().Register<SlidingDoor>();
  data.components().Register<DoorBell>();
  data.components().Register<Gadget>();
  data.assets().RegisterType<TaskData>("TaskData");
  data.assets().RegisterType<DayData>("DayData");
}

// The data folder of the tests, below `root`/data. Scene 2 ("broken.json") is
// rewritten by the tests of broken files.
inline void WriteTestData(const TempDir& root) {
  root.Write("data/layers.json", R"({"layers": {"Interactable": 8}})");
  root.Write("data/scenes/scenes.json",
             R"({"scenes": ["start.json", {"name": "House", "file": "house.json"}, "broken.json"]})");
  root.Write("data/scenes/start.json", R"({"objects": [{"name": "Start", "components": [{"type": "Door"}]}]})");
  root.Write("data/scenes/broken.json", R"({"objects": []})");
  // The bell comes before the door it names: references resolve after every object exists.
  root.Write("data/scenes/house.json", R"({
    // comments are allowed in data files
    "objects": [
      {"id": "hall", "name": "Hall", "tag": "Room", "layer": "Interactable", "position": [1, 2, 3],
       "children": [
         {"id": "bell", "name": "Bell", "components": [
           {"type": "DoorBell", "fields": {"door": "door", "lamp": "lamp", "day": "day2",
                                           "fruit": "Pear", "rings": ["lamp", "door"]}}]},
         {"id": "door", "name": "FrontDoor", "rotation": [0, 90, 0], "scale": {"y": 2},
          "components": [{"type": "Door", "fields": {"speed": 2.5, "open": true}}]},
         {"id": "lamp", "name": "Lamp", "active": false, "layer": 5}
       ]},
      {"id": "porch", "template": "gate", "name": "Porch", "position": [0, 0, 10],
       "components": [{"type": "Door", "fields": {"speed": 4}}],
       "overrides": {"chime": {"components": [{"type": "DoorBell", "fields": {"lamp": "lamp", "fruit": 12}}]}}}
    ]})");
  // A gate: a door whose bell (a child) rings it; ids are the instance's own.
  root.Write("data/templates/gate.json", R"({
    "id": "gate", "name": "Gate",
    "components": [{"type": "Door", "fields": {"speed": 3}}],
    "children": [
      {"id": "chime", "name": "Chime", "components": [{"type": "DoorBell", "fields": {"door": "gate"}}]}
    ]})");
  root.Write("data/templates/props.json", R"({"templates": {
    "crate": {"name": "Crate", "components": [{"type": "Gadget", "fields": {"label": "crate"}}]},
    "shed": {"name": "Shed", "template": "gate", "overrides": {"chime": {"name": "ShedChime"}}}
  }})");
  root.Write("data/assets/days.json", R"([
    {"type": "DayData", "id": "day2", "fields": {"number": 2, "tasks": ["feed", "wash"], "reward": "crate"}},
    {"type": "DayData", "id": "day1", "fields": {"number": 1, "tasks": ["wash"]}}
  ])");
  root.Write("data/assets/tasks/tasks.json", R"({"assets": [
    {"type": "TaskData", "id": "wash", "fields": {"title": "Wash up", "steps": [{"fruit": "Apple", "count": 2}]}},
    {"type": "TaskData", "id": "feed", "fields": {"title": "Feed", "steps": [{"fruit": 7}, {"fruit": "Plum"}]}}
  ]})");
  root.Write("data/resources/audio/click.wav", "RIFF");
}

}  // namespace engine::test
