// The idle props' use timeline: per row the empty-handed taps and what the bus
// hears from them (reports, sounds, notes) with their times, and the experience
// paid; then what each prop shows after its taps.

#include <functional>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/set_active.h"
#include "engine/world/tween_animation.h"
#include "game/household/idle_props.h"
#include "station_scene.h"

namespace Game::test {
namespace {

// Taps idle props with empty hands and checks what they raise, what they pay and how they look
// afterwards. Prop builds a usable prop, and TapAt resets the recorder's clock, taps at the listed
// times and steps frames until the end time. The table rows run through IdleTimeline, which
// compares the whole sequence of raises; the single tests below look at objects, tweens and
// panels. A prop keeps its state from one TapAt to the next in a test, while the recorded raises
// start afresh.
constexpr double kSlack = 0.05;

class IdleProps : public StationScene {
 public:
  // Counts payments, not their size: each raise adds one, whatever the target.
  int experience = 0;
  engine::Connection xp = EventManager::Experience::AddInteractExperience.Connect([this](InteractionTarget) {
    ++experience;
  });

  IdleProps() {
    // One-second notes, so a clip's length is known.
    auto& clips = engine::AudioSystem::Of(engine).clips();
    for (const char* name : {"note_a", "note_b", "squeak"}) clips.Add(engine::MakeToneClip(name, 440, 1.0f));
  }

  // Station's empty item list, hasIdleAction and a set experienceType together make the prop
  // usable with Interact(nullptr) and able to pay. A row that expects 0 experience therefore shows
  // that the prop itself pays nothing, not that its type was left unset.
  template <typename T>
  T& Prop(const std::string& name, InteractionTarget target = InteractionTarget::None) {
    auto& prop = Station<T>(name, target, {});
    prop.hasIdleAction = true;
    prop.experienceType = ExperienceType::SimpleInteraction;
    return prop;
  }
  engine::GameObject& Shown(const std::string& name, bool active) {
    engine::GameObject& o = Object(name, {0, 1, 1});
    o.SetActive(active);
    return o;
  }
  // Taps the prop at the given times (seconds after the clock starts) and runs to `until`.
  void TapAt(BaseInteractable& prop, const std::vector<double>& taps, double until) {
    // The start-up frames run only before the first taps. Repeating them on a later call would let
    // time pass unmeasured between two calls, and a half-played tween would move on.
    if (!started_) engine.RunFrames(3, kDt);  // the props start
    started_ = true;
    bus.origin = engine.time().time;
    bus.raises.clear();
    size_t next = 0;
    while (bus.now() < until) {
      // Taps must be in ascending order. A due tap is delivered before the frame is stepped, so
      // one at 0.0 comes at the very start; the 1e-9 keeps rounding in the summed frame times from
      // delaying a tap by a frame. A tap listed at or after `until` is not delivered.
      while (next < taps.size() && bus.now() + 1e-9 >= taps[next]) {
        prop.Interact(nullptr);
        ++next;
      }
      engine.Frame(kDt);
    }
  }

