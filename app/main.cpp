// house: the game's executable. A window by default; --headless runs the same
// game frame by frame without one.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/profile_dir.h"

namespace {

constexpr const char* kGameName = "house";
constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::absolute(argv0) : self;
}

int RunHeadless(engine::Engine& engine, const house::Options& options) {
  long frame = 0;
  const double seconds = options.seconds.value_or(-1.0);
  while (!engine.quitRequested()) {
    if (options.frames && frame >= *options.frames) break;
    if (seconds >= 0.0 && engine.time().unscaledTime + 1e-9 >= seconds) break;
    engine.Frame(kHeadlessFrame);
    ++frame;
  }
  engine.Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  house::ParsedOptions parsed = house::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "house: %s\n%s", parsed.error.c_str(), house::UsageText());
    return 2;
  }
  const house::Options& options = parsed.options;
  if (options.help) {
    std::fputs(house::UsageText(), stdout);
    return 0;
  }
  if (!options.headless) {
    std::fprintf(stderr, "house: the window is not available in this build yet; run with --headless\n");
    return 2;
  }

  std::filesystem::path dataDir = options.data.value_or(house::DefaultDataDir(ExecutablePath(argv[0])));
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "house: %s: data folder not found\n", dataDir.string().c_str());
    return 2;
  }
  std::filesystem::path profileDir = engine::ResolveProfileDir(options.profile, kGameName);
  if (profileDir.empty()) {
    std::fprintf(stderr, "house: cannot create the profile folder\n");
    return 2;
  }
  auto logFile = std::make_shared<engine::FileSink>((profileDir / "house.log").string());
  engine::ScopedLogSink fileLog(logFile);

  engine::Engine engine;
  engine::LoadResult setUp = house::SetUpGame(engine, {dataDir, profileDir, /*window=*/false});
  if (!setUp) {
    std::fprintf(stderr, "house: %s\n", setUp.error().c_str());
    return 2;
  }
  return RunHeadless(engine, options);
}
