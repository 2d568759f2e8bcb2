/*
 * Keeps one settings struct behind the getters and passes platform events on to listeners. The
 * constructor sends the given settings through the setters, so the quality level is always a valid
 * index when its name is looked up. Pause and low-memory reports go out through signals, and
 * callers hold the returned connections. OpenURL records each address first, then hands it to a
 * detached desktop process only if a process-wide switch and two checks on the text allow it.
 */
#include "engine/world/application.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/world/desktop_links.h"

namespace engine {

ApplicationInfo::ApplicationInfo(ApplicationSettings settings) : settings_(std::move(settings)) {
  // Must come before SetQualityLevel: with no names the upper bound would be -1, below the lower
  // one, which std::clamp does not permit.
  if (settings_.qualityNames.empty()) settings_.qualityNames = {"Default"};
  // Feeds the stored value back through its own setter: level 5 with three names becomes 2, with a
  // warning.
  SetQualityLevel(settings_.qualityLevel);
  SetTargetFrameRate(settings_.targetFrameRate);
}

ApplicationInfo& ApplicationInfo::Of(Engine& engine) {
  // Custom settings need the system to be added before the first call here, since a miss adds one
  // with the defaults.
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
  // from_chars does not skip blanks, hence the loop above, and it stops at the first non-digit,
  // which leaves the unit unread. "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000.
  auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), kb);
  if (ec != std::errc() || kb <= 0) return 0;
  return static_cast<int>(kb / 1024);
}

int ApplicationInfo::systemMemorySize() const {
  if (settings_.systemMemoryMb) return *settings_.systemMemoryMb;
  // A failed read is remembered as 0 too, so the warning appears once and the file is not tried
  // again.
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
  // Set before the raise, so a listener that asks isPaused() sees the new state.
  paused_ = paused;
  pause_.Raise(paused);
}

namespace {

std::atomic<bool> linksOpenOnDesktop{false};

// Hands an https link to the desktop: argv only, no shell, so nothing in the link is a command.
// The middle process exits at once, so the browser's launcher is nobody's child to wait for.
void HandToDesktop(const std::string& url) {
  const pid_t middle = fork();
  if (middle < 0) return LogWarning("open URL: fork failed");
  if (middle == 0) {
    if (fork() == 0) {
      const char* argv[] = {"xdg-open", url.c_str(), nullptr};
      execvp(argv[0], const_cast<char* const*>(argv));
      // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied
      // from the game, which exit would run and flush a second time.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  // Collects the middle process so it does not linger as a zombie; the browser itself is not
  // waited for.
  waitpid(middle, &status, 0);
}

}  // namespace

void SetLinksOpenOnDesktop(bool opens) { linksOpenOnDesktop = opens; }
bool LinksOpenOnDesktop() { return linksOpenOnDesktop; }

void ApplicationInfo::OpenURL(std::string_view url) {
  LogInfo("open URL: {}", url);
  openedUrls_.emplace_back(url);
  // The bare scheme is 8 characters long, so at least one more must follow it.
  const bool https = url.size() > 8 && url.substr(0, 8) == "https://";
  // Refuses control characters and spaces. Without the cast, UTF-8 bytes from 0x80 up would be
  // negative where char is signed and be refused as well.
  const bool plain = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
  if (LinksOpenOnDesktop() && https && plain) HandToDesktop(std::string(url));
}

}  // namespace engine
