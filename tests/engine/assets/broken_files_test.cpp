// Broken data: each file fails to load with an error that names the file, the
// object (or asset) and the field, and leaves everything as it was.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data_fixture.h"
#include "engine/core/miss_recorder.h"
#include "engine/core/scene.h"

namespace engine::test {
namespace {

// One row of a table of faults. The label goes into the trace of a failed check, and the tests put
// the file's label in front of the expected text, which is why that text starts with a colon.
struct BrokenCase {
  const char* what;
  // Only the scene test handles nullopt. The other tables are read with *c.text, so their rows
  // must hold a text.
  std::optional<std::string> text;  // the file; nullopt: the file is missing
  std::string expected;             // the error after "<file>"
};

// The fixture has loaded sound data before each test body runs, so a test starts from a working
// engine and brings in the fault itself.
class BrokenFiles : public DataTest {};

// Each row is written over the same listed scene file and loaded as scene 2 while scene 0 is
// active. The load must fail with the row's message and leave scene 0 in place.
TEST_F(BrokenFiles, ABrokenSceneNamesTheFaultAndLeavesTheSceneAsItWas) {
  // A message goes from the outside in: file, object, component, field, then the fault. An object
  // is given as a path of ids, with the name standing in where no id is written: "hall/lamp", but
  // "Other/hall" for a parent that has only a name. A fault in a list adds the element's index
  // from 0, so the 3 in ["lamp", 3] is reported at "rings[1]".
  std::vector<BrokenCase> cases = {
      {"broken JSON", "{\"objects\": [\n  {\"name\": \"A\",\n   }\n]}", ": broken JSON at line 3, column 4: syntax error"},
      {"missing file", std::nullopt, ": missing file"},
      {"key written twice", "{\"objects\": [\n  {\"id\": \"A\", \"id\": \"B\"}]}", ": duplicate key \"id\" at line 2, column 15"},
      {"not a scene", R"({"object": []})", R"(: unknown key "object" (a scene holds "objects"))"},
      {"unknown component type",
       R"({"objects": [{"id": "hall", "children": [{"id": "lamp", "components": [{"type": "Lamp"}]}]}]})",
       R"(: object "hall/lamp": unknown component type "Lamp")"},
      {"unknown field", R"({"objects": [{"id": "door", "components": [{"type": "Door", "fields": {"sped": 2}}]}]})",
       R"(: object "door": component "Door": unknown field "sped" (fields: open, speed))"},
      {"wrong type", R"({"objects": [{"id": "door", "components": [{"type": "Door", "fields": {"open": "yes"}}]}]})",
       R"(: object "door": component "Door": field "open": expected bool, got string)"},
      {"unknown enum name",
       R"({"objects": [{"id": "bell", "components": [{"type": "DoorBell", "fields": {"fruit": "Banana"}}]}]})",
       R"(: object "bell": component "DoorBell": field "fruit": unknown Fruit name "Banana")"},
      {"undeclared enum number",
       R"({"objects": [{"id": "bell", "components": [{"type": "DoorBell", "fields": {"fruit": 5}}]}]})",
       R"(: object "bell": component "DoorBell": field "fruit": Fruit has no member 5)"},
      {"missing object reference",
       R"({"objects": [{"name": "Bell", "components": [{"type": "DoorBell", "fields": {"lamp": "nowhere"}}]}]})",
       R"(: object "Bell": component "DoorBell": field "lamp": no object with id "nowhere")"},
      {"path into a template to a child it lacks",
       R"({"objects": [{"id": "porch", "template": "gate"}, {"name": "Bell", "components": [{"type": "DoorBell", "fields": {"lamp": "porch/Chime/Clapper"}}]}]})",
       R"(: object "Bell": component "DoorBell": field "lamp": no object at path "porch/Chime/Clapper": "porch/Chime" has no child "Clapper")"},
      {"path from an id the file lacks",
       R"({"objects": [{"name": "Bell", "components": [{"type": "DoorBell", "fields": {"lamp": "gate/Chime"}}]}]})",
       R"(: object "Bell": component "DoorBell": field "lamp": no object at path "gate/Chime": no object with id "gate")"},
      {"path with an empty name",
       R"({"objects": [{"id": "porch", "template": "gate"}, {"name": "Bell", "components": [{"type": "DoorBell", "fields": {"rings": ["porch/Chime/"]}}]}]})",
       R"(: object "Bell": component "DoorBell": field "rings[0]": no object at path "porch/Chime/": an empty name after "porch/Chime")"},
      {"reference to an object without the component",
       R"({"objects": [{"id": "hall"}, {"id": "bell", "components": [{"type": "DoorBell", "fields": {"door": "hall"}}]}]})",
       R"(: object "bell": component "DoorBell": field "door": object "hall" has no Door component)"},
      {"component index beyond the object's components",
       R"({"objects": [{"id": "hall", "components": [{"type": "Door"}]}, {"id": "bell", "components": [{"type": "DoorBell", "fields": {"door": {"object": "hall", "index": 1}}}]}]})",
       R"(: object "bell": component "DoorBell": field "door": object "hall" has 1 Door component, none at index 1)"},
      {"component reference by index without its object",
       R"({"objects": [{"id": "bell", "components": [{"type": "DoorBell", "fields": {"door": {"index": 1}}}]}]})",
       R"(: object "bell": component "DoorBell": field "door": a component reference by index names its "object" by id)"},
      {"component reference with a stray key",
       R"({"objects": [{"id": "hall", "components": [{"type": "Door"}]}, {"id": "bell", "components": [{"type": "DoorBell", "fields": {"door": {"object": "hall", "nth": 0}}}]}]})",
       R"(: object "bell": component "DoorBell": field "door": unknown key "nth" (a component reference holds "object" and "index"))"},
      {"bad list element",
       R"({"objects": [{"id": "lamp"}, {"id": "bell", "components": [{"type": "DoorBell", "fields": {"rings": ["lamp", 3]}}]}]})",
       R"(: object "bell": component "DoorBell": field "rings[1]": expected object id, got int)"},
      {"missing asset reference",
       R"({"objects": [{"id": "bell", "components": [{"type": "DoorBell", "fields": {"day": "day9"}}]}]})",
       R"(: object "bell": component "DoorBell": field "day": no DayData asset "day9")"},
      {"missing template", R"({"objects": [{"id": "yard", "children": [{"id": "porch", "template": "fence"}]}]})",
       R"(: object "yard/porch": field "template": no template "fence")"},
      {"override of an id the template lacks",
       R"({"objects": [{"id": "porch", "template": "gate", "overrides": {"bell": {"name": "X"}}}]})",
       R"(: object "porch": field "overrides": template "gate" has no object with id "bell")"},
      {"wrong type in an override",
       R"({"objects": [{"id": "porch", "template": "gate", "overrides": {"chime": {"components": [{"type": "DoorBell", "fields": {"fruit": true}}]}}}]})",
       R"(: object "porch/chime": component "DoorBell": field "fruit": expected Fruit name or number, got bool)"},
      {"bad position", R"({"objects": [{"id": "hall", "position": "up"}]})",
       R"(: object "hall": field "position": expected Vec3 [x, y, z] or {x, y, z}, got string)"},
      {"position beyond a house", R"({"objects": [{"id": "hall", "position": [0, 1e30, 0]}]})",
       R"(: object "hall": field "position": 1e+30 is out of range (expected a number from -10000 to 10000))"},
      {"scale beyond a house", R"({"objects": [{"id": "hall", "scale": {"x": -5000}}]})",
       R"(: object "hall": field "scale": -5000 is out of range (expected a number from -1000 to 1000))"},
      {"number beyond a double", "{\"objects\": [\n  {\"id\": \"hall\", \"rotation\": [0, 1e999, 0]}]}",
       ": broken JSON at line 2, column 38: number overflow parsing '1e999'"},
      {"rotation of a million turns", R"({"objects": [{"id": "hall", "rotation": [0, 4e8, 0]}]})",
       R"(: object "hall": field "rotation": 4e+08 is out of range (expected a number from -36000 to 36000))"},
      {"number too large for a float", R"({"objects": [{"id": "door", "components": [{"type": "Door", "fields": {"speed": 1e300}}]}]})",
       R"(: object "door": component "Door": field "speed": 1e+300 is out of range (too large for a float))"},
      {"unknown layer name", R"({"objects": [{"id": "hall", "layer": "Roof"}]})",
       R"(: object "hall": field "layer": unknown layer "Roof")"},
      {"unknown object key", R"({"objects": [{"id": "hall", "compnents": []}]})",
       R"(: object "hall": unknown key "compnents")"},
      {"duplicate id", R"({"objects": [{"id": "hall"}, {"name": "Other", "children": [{"id": "hall"}]}]})",
       R"(: object "Other/hall": duplicate id "hall" (also object "hall"))"},
  };

  std::string colliders = R"({"objects": [{"id": "crowd", "components": [)";
  // The comma goes before each component but the first, since JSON allows none at the end. The
  // components are all valid, so the count against the limit of 64 is the only fault.
  for (int i = 0; i < 20000; ++i) colliders += std::string(i ? "," : "") + R"({"type": "Door"})";
  cases.push_back({"20,000 components on one object", colliders + "]}]}",
                   R"(: object "crowd": field "components": 20000 components, at most 64 on one object)"});

  // Past a few dozen keys an object's keys are looked up another way; a late duplicate is still found.
  std::string manyKeys = R"({"objects": [{"id": "hall", "tag": "Room")";
  // Adds k0 to k39 after "id" and "tag", which makes 42 different keys before the second "k35".
  for (int i = 0; i < 40; ++i) manyKeys += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
  manyKeys += ", \"k35\": 0}]}";
  // The search runs from the end to find the second "k35", not the first. Its offset counts from 0
  // and the column from 1, hence the + 1. The text has no line break, so the line is 1.
  cases.push_back({"key written twice among forty", manyKeys,
                   ": duplicate key \"k35\" at line 1, column " + std::to_string(manyKeys.rfind("\"k35\"") + 1)});

  // Scene 0 must be active before the values below are taken, as they describe what each failed
  // load has to leave alone.
  ASSERT_TRUE(engine.LoadSceneNow(0));
  Scene* before = &engine.activeScene();
  const size_t objectsBefore = before->objectCount();
  // The count is static, shared by all engines, and scene 0 may have woken doors of its own, so
  // the rows compare with this value and not with 0. It is taken once, before the first row, so a
  // door woken by one row also fails the rows after it.
  const int awakeBefore = Door::awakeCount;
  const std::string file = Label("data/scenes/broken.json");

  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a message logged for an earlier row could satisfy the check of a later one.
    log->Clear();
    if (c.text) {
      dir.Write("data/scenes/broken.json", *c.text);
    } else {
      // The row before has written the file, so it has to be deleted for this case. The next row
      // writes it anew.
      std::filesystem::remove(dir.path() / "data/scenes/broken.json");
    }
    // The file changed after the fixture's load, so this passes only if the scene is read from
    // disk again at each call. A copy kept from the start would not give the row's error.
    EXPECT_FALSE(engine.LoadSceneNow(2));
    EXPECT_TRUE(log->Contains(LogLevel::Error, file + c.expected))
        << "logged: " << (log->Lines().empty() ? std::string("nothing") : log->Lines().front().message);
    // Three separate signs that scene 0 was not replaced, added to or emptied: the same scene
    // object, the same number of objects, and one of its objects still found by name.
    EXPECT_EQ(&engine.activeScene(), before);
    EXPECT_EQ(engine.activeScene().objectCount(), objectsBefore);
    EXPECT_NE(engine.activeScene().Find("Start"), nullptr);
    EXPECT_EQ(Door::awakeCount, awakeBefore);  // nothing of the broken file woke
  }
}

// The root's Door is valid and the fault sits in the child "knob". A build that put the root into
// the scene before reaching the child would leave an object or a woken door behind, which the last
// checks would catch.
TEST_F(BrokenFiles, ABrokenTemplateInstantiatesNothing) {
  // Adding the text succeeds although a field has the wrong type: the field is checked when the
  // template is built, so the error appears at Instantiate. The last argument is the id that
  // Instantiate looks up.
  ASSERT_TRUE(data.assets().templates().AddText("templates/bad.json", R"({
      "name": "Bad", "components": [{"type": "Door"}],
      "children": [{"id": "knob", "components": [{"type": "Door", "fields": {"speed": false}}]}]})",
                                                "bad"));
  ASSERT_TRUE(engine.LoadSceneNow(0));
  GameObject& parent = engine.CreateObject("Parent");
  // Taken after the parent was created, so the parent is part of the count and only objects made
  // by the two failed calls could change it.
  const size_t objectsBefore = engine.activeScene().objectCount();
  const int awakeBefore = Door::awakeCount;

  EXPECT_EQ(data.Instantiate("bad", &parent.transform()), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            R"(templates/bad.json: object "Bad/knob": component "Door": field "speed": expected number, got bool)"));
  // An id that no template has gives null and a logged error as well, not an exception or an empty
  // object.
  EXPECT_EQ(data.Instantiate("fence", &parent.transform()), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, R"(no template "fence")"));

  EXPECT_EQ(engine.activeScene().objectCount(), objectsBefore);
  EXPECT_EQ(parent.transform().childCount(), 0u);
  EXPECT_EQ(Door::awakeCount, awakeBefore);
}

