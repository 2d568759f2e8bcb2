#pragma once
// The text of a file of the checkout, e.g. a shipped template for a test's own data folder:
//   folder.Write("templates/house/door.json", engine::testing::SourceText("data/templates/house/door.json"));

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine::testing {

inline std::string SourceText(const std::filesystem::path& relative) {
  std::ifstream file(std::filesystem::path(HOUSE_SOURCE_DIR) / relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace engine::testing
