// house: the game's executable. A window when a display exists; --headless
// runs the same game frame by frame without one.

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/home_look.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/log.h"
#include "engine/core/miss_recorder.h"
#include "engine/input/input_script.h"
#include "engine/prefs/profile_dir.h"
#include "engine/render/window.h"
#include "engine/render/window_events.h"
#include "engine/render/window_loop.h"
#include "engine/render/window_renderer.h"
#include "engine/world/desktop_links.h"
#include "engine/world/camera.h"

namespace {

// Used as the window title and as the name handed to ResolveProfileDir, so changing it can also
// change where a player's profile is looked for.
constexpr const char* kGameName = "house";
// Also the step of a window run with --fixed-step, which is what makes a script play there as it
// does headless.
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The /proc link gives the real binary even when it was started through PATH or a symlink. Where
// the link cannot be read, argv[0] is resolved against the current folder.
std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::absolute(argv0) : self;
}

// Runs until the game asks to quit or a limit is reached, whichever comes first. With neither
// --frames nor --seconds, only the game or its script can end it.
int RunHeadless(engine::Engine& engine, const house::Options& options) {
  if (options.screenshot)
    engine::LogWarning("--screenshot {}: screenshots need the window; none taken", options.screenshot->string());
  long frame = 0;
  // A negative value stands for "no limit", which cannot clash with user input because the parser
  // refuses negative numbers. A limit of 0 is real and runs no frame.
  const double seconds = options.seconds.value_or(-1.0);
  while (!engine.quitRequested()) {
    if (options.frames && frame >= *options.frames) break;
    // The small allowance lets a sum of frame times that lands a rounding error short of the limit
    // count as reached, instead of costing one more frame.
    if (seconds >= 0.0 && engine.time().unscaledTime + 1e-9 >= seconds) break;
    engine.Frame(kHeadlessFrame);
    ++frame;
  }
  engine.Quit();
  // What the run asked for and nobody provided, for whoever reads house.log after a scripted run.
  engine::MissRecorder::Of(engine).LogSummary();
  return 0;
}

// The script's `view` command: a camera over the game's own (under the UI) looking from a point, so screenshots
// can show rooms the player has not reached; "off" removes it.
void ScriptView(engine::Engine& engine, engine::Ref<engine::GameObject>& camera,
                const std::optional<std::array<float, 5>>& view) {
  // Clearing the reference makes a repeated "off" do nothing and lets the next view create a fresh
  // camera.
  if (!view) {
    if (camera) engine.Destroy(*camera);
    camera = nullptr;
    return;
  }
  if (!camera) {
    engine::GameObject& object = engine.CreateObject("ScriptViewCamera");
    // Keeps the view across scene changes, so a script need not repeat the command after each
    // load.
    engine.DontDestroyOnLoad(object);
    auto& c = object.AddComponent<engine::Camera>();
    c.depth = 0.5f;
    c.cullingMask = ~(1u << 5);  // everything but the UI layer
    camera = &object;
  }
  const auto& v = *view;
  // The script gives x, y, z, yaw, pitch, while Euler takes pitch first. So 0 2 -3 90 10 puts the
  // camera at (0, 2, -3) with Euler(10, 90, 0).
  camera->transform().SetPosition({v[0], v[1], v[2]});
  camera->transform().SetRotation(engine::Quat::Euler(v[4], v[3], 0));
}