// A file nothing has built yet is checked at load, so its fault ends the start-up rather than a later
// scene load or instantiation. The check keeps nothing, wakes nothing and records no miss.
TEST_F(BrokenFiles, AnUnusedBrokenTemplateOrSceneFailsTheLoad) {
  // Each pair holds the file to write, relative to the temporary folder, and its fault. A template
  // file may be a single object or a "templates" map. In the map, "crate" is valid and only "cart"
  // is broken, so one bad template among several is enough to fail the load.
  const std::vector<std::pair<std::string, BrokenCase>> cases = {
      {"data/templates/items/ball.json",
       {"unknown component type", R"({"name": "Ball", "components": [{"type": "rigidbody"}]})",
        R"(: object "Ball": unknown component type "rigidbody")"}},
      {"data/templates/items/ball.json",
       {"number out of range", R"({"name": "Ball", "position": [0, 0, -20000]})",
        R"(: object "Ball": field "position": -20000 is out of range (expected a number from -10000 to 10000))"}},
      {"data/templates/props.json",
       {"one of several templates",
        R"({"templates": {"crate": {"name": "Crate"}, "cart": {"name": "Cart", "components": [{"type": "Door", "fields": {"open": 1}}]}}})",
        R"(: object "Cart": component "Door": field "open": expected bool, got int)"}},
      {"data/scenes/broken.json",
       {"a listed scene", R"({"objects": [{"id": "lamp", "components": [{"type": "Gadget", "fields": {"label": 3}}]}]})",
        R"(: object "lamp": component "Gadget": field "label": expected string, got int)"}},
  };
  for (const auto& [file, c] : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a folder and an engine of its own: the fixture's engine has finished its
    // load, and a file left by one row would add its fault to the next.
    TempDir other("house-other");
    WriteTestData(other);
    other.Write(file, *c.text);
    Engine second;
    AssetSystem& secondData = second.AddSystem<AssetSystem>(second);
    // Types have to be registered before Load, because the check looks up component names.
    // Otherwise a valid component would be reported as an unknown type.
    RegisterTestTypes(secondData);
    const int awakeBefore = Door::awakeCount;
    LoadResult result = secondData.Load(other.path() / "data");
    EXPECT_FALSE(result);
    // The error must match in full, so a load that reported further faults in the same text would
    // fail here.
    EXPECT_EQ(result.error(), FileLabel(other.path() / file) + c.expected);
    // The other files of the folder are valid, yet nothing of them is kept: one fault leaves both
    // the assets and the templates empty.
    EXPECT_EQ(secondData.assets().size(), 0u);
    EXPECT_EQ(secondData.assets().templates().size(), 0u);
    EXPECT_EQ(second.activeScene().objectCount(), 0u);
    EXPECT_EQ(Door::awakeCount, awakeBefore);
    EXPECT_TRUE(MissRecorder::Of(second).empty());
  }
}