 private:
  bool started_ = false;
};

struct IdleRow {
  const char* name;
  // A function rather than a prop, because the table is static and the prop can only be made
  // inside the running test's own scene.
  std::function<BaseInteractable&(IdleProps&)> build;
  std::vector<double> taps;
  std::vector<std::pair<std::string, double>> heard;  // every raise but input, in order
  int experience;
  double until = 3.0;
};

// Each row ends late enough to catch an unwanted raise. The sink shuts off after 15 s, so a tap at
// 16 s turns it on again. A tap at 5 s turns it off silently but still pays; had it come on again
// by itself, the tap at 17 s would turn it off and no second TapWater would be heard. The toilet
// works the same way around 20 s, and the locker row runs to 6 s, past its automatic close at 3 s.
const IdleRow kIdleRows[] = {
    {"FridgeOpensWithAReportAndClosesWithout",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<InteractableFridge>("Fridge", InteractionTarget::Fridge); },
     {0.0, 1.0},
     {{"use", 0.0}, {"sound DoorOpen", 0.0}, {"sound DoorClose", 1.0}},
     0},
    {"PianoTapsCloserThanItsDelayPlayOneNote",
     [](IdleProps& s) -> BaseInteractable& {
       // The tap at 0.2 s is neither heard nor paid, so four taps give three notes and three
       // payments.
       auto& piano = s.Prop<InteractablePiano>("Piano", InteractionTarget::Piano);
       piano.clips = {"note_a", "note_b"};
       return piano;
     },
     {0.0, 0.2, 0.5, 1.0},
     {{"clip", 0.0}, {"clip", 0.5}, {"clip", 1.0}},
     3},
    {"SoundPropWaitsForItsClipAndPaysNothing",
     [](IdleProps& s) -> BaseInteractable& {
       // The clip lasts 1 s: the tap at 0.5 s falls inside it and is ignored, the one at 1.2 s
       // plays.
       auto& prop = s.Prop<SoundInteraction>("Duck");
       prop.clip = "squeak";
       return prop;
     },
     {0.0, 0.5, 1.2},
     {{"clip", 0.0}, {"clip", 1.2}},
     0},
    {"LightSwitchWithDefaultClipsRaisesNoneEachTime",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<ToggleInteraction>("Switch"); },
     {0.0, 0.3},
     {{"sound None", 0.0}, {"sound None", 0.3}},
     0},
    {"LockerTappedWhileOpeningClosesAtOnce",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<InteractableLocker>("Locker"); },
     {0.0, 0.2},
     {{"sound Locker_Open", 0.0}, {"sound Locker_Close", 0.2}},
     2,
     6.0},
    {"SinkTurnsOnAgainAfterItsShutOff",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<InteractableSinkSimple>("Sink"); },
     {0.0, 16.0},
     {{"sound TapWater", 0.0}, {"sound TapWater", 16.0}},
     2,
     17.0},
    {"SinkTurnedOffEarlyStaysOffAndTheNextUseTurnsItOn",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<InteractableSinkSimple>("Sink"); },
     {0.0, 5.0, 17.0},
     {{"sound TapWater", 0.0}, {"sound TapWater", 17.0}},
     3,
     18.0},
    {"ToiletFlushesAgainAfterItsStop",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<InteractableToilet>("Toilet"); },
     {0.0, 21.0},
     {{"sound ToiletFlush", 0.0}, {"sound ToiletFlush", 21.0}},
     2,
     22.0},
    {"ToiletTurnedOffPlaysNoSound",
     [](IdleProps& s) -> BaseInteractable& { return s.Prop<InteractableToilet>("Toilet"); },
     {0.0, 2.0},
     {{"sound ToiletFlush", 0.0}},
     2},
};

// IdleProps is already a test fixture, so only the parameter interface is added, not a second test
// base.
class IdleTimeline : public IdleProps, public ::testing::WithParamInterface<IdleRow> {};

TEST_P(IdleTimeline, HearsEachTapAtItsTime) {
  const IdleRow& row = GetParam();
  BaseInteractable& prop = row.build(*this);
  TapAt(prop, row.taps, row.until);
  std::vector<std::pair<std::string, double>> heard;
  for (const Raise& r : bus.raises)
    if (r.what != "input off" && r.what != "input on") heard.push_back({r.what, r.at});
  // Fatal on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(heard.size(), row.heard.size());
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].first, row.heard[i].first) << "raise " << i;
    EXPECT_NEAR(heard[i].second, row.heard[i].second, kSlack) << "raise " << i;
  }
  EXPECT_TRUE(bus.Of("input off").empty()) << "an idle prop never takes control";
  EXPECT_EQ(experience, row.experience);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Props, IdleTimeline, ::testing::ValuesIn(kIdleRows),
                         [](const ::testing::TestParamInfo<IdleRow>& info) { return std::string(info.param.name); });

TEST_F(IdleProps, TheFridgeReportsItsOpeningWhoeverOpensIt) {
  auto& fridge = Prop<InteractableFridge>("Fridge", InteractionTarget::Fridge);
  // No taps: this only lets the fridge start and clears the recorder before the direct Open.
  TapAt(fridge, {}, 0.1);
  fridge.Open(fridge.targetVectorOpen);  // as a character's side trigger opens it
  const std::vector<Raise> uses = bus.Of("use");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].item, ItemType::OpenFridge);
  EXPECT_EQ(uses[0].target, InteractionTarget::Fridge);
}

