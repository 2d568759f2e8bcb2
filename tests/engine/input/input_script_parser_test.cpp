/*
 * Checks how a text script of timed input commands becomes events and how mistakes in it are
 * reported. ParseInputScript works on text and returns events and errors side by side, so a bad
 * line costs only itself. LoadInputScript takes a path, returns nothing for a path it refuses and
 * writes errors to the log, which the file tests read through a CaptureSink. Well-formed lines are
 * table cases, each compared field by field with an expected event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Cmd = InputScriptCommand;

struct LineCase {
  const char* line;
  InputScriptEvent expected;  // `line` is 1
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LineCase. A
// failing case then shows its script line instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

InputScriptEvent Event(double time, Cmd command, Vec2 from = {}, Vec2 to = {}, double duration = 0,
                       std::string name = {}, KeyAction action = KeyAction::Down) {
  // The values follow the member order of InputScriptEvent, so a change of order there has to be
  // repeated here. The last 1 is the line number, as each case is a script of one line.
  return {time, command, from, to, duration, std::move(name), action, 1};
}

class ScriptLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLine, ParsesIntoOneEvent) {
  InputScript script = ParseInputScript(GetParam().line, "input.txt");
  // The message is evaluated only when the check fails, and then there is at least one error for
  // front() to return.
  EXPECT_TRUE(script.errors.empty()) << script.errors.front();
  // Ends the test here if the count is wrong, since the next line indexes the first event.
  ASSERT_EQ(script.events.size(), 1u);
  const InputScriptEvent& e = script.events[0];
  const InputScriptEvent& x = GetParam().expected;
  EXPECT_DOUBLE_EQ(e.time, x.time);
  EXPECT_EQ(e.command, x.command);
  EXPECT_EQ(e.from, x.from);
  EXPECT_EQ(e.to, x.to);
  EXPECT_DOUBLE_EQ(e.duration, x.duration);
  EXPECT_EQ(e.name, x.name);
  EXPECT_EQ(e.keyAction, x.keyAction);
  EXPECT_EQ(e.line, 1);
}

// Besides one case per form, these cover a name and a path with a slash, leading blanks, a tab, a
// trailing comment, and 0 and 1 as the allowed ends of a position. A key takes down, up or a
// duration, and the duration makes its action Timed.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScriptLine,
    ::testing::Values(LineCase{"1.5 tap 0.5 0.25", Event(1.5, Cmd::Tap, {0.5f, 0.25f})},
                      LineCase{"2 drag 0.1 0.2 0.9 0.8 0.5", Event(2, Cmd::Drag, {0.1f, 0.2f}, {0.9f, 0.8f}, 0.5)},
                      LineCase{"3 hold 0.2 0.9 1.25", Event(3, Cmd::Hold, {0.2f, 0.9f}, {}, 1.25)},
                      LineCase{"4 key w down", Event(4, Cmd::Key, {}, {}, 0, "w", KeyAction::Down)},
                      LineCase{"4 key w up", Event(4, Cmd::Key, {}, {}, 0, "w", KeyAction::Up)},
                      LineCase{"5 key escape 0.2", Event(5, Cmd::Key, {}, {}, 0.2, "escape", KeyAction::Timed)},
                      LineCase{"6 press PlayButton", Event(6, Cmd::Press, {}, {}, 0, "PlayButton")},
                      LineCase{"6 press Pause/Resume", Event(6, Cmd::Press, {}, {}, 0, "Pause/Resume")},
                      LineCase{"7 screenshot shots/menu.png", Event(7, Cmd::Screenshot, {}, {}, 0, "shots/menu.png")},
                      LineCase{"  8\tquit   # and a comment", Event(8, Cmd::Quit)},
                      LineCase{"0 tap 0 1", Event(0, Cmd::Tap, {0, 1})}));

TEST(InputScriptParser, ReportsEachBadLineWithItsNumberAndKeepsTheRest) {
  const char* text =
      "# a test script\n"
      "\n"
      "0.5 tapp 0.5 0.5\n"
      "1 tap 0.5 0.5  # the centre\n"
      "x tap 0.5 0.5\n"
      "2 tap 0.5\n"
      "3 tap 0.5 0.5 0.5\n"
      "4 tap 1.5 0.5\n"
      "5 hold 0.5 0.5 -1\n"
      "6 key w sideways\n"
      "7 drag 0.1 0.1 0.2 abc 1\n"
      "-1 quit\n"
      "8\n"
      "9 quit\n";
  InputScript script = ParseInputScript(text, "input.txt");
  EXPECT_THAT(script.errors, ElementsAre("input.txt:3: unknown command 'tapp'",
                                         "input.txt:5: bad time 'x'",
                                         "input.txt:6: 'tap' needs X Y",
                                         "input.txt:7: unexpected '0.5' after 'tap'",
                                         "input.txt:8: position 1.5 0.5 lies outside 0..1",
                                         "input.txt:9: duration '-1' is negative",
                                         "input.txt:10: key 'w' needs down, up or a duration, not 'sideways'",
                                         "input.txt:11: bad number 'abc'",
                                         "input.txt:12: bad time '-1'",
                                         "input.txt:13: a command must follow the time"));
  ASSERT_EQ(script.events.size(), 2u);
  EXPECT_EQ(script.events[0].line, 4);
  EXPECT_EQ(script.events[1].command, Cmd::Quit);
  EXPECT_EQ(script.events[1].line, 14);
}

TEST(InputScriptParser, AViewIsAPointAndTwoAnglesOrOff) {
  InputScript script = ParseInputScript("1 view -2 1.5 9 -160 18\n2 view off\n3 view 1 2\n4 view off now\n"
                                        "5 view 0 2000 0 0 0\n",
                                        "input.txt");
  // The view's position is in metres and not held to 0..1 as a tap is: -2 and 9 pass, while 2000
  // goes over the limit of 1000. Words left over after off are refused as well.
  EXPECT_THAT(script.errors, ElementsAre("input.txt:3: 'view' needs X Y Z YAW PITCH or off",
                                         "input.txt:4: 'view' needs X Y Z YAW PITCH or off",
                                         "input.txt:5: the view lies more than 1000 m away"));
  ASSERT_EQ(script.events.size(), 2u);
  ASSERT_TRUE(script.events[0].view);
  EXPECT_EQ(*script.events[0].view, (std::array<float, 5>{-2, 1.5f, 9, -160, 18}));
  EXPECT_EQ(script.events[1].command, Cmd::View);
  // Turning the view off is a View command whose optional value is empty.
  EXPECT_FALSE(script.events[1].view);
}

// A file of garbage fails on every line: the log keeps the first errors and counts the rest.
TEST(InputScriptFile, LogsTheFirstTwentyErrorsThenHowManyMore) {
  engine::testing::TempDir dir;
  std::string text;
  for (int i = 0; i < 100; ++i) text += "garbage\n";
  std::ofstream(dir / "noise.txt") << text;
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink scope(log);
  std::optional<InputScript> script = LoadInputScript((dir / "noise.txt").string());
  ASSERT_TRUE(script);
  // The limit of twenty applies to the log alone: the returned script keeps all 100 errors, and
  // the log closes with the 80 it left out.
  EXPECT_EQ(script->errors.size(), 100u);
  // The first word of a line is read as its time, so this is the error that garbage gives.
  EXPECT_EQ(log->Count("bad time 'garbage'"), 20u);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "... and 80 more"));
}

TEST(InputScriptFile, ADeviceOrFolderIsRefusedUnread) {
  engine::testing::TempDir dir;
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink scope(log);
  // /dev/zero and /dev/urandom have no end, so an attempt to read either one whole would not
  // return. The refusal has to come from the kind of file, before its content is read.
  for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), dir.path().string()})
    EXPECT_FALSE(LoadInputScript(path)) << path;
  EXPECT_TRUE(log->Contains(LogLevel::Error, "input script /dev/zero: cannot be read (not a regular file)"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot be read (a folder, not a file)"));
}

TEST(InputScriptParser, EmptyScriptHasNoEvents) {
  // Covers an empty line, a comment alone and a line of blanks; none of them is an error.
  InputScript script = ParseInputScript("\n# nothing\n   \n", "empty.txt");
  EXPECT_TRUE(script.events.empty());
  EXPECT_TRUE(script.errors.empty());
}

}  // namespace
}  // namespace engine