// The check builds a template whose reference is written null, yet only a real instance records it.
TEST_F(BrokenFiles, TheLoadCheckRecordsNoMiss) {
  TempDir other("house-other");
  WriteTestData(other);
  // A null reference is no error, so the load succeeds. It is only something to record when a real
  // object is built with it.
  other.Write("data/templates/bell.json", R"({"name": "Bell", "components": [{"type": "DoorBell", "fields": {"lamp": null}}]})");
  Engine second;
  AssetSystem& secondData = second.AddSystem<AssetSystem>(second);
  RegisterTestTypes(secondData);
  ASSERT_TRUE(secondData.Load(other.path() / "data"));
  EXPECT_TRUE(MissRecorder::Of(second).empty());
  ASSERT_NE(secondData.Instantiate("bell"), nullptr);
  // The key is made of the file, the object, and the component with its field. The count of 1
  // comes from the instance alone; a record left by the load's check would make it 2.
  EXPECT_EQ(MissRecorder::Of(second).Count("templates/bell.json: Bell: DoorBell.lamp"), 1u);
}

// Template a has a child built from b, and b is itself built from a, so the chain a > b > a must
// be followed through both ways of naming a template. Building has to notice the repeat and stop,
// or it would never end. Adding the text still succeeds, because the loop is looked for when a
// template is built.
TEST_F(BrokenFiles, ATemplateThatContainsItselfIsAnError) {
  ASSERT_TRUE(data.assets().templates().AddText(
      "templates/loop.json", R"({"templates": {"a": {"children": [{"template": "b"}]}, "b": {"template": "a"}}})", ""));
  GameObject& parent = engine.CreateObject("Parent");
  EXPECT_EQ(data.Instantiate("a", &parent.transform()), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, R"(templates/loop.json: template "a" contains itself (a > b > a))"));
  EXPECT_EQ(parent.transform().childCount(), 0u);
}

