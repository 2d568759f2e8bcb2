/*
 * Drives UI controls and checks what they report: grouped toggles, rich text, image fills, button
 * tints, canvas group locks and particle flights. The tests on UITest place elements under a
 * canvas by pixel rects, queue touches, run frames and then read component state, callbacks or the
 * draw list. Touches and tints need frames to take effect, so the order of change, frame and check
 * matters. Rich text and image fills are worked out on request, and their tests run no frames.
 */
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_particle_flight.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// ---- toggles ----

TEST_F(UITest, TogglesOfAGroupAreExclusive) {
  // Three toggles of 200 by 200 stand 300 apart, so they begin at x = 0, 300 and 600 and leave
  // gaps between them.
  GameObject& canvas = MakeCanvas("C").gameObject();
  auto& group = canvas.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  // Holds the connections for the whole test; a dropped one would silence its toggle. Declared
  // after changes, so the listeners are gone before the vector they write to.
  std::vector<Connection> heard;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = MakeElement("t" + std::to_string(i), canvas, {float(i) * 300, 0, 200, 200});
    // The toggle draws nothing itself; this image gives it an area that a touch can hit.
    o.AddComponent<Image>();
    auto& t = o.AddComponent<Toggle>();
    t.group = &group;
    t.graphic = &MakeImage("check", o, {50, 50, 100, 100});
    // The index is captured by value because the loop variable is gone by the time a tap calls the
    // listener.
    heard.push_back(t.onValueChanged.Connect(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); }));
    toggles.push_back(&t);
  }
  // Sets the starting state without a notification, so the change list still is empty when the
  // first tap comes.
  toggles[0]->SetIsOnWithoutNotify(true);
  Tap({400, 100});                         // the second
  // (400, 100) is the centre of the second toggle, which spans x from 300 to 500. The group
  // reports the old toggle going off before the new one going on.
  EXPECT_THAT(changes, ElementsAre("0 off", "1 on"));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->enabled()) << "the check mark follows the state";
  Tap({400, 100});                         // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // The same tap that had no effect a moment ago may now leave the group with no toggle on.
  group.allowSwitchOff = true;
  Tap({400, 100});
  EXPECT_FALSE(group.AnyTogglesOn());
}

// ---- text ----

struct RichTextCase {
  // One markup string with both of its readings. Runs list text, bold, italic, colour and size in
  // that order; plain is the same text joined, without the tags that were understood.
  const char* markup;
  std::vector<TextRun> runs;
  const char* plain;
};

// GoogleTest finds this by argument type and prints the markup for a failing case instead of the
// struct's raw bytes.
void PrintTo(const RichTextCase& c, std::ostream* os) { *os << c.markup; }

class RichText : public ::testing::TestWithParam<RichTextCase> {};

// Differs from white and from the colours used in the tags, so a run that falls back to the base
// colour can be told from one that was tinted.
constexpr Color kBase{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST_P(RichText, ParsesIntoRuns) {
  // The base colour and size 30 go in as arguments and come back in each run that no tag changes.
  EXPECT_EQ(ParseRichText(GetParam().markup, kBase, 30), GetParam().runs);
  EXPECT_EQ(StripRichText(GetParam().markup), GetParam().plain);
}

// Closing tags restore the enclosing style: after </size></color> the "!" is back at the base
// colour and size 30. Eight-digit colours carry alpha, 0x80 giving 128 / 255. Unknown tags, a
// closing tag without its opening one, an unknown colour name and a lone "<" stay as literal text
// in both readings. An unclosed <b> holds to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichText,
    ::testing::Values(
        RichTextCase{"plain", {{"plain", false, false, kBase, 30}}, "plain"},
        RichTextCase{
            "a <b>bold</b> word",
            {{"a ", false, false, kBase, 30}, {"bold", true, false, kBase, 30}, {" word", false, false, kBase, 30}},
            "a bold word"},
        RichTextCase{
            "<color=#ff0000>red <size=50>big</size></color>!",
            {{"red ", false, false, kRed, 30}, {"big", false, false, kRed, 50}, {"!", false, false, kBase, 30}},
            "red big!"},
        RichTextCase{"<color=#ff000080>half</color>", {{"half", false, false, {1, 0, 0, 128.0f / 255.0f}, 30}}, "half"},
        RichTextCase{"<b><i>x</i></b>", {{"x", true, true, kBase, 30}}, "x"},
        RichTextCase{"<color=yellow>100</color> Cash",
                     {{"100", false, false, {1, 1, 0, 1}, 30}, {" Cash", false, false, kBase, 30}},
                     "100 Cash"},
        RichTextCase{"<u>kept</u> </b> <color=reddish>",
                     {{"<u>kept</u> </b> <color=reddish>", false, false, kBase, 30}},
                     "<u>kept</u> </b> <color=reddish>"},
        RichTextCase{"<b>open to the end", {{"open to the end", true, false, kBase, 30}}, "open to the end"},
        RichTextCase{"3 < 4 > 2", {{"3 < 4 > 2", false, false, kBase, 30}}, "3 < 4 > 2"}));