int RunWindow(engine::Engine& engine, engine::Window& window, const house::Options& options,
              const std::filesystem::path& dataDir, const std::filesystem::path& profileDir,
              engine::InputScriptPlayer* script) {
  engine::WindowRendererSettings settings;
  settings.spriteFolder = dataDir / "sprites";
  settings.furnitureFolder = options.furniture.value_or(house::kDefaultFurnitureDir);
  settings.modelCacheFolder = profileDir / "cache" / "models";
  settings.lighting = house::HomeLighting();
  auto& renderer = engine.AddSystem<engine::WindowRenderer>(engine, window, settings);
  if (!renderer.ready()) {
    std::fprintf(stderr, "house: the window cannot draw (OpenGL 3.3 core needed); run with --headless\n");
    return 1;
  }
  // The view callback holds this local by reference. That works because the window loop, which
  // plays the script, runs inside this function.
  engine::Ref<engine::GameObject> viewCamera;
  // Null when no --input was given. These two hooks are set for window runs only, since they need
  // the renderer or a picture to look at.
  if (script) {
    script->onScreenshot = [&renderer](const std::string& file) { renderer.RequestScreenshot(file); };
    script->onView = [&engine, &viewCamera](const std::optional<std::array<float, 5>>& view) {
      ScriptView(engine, viewCamera, view);
    };
  }

  engine::WindowEvents events(engine, window);
  engine::WindowLoopSettings loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  if (options.fixedStep) loop.fixedStep = kHeadlessFrame;
  engine::WindowLoopResult ran = engine::RunWindowLoop(engine, events, loop);
  engine::LogInfo("window: {} frames in {:.2f} s", ran.frames, ran.seconds);

  int status = 0;
  // Has to come before Quit, while the renderer and its last frame still exist. A failed write
  // changes the exit code but does not skip the shutdown.
  if (options.screenshot && !renderer.SaveScreenshot(*options.screenshot)) {
    std::fprintf(stderr, "house: %s: screenshot not written\n", options.screenshot->string().c_str());
    status = 1;
  }
  engine.Quit();
  return status;
}

}  // namespace

// Exit codes: 2 for whatever stops the run before a window is opened, such as bad options, no
// display or broken data; 1 when the window, drawing or the screenshot fails; 0 otherwise.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  house::ParsedOptions parsed = house::ParseOptions(args);
  // Tested before help, so "--help --bogus" reports the unknown option and returns 2.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "house: %s\n%s", parsed.error.c_str(), house::UsageText());
    return 2;
  }
  const house::Options& options = parsed.options;
  if (options.help) {
    std::fputs(house::UsageText(), stdout);
    return 0;
  }
  const bool windowed = !options.headless;
  if (windowed && !engine::DisplayAvailable()) {
    std::fprintf(stderr, "house: no display; run with --headless\n");
    return 2;
  }

  std::filesystem::path dataDir = options.data.value_or(house::DefaultDataDir(ExecutablePath(argv[0])));
  std::error_code ec;
  // Also catches the default folder, because DefaultDataDir returns a path even when it finds
  // none.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "house: %s: data folder not found\n", dataDir.string().c_str());
    return 2;
  }
  std::filesystem::path profileDir = engine::ResolveProfileDir(options.profile, kGameName);
  if (profileDir.empty()) {
    std::fprintf(stderr, "house: cannot create the profile folder\n");
    return 2;
  }
  // Declared before the window and the engine, so it is destroyed after them and messages logged
  // during their teardown still reach the file.
  auto logFile = std::make_shared<engine::FileSink>((profileDir / "house.log").string());
  engine::ScopedLogSink fileLog(logFile);

  std::optional<engine::InputScript> script;
  if (options.input) {
    script = engine::LoadInputScript(options.input->string());
    if (!script) {
      std::fprintf(stderr, "house: %s: cannot read the input script\n", options.input->string().c_str());
      return 2;
    }
  }

  // Declared before the engine so that it outlives it: the renderer's GL objects go
  // with the engine, while the context still exists.
  std::unique_ptr<engine::Window> window;
  engine::Engine engine;
  // Until the window reports its own, the screen is the size asked for (the portrait default).
  engine::SetScreenSize(engine, options.width, options.height);
  // The braces fill GameSetup by position. The first two are both paths, so swapping them would
  // compile and send caches and logs of the engine into the data folder.
  engine::LoadResult setUp = house::SetUpGame(engine, {dataDir, profileDir, windowed, options.services});
  if (!setUp) {
    std::fprintf(stderr, "house: %s\n", setUp.error().c_str());
    return 2;
  }
  // Added before the branch below, so window and headless runs both play the script. The script is
  // moved into the system; afterwards only this pointer refers to it.
  engine::InputScriptPlayer* player =
      script ? &engine.AddSystem<engine::InputScriptPlayer>(engine, std::move(*script)) : nullptr;
  if (!windowed) return RunHeadless(engine, options);
  engine::SetLinksOpenOnDesktop(true);  // a store link opens the browser

  // Opened only after the set-up succeeded, so a broken data folder is reported without a window
  // appearing.
  window = engine::Window::Open({.title = kGameName, .width = options.width, .height = options.height});
  if (!window) {
    std::fprintf(stderr, "house: cannot open the window; run with --headless\n");
    return 1;
  }
  return RunWindow(engine, *window, options, dataDir, profileDir, player);
}
