// The SDK scene's reading of the analytics lines, apart from its set-up so neither file
// compiles both the JSON library and the service stand-ins.
#include "tests/game/sdk/sdk_test_support.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace sdk_testing {

std::vector<nlohmann::json> SdkScene::AnalyticsLines(std::string_view kind) const {
  std::vector<nlohmann::json> out;
  std::ifstream in(profile_.path() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << line;
    if (kind.empty() || value["kind"] == kind) out.push_back(std::move(value));
  }
  return out;
}

std::vector<std::string> SdkScene::Events(std::string_view kind) const {
  std::vector<std::string> out;
  for (const auto& line : AnalyticsLines(kind)) out.push_back(line["event"].get<std::string>());
  return out;
}

}  // namespace sdk_testing
