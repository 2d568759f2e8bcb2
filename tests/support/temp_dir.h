#pragma once
// A scratch folder for one test, removed with everything in it afterwards.
// Its name carries the process id and the running test, so test programs run
// side by side never share a folder; a second folder in one test takes its
// own prefix.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::testing {

class TempDir {
 public:
  // Lifetime
  explicit TempDir(std::string_view prefix = "house") {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                       (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("run"));
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised tests have slashes in their names
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);  // a leftover of a crashed run
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;  // a failed clean-up must not fail the test
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Paths
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }  // a path below the folder

  // Contents
  // Writes a file below the folder, creating its folders.
  void Write(const std::string& relative, std::string_view text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
