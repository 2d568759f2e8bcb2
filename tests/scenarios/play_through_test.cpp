// The shipped game from a fresh profile: the onboarding and every shipped day
// played headless by the scripted input of play_through.txt, then a quit and a
// second launch from the menu on the same profile. On the way the engine
// records every query asked with no owner, every call to one owner that nobody
// took, every panel opened without a template and every scene reference left
// empty (engine/core/miss_recorder.h). A feature whose owner the shipped scenes
// never provide passes its unit tests and does nothing in the game; this test
// fails on any such miss that allowed_misses.txt does not name, with the
// subsystem that will answer it.

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/miss_recorder.h"
#include "game/ui/ui_level_complete.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Misses = std::map<std::string, size_t, std::less<>>;

constexpr int kShippedDays = 3;  // data/assets/days.json

// One entry of the allow-list: "<miss>  # <subsystem number> <subsystem name>".
struct AllowedMiss {
  std::string miss;
  std::string subsystem;
};

struct AllowList {
  std::vector<AllowedMiss> entries;
  std::vector<std::string> errors;  // "allowed_misses.txt:4: ..."
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

AllowList ParseAllowList(std::string_view text, std::string_view fileName) {
  AllowList list;
  int number = 0;
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;  // blank lines and comments
    const auto error = [&](std::string_view problem) {
      list.errors.push_back(std::string(fileName) + ":" + std::to_string(number) + ": " + std::string(problem));
    };
    const size_t hash = line.rfind(" # ");
    if (hash == std::string_view::npos) {
      error("an entry names its subsystem: \"<miss>  # <number> <name>\"");
      continue;
    }
    const std::string_view subsystem = Trim(line.substr(hash + 3));
    if (subsystem.empty() || !std::isdigit(static_cast<unsigned char>(subsystem.front())) ||
        subsystem.find(' ') == std::string_view::npos) {
      error("the subsystem is its number and its name, e.g. \"8 services SDK\"");
      continue;
    }
    list.entries.push_back({std::string(Trim(line.substr(0, hash))), std::string(subsystem)});
  }
  return list;
}

void Add(Misses& into, const engine::MissRecorder& recorder) {
  for (const auto& [miss, count] : recorder.counts()) into[miss] += count;
}

// What the misses of a run say against the allow-list: the ones it does not name, and the ones
// it names that did not happen (printed, so the entry gets removed; not a failure: their owners
// are being built).
struct Verdict {
  std::vector<std::string> unexpected;     // "<count> x <miss>"
  std::vector<std::string> noLongerMissed;
};

Verdict Judge(const Misses& misses, const AllowList& allowed) {
  Verdict verdict;
  Misses rest = misses;
  for (const AllowedMiss& entry : allowed.entries) {
    auto it = rest.find(entry.miss);
    if (it == rest.end())
      verdict.noLongerMissed.push_back(entry.miss + "  # " + entry.subsystem);
    else
      rest.erase(it);
  }
  for (const auto& [miss, count] : rest) verdict.unexpected.push_back(std::to_string(count) + " x " + miss);
  return verdict;
}

TEST(PlayThrough, AllowListEntriesNameTheirSubsystem) {
  const AllowList list = ParseAllowList(
      "# comment\n"
      "ServiceLinks.IsLowMemory  # 8 services SDK\n"
      "\n"
      "templates/player.json: player: CameraLook.cameraData  # 2 player\n"
      "HudLinks.DayFacts\n"
      "HudLinks.TaskTitle  # days\n",
      "allowed.txt");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[1].miss, "templates/player.json: player: CameraLook.cameraData");
  EXPECT_EQ(list.entries[1].subsystem, "2 player");
  EXPECT_EQ(list.errors, (std::vector<std::string>{
                             "allowed.txt:5: an entry names its subsystem: \"<miss>  # <number> <name>\"",
                             "allowed.txt:6: the subsystem is its number and its name, e.g. \"8 services SDK\""}));

  const Misses misses{{"ServiceLinks.IsLowMemory", 3}, {"HudLinks.SetupSelfie", 1}};
  const Verdict verdict = Judge(misses, list);
  EXPECT_EQ(verdict.unexpected, std::vector<std::string>{"1 x HudLinks.SetupSelfie"});
  EXPECT_EQ(verdict.noLongerMissed,
            std::vector<std::string>{"templates/player.json: player: CameraLook.cameraData  # 2 player"});
}

TEST(PlayThrough, EveryShippedDayAndASecondLaunchMissNothingButTheAllowed) {
  TempDir profile{"house-profile"};
  Misses misses;
  {
    GameRun run(profile.path(), {}, Script("play_through.txt"));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    engine::Engine& engine = run.engine();
    const auto levelComplete = [&] { return engine.FindObjectOfType<Game::UI_LevelComplete>() != nullptr; };
    for (int day = 1; day <= kShippedDays; ++day) {
      ASSERT_TRUE(run.RunUntil(levelComplete, 60.0)) << "day " << day << " never completed";
      if (day < kShippedDays) {
        ASSERT_TRUE(run.RunUntil([&] { return !levelComplete(); }, 15.0)) << "day " << day + 1 << " never started";
      }
    }
    run.RunSeconds(1.0);
    engine.Quit();
    Add(misses, engine::MissRecorder::Of(engine));
  }
  const std::vector<std::string> events = DesignEvents(profile.path());
  for (int day = 1; day <= kShippedDays; ++day)
    EXPECT_GE(IndexOf(events, "Gameplay:Day" + std::to_string(day) + ":Complete"), 0) << "day " << day;

  {
    // The menu is up after about 12 s of simulated time.
    GameRun run(profile.path(), {}, "14 press playBtn\n");
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(2)) << "a second launch starts in the menu";
    ASSERT_TRUE(run.RunUntilScene(3));
    run.RunSeconds(5.0);
    run.engine().Quit();
    Add(misses, engine::MissRecorder::Of(run.engine()));
  }

  const AllowList allowed =
      ParseAllowList(engine::testing::SourceText("tests/scenarios/allowed_misses.txt"), "allowed_misses.txt");
  EXPECT_EQ(allowed.errors, std::vector<std::string>{});
  const Verdict verdict = Judge(misses, allowed);
  for (const std::string& entry : verdict.noLongerMissed)
    std::cout << "no longer missed (remove it from tests/scenarios/allowed_misses.txt): " << entry << "\n";
  std::string unexpected;
  for (const std::string& miss : verdict.unexpected) unexpected += "\n  " + miss;
  EXPECT_TRUE(verdict.unexpected.empty())
      << "missed in the shipped game, and not in tests/scenarios/allowed_misses.txt (give the shipped scenes "
         "an owner, or add the miss with the subsystem that will answer it):"
      << unexpected;
}

}  // namespace
}  // namespace scenarios
