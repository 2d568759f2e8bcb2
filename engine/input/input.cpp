/*
 * Turns raw events into a picture of touches, mouse and keys that holds still for a whole frame.
 * The Queue functions only append to queue_; BeginFrame lets the feeders queue theirs, retires
 * last frame's one-frame state and then applies the queue in order. An Apply step that returns
 * false puts its event, and later ones of the same channel, back in the queue for the next frame.
 * The queries read just the sampled state, so they don't see an event that is still queued.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/input/screen.h"

namespace engine {

namespace {

// Built from the same list as the enum, so a phase's value is also its index here; both
// conversions below depend on that.
constexpr std::array kTouchPhaseNames = {
#define HOUSE_ENUM_NAME(name) std::string_view(#name),
    HOUSE_TOUCH_PHASES(HOUSE_ENUM_NAME)
#undef HOUSE_ENUM_NAME
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool HasUpperCase(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
}

// Guards the three-element button arrays, which are indexed without any other check.
bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

// A value outside the enum makes at() throw std::out_of_range.
std::string_view TouchPhaseName(TouchPhase phase) { return kTouchPhaseNames.at(static_cast<size_t>(phase)); }

// The match is exact, case included: "Began" parses, "began" gives nullopt.
std::optional<TouchPhase> ParseTouchPhase(std::string_view name) {
  for (size_t i = 0; i < kTouchPhaseNames.size(); ++i)
    if (kTouchPhaseNames[i] == name) return static_cast<TouchPhase>(i);
  return std::nullopt;
}

Input::Input(Engine& engine) : screen_(Screen::Of(engine)) {}

Input& Input::Of(Engine& engine) {
  if (auto* input = engine.GetSystem<Input>()) return *input;
  return engine.AddSystem<Input>(engine);
}

// ---- queries ----

const Touch* Input::FindTouch(int fingerId) const {
  // The pointer aims into touches_, so it holds only until a touch is added or retired.
  auto it = touchIndex_.find(fingerId);
  return it == touchIndex_.end() ? nullptr : &touches_[it->second];
}

Touch* Input::FindTouchMutable(int fingerId) {
  auto it = touchIndex_.find(fingerId);
  return it == touchIndex_.end() ? nullptr : &touches_[it->second];
}

// Needed after touches are erased, because the later ones shift down: with fingers 0, 1, 2 at
// places 0, 1, 2, dropping finger 0 moves finger 1 to place 0.
void Input::IndexTouches() {
  touchIndex_.clear();
  for (size_t i = 0; i < touches_.size(); ++i) touchIndex_[touches_[i].fingerId] = i;
}

bool Input::GetMouseButton(int button) const { return ValidButton(button) && buttonHeld_[button]; }
bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && buttonDown_[button]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && buttonUp_[button]; }

// A lower-case name is looked up as a view, without building a string; only a name with capitals
// pays for a lowered copy.
bool Input::Has(const KeySet& keys, std::string_view name) {
  if (keys.empty()) return false;
  if (!HasUpperCase(name)) return keys.contains(name);
  return keys.contains(Lower(name));
}

bool Input::GetKey(std::string_view name) const { return Has(keysHeld_, name); }
bool Input::GetKeyDown(std::string_view name) const { return Has(keysDown_, name); }
bool Input::GetKeyUp(std::string_view name) const { return Has(keysUp_, name); }

// Opposite keys cancel out. A diagonal such as W and D gives (1, 1) with length 1.414, scaled to
// about (0.707, 0.707) so that it is no faster than a straight move. A zero axis skips the
// division.
Vec2 Input::MoveAxis() const {
  auto held = [&](std::string_view a, std::string_view b) { return GetKey(a) || GetKey(b); };
  Vec2 axis{float(held("d", "right")) - float(held("a", "left")), float(held("w", "up")) - float(held("s", "down"))};
  float length = axis.Length();
  return length > 1.0f ? axis / length : axis;
}

// Worked out on each call, so it follows a change of screen size. The default area on a 1000 x 500
// screen is x 400, y 0, width 600, height 500.
Rect Input::LookAreaPixels() const {
  Vec2 size = screen_.size();
  return {lookArea_.x * size.x, lookArea_.y * size.y, lookArea_.width * size.x, lookArea_.height * size.y};
}

// lookDragActive_ was settled when the button went down, so a drag that leaves the look area still
// turns the view.
Vec2 Input::LookDelta() const {
  if (!lookDragActive_ || !buttonHeld_[kMouseLeft]) return {};
  // The mouse is pointer 0 only while it acts as a touch; otherwise a claim on 0 belongs to a real
  // finger and must not stop the mouse.
  if (mouseActsAsTouch && IsPointerClaimed(0)) return {};
  return mouseDelta_;
}

void Input::ClaimPointer(int pointerId) { claimed_.insert(pointerId); }

bool Input::IsPointerClaimed(int pointerId) const { return claimed_.contains(pointerId); }

// ---- back end ----

void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 position) {
  RawEvent e(EventKind::Touch);
  e.id = fingerId;
  e.phase = phase;
  e.position = position;
  queue_.push_back(std::move(e));
}

void Input::QueueMouseMove(Vec2 position) {
  RawEvent e(EventKind::MouseMove);
  e.position = position;
  queue_.push_back(std::move(e));
}

void Input::QueueMouseButton(int button, bool down) {
  // Rejected here because ApplyMouseButton indexes its arrays with the number unchecked.
  if (!ValidButton(button)) {
    LogWarning("Input: mouse button {} is not supported", button);
    return;
  }
  RawEvent e(EventKind::MouseButton);
  e.id = button;
  e.down = down;
  queue_.push_back(std::move(e));
}

void Input::QueueKey(std::string_view name, bool down) {
  if (name.empty()) return;
  RawEvent e(EventKind::Key);
  // Lowered once on entry, so "W" and "w" share one channel and one entry in the key sets.
  e.key = Lower(name);
  e.down = down;
  queue_.push_back(std::move(e));
}

void Input::QueueReleaseAll() { queue_.push_back(RawEvent(EventKind::ReleaseAll)); }

void Input::AddFeeder(Ref<InputFeeder> feeder) {
  if (feeder) feeders_.push_back(std::move(feeder));
}

// ---- sampling ----

size_t Input::ChannelHash::operator()(const Channel& c) const {
  // Mixes all three fields that operator== compares; equal channels must hash alike or the
  // deferred lookup in BeginFrame would miss them.
  size_t h = std::hash<std::string>{}(c.key);
  h ^= std::hash<int>{}(c.id) + 0x9e3779b9u + (h << 6) + (h >> 2);
  return h ^ (static_cast<size_t>(c.kind) << 1);
}

// Events of one channel must keep their order. Moves share the buttons' channel because a press
// reads mousePosition_: a move that overtook a waiting press would make the press land in the
// wrong place.
Input::Channel Input::ChannelOf(const RawEvent& e) {
  switch (e.kind) {
    case EventKind::Touch: return {EventKind::Touch, e.id, {}};
    case EventKind::MouseMove:
    case EventKind::MouseButton: return {EventKind::MouseButton, 0, {}};  // one channel: moves follow the buttons
    case EventKind::Key: return {EventKind::Key, 0, e.key};
    case EventKind::ReleaseAll: break;
  }
  return {EventKind::ReleaseAll, 0, {}};
}

void Input::BeginFrame(Engine& engine) {
  std::erase_if(feeders_, [](const Ref<InputFeeder>& f) { return !f; });
  // Looping over feeders_ itself would break if FeedInput called AddFeeder and the vector grew. A
  // feeder added now gets its first call next frame.
  std::vector<Ref<InputFeeder>> feeders = feeders_;  // a feeder may add another
  for (auto& feeder : feeders)
    if (feeder) feeder->FeedInput(engine, *this);

  // Comes after the feeders, which therefore still see last frame's state, and before any event is
  // applied, so this frame's changes are not wiped.
  RetireLastFrame();

  std::vector<RawEvent> pending = std::move(queue_);
  queue_.clear();
  std::vector<RawEvent> deferred;
  std::unordered_set<Channel, ChannelHash> deferredChannels;
  // Example: "w" down, up, down queued together. The first is applied, the second is refused and
  // marks the channel, the third waits behind it; they take three frames in all. A "d" down queued
  // last is still applied at once.
  for (RawEvent& e : pending) {
    Channel channel = ChannelOf(e);
    bool waiting = deferredChannels.contains(channel);
    // If a release overtook a deferred key press, the press would be applied afterwards and the
    // key would stay held.
    if (!waiting && e.kind == EventKind::ReleaseAll) waiting = !deferredChannels.empty();  // keeps its place in line
    if (waiting || !Apply(e)) {
      if (!waiting) deferredChannels.insert(std::move(channel));
      deferred.push_back(std::move(e));
    }
  }
  // Deferred events go to the front, ahead of whatever is queued before the next frame.
  queue_ = std::move(deferred);
}

void Input::RetireLastFrame() {
  // Claims are dropped first, while the ended touches are still there to name their fingers.
  for (const Touch& t : touches_)
    if (t.ended()) claimed_.erase(t.fingerId);
  if (std::erase_if(touches_, [](const Touch& t) { return t.ended(); }) > 0) IndexTouches();
  for (Touch& t : touches_) {
    // A touch that gets no event this frame is left at Stationary with no movement; ApplyTouch
    // raises it to Moved.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mouseDelta_ = {};
  for (int b = 0; b < 3; ++b) buttonDown_[b] = buttonUp_[b] = buttonChanged_[b] = false;
  // Only when something changed: clearing walks the buckets, which a burst of keys leaves many of.
  for (KeySet* keys : {&keysDown_, &keysUp_, &keysChanged_})
    if (!keys->empty()) keys->clear();
}

bool Input::Apply(const RawEvent& e) {
  switch (e.kind) {
    case EventKind::Touch: return ApplyTouch(e.id, e.phase, e.position);
    case EventKind::MouseMove:
      // Adds up, since several moves can arrive in one frame: x going 100, 110, 125 gives a delta
      // of 25.
      mouseDelta_ += e.position - mousePosition_;
      mousePosition_ = e.position;
      if (mouseActsAsTouch && buttonHeld_[kMouseLeft]) ApplyTouch(0, TouchPhase::Moved, e.position);
      return true;
    case EventKind::MouseButton: return ApplyMouseButton(e.id, e.down);
    case EventKind::Key: return ApplyKey(e.key, e.down);
    case EventKind::ReleaseAll: ApplyReleaseAll(); return true;
  }
  return true;
}

bool Input::ApplyTouch(int fingerId, TouchPhase phase, Vec2 position) {
  Touch* t = FindTouchMutable(fingerId);
  switch (phase) {
    case TouchPhase::Began:
      if (!t) {
        // The size before push_back is the place the new touch will take, so this line must come
        // first.
        touchIndex_[fingerId] = touches_.size();
        touches_.push_back(Touch{fingerId, TouchPhase::Began, position, {}, position});
        return true;
      }
      if (t->ended()) return false;     // a new touch of this finger: next frame
      [[fallthrough]];                  // already down: a move
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!t) return true;              // a move of no touch: dropped
      if (t->ended()) return false;
      // Must run before position is overwritten. Moves from 10 to 14 to 20 in one frame add 4 and
      // 6 to give 10.
      t->deltaPosition += position - t->position;
      t->position = position;
      // A new touch stays Began for its whole first frame even if it moves, so readers don't miss
      // its start.
      if (t->phase != TouchPhase::Began && (t->deltaPosition.x != 0 || t->deltaPosition.y != 0))
        t->phase = TouchPhase::Moved;
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!t || t->ended()) return true;  // nothing to end
      // The refused end is tried again next frame, when RetireLastFrame has turned Began into
      // Stationary.
      if (t->phase == TouchPhase::Began) return false;  // seen down for one frame first
      t->deltaPosition += position - t->position;
      t->position = position;
      t->phase = phase;
      return true;
  }
  return true;
}

bool Input::ApplyMouseButton(int button, bool down) {
  // Tested before the held state, so after one change even a repeat waits for the next frame.
  if (buttonChanged_[button]) return false;
  if (buttonHeld_[button] == down) return true;
  buttonHeld_[button] = down;
  buttonChanged_[button] = true;
  (down ? buttonDown_ : buttonUp_)[button] = true;
  if (button == kMouseLeft) {
    // Uses the position from the moves applied so far. A release clears the flag, as down is
    // false.
    lookDragActive_ = down && LookAreaPixels().Contains(mousePosition_);
    // The result can be ignored for a touch this button began: buttonChanged_ puts the release in
    // a later frame, when the touch is past Began.
    if (mouseActsAsTouch) ApplyTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, mousePosition_);
  }
  return true;
}

bool Input::ApplyKey(const std::string& key, bool down) {
  if (keysChanged_.contains(key)) return false;  // queued keys are lower case already
  if (keysHeld_.contains(key) == down) return true;  // repeat or a release of a key not held
  keysChanged_.insert(key);
  if (down) {
    keysHeld_.insert(key);
    keysDown_.insert(key);
  } else {
    keysHeld_.erase(key);
    keysUp_.insert(key);
  }
  return true;
}

// Unlike the other steps this one is not refused when something already changed this frame, so a
// key pressed earlier in the same frame reports both down and up.
void Input::ApplyReleaseAll() {
  for (Touch& t : touches_)
    if (!t.ended()) t.phase = TouchPhase::Canceled;
  for (int b = 0; b < 3; ++b) {
    if (!buttonHeld_[b]) continue;
    buttonHeld_[b] = false;
    // Marking the button changed makes a press queued after the release wait for the next frame.
    buttonUp_[b] = buttonChanged_[b] = true;
  }
  lookDragActive_ = false;
  // Has to finish before keysHeld_ is cleared, as that set is the list of keys to report as up.
  for (const std::string& key : keysHeld_) {
    keysUp_.insert(key);
    keysChanged_.insert(key);
  }
  keysHeld_.clear();
}

}  // namespace engine
