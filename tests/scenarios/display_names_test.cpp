// What the name prompt shows of the shipped house: every item, household object and
// character carries a name written for players in the data ("Empty mug"), never the
// object's name of the scene file ("EmptyMug").

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/player/interaction_interfaces.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

// A code name: a capital right after a small letter ("EmptyMug", "coffeeMachine") or an underscore.
bool ReadsLikeCode(std::string_view name) {
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] == '_') return true;
    if (std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i - 1])))
      return true;
  }
  return name.empty();
}

TEST(DisplayNames, EveryNamedThingOfTheHouseReadsAsWords) {
  engine::testing::TempDir profile;
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3)) << "a first launch goes to the house";
  std::vector<std::string> codeNames;
  size_t named = 0;
  for (Game::IName* thing : run.engine().FindObjectsOfType<Game::IName>(true)) {
    ++named;
    auto* component = dynamic_cast<engine::Component*>(thing);
    const std::string name(thing->Name());
    if (ReadsLikeCode(name)) codeNames.push_back((component ? component->gameObject().name() : "?") + ": " + name);
  }
  EXPECT_GT(named, 10u) << "the house has its items, objects and family";
  EXPECT_EQ(codeNames, std::vector<std::string>{}) << "give these a displayName in the data";
}

}  // namespace
}  // namespace scenarios
