/*
 * Picks one folder, from the override or else from the environment and the game's name, then
 * creates it and checks it. The environment arrives as plain values, so the three-argument
 * overload reads no process state and the two-argument one only adds that read. An empty path is
 * the one sign of failure, logged before each such return.
 */
#include "engine/prefs/profile_dir.h"

#include "engine/core/log.h"

#include <cstdlib>

namespace engine {
namespace {

std::optional<std::string> ReadVariable(const char* name) {
  // Unset gives nullopt, set but blank an empty string. The value is copied because later
  // environment calls may change getenv's storage.
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// A variable naming an absolute folder, or nullopt.
std::optional<std::filesystem::path> AbsoluteFolder(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

ProfileEnvironment ProfileEnvironment::FromProcess() {
  return ProfileEnvironment{ReadVariable("XDG_DATA_HOME"), ReadVariable("HOME")};
}

std::filesystem::path ResolveProfileDir(std::optional<std::filesystem::path> override, std::string_view gameName,
                                        const ProfileEnvironment& environment) {
  std::filesystem::path dir;
  if (override && !override->empty()) {
    dir = *override;
  } else {
    // The name must stay one component below the base: ".." would climb out, and joining "/tmp"
    // would replace the base, since operator/ lets an absolute right side win.
    if (gameName.empty() || gameName.find('/') != std::string_view::npos || gameName == "." || gameName == "..") {
      LogError("profile: '{}' is not a usable folder name", gameName);
      return {};
    }
    if (const auto xdg = AbsoluteFolder(environment.xdgDataHome)) {
      dir = *xdg / gameName;
    } else if (const auto home = AbsoluteFolder(environment.home)) {
      dir = *home / ".local" / "share" / gameName;
    } else {
      LogError("profile: neither XDG_DATA_HOME nor HOME names an absolute folder; use --profile DIR");
      return {};
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    LogError("profile: cannot create {}: {}", dir.string(), ec.message());
    return {};
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    LogError("profile: {} is not a folder", dir.string());
    return {};
  }
  return dir;
}

std::filesystem::path ResolveProfileDir(std::optional<std::filesystem::path> override, std::string_view gameName) {
  return ResolveProfileDir(std::move(override), gameName, ProfileEnvironment::FromProcess());
}

}  // namespace engine
