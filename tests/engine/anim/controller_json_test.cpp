/*
 * Checks how AnimatorController reads JSON: a good document gives parsed values and names resolved
 * to indices, while a broken one gives no controller and an error that names the file and the
 * field. Minimal supplies the good document and the broken cases change one place in it, so the
 * reported field can come only from that change. File errors are tested on disk, in the build
 * folder.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Built anew on each call, so a test may change its copy. It leaves out the controller's name, the
// default state and the clips, so that the reader has to fill them in.
json Minimal() {
  return json::parse(R"({
    "parameters": [{"name": "go", "type": "Trigger"}, {"name": "count", "type": "Int", "default": 2}],
    "layers": [{"name": "Base",
                "states": [{"name": "A", "length": 1}, {"name": "B", "length": 2, "loop": true}],
                "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "If"}]}]}]
  })");
}

TEST(AnimatorControllerJson, ReadsAWellFormedController) {
  auto c = AnimatorController::FromJson(Minimal(), "data/anim/door.json");
  ASSERT_TRUE(c);
  // The JSON gives no name, so it is the file's name without folder and extension.
  EXPECT_EQ(c->name, "door");
  ASSERT_EQ(c->parameters.size(), 2u);
  EXPECT_EQ(c->parameters[1].defaultInt, 2);
  const AnimatorLayerSpec& base = c->layers[0];
  EXPECT_EQ(base.defaultState, 0);
  EXPECT_EQ(base.states[1].clip, "B") << "the clip defaults to the state's name";
  EXPECT_EQ(base.FindState("Base.B"), 1);
  EXPECT_EQ(base.FindStateByHash(AnimatorHash("Base.B")), 1);
  ASSERT_EQ(base.transitions.size(), 1u);
  // Names become places in the lists: B is the second state, go the first parameter.
  EXPECT_EQ(base.transitions[0].to, 1);
  EXPECT_EQ(base.transitions[0].conditions[0].parameter, 0);
}

struct BrokenCase {
  const char* name;
  const char* pointer;     // where in the good file to change something
  json value;              // what to put there
  const char* expected;    // the error's field path and problem
};

class BrokenController : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenController, ErrorNamesTheFileAndTheField) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink sink(capture);
  json j = Minimal();
  // Replaces the value at the pointer, or adds it where the good file has none, as with colour and
  // events.
  j[json::json_pointer(GetParam().pointer)] = GetParam().value;
  std::string error;
  EXPECT_FALSE(AnimatorController::FromJson(j, "anim/broken.json", &error));
  EXPECT_TRUE(error.starts_with("anim/broken.json: ")) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  // The error goes to the caller and, with the same text, to the log.
  EXPECT_TRUE(capture->Contains(LogLevel::Error, error));
}

// Messages are matched in part, so a case may give just the field's path. In EventOutsideTheClip
// the event lies at 3 in a clip of length 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenController,
    ::testing::Values(
        BrokenCase{"LengthNotANumber", "/layers/0/states/1/length", "long", "layers[0].states[1].length: expected a number"},
        BrokenCase{"NegativeLength", "/layers/0/states/0/length", -1, "layers[0].states[0].length"},
        BrokenCase{"UnknownField", "/layers/0/states/0/colour", "red", "layers[0].states[0].colour: unknown field"},
        BrokenCase{"UnknownParameter", "/layers/0/transitions/0/conditions/0/parameter", "jump",
                   "layers[0].transitions[0].conditions[0].parameter: no parameter \"jump\""},
        BrokenCase{"ModeDoesNotFitType", "/layers/0/transitions/0/conditions/0/mode", "Greater",
                   "conditions[0].mode: Greater does not apply to the Trigger \"go\""},
        BrokenCase{"MissingTarget", "/layers/0/transitions/0/to", "C", "layers[0].transitions[0].to: no state \"C\""},
        BrokenCase{"BadParameterType", "/parameters/0/type", "Vector", "parameters[0].type: unknown type"},
        BrokenCase{"DuplicateState", "/layers/0/states/1/name", "A", "layers[0].states[1].name: \"A\" named twice"},
        BrokenCase{"EventOutsideTheClip", "/layers/0/states/0/events", json::array({{{"name", "Hit"}, {"time", 3}}}),
                   "layers[0].states[0].events[0].time"},
        BrokenCase{"NoLayers", "/layers", json::array(), "layers: a controller needs at least one layer"},
        BrokenCase{"TransitionNeverTaken", "/layers/0/transitions/0/conditions", json::array(),
                   "layers[0].transitions[0]: a transition needs conditions or an exit time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorControllerJson, FileErrorsNameTheFile) {
  std::filesystem::path dir = std::filesystem::path(HOUSE_BINARY_DIR) / "tests" / "anim_json";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "cut.json") << R"({"layers": [ {"name": "Base", )";  // cut short
  std::string error;
  EXPECT_FALSE(AnimatorController::FromFile(dir / "cut.json", &error));
  EXPECT_NE(error.find("cut.json"), std::string::npos) << error;
  // error still holds the text of the first failure, so finding the new name in it shows that it
  // was written again.
  EXPECT_FALSE(AnimatorController::FromFile(dir / "missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
