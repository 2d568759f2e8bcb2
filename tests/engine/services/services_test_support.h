#pragma once
// Shared pieces of the stand-in tests: a scratch folder, the lines of a JSON
// lines file, and captured log lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace engine::testing {

// Every line of a JSON lines file, parsed (a line that is not JSON fails the test).
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << "not JSON: " << line;
    out.push_back(std::move(value));
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

struct LogCapture {
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
  ScopedLogSink scope{sink};
};

}  // namespace engine::testing
