#pragma once
// The real game, headless: the shipped data folder, a scratch profile, an
// optional services file and input script, run frame by frame. Records the
// build index of the active scene after every frame and the log lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input_script.h"
#include "engine/input/screen.h"
#include "engine/prefs/prefs_store.h"
#include "engine/world/application.h"
#include "game/core/event_manager.h"
#include "game/meta/daily_reward_dates.h"
#include "game/sdk/orv_core_log.h"
#include "tests/support/source_files.h"
#include "tests/support/temp_dir.h"

namespace scenarios {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kStartUpLimit = 30.0;  // simulated seconds; the boot and the splash take about 12

inline std::filesystem::path ShippedData() { return std::filesystem::path(HOUSE_SOURCE_DIR) / "data"; }

// Every event of one kind ("design", "ad": action:adType:adNetwork:placement) of analytics.jsonl in the profile, in order.
inline std::vector<std::string> AnalyticsEvents(const std::filesystem::path& profile, std::string_view kind) {
  std::vector<std::string> out;
  std::ifstream in(profile / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    if (!value.is_discarded() && value.value("kind", "") == kind) out.push_back(value.value("event", ""));
  }
  return out;
}
inline std::vector<std::string> DesignEvents(const std::filesystem::path& profile) {
  return AnalyticsEvents(profile, "design");
}

// The text of an input script under tests/scenarios/scripts/.
inline std::string Script(const std::string& name) {
  return engine::testing::SourceText(std::filesystem::path("tests/scenarios/scripts") / name);
}

// Position of an event in the list, or -1.
inline int IndexOf(const std::vector<std::string>& events, std::string_view event) {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i] == event) return int(i);
  return -1;
}

// One run of the game on a profile folder (kept by the caller across runs).
class GameRun {
 public:
  // `device`: the application facts of the machine played on (its memory, say); this machine's by default.
  GameRun(const std::filesystem::path& profile, const std::optional<std::filesystem::path>& services = {},
          std::string_view inputScript = {}, const std::optional<engine::ApplicationSettings>& device = {}) {
    // The SDK's unimportant lines ("LoadGame") are written only with its debugging on.
    OrvCore::Utilities::Logger::OrvCoreLog::SetAnalyticsDebugging(true);
    engine_ = std::make_unique<engine::Engine>();
    if (device) engine_->AddSystem<engine::ApplicationInfo>(*device);
    engine::Screen::Of(*engine_).SetSize({540, 960});
    engine::LoadResult setUp = house::SetUpGame(*engine_, {ShippedData(), profile, false, services});
    ok_ = bool(setUp);
    EXPECT_TRUE(ok_) << setUp.error();
    if (!inputScript.empty())
      engine_->AddSystem<engine::InputScriptPlayer>(*engine_, engine::ParseInputScript(inputScript, "script.txt"));
    RecordScene();
  }
  ~GameRun() {
    if (engine_) engine_->Quit();
    engine_.reset();
    OrvCore::Utilities::Logger::OrvCoreLog::SetAnalyticsDebugging(false);
    EXPECT_EQ(Game::EventManager::SlotsWithHandlers(), std::vector<std::string>{}) << "a component did not detach";
  }

  bool ok() const { return ok_; }
  engine::Engine& engine() { return *engine_; }
  int scene() const { return engine_->activeScene().buildIndex(); }
  double now() const { return engine_->time().unscaledTime; }

  // Runs frames until `done` holds (true) or `seconds` of simulated time have passed (false).
  template <typename Done>
  bool RunUntil(Done done, double seconds = kStartUpLimit) {
    const double end = now() + seconds;
    while (!done()) {
      if (now() >= end) return false;
      engine_->Frame(kFrame);
      RecordScene();
    }
    return true;
  }
  bool RunUntilScene(int buildIndex, double seconds = kStartUpLimit) {
    return RunUntil([&] { return scene() == buildIndex; }, seconds);
  }
  void RunSeconds(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  // The scenes in the order they became active (each once per visit).
  const std::vector<int>& sceneOrder() const { return sceneOrder_; }
  const engine::CaptureSink& log() const { return *log_; }

 private:
  void RecordScene() {
    if (sceneOrder_.empty() || sceneOrder_.back() != scene()) sceneOrder_.push_back(scene());
  }

  std::shared_ptr<engine::CaptureSink> log_ = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink logScope_{log_};
  std::unique_ptr<engine::Engine> engine_;
  std::vector<int> sceneOrder_;
  bool ok_ = false;
};

// Marks the profile as launched before, as a finished earlier run leaves it.
inline void MarkLaunchedBefore(const std::filesystem::path& profile) {
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile));
  store.SetInt("orv_firstLaunch", 0);
  ASSERT_TRUE(store.Flush());
}

// Marks today's daily reward as taken (now, on this machine's clock), so the daily-reward panel
// of the first day start leaves a scripted day alone.
inline void MarkDailyRewardTaken(const std::filesystem::path& profile) {
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile));
  store.SetString(Game::DailyRewardDates::kClaimDateKey, std::to_string(Game::DailyRewardDates::Now()));
  ASSERT_TRUE(store.Flush());
}

// The days of the day manager's list of the shipped scene, in order (their ids).
inline std::vector<std::string> ShippedDays() {
  std::ifstream in(ShippedData() / "scenes/gameplay.json");
  std::string text, line;
  while (std::getline(in, line))
    if (!line.starts_with("//")) text += line + "\n";
  const nlohmann::json scene = nlohmann::json::parse(text);
  std::vector<std::string> days;
  for (const auto& object : scene["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "DayManager")
        for (const auto& day : component["fields"]["daysData"]) days.push_back(day.get<std::string>());
  return days;
}

// The index of a day in the day manager's list of the shipped scene (its stored "CurrentDay").
inline int DayIndex(const std::string& day) {
  const std::vector<std::string> days = ShippedDays();
  for (size_t i = 0; i < days.size(); ++i)
    if (days[i] == day) return static_cast<int>(i);
  return -1;
}

inline void StandAt(GameRun& run, engine::Vec3 at, float yaw = 180.0f) {
  engine::GameObject* player = run.engine().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  player->transform().SetPositionAndRotation(at, engine::Quat::Euler({0, yaw, 0}));
}

// Marks the onboarding as done, as the first day's walk to the homework corner leaves it, with
// today's daily reward taken.
inline void MarkOnboardingDone(const std::filesystem::path& profile) {
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile));
    store.SetInt("OnBoardingDone", 1);
    ASSERT_TRUE(store.Flush());
  }
  MarkDailyRewardTaken(profile);
}

// A launch on the day after `daysDone` days, the onboarding and the customization tutorial (day 2's) done.
inline void StartAfterDays(const std::filesystem::path& profile, int daysDone) {
  MarkOnboardingDone(profile);
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile));
  store.SetInt("CurrentDay", daysDone);
  store.SetInt("Tutorial_Customization", 1);
  ASSERT_TRUE(store.Flush());
}

}  // namespace scenarios
