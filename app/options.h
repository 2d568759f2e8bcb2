#pragma once
// Command line of `house`.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace house {

struct Options {
  bool headless = false;
  bool fixedStep = false;                      // --fixed-step: a window's frames count 1/60 s each
  std::optional<long> frames;                  // --frames N
  std::optional<double> seconds;               // --seconds S (unscaled time)
  std::optional<std::filesystem::path> data;   // --data DIR
  std::optional<std::filesystem::path> profile;  // --profile DIR
  std::optional<std::filesystem::path> input;  // --input FILE
  std::optional<std::filesystem::path> services;  // --services FILE
  std::optional<std::filesystem::path> screenshot;  // --screenshot FILE
  std::optional<std::filesystem::path> furniture;   // --furniture DIR (the model library's archives)
  int width = 540, height = 960;               // --size WxH
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

// Where Debian's furniture library puts its archives.
inline constexpr const char* kDefaultFurnitureDir = "/usr/share/sweethome3d/furniture";

// The shipped data folder: beside the build (checkout/data) or the install (share/house/data).
std::filesystem::path DefaultDataDir(const std::filesystem::path& executable);

}  // namespace house
