/*
 * Drives an Animator with controllers written as JSON and checks the states, fades and events that
 * come out. RunFrames steps a whole engine, while Advance moves one animator directly, outside the
 * engine's frames. The usual path is to build a Rig, change a parameter or start a fade, step time
 * and then compare the state's normalizedTime or the lines in EventLog. A parameter that was set
 * starts its transition only in the next step, so those tests run a frame before they look. Each
 * test builds its own engine, so none depends on another.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Clip lengths and times are sums of powers of two, so frame sums land on them exactly.
constexpr const char* kHandController = R"({
  "name": "Hand",
  "parameters": [
    {"name": "pickUp", "type": "Trigger"},
    {"name": "isMoving", "type": "Bool"},
    {"name": "walkSpeed", "type": "Float", "default": 1}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "clip": "hand_idle", "length": 0.25, "loop": true,
        "events": [{"name": "Loop", "time": 0}, {"name": "Mid", "time": 0.125}]},
       {"name": "Walk", "length": 0.5, "loop": true, "speedParameter": "walkSpeed",
        "events": [{"name": "Step", "time": 0.25}]},
       {"name": "Pick", "length": 0.5, "events": [{"name": "Grab", "time": 0.25}, {"name": "Done", "time": 0.5}]}
     ],
     "transitions": [
       {"from": "*", "to": "Pick", "conditions": [{"parameter": "pickUp", "mode": "If"}], "duration": 0.0625},
       {"from": "Pick", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.125},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "isMoving", "mode": "If"}], "duration": 0.25},
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "isMoving", "mode": "IfNot"}], "duration": 0.25}
     ]},
    {"name": "Upper", "weight": 0,
     "states": [{"name": "Rest", "length": 1, "loop": true, "events": [{"name": "UpperTick", "time": 0.5}]},
                {"name": "Wave", "length": 1}]}
  ]
})";

// Parses afresh on each call, so two calls give two separate controllers. The test that swaps the
// controller inside a handler relies on this.
std::shared_ptr<const AnimatorController> HandController() {
  std::string error;
  auto c = AnimatorController::FromJson(nlohmann::json::parse(kHandController), "hand.json", &error);
  EXPECT_TRUE(c) << error;
  return std::make_shared<const AnimatorController>(std::move(*c));
}

// Notes each event with the frame it came in: "3:Mid".
class EventLog : public Component, public IAnimationEventReceiver {
 public:
  // The first frame run counts as 1. Events fired by Advance before any frame has run carry 0.
  void OnAnimationEvent(std::string_view name) override {
    lines.push_back(std::to_string(engine().time().frameCount) + ":" + std::string(name));
  }
  std::vector<std::string> lines;
};

// Members are built in the order they are declared, and each reference comes from a member above
// it, so the engine must stay first. The log sits on the animator's object, which is how the
// events reach it.
struct Rig {
  Engine engine;
  GameObject& object = engine.CreateObject("Hand");
  Animator& animator = object.AddComponent<Animator>();
  EventLog& log = object.AddComponent<EventLog>();
  Rig() { animator.SetController(HandController()); }
  void Frames(int n, float dt) { engine.RunFrames(n, dt); }
};

using Lines = std::vector<std::string>;

struct EventCase {
  const char* name;
  float frameTime;
  int frames;
  Lines expected;
};

class AnimatorEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerPassAtTheirClipTimes) {
  Rig rig;  // Idle: 0.25 s loop, "Loop" at 0, "Mid" at 0.125
  rig.Frames(GetParam().frames, GetParam().frameTime);
  EXPECT_EQ(rig.log.lines, GetParam().expected);
}

// A step fires what lies after its start up to and including its end, and the first step takes in
// time 0 as well. In StepLongerThanTheClip frame 1 runs from 0 to 0.3125 and meets Loop at 0, Mid
// at 0.125 and Loop at 0.25; frame 2 runs to 0.625 and meets Mid at 0.375, Loop at 0.5 and Mid at
// 0.625.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatorEvents,
    ::testing::Values(
        // Frames that end exactly on an event time fire it in that frame and never again.
        EventCase{"SmallSteps", 0.0625f, 9,
                  {"1:Loop", "2:Mid", "4:Loop", "6:Mid", "8:Loop"}},
        // Frames that straddle the loop's wrap.
        EventCase{"AcrossTheWrap", 0.1f, 5, {"1:Loop", "2:Mid", "3:Loop", "4:Mid", "5:Loop"}},
        // A frame longer than the clip: every pass in it fires.
        EventCase{"StepLongerThanTheClip", 0.3125f, 2,
                  {"1:Loop", "1:Mid", "1:Loop", "2:Mid", "2:Loop", "2:Mid"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, ALongStepFiresEveryPassAndAClipThatEndsFiresOnce) {
  Rig rig;
  rig.animator.Advance(1.0f);  // four passes of Idle and the start of a fifth
  // Loop falls at 0, 0.25, 0.5, 0.75 and 1, Mid at 0.125, 0.375, 0.625 and 0.875: five and four.
  EXPECT_EQ(rig.log.lines.size(), 9u);
  rig.log.lines.clear();
  rig.animator.Play("Pick");
  rig.animator.speed = 1.0f;
  rig.Frames(4, 0.25f);  // Grab at 0.25, Done at 0.5; then the fade back to Idle plays Idle's events
  // Frame 3 takes Idle from 0 to 0.25, with Loop at both ends and Mid between them, and frame 4
  // takes it on to 0.5. Pick does not loop, so it does not fire Done again while it fades out.
  EXPECT_EQ(rig.log.lines, (Lines{"1:Grab", "2:Done", "3:Loop", "3:Mid", "3:Loop", "4:Mid", "4:Loop"}));
}

TEST(Animator, TriggerTransitionConsumesTheTrigger) {
  Rig rig;
  std::vector<std::string> heard;
  Connection token = rig.animator.AddEventListener([&](std::string_view n) { heard.emplace_back(n); });
  rig.Frames(1, 0.0625f);
  rig.animator.SetTrigger("pickUp");
  EXPECT_TRUE(rig.animator.GetTrigger("pickUp"));
  rig.Frames(1, 0.0625f);
  EXPECT_FALSE(rig.animator.GetTrigger("pickUp")) << "used by the transition";
  // The frame that takes the transition only starts the fade. If its time counted, the fade of
  // 0.0625 s would already be over here; the next frame completes it.
  EXPECT_TRUE(rig.animator.IsInTransition(0));
  EXPECT_TRUE(rig.animator.GetNextStateInfo(0).IsName("Pick"));
  rig.Frames(1, 0.0625f);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Base.Pick"));
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  rig.Frames(20, 0.0625f);  // Pick ends (exit time 1), back to Idle; the spent trigger does not return
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Grab"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Done"), 1);
  EXPECT_EQ(heard.size(), rig.log.lines.size()) << "listeners hear what receivers hear";
}

TEST(Animator, CrossFadesEndInTheTargetState) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> start;
    double seconds;  // how long the fade lasts
  };
  const Case cases[] = {
      {"FixedTime", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 0.25f); }, 0.25},
      {"Normalised", [](Animator& a) { a.CrossFade("Walk", 2.0f); }, 0.5},  // twice Idle's 0.25 s
      {"ByParameter", [](Animator& a) { a.SetBool("isMoving", true); }, 0.25},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Frames(1, 0.0625f);
    c.start(rig.animator);
    rig.animator.SetBool("isMoving", true);  // so that Walk stays (it falls back to Idle without it)
    rig.Frames(1, 0.0625f);
    EXPECT_TRUE(rig.animator.IsInTransition(0)) << c.name;
    EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Idle")) << c.name;
    // A fade started by a call has run 0.0625 s already; one started by the parameter began in
    // that frame and has run none. For 0.25 s this brings them to 0.1875 and 0.125, both still
    // fading; the last 0.125 s takes them to 0.3125 and 0.25, so both have ended.
    rig.engine.RunSeconds(c.seconds - 0.125, 0.0625f);
    EXPECT_TRUE(rig.animator.IsInTransition(0)) << c.name;
    rig.engine.RunSeconds(0.125, 0.0625f);
    EXPECT_FALSE(rig.animator.IsInTransition(0)) << c.name;
    AnimatorStateInfo now = rig.animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(now.IsName("Walk")) << c.name;
    EXPECT_GT(now.normalizedTime, 0.0f) << c.name << ": the target played during the fade";
  }
}

TEST(Animator, SpeedZeroAndTimeScaleZeroFreezeTime) {
  Rig rig;
  rig.Frames(2, 0.0625f);
  float before = rig.animator.GetCurrentStateInfo(0).normalizedTime;
  EXPECT_FLOAT_EQ(before, 0.5f);
  rig.animator.speed = 0.0f;
  rig.Frames(10, 0.0625f);
  EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo(0).normalizedTime, before);
  size_t events = rig.log.lines.size();

  rig.animator.speed = 1.0f;
  rig.engine.SetTimeScale(0.0f);
  rig.Frames(10, 0.0625f);
  EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo(0).normalizedTime, before);
  EXPECT_EQ(rig.log.lines.size(), events);

  rig.animator.updateMode = AnimatorUpdateMode::UnscaledTime;  // panels that stop game time
  rig.Frames(2, 0.0625f);
  // The time scale is still 0, so the half pass gained here comes from unscaled time. The value
  // reads 1 and not 0: normalizedTime counts passes and does not wrap at the loop.
  EXPECT_FLOAT_EQ(rig.animator.GetCurrentStateInfo(0).normalizedTime, 1.0f);
}

TEST(Animator, SpeedParameterScalesTheStateAndTheReportedLength) {
  Rig rig;
  // Without this, the first step would take the transition from Walk back to Idle.
  rig.animator.SetBool("isMoving", true);
  rig.animator.Play("Walk");
  rig.animator.SetFloat("walkSpeed", 2.0f);
  rig.Frames(2, 0.0625f);
  AnimatorStateInfo info = rig.animator.GetCurrentStateInfo(0);
  // Two frames at double speed play 0.25 s of the 0.5 s clip, which is 0.5 and just reaches Step.
  // The reported length is the time one pass takes, 0.5 / 2 = 0.25.
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 0.25f);
  EXPECT_EQ(rig.log.lines, (Lines{"2:Step"}));
  EXPECT_EQ(rig.animator.GetCurrentClipName(0), "Walk");
}

TEST(Animator, LayersWeightsAndEvents) {
  Rig rig;
  EXPECT_EQ(rig.animator.layerCount(), 2);
  int upper = rig.animator.GetLayerIndex("Upper");
  ASSERT_EQ(upper, 1);
  rig.animator.Advance(0.75f);
  EXPECT_TRUE(std::none_of(rig.log.lines.begin(), rig.log.lines.end(),
                           [](const std::string& l) { return l.ends_with("UpperTick"); }))
      << "a layer of weight 0 fires nothing";
  rig.animator.SetLayerWeight(upper, 1.0f);
  rig.animator.Advance(1.0f);  // Rest passes 1.5 s
  // From 0.75 to 1.75 s Rest meets the event at 1.5 and nothing else; the one at 0.5, passed at
  // weight 0, is not made up for.
  EXPECT_EQ(std::count(rig.log.lines.begin(), rig.log.lines.end(), "0:UpperTick"), 1);
  // A fade asked for by a call is in progress at once, before any step, and touches just the layer
  // named.
  rig.animator.CrossFade("Wave", 0.1f, upper);
  EXPECT_TRUE(rig.animator.IsInTransition(upper));
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST(Animator, PlayByFullPathHashAndResetOnReenable) {
  Rig rig;
  rig.animator.Play("Walk", 0, 0.5f);
  rig.animator.SetBool("isMoving", true);
  int32_t saved = rig.animator.GetCurrentStateInfo(0).fullPathHash;
  EXPECT_EQ(saved, AnimatorHash("Base.Walk"));

  rig.animator.SetEnabled(false);
  rig.animator.SetEnabled(true);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Idle")) << "back to the defaults";
  EXPECT_FALSE(rig.animator.GetBool("isMoving"));

  // The hash saved before the reset still finds Walk. No frame may run from here on: isMoving is
  // false again, and a step would start the fade back to Idle.
  rig.animator.Play(saved, 0, 0.0f);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Walk"));
  rig.animator.keepStateOnDisable = true;
  rig.object.SetActive(false);
  rig.object.SetActive(true);
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Walk"));
}

TEST(Animator, UnknownNamesWarnOnceAndChangeNothing) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink sink(capture);
  Rig rig;
  for (int i = 0; i < 3; ++i) rig.animator.SetFloat("speed", 1.0f);
  rig.animator.SetFloat("isMoving", 1.0f);  // a Bool
  rig.animator.Play("Fly");
  EXPECT_EQ(capture->Count("no parameter \"speed\""), 1u);
  EXPECT_TRUE(capture->Contains("\"isMoving\" is a Bool, not a Float"));
  EXPECT_TRUE(capture->Contains("no state \"Fly\""));
  EXPECT_TRUE(rig.animator.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(rig.animator.GetCurrentStateInfo(7).valid);
}

// A driver setting a parameter every step on whatever controller its object has.
TEST(Animator, SetFloatIfPresentIsSilentWithoutTheParameterAndFollowsANewController) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink sink(capture);
  Rig rig;
  const int32_t walk = Animator::StringToHash("walkSpeed");
  EXPECT_TRUE(rig.animator.SetFloatIfPresent(walk, 0.5f));
  EXPECT_EQ(rig.animator.GetFloat(walk), 0.5f);
  EXPECT_FALSE(rig.animator.SetFloatIfPresent(Animator::StringToHash("speed"), 1.0f));
  // True means the parameter is there, not that it was written: a Bool keeps its value and the
  // mismatch is logged.
  EXPECT_TRUE(rig.animator.SetFloatIfPresent(Animator::StringToHash("isMoving"), 1.0f));  // a Bool
  EXPECT_FALSE(rig.animator.GetBool("isMoving"));
  EXPECT_EQ(capture->Count("no parameter"), 0u);
  EXPECT_EQ(capture->Count("\"isMoving\" is a Bool, not a Float"), 1u);

  // The same id on a controller where it sits elsewhere, and on one without it.
  auto moved = nlohmann::json::parse(kHandController);
  // Reversing moves walkSpeed from place 2 to 0 and pickUp from 0 to 2. A place remembered from
  // the old controller would now hit pickUp instead, so that trigger is checked as well.
  std::reverse(moved["parameters"].begin(), moved["parameters"].end());
  rig.animator.SetController(std::make_shared<const AnimatorController>(
      *AnimatorController::FromJson(moved, "moved.json")));
  EXPECT_TRUE(rig.animator.SetFloatIfPresent(walk, 2.0f));
  EXPECT_EQ(rig.animator.GetFloat("walkSpeed"), 2.0f);
  EXPECT_FALSE(rig.animator.GetTrigger("pickUp"));
  moved["parameters"][0]["name"] = "runSpeed";
  moved["layers"][0]["states"][1]["speedParameter"] = "runSpeed";
  rig.animator.SetController(std::make_shared<const AnimatorController>(
      *AnimatorController::FromJson(moved, "none.json")));
  EXPECT_FALSE(rig.animator.SetFloatIfPresent(walk, 3.0f));
  EXPECT_FALSE(rig.animator.HasParameter(walk));
}

// Event handlers switch animators on and off in the middle of a frame's step: one switched off
// before its turn waits, one switched off and on again keeps its turn and steps once, one switched
// on steps from the next frame.
TEST(AnimatorSystem, HandlersSwitchingAnimatorsDuringTheStep) {
  Engine engine;
  auto make = [&](const char* name) -> Animator& {
    Animator& a = engine.CreateObject(name).AddComponent<Animator>();
    a.SetController(HandController());
    // Keeps their time across the switches; otherwise a reset to 0 could not be told from a missed
    // step.
    a.keepStateOnDisable = true;
    return a;
  };
  // Steps follow the order of creation here: First has to fire its event before the others have
  // had their turn, or there would be nothing left to skip.
  Animator& first = make("First");
  Animator& paused = make("Paused");
  Animator& toggled = make("Toggled");
  Animator& late = make("Late");
  late.SetEnabled(false);
  bool acted = false;
  Connection connection = first.AddEventListener([&](std::string_view) {
    // Acts on the first event alone. First fires Mid in the second frame, and switching again then
    // would spoil the counts.
    if (std::exchange(acted, true)) return;
    paused.SetEnabled(false);
    toggled.SetEnabled(false);
    toggled.SetEnabled(true);
    late.SetEnabled(true);
  });
  auto time = [](const Animator& a) { return a.GetCurrentStateInfo(0).normalizedTime; };
  engine.RunFrames(1, 0.0625f);
  ASSERT_TRUE(acted);
  // One step is 0.0625 / 0.25 = 0.25, exact in binary, so plain equality works. A value of 0.5 for
  // toggled would mean it had stepped twice.
  EXPECT_EQ(time(first), 0.25f);
  EXPECT_EQ(time(paused), 0.0f);
  EXPECT_EQ(time(toggled), 0.25f);
  EXPECT_EQ(time(late), 0.0f);
  engine.RunFrames(1, 0.0625f);
  EXPECT_EQ(time(paused), 0.0f);
  EXPECT_EQ(time(toggled), 0.5f);
  EXPECT_EQ(time(late), 0.25f);
}

TEST(Animator, AHandlerSwappingTheControllerStillGetsTheStepsOtherEvents) {
  Rig rig;
  Lines heard;
  Connection connection = rig.animator.AddEventListener([&](std::string_view name) {
    heard.emplace_back(name);
    // The animator held the only copy: the events still to come point into it.
    if (heard.size() == 1) rig.animator.SetController(HandController());
  });
  // One step holds both events, so the swap made on Loop falls between them. Mid must still come,
  // although the controller it belongs to has been replaced.
  rig.animator.Advance(0.125f);  // Idle from its start through its middle
  EXPECT_EQ(heard, (Lines{"Loop", "Mid"}));
}


// A layer with no transitions and no events (a character's walk blend) takes the quick step that
// only moves its time; every way its state or fade changes must still show in that step.
TEST(Animator, AStateWithoutTransitionsOrEventsFollowsEveryChangeOfState) {
  const auto plain = std::make_shared<const AnimatorController>(*AnimatorController::FromJson(
      nlohmann::json::parse(R"({"name": "Plain", "parameters": [{"name": "speed", "type": "Float", "default": 1}],
        "layers": [{"name": "Base", "defaultState": "Stand",
          "states": [{"name": "Stand", "length": 1, "loop": true},
                     {"name": "Walk", "length": 1, "loop": true, "speed": 2, "speedParameter": "speed"}]}]})"),
      "plain.json"));
  // Its speed parameter sits elsewhere: the step must read this controller's value, not the old one's place.
  const auto other = std::make_shared<const AnimatorController>(*AnimatorController::FromJson(
      nlohmann::json::parse(R"({"name": "Other", "parameters": [{"name": "pad", "type": "Bool"},
          {"name": "speed", "type": "Float", "default": 3}],
        "layers": [{"name": "Base", "defaultState": "Walk",
          "states": [{"name": "Walk", "length": 1, "loop": true, "speedParameter": "speed"}]}]})"),
      "other.json"));
  struct Case {
    const char* name;
    std::function<void(Animator&)> change;  // after one frame in Stand
    int frames;                             // then this many
    const char* state;
    float normalizedTime;
    bool fading;
  };
  // Every case starts with Stand at 0.125. FadeEnds: Walk plays from the start of the fade, so
  // four frames give 0.5 s at speed 2 = 1. NewSpeedParameter: 0.25 s at 2 * 0.5 = 0.25.
  // AnotherController: Walk begins at 0 and runs 0.125 s at speed 3 = 0.375. PlayEndsTheFade:
  // playing the state already current goes on from 0.125 to 0.25, while Rebind starts again and
  // reaches only 0.125.
  const Case cases[] = {
      {"FadeRuns", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 0.5f); }, 2, "Stand", 0.375f, true},
      {"FadeEnds", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 0.25f); }, 4, "Walk", 1.0f, false},
      {"ZeroFadeSwitches", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 0.0f); }, 1, "Walk", 0.25f, false},
      {"PlayEndsTheFade", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 1.0f); a.Play("Stand"); }, 1, "Stand",
       0.25f, false},
      {"NewSpeedParameter", [](Animator& a) { a.Play("Walk"); a.SetFloat("speed", 0.5f); }, 2, "Walk", 0.25f, false},
      {"Rebind", [](Animator& a) { a.CrossFadeInFixedTime("Walk", 1.0f); a.Rebind(); }, 1, "Stand", 0.125f, false},
      {"AnimatorSpeed", [](Animator& a) { a.speed = 2.0f; }, 1, "Stand", 0.375f, false},
      {"AnotherController", [&](Animator& a) { a.SetController(other); }, 1, "Walk", 0.375f, false},
  };
  for (const Case& c : cases) {
    Engine engine;
    Animator& animator = engine.CreateObject("Walker").AddComponent<Animator>();
    animator.SetController(plain);
    engine.RunFrames(1, 0.125f);
    c.change(animator);
    engine.RunFrames(c.frames, 0.125f);
    const AnimatorStateInfo now = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(now.IsName(c.state)) << c.name << ": in " << now.name;
    EXPECT_FLOAT_EQ(now.normalizedTime, c.normalizedTime) << c.name;
    EXPECT_EQ(animator.IsInTransition(0), c.fading) << c.name;
  }
}

}  // namespace
}  // namespace engine
