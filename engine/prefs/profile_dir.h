#pragma once
// Where the player's files live (prefs.db, house.log, saves): the folder
// given with `--profile DIR`, else $XDG_DATA_HOME/<game>/, else
// $HOME/.local/share/<game>/.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The environment variables the profile folder depends on, passed in so
// tests need not change the process environment.
struct ProfileEnvironment {
  std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME; ignored when empty or relative, as XDG says
  std::optional<std::string> home;         // $HOME

  static ProfileEnvironment FromProcess();  // reads the real environment
};

// Resolves the profile folder and creates it (with parents). On failure (no
// usable variable, cannot create, a file in the way, empty or nested game
// name) logs an error and returns an empty path.
std::filesystem::path ResolveProfileDir(std::optional<std::filesystem::path> override, std::string_view gameName,
                                        const ProfileEnvironment& environment);

// The same with the process environment.
std::filesystem::path ResolveProfileDir(std::optional<std::filesystem::path> override, std::string_view gameName);

}  // namespace engine
