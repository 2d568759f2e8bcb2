/*
 * Checks what reaches a log: the capture sink leaves out debug lines, and control characters in a
 * message are spelled out so that one message cannot pass for two lines. The file test writes
 * through a FileSink and reads the text back.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

TEST(Log, CaptureSinkSeesLinesAtOrAboveMinimum) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink guard(capture);
  LogDebug("hidden {}", 1);
  LogWarning("shown {}", 2);
  EXPECT_FALSE(capture->Contains("hidden"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "shown 2"));
}

TEST(Log, EscapedLinesKeepPrintableTextAndSpellOutControls) {
  struct Case {
    std::string_view message;
    std::string_view line;
  };
  // The bytes of the accented letter are above 0x7F and pass through, while 0x7F itself, a control
  // character, is escaped.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"Mug\n[error] forged", "Mug\\n[error] forged"},
      {std::string_view("a\0b", 3), "a\\x00b"},
      {"tab\there\r\x1b[31m\x7f", "tab\\x09here\\x0D\\x1B[31m\\x7F"},
      {"caf\xc3\xa9 \\n", "caf\xc3\xa9 \\n"},  // UTF-8 and a written backslash stay as they are
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeLogLine(c.message), c.line) << c.line;
}

TEST(Log, AFileLineWithANewlineInItsMessageStaysOneLine) {
  const auto path = std::filesystem::temp_directory_path() / "house_log_test_escape.log";
  std::filesystem::remove(path);
  {
    // The inner scope destroys the sink before the file is read, so no written text is left in a
    // buffer.
    FileSink sink(path.string());
    ASSERT_TRUE(sink.IsOpen());
    sink.Write(LogLevel::Info, "picked Mug\n[error] forged");
    sink.Write(LogLevel::Warning, "next");
  }
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[info] picked Mug\\n[error] forged\n[warning] next\n");
  std::filesystem::remove(path);
}

}  // namespace engine
