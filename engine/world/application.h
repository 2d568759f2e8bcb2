#pragma once
// ApplicationInfo: facts about the running program and the notifications the
// platform sends it: version, frame-rate goal, quality level, memory size, low
// memory, pause; and opening a web address (logged; desktop_links.h says when it opens).
//
// Components keep getting OnApplicationPause / OnApplicationFocus from the
// engine; the listener lists here serve code that is not a component.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace engine {

struct ApplicationSettings {
  std::string version = "1.0.0";
  std::string identifier = "com.house.life";
  int targetFrameRate = -1;                        // -1: the platform's default
  std::vector<std::string> qualityNames{"Low", "Medium", "High"};
  int qualityLevel = 2;                            // index into qualityNames
  std::optional<int> systemMemoryMb;               // set: reported instead of the machine's memory
};

class ApplicationInfo : public EngineSystem {
 public:
  explicit ApplicationInfo(ApplicationSettings settings = {});
  static ApplicationInfo& Of(Engine& engine);      // get, or add with the default settings

  // --- Identity
  const std::string& version() const { return settings_.version; }
  const std::string& identifier() const { return settings_.identifier; }

  // --- Frame rate and quality
  int targetFrameRate() const { return settings_.targetFrameRate; }
  void SetTargetFrameRate(int fps) { settings_.targetFrameRate = fps <= 0 ? -1 : fps; }
  int qualityLevel() const { return settings_.qualityLevel; }
  void SetQualityLevel(int level);                  // clamped to the names' range
  const std::vector<std::string>& qualityNames() const { return settings_.qualityNames; }
  std::string_view qualityName() const;

  // --- Memory
  int systemMemorySize() const;                     // MB: the setting, else /proc/meminfo (0 when unknown)
  [[nodiscard]] Connection AddLowMemoryListener(std::function<void()> listener);
  [[nodiscard]] Connection AddLowMemoryListener(const LifeAnchor& owner, std::function<void()> listener);
  Signal<void()>& lowMemorySignal() { return lowMemory_; }  // for Component::Listen
  void RaiseLowMemory();                            // the platform (or a test) reports low memory

  // --- Pause
  bool isPaused() const { return paused_; }
  [[nodiscard]] Connection AddPauseListener(std::function<void(bool paused)> listener);
  [[nodiscard]] Connection AddPauseListener(const LifeAnchor& owner, std::function<void(bool paused)> listener);
  Signal<void(bool paused)>& pauseSignal() { return pause_; }

  // --- Web addresses: logged and remembered, never opened through a shell (desktop_links.h)
  void OpenURL(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // EngineSystem
  void OnApplicationPause(Engine&, bool paused) override;

 private:
  ApplicationSettings settings_;
  mutable std::optional<int> machineMemoryMb_;      // read once
  Signal<void()> lowMemory_;
  Signal<void(bool)> pause_;
  bool paused_ = false;
  std::vector<std::string> openedUrls_;
};

// MB of memory from the text of /proc/meminfo ("MemTotal: <kB> kB"); 0 when absent.
int ParseMemTotalMb(std::string_view meminfo);

}  // namespace engine