// Fields are plain assignments, so runs() and plainText() must notice a changed value at the next
// call. The first text gives a bold "10" and a plain " /3"; the second has no tags and gives one
// run.
TEST(TextTest, RunsFollowTheFields) {
  Engine engine;
  auto& text = engine.CreateObject("label").AddComponent<Text>();
  text.text = "<b>10</b> /3";
  text.color = kRed;
  EXPECT_EQ(text.runs().size(), 2u);
  EXPECT_EQ(text.runs()[0].color, kRed);
  EXPECT_EQ(text.plainText(), "10 /3");
  text.text = "3 /3";
  EXPECT_EQ(text.runs().size(), 1u);
  // With rich text off the tags are ordinary characters, also for plainText().
  text.richText = false;
  text.text = "<b>raw</b>";
  EXPECT_EQ(text.runs()[0].text, "<b>raw</b>");
  EXPECT_EQ(text.plainText(), "<b>raw</b>");
}

// ---- images ----

TEST(ImageTest, FillDescribesTheCoveredPart) {
  Engine engine;
  auto& image = engine.CreateObject("bar").AddComponent<Image>();
  const Rect full{0, 0, 200, 100};
  EXPECT_EQ(image.FilledRect(full), full) << "simple images are whole";
  image.type = ImageType::Filled;
  image.fillAmount = 0.25f;
  // A quarter of the width, 0.25 * 200 = 50, measured from the left edge.
  EXPECT_EQ(image.FilledRect(full), (Rect{0, 0, 50, 100}));
  // Origin 1 fills from the far edge: the part starts at 200 - 50 = 150.
  image.fillOrigin = 1;
  EXPECT_EQ(image.FilledRect(full), (Rect{150, 0, 50, 100}));
  // The origin is still 1, which for a vertical fill is the top: 0.25 * 100 = 25 high, starting at
  // 100 - 25 = 75.
  image.fillMethod = FillMethod::Vertical;
  EXPECT_EQ(image.FilledRect(full), (Rect{0, 75, 200, 25}));
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = 2;
  // An amount above 1 counts as full, so the sweep is one turn of 360 degrees and not 540.
  image.fillAmount = 1.5f;
  EXPECT_FLOAT_EQ(image.Radial().startDegrees, 90.0f);
  EXPECT_FLOAT_EQ(image.Radial().sweepDegrees, -360.0f);
}

// ---- colour tint ----

TEST_F(UITest, ButtonTintFollowsItsState) {
  Button& button = MakeButton("b", MakeCanvas("C").gameObject(), {0, 0, 100, 100});
  Graphic& image = *button.gameObject().GetComponent<Image>();
  // Without a fade the tint jumps to its target, and the exact colour comparisons below hold after
  // a frame or two.
  button.colors.fadeDuration = 0;
  Frame();
  EXPECT_EQ(image.tint, button.colors.normalColor);
  Touch(0, TouchPhase::Began, {50, 50});
  // The touch is not ended yet, so the button is still held when the pressed colour is read.
  Frame(2);
  EXPECT_EQ(image.tint, button.colors.pressedColor);
  Touch(0, TouchPhase::Ended, {50, 50});
  Frame(2);
  button.interactable = false;
  Frame();
  EXPECT_EQ(image.tint, button.colors.disabledColor);
  // The button's image is the one graphic on this canvas, hence items[0]. Checking its alpha shows
  // that the tint reaches what is drawn and is not just stored.
  EXPECT_FLOAT_EQ(events().BuildDrawList().items[0].color.a, button.colors.disabledColor.a);
}

