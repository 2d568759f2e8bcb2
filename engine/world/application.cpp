#include "engine/world/application.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

ApplicationInfo::ApplicationInfo(ApplicationSettings settings) : settings_(std::move(settings)) {
  if (settings_.qualityNames.empty()) settings_.qualityNames = {"Default"};
  SetQualityLevel(settings_.qualityLevel);
  SetTargetFrameRate(settings_.targetFrameRate);
}

ApplicationInfo& ApplicationInfo::Of(Engine& engine) {
  if (auto* a = engine.GetSystem<ApplicationInfo>()) return *a;
  return engine.AddSystem<ApplicationInfo>();
}

void ApplicationInfo::SetQualityLevel(int level) {
  int last = static_cast<int>(settings_.qualityNames.size()) - 1;
  if (level < 0 || level > last) LogWarning("quality level {} is outside 0..{}; clamped", level, last);
  settings_.qualityLevel = std::clamp(level, 0, last);
}

std::string_view ApplicationInfo::qualityName() const {
  return settings_.qualityNames[static_cast<size_t>(settings_.qualityLevel)];
}

int ParseMemTotalMb(std::string_view text) {
  constexpr std::string_view kKey = "MemTotal:";
  size_t at = text.find(kKey);
  if (at == std::string_view::npos) return 0;
  size_t p = at + kKey.size();
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  long long kb = 0;
  auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), kb);
  if (ec != std::errc() || kb <= 0) return 0;
  return static_cast<int>(kb / 1024);
}

int ApplicationInfo::systemMemorySize() const {
  if (settings_.systemMemoryMb) return *settings_.systemMemoryMb;
  if (!machineMemoryMb_) {
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    machineMemoryMb_ = ParseMemTotalMb(text.str());
    if (*machineMemoryMb_ == 0) LogWarning("system memory size unknown (/proc/meminfo unreadable)");
  }
  return *machineMemoryMb_;
}

Connection ApplicationInfo::AddLowMemoryListener(std::function<void()> listener) {
  return lowMemory_.Connect(std::move(listener));
}

Connection ApplicationInfo::AddLowMemoryListener(const LifeAnchor& owner, std::function<void()> listener) {
  return lowMemory_.Connect(owner, std::move(listener));
}

void ApplicationInfo::RaiseLowMemory() {
  LogInfo("low memory reported ({} listeners)", lowMemory_.size());
  lowMemory_.Raise();
}

Connection ApplicationInfo::AddPauseListener(std::function<void(bool)> listener) {
  return pause_.Connect(std::move(listener));
}

Connection ApplicationInfo::AddPauseListener(const LifeAnchor& owner, std::function<void(bool)> listener) {
  return pause_.Connect(owner, std::move(listener));
}

void ApplicationInfo::OnApplicationPause(Engine&, bool paused) {
  paused_ = paused;
  pause_.Raise(paused);
}

void ApplicationInfo::OpenURL(std::string_view url) {
  LogInfo("open URL: {}", url);
  openedUrls_.emplace_back(url);
}

}  // namespace engine
