/*
 * Turns the text of an input script into a list of events and a list of error lines; it plays
 * nothing itself. ParseInputScript cuts the text into lines, drops comments and reads the time,
 * then ParseCommand checks the arguments and fills in the event. A problem travels back as a
 * string, empty when the line is fine, and only a fine line adds an event. LoadInputScript puts
 * file reading and logging around this.
 */
#include "engine/input/input_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Same list and order as the enum, so a word's index is its command's value.
constexpr std::array kCommandWords = {
#define HOUSE_ENUM_WORD(member, word) std::string_view(word),
    HOUSE_INPUT_SCRIPT_COMMANDS(HOUSE_ENUM_WORD)
#undef HOUSE_ENUM_WORD
};

// The tokens are views into the line and live no longer than the script's text. std::isspace also
// takes '\r', so lines that end in "\r\n" parse the same.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing blanks leave an empty stretch at the end of the line, which is not a token.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<double> Number(std::string_view s) {
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole token must be used up, so "1.5s" is refused. from_chars accepts "inf" and "nan",
  // hence the finite test.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Parses one line's tokens after the time into `event`; returns the problem, or "" when it is fine.
std::string ParseCommand(const std::vector<std::string_view>& t, InputScriptEvent& event) {
  auto command = ParseInputScriptCommand(t[1]);
  if (!command) return fmt::format("unknown command '{}'", t[1]);
  event.command = *command;
  const std::string_view word = t[1];
  // The caller has made sure of at least two tokens, otherwise this would wrap around. "2 tap 0.5
  // 0.5" has four tokens and so two arguments.
  const size_t args = t.size() - 2;
  // Has to pass before any argument is read, because the readers below index t without a bounds
  // check.
  auto expect = [&](size_t n, std::string_view form) -> std::string {
    if (args < n) return fmt::format("'{}' needs {}", word, form);
    if (args > n) return fmt::format("unexpected '{}' after '{}'", t[2 + n], word);
    return {};
  };
  // Reads numbers t[2 + first ..]; a fraction must lie in 0..1, a duration must not be negative.
  std::string problem;
  // Does nothing once a problem is set, so the first mistake on the line is the one reported.
  auto number = [&](size_t index, double& out) {
    if (!problem.empty()) return;
    auto v = Number(t[2 + index]);
    if (!v) problem = fmt::format("bad number '{}'", t[2 + index]);
    else out = *v;
  };
  auto point = [&](size_t index, Vec2& out) {
    double x = 0, y = 0;
    number(index, x);
    number(index + 1, y);
    // Skipped after a bad number, whose value would just be the 0 it started with.
    if (problem.empty() && (x < 0 || x > 1 || y < 0 || y > 1))
      problem = fmt::format("position {} {} lies outside 0..1", t[2 + index], t[3 + index]);
    out = {float(x), float(y)};
  };
  auto duration = [&](size_t index) {
    number(index, event.duration);
    if (problem.empty() && event.duration < 0) problem = fmt::format("duration '{}' is negative", t[2 + index]);
  };

  switch (event.command) {
    case InputScriptCommand::Tap:
      if (auto e = expect(2, "X Y"); !e.empty()) return e;
      point(0, event.from);
      break;
    case InputScriptCommand::Drag:
      if (auto e = expect(5, "X0 Y0 X1 Y1 DURATION"); !e.empty()) return e;
      point(0, event.from);
      // Indices count arguments, not tokens: the end point is arguments 2 and 3, which are t[4]
      // and t[5], and the duration is t[6].
      point(2, event.to);
      duration(4);
      break;
    case InputScriptCommand::Hold:
      if (auto e = expect(3, "X Y DURATION"); !e.empty()) return e;
      point(0, event.from);
      duration(2);
      break;
    case InputScriptCommand::Key:
      if (auto e = expect(2, "NAME and down, up or a duration"); !e.empty()) return e;
      event.name = std::string(t[2]);
      if (t[3] == "down") event.keyAction = KeyAction::Down;
      else if (t[3] == "up") event.keyAction = KeyAction::Up;
      else {
        event.keyAction = KeyAction::Timed;
        // Checked ahead of duration() to give a message that also mentions down and up; duration()
        // then still rejects a negative number.
        if (!Number(t[3])) return fmt::format("key '{}' needs down, up or a duration, not '{}'", t[2], t[3]);
        duration(1);
      }
      break;
    case InputScriptCommand::Press:
      if (auto e = expect(1, "a button NAME"); !e.empty()) return e;
      event.name = std::string(t[2]);
      break;
    case InputScriptCommand::Screenshot:
      if (auto e = expect(1, "a FILE"); !e.empty()) return e;
      event.name = std::string(t[2]);
      break;
    case InputScriptCommand::View:
      // Leaves event.view empty, which is how "off" reaches the player.
      if (args == 1 && t[2] == "off") break;
      if (auto e = expect(5, "X Y Z YAW PITCH or off"); !e.empty()) return e;
      {
        std::array<double, 5> v{};
        for (size_t i = 0; i < 5; ++i) number(i, v[i]);
        // Limits the position only; yaw and pitch may be any finite number.
        if (problem.empty() && (std::fabs(v[0]) > 1000 || std::fabs(v[1]) > 1000 || std::fabs(v[2]) > 1000))
          problem = "the view lies more than 1000 m away";
        // Filled even when a problem was found, which does no harm because the caller then
        // discards the event.
        event.view = std::array<float, 5>{float(v[0]), float(v[1]), float(v[2]), float(v[3]), float(v[4])};
      }
      break;
    case InputScriptCommand::Quit:
      if (auto e = expect(0, "nothing"); !e.empty()) return e;
      break;
  }
  return problem;
}

}  // namespace

