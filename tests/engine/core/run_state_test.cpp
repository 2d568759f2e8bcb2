#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace engine {
namespace {

struct Counters {
  int opened = 0;
  bool held = true;
  std::vector<int> trail;
};

// A static face of Counters, as the game declares its shared switches.
struct Faces {
  static constexpr RunValue<&Counters::opened> opened{};
  static constexpr RunValue<&Counters::held> held{};
};

// Reports its own destruction into the journal, to show when run state goes.
struct Witness {
  std::vector<int>* journal = nullptr;
  ~Witness() {
    if (journal) journal->push_back(1);
  }
};

// Counts itself out through the static face, as a closing panel does.
class CountsOut : public Component {
 protected:
  void OnDisable() override { ++Faces::opened; }
};

class Single : public Component {
 public:
  static constexpr RunInstance<Single> Instance{};

 protected:
  void Awake() override { ClaimSingleInstance(*this); }
};

TEST(RunState, IsMadeOnFirstUseAndKeptUntilTheEngineGoes) {
  Engine engine;
  Counters& first = engine.State<Counters>();
  EXPECT_EQ(first.opened, 0);
  EXPECT_TRUE(first.held) << "made with its defaults";
  first.opened = 3;
  EXPECT_EQ(&engine.State<Counters>(), &first) << "one per engine and type";
  EXPECT_EQ(engine.State<Counters>().opened, 3);
}

TEST(RunState, GoesWithTheEngineAfterItsObjects) {
  std::vector<int> journal;
  {
    Engine engine;
    engine.State<Witness>().journal = &journal;
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, std::vector<int>{1});
}

// The static faces reach the running engine; an engine made after the first
// one went starts from the defaults with no reset.
TEST(RunState, ALaterEngineStartsFromTheDefaults) {
  {
    Engine first;
    Faces::opened = 2;
    ++Faces::opened;
    Faces::held = false;
    GameObject& object = first.CreateObject("Single");
    Single& single = object.AddComponent<Single>();
    EXPECT_EQ(Single::Instance.get(), &single);
    EXPECT_EQ(Faces::opened, 3);
    EXPECT_FALSE(Faces::held);
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  Engine second;
  EXPECT_EQ(Engine::Current(), &second);
  EXPECT_EQ(Faces::opened, 0);
  EXPECT_TRUE(Faces::held);
  EXPECT_FALSE(Single::Instance);
}

TEST(RunState, WithoutAnEngineValuesReadAsDefaultsAndWritesAreDropped) {
  auto sink = std::make_shared<CaptureSink>();
  ScopedLogSink scope(sink);
  ASSERT_EQ(Engine::Current(), nullptr);
  Faces::opened = 5;
  EXPECT_EQ(Faces::opened, 0);
  EXPECT_TRUE(Faces::held);
  EXPECT_FALSE(Single::Instance);
  EXPECT_TRUE(sink->Contains("no engine running")) << "a dropped write is reported";
}

TEST(RunState, TheRunningEngineIsGivenBackToTheOneBefore) {
  auto outer = std::make_unique<Engine>();
  Faces::opened = 1;
  {
    Engine inner;
    EXPECT_EQ(Engine::Current(), &inner);
    EXPECT_EQ(Faces::opened, 0) << "each engine has its own";
  }
  EXPECT_EQ(Engine::Current(), outer.get());
  EXPECT_EQ(Faces::opened, 1);

  // Out of order: the first engine goes while a later one runs; what its objects do
  // as they go stays in its own state.
  outer->CreateObject("Panel").AddComponent<CountsOut>();
  auto later = std::make_unique<Engine>();
  outer.reset();
  EXPECT_EQ(Engine::Current(), later.get());
  EXPECT_EQ(Faces::opened, 0) << "the going engine wrote into the later one";
  later.reset();
  EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(RunState, TheFirstLiveInstanceWinsAndADuplicateDestroysItsObject) {
  Engine engine;
  Single& first = engine.CreateObject("First").AddComponent<Single>();
  engine.CreateObject("Second").AddComponent<Single>();
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine.Instance<Single>(), &first);
  EXPECT_EQ(engine.Find("Second"), nullptr) << "the duplicate's object went";

  engine.Destroy(first.gameObject());
  engine.Frame(1.0f / 60.0f);
  EXPECT_FALSE(Single::Instance) << "a destroyed instance reads as absent";
  Single& next = engine.CreateObject("Next").AddComponent<Single>();
  EXPECT_EQ(Single::Instance.get(), &next) << "and the next one claims the slot";
}

}  // namespace
}  // namespace engine