// Assets of one text are added together or not at all. Each row defines an asset "ok", which must
// not be found afterwards, whether it is valid and stands before the faulty one or carries the
// fault itself.
TEST_F(BrokenFiles, ABrokenAssetFileAddsNothing) {
  // The duplicate row refers to "wash", which the fixture loaded from this file, and the message
  // has to name that first definition.
  const std::string tasksFile = Label("data/assets/tasks/tasks.json");
  // An asset without an id is named by its place in the list, counted from 0, so the second entry
  // is [1]. In the missing asset reference row, "ok" is found within the same text, so the error
  // points at "tasks[1]" and not at "tasks[0]".
  const std::vector<BrokenCase> cases = {
      {"broken JSON", R"([{"type": "TaskData", "id": "ok"},])", ": broken JSON at line 1"},
      {"unknown asset type", R"([{"type": "TaskData", "id": "ok"}, {"type": "WeekData", "id": "w1"}])",
       R"(: asset "w1": unknown asset type "WeekData")"},
      {"missing id", R"([{"type": "TaskData", "id": "ok"}, {"type": "TaskData"}])", R"(: asset [1]: missing "id")"},
      {"unknown field", R"([{"type": "TaskData", "id": "ok"}, {"type": "TaskData", "id": "t", "fields": {"name": "x"}}])",
       R"(: asset "t" (TaskData): unknown field "name" (fields: title, steps))"},
      {"wrong type deep in a list",
       R"([{"type": "TaskData", "id": "ok", "fields": {"steps": [{"fruit": "Apple"}, {"fruit": "Kiwi"}]}}])",
       R"(: asset "ok" (TaskData): field "steps[1].fruit": unknown Fruit name "Kiwi")"},
      {"missing asset reference", R"([{"type": "TaskData", "id": "ok"}, {"type": "DayData", "id": "d", "fields": {"tasks": ["ok", "cook"]}}])",
       R"(: asset "d" (DayData): field "tasks[1]": no TaskData asset "cook")"},
      {"missing template reference", R"([{"type": "DayData", "id": "ok", "fields": {"reward": "chest"}}])",
       R"(: asset "ok" (DayData): field "reward": no template "chest")"},
      {"duplicate id", R"([{"type": "TaskData", "id": "ok"}, {"type": "TaskData", "id": "wash"}])",
       R"(: asset "wash" (TaskData): duplicate id; first defined in )" + tasksFile},
  };
  AssetDatabase& db = data.assets();
  const size_t sizeBefore = db.size();
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    LoadResult result = db.LoadAssetText("extra.json", *c.text);
    EXPECT_FALSE(result);
    // Finding the text at position 0 means that the error starts with it. The broken JSON row
    // depends on this, as it gives the line and leaves out the rest of the parser's message.
    EXPECT_EQ(result.error().rfind("extra.json" + c.expected, 0), 0u) << result.error();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "extra.json" + c.expected));
    EXPECT_EQ(db.size(), sizeBefore);
    EXPECT_EQ(db.Get<TaskData>("ok"), nullptr);
    // Needed beside the check above because ids are per type, and in the missing template row "ok"
    // is a DayData.
    EXPECT_EQ(db.Get<DayData>("ok"), nullptr);
  }
}

