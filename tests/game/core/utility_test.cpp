/*
 * Tests shuffling, the seeded random range, title spacing, the pose record, the Singleton base
 * class and two application helpers. Shuffle takes its random source as an argument, so a scripted
 * one can show the exact draws and a seeded one can show that runs repeat. The Singleton cases
 * need a scene and use GameScene; the others run without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/world/application.h"
#include "game/core/constants.h"
#include "game/core/singleton.h"
#include "game/core/utility_class.h"
#include "game_test_support.h"

namespace Game {
namespace {

// A random range that replays a script and notes every range it was asked for.
struct ScriptedRandom {
  explicit ScriptedRandom(std::vector<int> script) : draws(std::move(script)) {}
  std::vector<int> draws;
  std::vector<std::pair<int, int>> asked;
  size_t next = 0;
  int Range(int lo, int hi) {
    // Notes the range before answering, then repeats the script when it runs out, so {0} answers 0
    // for ever. The script must not be empty, as the modulo would divide by zero, and its numbers
    // are not checked against the range.
    asked.emplace_back(lo, hi);
    return draws[next++ % draws.size()];
  }
};

TEST(Shuffle, SwapsFromTheEndWithAnIndexBelowTheShrinkingLength) {
  std::vector<std::string> items = {"a", "b", "c", "d"};
  ScriptedRandom random({0});
  UtilityClass::Shuffle(items, random);
  // With index 0 each time, a b c d becomes d b c a, then c b d a, then b c d a. The upper bound
  // is exclusive and falls from 4 to 2; the last remaining item needs no draw.
  EXPECT_EQ(items, (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));
}

TEST(Shuffle, ShortArraysStayAsTheyAre) {
  ScriptedRandom random({0});
  std::vector<int> none;
  std::array<int, 1> one = {7};
  UtilityClass::Shuffle(none, random);
  UtilityClass::Shuffle(one, random);
  EXPECT_EQ(one[0], 7);
  EXPECT_TRUE(random.asked.empty());
}

TEST(Shuffle, ASeededGeneratorGivesTheSamePermutationEveryRun) {
  std::vector<int> first(20), second(20);
  for (int i = 0; i < 20; ++i) first[i] = second[i] = i;
  SeededRandom a(7), b(7);
  UtilityClass::Shuffle(first, a);
  // The second list goes in as a span, so both forms of argument must make the same draws for the
  // same seed.
  UtilityClass::Shuffle(std::span<int>(second), b);
  EXPECT_EQ(first, second);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  // Sorted, the list has to be 0 to 19 again, which shows that no item was lost or doubled.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
  EXPECT_NE(first, sorted) << "it did shuffle";
}

TEST(SeededRandomRange, StaysWithinItsBounds) {
  SeededRandom random(1);
  std::array<int, 3> seen{};
  for (int i = 0; i < 300; ++i) {
    const int k = random.Range(-1, 2);
    ASSERT_GE(k, -1);
    ASSERT_LT(k, 2);
    // Shifts -1, 0 and 1 to the indices 0, 1 and 2. An even spread of 300 draws gives about 100
    // each, so the limit of 50 leaves ample room.
    ++seen[k + 1];
  }
  for (int count : seen) EXPECT_GT(count, 50);
  // An empty range answers its lower bound.
  EXPECT_EQ(random.Range(5, 5), 5);
}

struct SpacesCase {
  const char* in;
  const char* out;
};
class SpacesBeforeCapitals : public ::testing::TestWithParam<SpacesCase> {};
TEST_P(SpacesBeforeCapitals, SeparatesWordsButNeverStartsWithASpace) {
  // Every capital but a leading one gets a space, so "UI" becomes "U I"; the digit in
  // "CoffeeMachine1" gets none.
  EXPECT_EQ(CONSTANTS::AddSpacesBeforeCapitals(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Titles, SpacesBeforeCapitals,
                         ::testing::Values(SpacesCase{"BabyCot", "Baby Cot"}, SpacesCase{"UI", "U I"},
                                           SpacesCase{"", ""}, SpacesCase{"sofa", "sofa"},
                                           SpacesCase{"CoffeeMachine1", "Coffee Machine1"}));

TEST(MinorTransformRecord, TakesNineNumbersInOrder) {
  MinorTransform pose(1, 2, 3, 10, 20, 30, 1, 2, 1);
  EXPECT_EQ(pose.position, engine::Vec3(1, 2, 3));
  EXPECT_EQ(pose.rotation, engine::Vec3(10, 20, 30));
  EXPECT_EQ(pose.scale, engine::Vec3(1, 2, 1));
}

// A scene-wide single component.
class Particles : public Singleton<Particles> {
 public:
  int awakened = 0;

 protected:
  void Awake() override {
    // The base class decides here whether this component takes the slot, so IsTheInstance has an
    // answer only afterwards. A duplicate returns early and must not do its own set-up.
    Singleton::Awake();
    if (!IsTheInstance()) return;
    ++awakened;
  }
};

using SingletonTest = testing::GameScene;

TEST_F(SingletonTest, TheFirstTakesTheSlotAndADuplicateGoes) {
  EXPECT_EQ(Particles::Instance(), nullptr) << "never created on demand";
  auto& first = engine().CreateObject("p1").AddComponent<Particles>();
  auto& second = engine().CreateObject("p2").AddComponent<Particles>();
  engine::Ref<engine::GameObject> secondObject(&second.gameObject());
  EXPECT_EQ(Particles::Instance(), &first);
  EXPECT_EQ(second.awakened, 0);
  // The duplicate loses at once but its object is still there until a frame has run; the Ref then
  // turns false.
  engine().RunFrames(1);
  EXPECT_FALSE(secondObject);
}

TEST_F(SingletonTest, TheNextScenesComponentTakesTheSlotOfADestroyedOne) {
  scenes_[3] = [](engine::Scene& scene) {
    scene.CreateDormant("particles").AddComponent<Particles>();
    return true;
  };
  auto& first = engine().CreateObject("p1").AddComponent<Particles>();
  ASSERT_TRUE(engine().LoadSceneNow(3));
  ASSERT_NE(Particles::Instance(), nullptr);
  EXPECT_NE(Particles::Instance(), &first);
  // A count of 1 shows that the new component found the slot free when it woke and did its set-up
  // once.
  EXPECT_EQ(Particles::Instance()->awakened, 1);
}

TEST(ApplicationFacts, RateUsLinkAndFrameRateUseTheRunningApplication) {
  engine::Engine engine;
  engine::ApplicationSettings settings;
  settings.identifier = "com.example.home";
  engine.AddSystem<engine::ApplicationInfo>(settings);
  EXPECT_EQ(CONSTANTS::ANDROID_RATEUS_LINK(engine), "market://details?id=com.example.home");
  UtilityClass::ChangeFPS(engine, 30);
  EXPECT_EQ(engine::ApplicationInfo::Of(engine).targetFrameRate(), 30);
}

}  // namespace
}  // namespace Game
