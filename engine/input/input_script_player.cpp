/*
 * Plays a parsed script by queuing touches and keys into Input at the start of each frame.
 * FeedInput first moves the gestures under way along, then starts the events that have come due.
 * Start queues the opening touch or key and keeps a Gesture when something must follow later;
 * Advance queues that remainder and marks the gesture done. Button presses go straight to the
 * control found in the scenes, while screenshots and views go to the callbacks.
 */
#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/pressable.h"
#include "engine/input/screen.h"

namespace engine {

namespace {

// Absorbs rounding in summed frame times: 0.1 added ten times gives 0.9999999999999999, which must
// still count as 1.
constexpr double kTimeEpsilon = 1e-9;

// "Root/Panel/Play" for an object.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

bool NameMatches(const GameObject& object, std::string_view name) {
  if (name.find('/') == std::string_view::npos) return object.name() == name;
  std::string path = PathOf(object);
  // The end of the path must begin at a slash. "Panel/Play" matches "Root/Panel/Play", where the
  // character at 15 - 10 - 1 = 4 is '/', but not "Root/SidePanel/Play". The size test keeps that
  // index from wrapping.
  return path == name ||
         (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

// The first pressable control named `name` in hierarchy order from `object` down.
Pressable* FindPressableBelow(GameObject& object, std::string_view name) {
  // An inactive or dying object hides everything below it too.
  if (!object.activeInHierarchy() || object.isDestroying()) return nullptr;
  // A match without a pressable control does not end the search; it goes on among the children and
  // then the siblings.
  if (NameMatches(object, name))
    for (const auto& c : object.components())
      if (auto* p = dynamic_cast<Pressable*>(c.get()); p && p->CanBePressed()) return p;
  for (Transform* child : object.transform().children())
    if (Pressable* p = FindPressableBelow(child->gameObject(), name)) return p;
  return nullptr;
}

}  // namespace

Pressable* FindPressable(Engine& engine, std::string_view nameOrPath) {
  // The active scene is searched completely first, so its control wins over one of the same name
  // in the persistent scene.
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (GameObject* root : scene->roots())
      if (Pressable* p = FindPressableBelow(*root, nameOrPath)) return p;
  return nullptr;
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, InputScript script) : engine_(engine), script_(std::move(script)) {
  // FeedInput walks the events with one index and stops at the first that is not due, so they must
  // be in time order. The stable sort keeps file order for equal times.
  std::stable_sort(script_.events.begin(), script_.events.end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.time < b.time; });
  Input::Of(engine).AddFeeder(Ref<InputFeeder>(this));
}

void InputScriptPlayer::FeedInput(Engine& engine, Input& input) {
  const double now = engine.time().unscaledTime;
  // Gestures under way move on first, so that what began last frame ends no sooner than this one.
  for (Gesture& g : gestures_) Advance(g, now, input);
  std::erase_if(gestures_, [&](const Gesture& g) {
    // Timed keys have finger -1 and nothing to give back. An event started below may take the
    // freed id in this same frame; Input then holds its Began back until the ended touch is gone.
    if (g.done && g.finger >= 0) FreeFinger(g.finger);
    return g.done;
  });
  // A long frame can make several events due; all of them start now, in order.
  while (next_ < script_.events.size() && script_.events[next_].time <= now + kTimeEpsilon) {
    const InputScriptEvent& event = script_.events[next_++];
    Start(event, input);
    // Events after a quit are not started in this frame, even if they are due.
    if (engine_.quitRequested()) break;
  }
}

int InputScriptPlayer::TakeFinger() {
  ++fingersDown_;
  // Free ids all lie below nextFinger_, so a new id is used only when there is no gap; otherwise
  // the set's first entry is the lowest.
  if (freeFingers_.empty()) return nextFinger_++;
  int finger = *freeFingers_.begin();
  freeFingers_.erase(freeFingers_.begin());
  return finger;
}

// Example: 0, 1 and 2 are taken and nextFinger_ is 3. Freeing 1 leaves it in the set as a gap;
// freeing 2 then folds back both 2 and 1, and nextFinger_ becomes 1.
void InputScriptPlayer::FreeFinger(int finger) {
  --fingersDown_;
  freeFingers_.insert(finger);
  // The free ids at the top fold back into nextFinger_, so the set holds only the gaps.
  while (!freeFingers_.empty() && *freeFingers_.rbegin() == nextFinger_ - 1) {
    freeFingers_.erase(std::prev(freeFingers_.end()));
    --nextFinger_;
  }
}

void InputScriptPlayer::Start(const InputScriptEvent& event, Input& input) {
  const Screen& screen = Screen::Of(engine_);
  LogDebug("{}:{}: {} at {:.3f} s", script_.fileName, event.line, InputScriptCommandName(event.command), event.time);
  Gesture g;
  g.command = event.command;
  // The scripted time, not the frame's: a hold of 0.5 s set for 1.0 but started by a frame at 1.02
  // is still due to end at 1.5.
  g.start = event.time;
  g.duration = event.duration;
  // Converted once, so a gesture keeps its pixel positions even if the screen changes size before
  // it ends.
  g.from = screen.WindowFractionToScreen(event.from);
  g.to = screen.WindowFractionToScreen(event.to);
  switch (event.command) {
    case InputScriptCommand::Tap:
    case InputScriptCommand::Hold:
    case InputScriptCommand::Drag:
      // Tested before TakeFinger, so an event that is left out uses up no finger and leaves no
      // gesture.
      if (fingersDown_ >= kMaxScriptTouches) {
        LogError("{}:{}: '{}' left out: {} touches are down already, the most a script may hold at once",
                 script_.fileName, event.line, InputScriptCommandName(event.command), kMaxScriptTouches);
        return;
      }
      g.finger = TakeFinger();
      input.QueueTouch(g.finger, TouchPhase::Began, g.from);
      gestures_.push_back(std::move(g));
      return;
    case InputScriptCommand::Key:
      // A timed key goes down here as well; its release comes from Advance.
      input.QueueKey(event.name, event.keyAction != KeyAction::Up);
      if (event.keyAction == KeyAction::Timed) {
        g.key = event.name;
        gestures_.push_back(std::move(g));
      }
      return;
    case InputScriptCommand::Press:
      PressButton(event);
      return;
    case InputScriptCommand::Screenshot:
      if (onScreenshot) onScreenshot(event.name);
      else LogInfo("{}:{}: screenshot '{}' skipped: no window", script_.fileName, event.line, event.name);
      return;
    case InputScriptCommand::View:
      if (onView) onView(event.view);
      else LogInfo("{}:{}: view skipped: no window", script_.fileName, event.line);
      return;
    case InputScriptCommand::Quit:
      engine_.Quit();
      return;
  }
}

// Runs at the earliest one frame after Start, which gives a tap or a hold of zero duration a frame
// between its down and its up.
void InputScriptPlayer::Advance(Gesture& g, double now, Input& input) {
  switch (g.command) {
    case InputScriptCommand::Tap:
      input.QueueTouch(g.finger, TouchPhase::Ended, g.from);
      g.done = true;
      return;
    case InputScriptCommand::Hold:
      if (now + kTimeEpsilon >= g.start + g.duration) {
        input.QueueTouch(g.finger, TouchPhase::Ended, g.from);
        g.done = true;
      }
      return;
    case InputScriptCommand::Drag: {
      // The release waits a frame after the last move, so the end point is first queued as a move.
      if (g.reachedEnd) {
        input.QueueTouch(g.finger, TouchPhase::Ended, g.to);
        g.done = true;
        return;
      }
      // The share of the way covered: a drag started at 2 that lasts 4 is at 0.25 when now is 3,
      // so x from 100 to 300 stands at 150. A zero duration goes straight to the end instead of
      // dividing by zero.
      double t = g.duration > 0 ? std::clamp((now - g.start) / g.duration, 0.0, 1.0) : 1.0;
      // Snaps a value just short of 1, so that rounding does not cost the drag another frame.
      if (t + kTimeEpsilon >= 1.0) t = 1.0;
      input.QueueTouch(g.finger, TouchPhase::Moved, g.from + (g.to - g.from) * float(t));
      g.reachedEnd = t >= 1.0;
      return;
    }
    case InputScriptCommand::Key:
      if (now + kTimeEpsilon >= g.start + g.duration) {
        input.QueueKey(g.key, false);
        g.done = true;
      }
      return;
    // Start stores no gesture for the other commands; marking one done would simply get it
    // removed.
    default:
      g.done = true;
      return;
  }
}

// The name is looked up when the event plays, so the button must be active by then. A miss is
// logged and the script carries on.
void InputScriptPlayer::PressButton(const InputScriptEvent& event) {
  if (Pressable* p = FindPressable(engine_, event.name)) {
    p->Press();
    return;
  }
  LogError("{}:{}: no active interactable button named '{}'", script_.fileName, event.line, event.name);
}

}  // namespace engine