// A control keeps the canvas groups above it between frames: every change to them, or to where the
// control hangs, still reaches its answer, which stays the plain walk's.
TEST_F(UITest, InteractabilityFollowsTheCanvasGroupsAboveAsTheyChange) {
  GameObject& canvas = MakeCanvas("C").gameObject();
  GameObject& panel = MakeElement("panel", canvas, {0, 0, 400, 400});
  GameObject& inner = MakeElement("inner", panel, {0, 0, 200, 200});
  GameObject& elsewhere = MakeElement("elsewhere", canvas, {500, 0, 100, 100});
  Button& button = MakeButton("b", inner, {0, 0, 100, 100});
  // Both are still null when the table below is built. The steps capture them by reference, so
  // later steps see the groups that earlier ones added.
  CanvasGroup* outer = nullptr;
  CanvasGroup* near = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool interactable;
  };
  // The steps build on each other and can't be reordered: each starts from the groups and the
  // parent left by the one before.
  const std::vector<Step> steps = {
      {"no groups", [] {}, true},
      {"a locked group added above",
       [&] {
         outer = &panel.AddComponent<CanvasGroup>();
         outer->interactable = false;
       },
       false},
      {"the group unlocked", [&] { outer->interactable = true; }, true},
      {"locked, then disabled",
       [&] {
         // A disabled group has no say, so its lock stops counting although interactable remains
         // false.
         outer->interactable = false;
         outer->SetEnabled(false);
       },
       true},
      {"enabled again", [&] { outer->SetEnabled(true); }, false},
      {"a nearer group ignores its parents",
       [&] {
         // The new group is unlocked and ends the search upwards, so the lock on the panel is not
         // reached. Destroying it in the next step exposes that lock again.
         near = &inner.AddComponent<CanvasGroup>();
         near->ignoreParentGroups = true;
       },
       true},
      {"the nearer group destroyed", [&] { engine.Destroy(*near); }, false},
      {"the control moved out from under the group", [&] { button.transform().SetParent(&elsewhere.transform()); },
       true},
      {"and back", [&] { button.transform().SetParent(&inner.transform()); }, false},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();
    EXPECT_EQ(button.IsInteractable(), step.interactable) << step.what;
    // The static function answers from the object alone, so a list of groups that the button kept
    // too long shows as a difference here.
    EXPECT_EQ(button.IsInteractable(), CanvasGroup::AllowsInteraction(button.gameObject())) << step.what;
  }
}

// ---- particle flights ----

TEST_F(UITest, ParticlesFlyToTheTargetAndReportTheirArrival) {
  GameObject& canvas = MakeCanvas("C").gameObject();
  GameObject& counter = MakeElement("cash", canvas, {900, 1800, 100, 100});
  auto& flight = MakeElement("coins", canvas, {500, 500, 10, 10}).AddComponent<UIParticleFlight>();
  // Launches come at 0, 0.1 and 0.2 s and each flight takes 0.5 s, so arrivals are due at about
  // 0.5, 0.6 and 0.7 s.
  flight.count = 3;
  flight.stagger = 0.1f;
  flight.duration = 0.5f;
  flight.target = counter.GetComponent<RectTransform>();
  std::vector<std::pair<int, uint64_t>> arrivals;  // particle, frame
  int allArrived = 0;
  uint64_t allArrivedFrame = 0;
  flight.Play({[&](int i) { arrivals.emplace_back(i, engine.time().frameCount); },
               [&] {
                 ++allArrived;
                 allArrivedFrame = engine.time().frameCount;
               }});
  engine.SetTimeScale(0);  // the flight runs in real time
  // Three frames are 0.05 s, less than the stagger of 0.1 s, so just the first particle is in the
  // air.
  Frame(3);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(flight.liveParticles(), 1) << "launched one by one";
  // Brings the total to 63 frames, or 1.05 s, well past the last arrival.
  Frame(60);
  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_EQ(arrivals[0].first, 0);
  EXPECT_EQ(arrivals[2].first, 2);
  // 0.1 s * 60 = 6 frames, with one frame of slack because arrivals fall on whole frames.
  EXPECT_NEAR(double(arrivals[1].second - arrivals[0].second), 6.0, 1.0) << "0.1 s apart at 60 frames a second";
  EXPECT_EQ(allArrived, 1);
  // The final callback comes in the same frame as the last particle's own.
  EXPECT_EQ(allArrivedFrame, arrivals[2].second);
  EXPECT_FALSE(flight.isPlaying());
  // Particles are children of the flight's transform; one more frame passes before they are
  // expected to be gone.
  Frame();
  EXPECT_TRUE(flight.transform().children().empty()) << "arrived particles are gone";
}

TEST_F(UITest, FlyingParticlesAreDrawnAndNotHit) {
  GameObject& canvas = MakeCanvas("C").gameObject();
  auto& flight = MakeElement("coins", canvas, {500, 500, 10, 10}).AddComponent<UIParticleFlight>();
  flight.count = 2;
  flight.stagger = 0;
  // With no stagger and no spread both particles start together at the given point, so the first
  // frame already draws two.
  flight.spread = 0;
  flight.PlayFrom({300, 300});
  Frame();
  const UIDrawList& list = events().BuildDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].image->sprite, "coin");
  EXPECT_FALSE(list.items[0].raycastable);
  EXPECT_EQ(events().HitTest({300, 300}), nullptr);
}

}  // namespace
}  // namespace engine::test
