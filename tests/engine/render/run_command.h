#pragma once
// Running programs from tests: a shell command's exit code and output, and
// finding xvfb-run (the display the window tests draw on).

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace engine::test {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The full path of a program on $PATH; empty when there is none.
inline std::filesystem::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  std::error_code ec;
  while (std::getline(dirs, dir, ':')) {
    std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (!dir.empty() && std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

// Runs `command` on a fresh virtual display. xvfb-run -a picks a free display
// number, which can race with another run starting at the same moment: one retry.
// In sanitizer builds the leak checker is off for programs that open a window:
// Mesa's drivers (loaded and unloaded with each GL context) and D-Bus keep
// allocations to the end that it reports, without frames of ours to suppress by.
inline CommandResult RunUnderXvfb(const std::filesystem::path& xvfbRun, const std::string& command) {
  const std::string line =
      xvfbRun.string() +
      " -a -s '-screen 0 1280x1024x24' env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + command;
  CommandResult result = RunCommand(line);
  if (result.exitCode != 0 && result.output.find("Xvfb failed to start") != std::string::npos)
    result = RunCommand(line);
  return result;
}

}  // namespace engine::test