TEST_F(IdleProps, TheLockerClosesByItselfInRealTimeAndNotAfterAnEarlyTap) {
  auto& locker = Prop<InteractableLocker>("Locker");
  const engine::Quat closed = locker.transform().localRotation();
  TapAt(locker, {0.0}, 0.5);
  EXPECT_TRUE(locker.isOpen());
  EXPECT_GT(engine::AngleBetween(closed, locker.transform().localRotation()), 80.0f);
  engine.SetTimeScale(0);  // paused: the close still comes 3 s of real time after the opening
  // Brings the real time since the opening close to 3 s but not past it, so the close is still
  // pending. The 0.6 s that follows passes the mark and leaves time for the door to swing shut.
  engine.RunFrames(144, kDt);
  engine.SetTimeScale(1);
  EXPECT_TRUE(locker.closePending());
  EXPECT_TRUE(locker.isOpen());
  RunFor(0.6);
  EXPECT_FALSE(locker.isOpen());
  EXPECT_LT(engine::AngleBetween(closed, locker.transform().localRotation()), 0.5f);

  TapAt(locker, {0.0, 0.2}, 0.3);
  EXPECT_FALSE(locker.closePending()) << "the early tap cancels the automatic close";
  RunFor(0.4);
  EXPECT_FALSE(locker.isOpen());
  EXPECT_LT(engine::AngleBetween(closed, locker.transform().localRotation()), 0.5f);
  // Now about 3.7 s after the second opening, when a close that had not been cancelled would
  // already have sounded.
  RunFor(3.0);
  EXPECT_TRUE(bus.Of("sound Locker_Close").size() == 1u) << "no later close";
}

TEST_F(IdleProps, TheSinkFillsItsBasinAndDrainsIt) {
  auto& sink = Prop<InteractableSinkSimple>("Sink");
  engine::GameObject& tap = Shown("TapWater", false);
  engine::GameObject& basin = Shown("BasinWater", false);
  // Unequal sides, so that a basin restored to unit scale would not pass as its authored size.
  basin.transform().SetLocalScale({0.4f, 0.1f, 0.3f});
  sink.tapWater = &tap;
  sink.sinkWater = &basin;
  TapAt(sink, {0.0}, 1.1);
  EXPECT_TRUE(tap.activeSelf());
  EXPECT_TRUE(basin.activeSelf());
  EXPECT_NEAR(basin.transform().localPosition().y, InteractableSinkSimple::kFullY, 1e-4);
  EXPECT_NEAR(basin.transform().localScale().x, 0.4f, 1e-4) << "back to its authored size";
  // Reaches 15.1 s after the tap, just beyond the shut-off; the further 2.1 s covers the draining.
  RunFor(14.0);
  EXPECT_FALSE(tap.activeSelf()) << "off by itself 15 s after it was turned on";
  EXPECT_FALSE(sink.state);
  RunFor(2.1);
  EXPECT_FALSE(basin.activeSelf()) << "drained and hidden";
  EXPECT_NEAR(basin.transform().localPosition().y, InteractableSinkSimple::kEmptyY, 1e-4);
}

TEST_F(IdleProps, TheLightSwitchShowsAndHidesItsLight) {
  auto& toggle = Prop<ToggleInteraction>("Switch");
  engine::GameObject& bulb = Shown("Bulb", false);
  toggle._light = &bulb;
  toggle.onClip = SoundEffect::UI_Click;
  TapAt(toggle, {0.0}, 0.1);
  EXPECT_TRUE(bulb.activeSelf());
  TapAt(toggle, {0.0}, 0.1);
  EXPECT_FALSE(bulb.activeSelf());
  // The second TapAt cleared the recorder, so the UI_Click of switching on is no longer in it.
  EXPECT_EQ(bus.Of("sound None").size(), 1u) << "its off clip was left at None";
}

