/*
 * Checks how an engine counts misses by name and how a signal tells that nobody took a raise or a
 * question. The static Report reaches the recorder of the running engine, so it needs a live
 * Engine, while Record writes to the recorder it is called on. Both feed the same counts, which
 * come back as lines or go to the log. The signal test counts through the Unanswered hook.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/miss_recorder.h"
#include "engine/core/signal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(MissRecorder, CountsEachDistinctMissAndSummarisesThemSorted) {
  Engine engine;
  MissRecorder& misses = MissRecorder::Of(engine);
  EXPECT_TRUE(misses.empty());
  MissRecorder::Report("ServiceLinks.IsLowMemory");
  MissRecorder::Report("HudLinks.SetupSelfie");
  MissRecorder::Report("ServiceLinks.IsLowMemory");
  misses.Record("panel ui/UI_Settings");
  EXPECT_EQ(misses.Count("ServiceLinks.IsLowMemory"), 2u);
  EXPECT_EQ(misses.Count("Day.GetDayNum"), 0u);
  // The heading counts the 3 distinct names, not the 4 records. The rest is ordered by name and
  // not by count, with capitals first: H, S, then the lower-case p.
  EXPECT_THAT(misses.SummaryLines(), ElementsAre("Misses at quit: 3 distinct", "1 x HudLinks.SetupSelfie",
                                                 "2 x ServiceLinks.IsLowMemory", "1 x panel ui/UI_Settings"));

  auto capture = std::make_shared<CaptureSink>();
  // The sink is put in place after the reports, so the line it is asked for comes from LogSummary.
  ScopedLogSink scope(capture);
  misses.LogSummary();
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "2 x ServiceLinks.IsLowMemory"));
}

TEST(MissRecorder, EachEngineKeepsItsOwnAndNoneRunningDropsTheReport) {
  {
    auto first = std::make_unique<Engine>();
    MissRecorder::Report("Day.GetDayNum");
    EXPECT_EQ(MissRecorder::Of(*first).Count("Day.GetDayNum"), 1u);
    first.reset();
  }
  MissRecorder::Report("Day.GetDayNum");  // no engine: nothing to record into, no crash
  Engine later;
  EXPECT_TRUE(MissRecorder::Of(later).empty()) << "a later engine starts with no misses";
}

class Needy : public Component {
  HOUSE_COMPONENT(Needy)
};

TEST(MissRecorder, AnUnsetReferenceNamesTheSceneTheObjectPathAndTheField) {
  Engine engine;
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Onboarding", &canvas.transform());
  auto& needy = panel.AddComponent<Needy>();
  RecordUnsetReference(needy, "tutorialPointer");
  // The key joins the scene name, the object names from the root down and the component type with
  // its field. No scene was loaded, so the objects lie in one called Untitled.
  EXPECT_EQ(MissRecorder::Of(engine).Count("Untitled: Canvas/Onboarding: Needy.tutorialPointer"), 1u);
}

// A signal that counts the raises and questions that reached nobody.
template <typename Signature>
class CountingSignal : public Signal<Signature> {
 public:
  int unanswered = 0;

 protected:
  void Unanswered() override { ++unanswered; }
};

TEST(Signal, TellsWhenARaiseOrAQuestionReachedNobodyLive) {
  CountingSignal<void(int)> call;
  CountingSignal<int()> query;
  call.Raise(1);
  EXPECT_FALSE(query.Ask().has_value());
  EXPECT_EQ(call.unanswered, 1);
  EXPECT_EQ(query.unanswered, 1);

  Connection heard = call.Connect([](int) {});
  Connection answered = query.Connect([] { return 7; });
  call.Raise(2);
  EXPECT_EQ(query.Ask(), 7);
  EXPECT_EQ(call.unanswered, 1) << "a live handler took it";
  EXPECT_EQ(query.unanswered, 1);

  // Only a dead owner's handler or a disconnected one: nobody took it.
  Engine engine;
  GameObject& owner = engine.CreateObject("owner");
  Connection dead = call.Connect(owner, [](int) { FAIL() << "a dead owner's handler ran"; });
  Connection deadAnswer = query.Connect(owner, [] { return 8; });
  // From here the connections still held belong to an owner that dies next, so the signal has to
  // ask whether the owner lives, not just whether a connection exists.
  heard.Reset();
  answered.Reset();
  engine.DestroyImmediate(owner);
  call.Raise(3);
  EXPECT_FALSE(query.Ask().has_value());
  EXPECT_EQ(call.unanswered, 2);
  EXPECT_EQ(query.unanswered, 2);
}

}  // namespace
}  // namespace engine