std::string_view InputScriptCommandName(InputScriptCommand command) {
  return kCommandWords.at(static_cast<size_t>(command));
}

// Case matters: "tap" is a command, "Tap" is not.
std::optional<InputScriptCommand> ParseInputScriptCommand(std::string_view name) {
  for (size_t i = 0; i < kCommandWords.size(); ++i)
    if (kCommandWords[i] == name) return static_cast<InputScriptCommand>(i);
  return std::nullopt;
}

InputScript ParseInputScript(std::string_view text, std::string_view fileName) {
  InputScript script;
  script.fileName = std::string(fileName);
  int lineNumber = 0;
  size_t pos = 0;
  // A last line without a newline sets pos to size + 1, which ends the loop: "1 quit" has size 6,
  // so end is 6 and pos becomes 7. Text that ends in a newline gives one more, empty line, which
  // is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Cut before the line is split, so a name or file argument cannot contain '#'.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> t = Tokens(line);
    // Blank and comment lines have been counted by now, which keeps the reported numbers in step
    // with the file.
    if (t.empty()) continue;

    auto fail = [&](const std::string& problem) {
      script.errors.push_back(fmt::format("{}:{}: {}", fileName, lineNumber, problem));
    };
    InputScriptEvent event;
    event.line = lineNumber;
    auto time = Number(t[0]);
    if (!time || *time < 0) {
      fail(fmt::format("bad time '{}'", t[0]));
      continue;
    }
    event.time = *time;
    if (t.size() < 2) {
      fail("a command must follow the time");
      continue;
    }
    if (std::string problem = ParseCommand(t, event); !problem.empty()) {
      fail(problem);
      continue;
    }
    // Events stay in file order here; InputScriptPlayer sorts them by time.
    script.events.push_back(std::move(event));
  }
  return script;
}

// Only an unreadable file gives nullopt. A file with bad lines still returns a script, with its
// good events and its errors.
std::optional<InputScript> LoadInputScript(const std::string& path) {
  std::string text, error;
  if (!ReadFileBounded(path, file_cap::kInputScript, text, error)) {
    LogError("input script {}: cannot be read ({})", path, error);
    return std::nullopt;
  }
  InputScript script = ParseInputScript(text, path);
  // A garbage file could fail on every line: the first few errors say enough.
  constexpr size_t kLoggedErrors = 20;
  for (size_t i = 0; i < script.errors.size() && i < kLoggedErrors; ++i) LogError("{}", script.errors[i]);
  // With 25 errors, 20 are logged and this adds "... and 5 more".
  if (script.errors.size() > kLoggedErrors) LogError("... and {} more", script.errors.size() - kLoggedErrors);
  return script;
}

}  // namespace engine