TEST_F(IdleProps, TheRelaxSpotOpensTheRelaxPanel) {
  auto& spot = Prop<RelaxSpot>("Armchair");
  std::vector<UIPanels> opened;
  // OpenPanel expects an object back; the null means that no panel was made, and only the request
  // is checked.
  engine::Connection answer = EventManager::UI::OpenPanel.Connect([&](UIPanels panel, CanvasType) {
    opened.push_back(panel);
    return static_cast<engine::GameObject*>(nullptr);
  });
  TapAt(spot, {0.0}, 0.1);
  EXPECT_EQ(opened, std::vector<UIPanels>{UIPanels::UI_RelaxPanel});
}

TEST_F(IdleProps, TheToiletHidesItsFlushWhenItStops) {
  auto& toilet = Prop<InteractableToilet>("Toilet");
  engine::GameObject& flush = Shown("Flush", false);
  toilet.particleObject = &flush;
  // Stops just short of the 20 s run; the next 0.2 s crosses it.
  TapAt(toilet, {0.0}, 19.9);
  EXPECT_TRUE(flush.activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(flush.activeSelf());
  EXPECT_FALSE(toilet.state);
}

// Marked active, taps pause a playing tween and replay it from its start; not
// marked active, a tap plays it; with none set only the experience is paid.
TEST_F(IdleProps, TheGenericTweenPropPausesAndReplaysItsTween) {
  auto& prop = Prop<InteractableGenericTween>("Drawer");
  engine::GameObject& drawer = Object("DrawerFront", {0, 0, 0});
  auto& tween = drawer.AddComponent<engine::TweenAnimation>();
  tween.endValue = {0, 0, 1};
  tween.duration = 1.0f;
  // With a linear ease over 1 s and 1 unit, z equals the seconds played: 0.5 after the first tap,
  // and 0.25 after the replay, where a resumed tween would show 0.75.
  tween.ease = "Linear";
  tween.autoPlay = false;
  prop.tweenAnimation = &tween;
  TapAt(prop, {0.0}, 0.5);
  const float halfway = drawer.transform().localPosition().z;
  EXPECT_NEAR(halfway, 0.5f, 0.05f);
  TapAt(prop, {0.0}, 0.5);
  EXPECT_NEAR(drawer.transform().localPosition().z, halfway, 1e-4) << "paused";
  TapAt(prop, {0.0}, 0.25);
  EXPECT_NEAR(drawer.transform().localPosition().z, 0.25f, 0.05f) << "replayed from the start";
  EXPECT_EQ(experience, 3);

  auto& lazy = drawer.AddComponent<engine::TweenAnimation>();
  lazy.isActive = false;
  // Scales rather than moves, so its effect can be told apart from the first tween's on the same
  // object.
  lazy.animationType = "Scale";
  lazy.endValue = {2, 2, 2};
  lazy.duration = 0.5f;
  engine.RunFrames(2, kDt);
  EXPECT_FALSE(lazy.HasTween()) << "not marked active: made by the first play";
  prop.tweenAnimation = &lazy;
  TapAt(prop, {0.0}, 0.6);
  EXPECT_NEAR(drawer.transform().localScale().x, 2.0f, 1e-4);

  prop.tweenAnimation = nullptr;
  TapAt(prop, {0.0}, 0.1);
  // Three taps on the first tween, one on the lazy one and one with none set.
  EXPECT_EQ(experience, 5);
}

TEST_F(IdleProps, ThePianoPlaysItsNotesInTurn) {
  auto& piano = Prop<InteractablePiano>("Piano", InteractionTarget::Piano);
  piano.clips = {"note_a", "note_b"};
  std::vector<std::string> played;
  engine::Connection notes = EventManager::Sounds::PlaySoundOneShotClip.Connect(
      [&](const engine::AudioClipPtr& clip, float volume) {
        played.push_back(clip->name());
        EXPECT_FLOAT_EQ(volume, InteractablePiano::kNoteVolume);
      });
  // Taps 0.4 s apart are far enough for each to sound, and the third wraps round to the first of
  // the two clips.
  TapAt(piano, {0.0, 0.4, 0.8}, 1.0);
  EXPECT_EQ(played, (std::vector<std::string>{"note_a", "note_b", "note_a"}));
  EXPECT_EQ(piano.GetCategoryType(), BuildModeCategoryType::Piano);
}

}  // namespace
}  // namespace Game::test
