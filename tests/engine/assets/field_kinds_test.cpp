/*
 * Feeds JSON through the component registry and back, and checks what arrives in the C++ fields.
 * Most tests splice a "fields" object into a one-object scene description, let the DataTest
 * fixture build it, and inspect the resulting component. The round-trip test then writes a
 * component to JSON and builds a second one from that output. Later tests cover inherited fields
 * and references to components through an interface. The fixture's engine, data and log are shared
 * within a test, while the final registry test makes its own registry and log sink.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data_fixture.h"
#include "engine/assets/field_codec.h"

namespace engine::test {
namespace {

// One row of the table test. The text in fields is spliced in verbatim, so it must be a complete
// JSON object; check also gets the database, so a row can compare against a loaded asset.
struct KindCase {
  const char* what;
  const char* fields;  // the "fields" object of one Gadget
  std::function<void(const Gadget&, const AssetDatabase&)> check;
};

class FieldKinds : public DataTest {
 protected:
  // Closes the JSON after the spliced text, so unbalanced braces in fields break the whole object.
  // Returns null when the build fails, and callers must test for that before reading a field.
  Gadget* BuildGadget(const std::string& fields) {
    GameObject* object = BuildObject(R"({"id": "g", "components": [{"type": "Gadget", "fields": )" + fields + "}]}");
    return object ? object->GetComponent<Gadget>() : nullptr;
  }
};

TEST_F(FieldKinds, EachKindReadsItsJsonForms) {
  const std::vector<KindCase> cases = {
      {"int", R"({"count": -42})", [](const Gadget& g, auto&) { EXPECT_EQ(g.count, -42); }},
      {"int written as a whole float", R"({"count": 7.0})", [](const Gadget& g, auto&) { EXPECT_EQ(g.count, 7); }},
      {"small unsigned", R"({"small": 255})", [](const Gadget& g, auto&) { EXPECT_EQ(g.small, 255); }},
      {"float and double", R"({"ratio": 0.25, "precise": 1e-9})",
       [](const Gadget& g, auto&) {
         EXPECT_FLOAT_EQ(g.ratio, 0.25f);
         EXPECT_DOUBLE_EQ(g.precise, 1e-9);
       }},
      {"float from an int", R"({"ratio": 3})", [](const Gadget& g, auto&) { EXPECT_FLOAT_EQ(g.ratio, 3.0f); }},
      {"bool and string", R"({"on": true, "label": "tea \u00e9"})",
       [](const Gadget& g, auto&) {
         EXPECT_TRUE(g.on);
         EXPECT_EQ(g.label, "tea \xC3\xA9");
       }},
      {"enum by name", R"({"fruit": "Plum"})", [](const Gadget& g, auto&) { EXPECT_EQ(g.fruit, Fruit::Plum); }},
      {"enum by number", R"({"fruit": 7})", [](const Gadget& g, auto&) { EXPECT_EQ(g.fruit, Fruit::Pear); }},
      {"vectors as arrays", R"({"size": [1, 2], "offset": [1, 2, 3], "weights": [1, 2, 3, 4]})",
       [](const Gadget& g, auto&) {
         EXPECT_EQ(g.size, Vec2(1, 2));
         EXPECT_EQ(g.offset, Vec3(1, 2, 3));
         // The extra parentheses keep the macro from splitting the braced list at its commas.
         EXPECT_EQ(g.weights, (Vec4{1, 2, 3, 4}));
       }},
      {"vector as a partial object", R"({"offset": {"z": 5}})",
       [](const Gadget& g, auto&) { EXPECT_EQ(g.offset, Vec3(0, 0, 5)); }},
      {"rotation as Euler degrees", R"({"turn": [0, 90, 0]})",
       [](const Gadget& g, auto&) {
         EXPECT_TRUE(ApproxEqual(g.turn, Quat::Euler(0, 90, 0)));
         // Pins the direction of the turn: a yaw of +90 degrees takes forward to right, where a
         // flipped sign would give left.
         EXPECT_TRUE(ApproxEqual(g.turn * Vec3::Forward(), Vec3::Right()));
       }},
      {"rotation as a quaternion", R"({"turn": {"x": 0, "y": 0, "z": 0.7071068, "w": 0.7071068}})",
       [](const Gadget& g, auto&) { EXPECT_TRUE(ApproxEqual(g.turn, Quat::Euler(0, 0, 90))); }},
      {"colour as hex", R"({"tint": "#ff800080"})",
       [](const Gadget& g, auto&) {
         // The digits are read as red, green, blue, alpha: ff is 1, 80 is 128/255 (about 0.502),
         // 00 is 0, and the last 80 is the opacity.
         EXPECT_FLOAT_EQ(g.tint.r, 1.0f);
         EXPECT_NEAR(g.tint.g, 128.0f / 255.0f, 1e-6);
         EXPECT_FLOAT_EQ(g.tint.b, 0.0f);
         EXPECT_NEAR(g.tint.a, 128.0f / 255.0f, 1e-6);
       }},
      {"colour as rgb", R"({"tint": [0.5, 0.25, 1]})",
       [](const Gadget& g, auto&) { EXPECT_EQ(g.tint, Color(0.5f, 0.25f, 1.0f, 1.0f)); }},
      {"lists", R"({"numbers": [3, 1, 2], "path": [[0, 0, 0], {"x": 1}]})",
       [](const Gadget& g, auto&) {
         EXPECT_EQ(g.numbers, (std::vector<int>{3, 1, 2}));
         // List elements accept the same forms as a single vector, so {"x": 1} becomes (1, 0, 0).
         EXPECT_EQ(g.path, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}));
       }},
      {"nested records", R"({"step": {"fruit": "Apple"}, "steps": [{"count": 3}, {"fruit": 12, "count": 0}]})",
       [](const Gadget& g, auto&) {
         EXPECT_EQ(g.step.fruit, Fruit::Apple);
         EXPECT_EQ(g.step.count, 1);  // not named: keeps its default
         ASSERT_EQ(g.steps.size(), 2u);
         EXPECT_EQ(g.steps[0].count, 3);
         // A numeric enum is matched by the enumerator's value, not its position: 12 is Plum here,
         // as 7 is Pear above.
         EXPECT_EQ(g.steps[1].fruit, Fruit::Plum);
       }},
      {"template and asset references", R"({"spawn": "crate", "task": "feed"})",
       [](const Gadget& g, const AssetDatabase& db) {
         EXPECT_EQ(g.spawn.id, "crate");
         // Compares pointers: the field must hold the database's own object, not an equal copy.
         EXPECT_EQ(g.task, db.Get<TaskData>("feed"));
       }},
      {"null references", R"({"spawn": null, "task": null})",
       [](const Gadget& g, auto&) {
         EXPECT_TRUE(g.spawn.empty());
         EXPECT_EQ(g.task, nullptr);
       }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    Gadget* gadget = BuildGadget(c.fields);
    // A failed build ends the whole test, so later rows do not run. The last log line is printed
    // as the reason, and the empty check is needed because back() on an empty list is undefined.
    ASSERT_NE(gadget, nullptr) << (log->Lines().empty() ? "" : log->Lines().back().message);
    c.check(*gadget, data.assets());
  }
}

TEST_F(FieldKinds, WrittenFieldsReadBackTheSame) {
  Gadget* first = BuildGadget(R"({
      "count": 5, "small": 9, "ratio": 0.5, "precise": 0.125, "on": true, "label": "x", "fruit": "Pear",
      "size": [1, 2], "offset": [3, 4, 5], "weights": [1, 0, 0, 1], "turn": [10, 20, 30], "tint": "#11223344",
      "numbers": [1, 2], "path": [[1, 1, 1]], "step": {"fruit": "Plum", "count": 4},
      "steps": [{"fruit": "Apple"}], "spawn": "crate", "task": "wash"})");
  ASSERT_NE(first, nullptr);
  std::optional<nlohmann::json> written = data.components().Write(*first, AssetIdWriter(data.assets()));
  ASSERT_TRUE(written);
  EXPECT_EQ((*written)["type"], "Gadget");
  EXPECT_EQ((*written)["fields"]["fruit"], "Pear");
  EXPECT_EQ((*written)["fields"]["task"], "wash");

  Gadget* second = BuildGadget((*written)["fields"].dump());
  ASSERT_NE(second, nullptr);
  // Equal JSON alone would not notice a value lost in both writes, so the rotation below is
  // compared with the angles in the source text.
  EXPECT_EQ(data.components().Write(*second, AssetIdWriter(data.assets())), written);
  EXPECT_TRUE(ApproxEqual(second->turn, Quat::Euler(10, 20, 30)));
  EXPECT_EQ(second->tint, first->tint);
}

TEST_F(FieldKinds, DerivedComponentsIncludeTheirBaseFields) {
  GameObject* object =
      BuildObject(R"({"components": [{"type": "SlidingDoor", "fields": {"speed": 6, "open": true, "slide": 0.5}}]})");
  ASSERT_NE(object, nullptr);
  auto* door = object->GetComponent<SlidingDoor>();
  ASSERT_NE(door, nullptr);
  EXPECT_FLOAT_EQ(door->speed, 6.0f);
  EXPECT_TRUE(door->open);
  EXPECT_FLOAT_EQ(door->slide, 0.5f);
  const ComponentRegistry::Entry* entry = data.components().Find("SlidingDoor");
  ASSERT_NE(entry, nullptr);
  // Inherited fields come first: speed and open take indices 0 and 1, and slide follows at 2.
  ASSERT_EQ(entry->fields.size(), 3u);
  EXPECT_EQ(entry->fields[2].name, "slide");
  // The index follows Gadget's field order, so adding a field ahead of this one shifts it.
  EXPECT_EQ(data.components().Find("Gadget")->fields[12].kind, "list of int");
}

TEST_F(FieldKinds, AComponentReferenceMayNameAnInterface) {
  GameObject* object = BuildObject(R"({"id": "shed", "components": [
      {"type": "Gadget", "fields": {"openable": "shed"}}, {"type": "Door", "fields": {"open": true}}]})");
  ASSERT_NE(object, nullptr);
  // Copied out of the gadget because the gadget dies with its object; the copy must then turn
  // false instead of dangling.
  Ref<IOpenable> openable = object->GetComponent<Gadget>()->openable;
  ASSERT_TRUE(openable);
  EXPECT_TRUE(openable->IsOpen());
  engine.DestroyImmediate(*object);
  EXPECT_FALSE(openable);
}

// An object with two of a kind (a solid box and a trigger box): a reference names the second by its index.
TEST_F(FieldKinds, AComponentReferenceMayNameTheSecondOfAKind) {
  // The index counts from 0 among the components matching the interface. The first door is shut
  // and the second open, so IsOpen() reveals which one was bound.
  GameObject* object = BuildObject(R"({"id": "shed", "components": [
      {"type": "Gadget", "fields": {"openable": {"object": "shed", "index": 1}}},
      {"type": "Door", "fields": {"open": false}}, {"type": "Door", "fields": {"open": true}}]})");
  ASSERT_NE(object, nullptr);
  const Gadget& gadget = *object->GetComponent<Gadget>();
  ASSERT_TRUE(gadget.openable);
  EXPECT_TRUE(gadget.openable->IsOpen());
  EXPECT_EQ(gadget.openable.get(), object->GetComponents<IOpenable>()[1]);
  std::optional<nlohmann::json> written = data.components().Write(gadget, AssetIdWriter(data.assets()));
  ASSERT_TRUE(written);
  EXPECT_EQ((*written)["fields"]["openable"]["index"], 1) << "written as it reads back";
}

TEST(ComponentRegistry, RefusesASecondRegistrationOfANameOrType) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  ComponentRegistry registry;
  EXPECT_TRUE(registry.Register<Door>());
  // Tries a known type under a new name, then a new type under a taken name. Both must leave the
  // first entry as it was, hence the size of 1 below.
  EXPECT_FALSE(registry.Register<Door>("OtherDoor"));
  EXPECT_FALSE(registry.Register<Gadget>("Door"));
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry.NameOf(typeid(Door)), "Door");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "registered twice"));
  EXPECT_EQ(registry.Create("Nope"), nullptr);
  EXPECT_NE(dynamic_cast<Door*>(registry.Create("Door").get()), nullptr);
}

}  // namespace
}  // namespace engine::test