// A fault in one asset file must also drop what the other files hold. "wash" comes from the tasks
// file and is found, so the error is about "iron" at index 1.
TEST_F(BrokenFiles, ABrokenDataFolderFailsTheWholeLoad) {
  TempDir other("house-other");
  WriteTestData(other);
  other.Write("data/assets/days.json", R"([{"type": "DayData", "id": "day1", "fields": {"tasks": ["wash", "iron"]}}])");
  Engine second;
  AssetSystem& secondData = second.AddSystem<AssetSystem>(second);
  RegisterTestTypes(secondData);
  LoadResult result = secondData.Load(other.path() / "data");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error(), FileLabel(other.path() / "data/assets/days.json") +
                                R"(: asset "day1" (DayData): field "tasks[1]": no TaskData asset "iron")");
  EXPECT_EQ(secondData.assets().size(), 0u);
  EXPECT_EQ(secondData.assets().templates().size(), 0u);
  EXPECT_FALSE(secondData.Load(other.path() / "nowhere"));
  // The second engine's messages reach the fixture's log too, since the sink is installed for the
  // scope of the test and not for one engine.
  EXPECT_TRUE(log->Contains(LogLevel::Error, "nowhere: missing data folder"));
}

// A symlink in the data folder once let any file on the machine be read as data.
TEST_F(BrokenFiles, ASymlinkLeadingOutsideTheDataFolderIsNotData) {
  TempDir other("house-other");
  WriteTestData(other);
  TempDir outside("house-outside");
  // The text is not valid JSON, so if the link among the assets were followed, the load would fail
  // and show it.
  outside.Write("stray.json", "{ read it and the load fails");
  std::filesystem::create_directories(other.path() / "data/resources");
  std::filesystem::create_symlink(outside / "stray.json", other.path() / "data/assets/stray.json");
  // Resources are found by name and not parsed as assets, so this link needs its own check, the
  // lookup of "stray" below. These calls take no error_code, so a link that cannot be made throws
  // and ends the test.
  std::filesystem::create_symlink(outside / "stray.json", other.path() / "data/resources/stray.json");
  Engine second;
  AssetSystem& secondData = second.AddSystem<AssetSystem>(second);
  RegisterTestTypes(secondData);
  LoadResult result = secondData.Load(other.path() / "data");
  // A skipped link is no fault of the data: the rest of the folder loads as usual.
  EXPECT_TRUE(result) << result.error();
  EXPECT_FALSE(secondData.assets().ResourceFile("stray"));
  // One message for each of the two links, so neither is dropped silently.
  EXPECT_EQ(log->Count("leads outside its folder"), 2u);
}

}  // namespace
}  // namespace engine::test
