#pragma once
// Scripted input for headless (and window) runs: `house --input FILE`.
// One event a line: a time in seconds of unscaled time since the start, a
// command and its arguments. `#` starts a comment (a whole line or the rest of
// one); blank lines are ignored. Positions are fractions of the window, 0..1,
// origin top left.
//   T tap X Y                       touch down at T, up one frame later at the same point
//   T drag X0 Y0 X1 Y1 DURATION     down at X0 Y0, moved every frame over DURATION, up at X1 Y1
//   T hold X Y DURATION             down at T, up at T + DURATION
//   T key NAME down | up            a key goes down or up
//   T key NAME DURATION             down at T, up at T + DURATION
//   T press NAME                    presses the first active, interactable button whose
//                                   object is NAME (or whose path ends in NAME: "Panel/Play")
//   T screenshot FILE               window runs take a screenshot; headless runs log it
//   T view X Y Z YAW PITCH | off    window runs look from that point (metres, degrees) over the
//                                   game's own view, for screenshots of places; off gives it back
//   T quit                          ends the run
// A bad line is reported with its number and left out; the good lines still play.
// At most kMaxScriptTouches touches are down at once, as on a real screen; a
// gesture beyond that is logged with its line and left out.

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"

namespace engine {

class Pressable;

constexpr int kMaxScriptTouches = 10;

// Commands: the member, then the word a script uses.
#define HOUSE_INPUT_SCRIPT_COMMANDS(X) \
  X(Tap, "tap") X(Drag, "drag") X(Hold, "hold") X(Key, "key") X(Press, "press") \
  X(Screenshot, "screenshot") X(View, "view") X(Quit, "quit")
enum class InputScriptCommand : uint8_t {
#define HOUSE_ENUM_MEMBER(member, word) member,
  HOUSE_INPUT_SCRIPT_COMMANDS(HOUSE_ENUM_MEMBER)
#undef HOUSE_ENUM_MEMBER
};
std::string_view InputScriptCommandName(InputScriptCommand command);
std::optional<InputScriptCommand> ParseInputScriptCommand(std::string_view name);

enum class KeyAction : uint8_t { Down, Up, Timed };

struct InputScriptEvent {
  double time = 0;                        // seconds of unscaled time since the start
  InputScriptCommand command = InputScriptCommand::Tap;
  Vec2 from;                              // tap, hold, drag start (window fractions, origin top left)
  Vec2 to;                                // drag end
  double duration = 0;                    // drag, hold, timed key
  std::string name;                       // key, button or screenshot file
  KeyAction keyAction = KeyAction::Down;
  int line = 0;                           // line number in the script
  std::optional<std::array<float, 5>> view = std::nullopt;  // view: x, y, z, yaw, pitch; empty for "off"
};

struct InputScript {
  std::string fileName;
  std::vector<InputScriptEvent> events;   // in file order
  std::vector<std::string> errors;        // "input.txt:3: unknown command 'tapp'"
};

// Parses a script's text; `fileName` names it in the error lines.
InputScript ParseInputScript(std::string_view text, std::string_view fileName);
// Reads and parses a file, logging each bad line as an error. Empty when the file cannot be read.
std::optional<InputScript> LoadInputScript(const std::string& path);

// The first active, interactable control named `nameOrPath` (an object name,
// or the end of its path: "Panel/Play") in the active scene, then the
// persistent scene, in hierarchy order; null when there is none.
Pressable* FindPressable(Engine& engine, std::string_view nameOrPath);

// Plays a script's events at their times through Input's queues (so they reach
// the UI and the game as real input would). Touch gestures take the lowest
// finger ids free among the script's own gestures, starting at 0; at most
// kMaxScriptTouches of them at once.
class InputScriptPlayer : public EngineSystem, public InputFeeder, public LifeAnchor {
 public:
  InputScriptPlayer(Engine& engine, InputScript script);

  // The window sets this to take screenshots; headless runs leave it empty.
  std::function<void(const std::string& file)> onScreenshot;
  // The window sets this to look from a scripted point (x, y, z, yaw, pitch), or to stop (empty).
  std::function<void(const std::optional<std::array<float, 5>>& view)> onView;

  // Progress.
  bool finished() const { return next_ >= script_.events.size() && gestures_.empty(); }
  size_t eventsStarted() const { return next_; }

  // Called by Input at the start of each frame.
  void FeedInput(Engine& engine, Input& input) override;

 private:
  struct Gesture {
    InputScriptCommand command = InputScriptCommand::Tap;
    int finger = -1;                      // touches
    std::string key;                      // timed keys
    Vec2 from, to;                        // screen pixels
    double start = 0, duration = 0;
    bool reachedEnd = false;              // drags: at the end point, released next frame
    bool done = false;
  };
  void Start(const InputScriptEvent& event, Input& input);
  void Advance(Gesture& gesture, double now, Input& input);
  void PressButton(const InputScriptEvent& event);
  int TakeFinger();
  void FreeFinger(int finger);

  Engine& engine_;
  InputScript script_;
  size_t next_ = 0;
  std::vector<Gesture> gestures_;
  int fingersDown_ = 0;
  int nextFinger_ = 0;                    // no finger at or above it is taken
  std::set<int> freeFingers_;             // freed ids below nextFinger_
};

}  // namespace engine
