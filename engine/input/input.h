#pragma once
// Input: touches, mouse and keys as the game reads them, sampled once per frame
// in BeginFrame. A back end (the window, a script, a test) queues raw events at
// any time; they become visible at the next BeginFrame, in the order queued.
// Each touch, mouse button and key changes at most once per frame (a tap that
// went down and up between two frames is seen as down in one frame and up in
// the next); the rest of its events wait for the following frame.
//
// Positions are screen pixels, origin bottom left, y up (see screen.h).
//
// Desktop mapping: the left mouse button acts as touch 0; WASD and the arrow
// keys give MoveAxis (the movement joystick); a left-button drag that begins
// in the look area gives LookDelta. E, Q, H and Esc are plain keys the game
// binds to its own buttons.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/input/rect.h"

namespace engine {

class Input;
class Screen;

#define HOUSE_TOUCH_PHASES(X) X(Began) X(Moved) X(Stationary) X(Ended) X(Canceled)
enum class TouchPhase : uint8_t {
#define HOUSE_ENUM_MEMBER(name) name,
  HOUSE_TOUCH_PHASES(HOUSE_ENUM_MEMBER)
#undef HOUSE_ENUM_MEMBER
};
std::string_view TouchPhaseName(TouchPhase phase);
std::optional<TouchPhase> ParseTouchPhase(std::string_view name);

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;        // screen pixels
  Vec2 deltaPosition;   // movement since the last frame
  Vec2 startPosition;   // where the touch began
  bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Mouse buttons.
constexpr int kMouseLeft = 0;
constexpr int kMouseRight = 1;
constexpr int kMouseMiddle = 2;

// Something that queues input at the start of every frame, just before it is
// sampled (the input script). Registered with Input::AddFeeder.
class InputFeeder {
 public:
  virtual ~InputFeeder() = default;
  virtual void FeedInput(Engine& engine, Input& input) = 0;
};

class Input : public EngineSystem {
 public:
  explicit Input(Engine& engine);
  static Input& Of(Engine& engine);   // get or add

  // Touches of this frame, in the order they began; FindTouch is a lookup by finger id.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;

  // Mouse.
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }          // movement this frame
  bool GetMouseButton(int button) const;                   // held
  bool GetMouseButtonDown(int button) const;               // went down this frame
  bool GetMouseButtonUp(int button) const;                 // went up this frame

  // Keys by name, case-insensitive: "w", "a", "s", "d", "up", "down", "left",
  // "right", "e", "q", "h", "escape", "space", "return", ...
  bool GetKey(std::string_view name) const;                // held
  bool GetKeyDown(std::string_view name) const;            // went down this frame
  bool GetKeyUp(std::string_view name) const;              // went up this frame

  // Desktop mapping of the touch controls.
  bool mouseActsAsTouch = true;         // the left button drives touch 0
  Vec2 MoveAxis() const;                // WASD / arrows; x right, y forward; length at most 1
  Vec2 LookDelta() const;               // pixels of this frame's look drag (see above); zero otherwise
  Rect lookArea() const { return lookArea_; }              // fractions of the screen, origin bottom left
  void SetLookArea(Rect screenFraction) { lookArea_ = screenFraction; }
  Rect LookAreaPixels() const;

  // UI claims: the UI marks a pointer whose press began over it, so that its
  // drag does not turn the view. A claim ends with the touch.
  void ClaimPointer(int pointerId);
  bool IsPointerClaimed(int pointerId) const;

  // Back end: raw events, in screen pixels.
  void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
  void QueueMouseMove(Vec2 position);
  void QueueMouseButton(int button, bool down);
  void QueueKey(std::string_view name, bool down);
  void QueueReleaseAll();               // focus lost: touches cancelled, buttons and keys up
  void AddFeeder(Ref<InputFeeder> feeder);
  size_t queuedCount() const { return queue_.size(); }

  // Frame.
  void BeginFrame(Engine& engine) override;

 private:
  enum class EventKind : uint8_t { Touch, MouseMove, MouseButton, Key, ReleaseAll };
  struct RawEvent {
    explicit RawEvent(EventKind k) : kind(k) {}
    EventKind kind;
    int id = 0;                         // finger id or mouse button
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    bool down = false;
    std::string key;
  };
  struct Channel {                      // what one event changes: a touch, the mouse or a key
    EventKind kind;
    int id;
    std::string key;
    bool operator==(const Channel&) const = default;
  };
  struct ChannelHash {
    size_t operator()(const Channel& c) const;
  };
  // Keys are stored lower case; a query looks its name up as it stands when it is lower case already.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
  static Channel ChannelOf(const RawEvent& e);

  void RetireLastFrame();
  bool Apply(const RawEvent& e);        // false: this channel already changed this frame
  bool ApplyTouch(int fingerId, TouchPhase phase, Vec2 position);
  bool ApplyMouseButton(int button, bool down);
  bool ApplyKey(const std::string& key, bool down);
  void ApplyReleaseAll();
  Touch* FindTouchMutable(int fingerId);
  void IndexTouches();
  static bool Has(const KeySet& keys, std::string_view name);

  Screen& screen_;
  std::vector<RawEvent> queue_;
  std::vector<Ref<InputFeeder>> feeders_;

  // Touches.
  std::vector<Touch> touches_;
  std::unordered_map<int, size_t> touchIndex_;  // finger id -> place in touches_
  std::unordered_set<int> claimed_;

  // Mouse.
  Vec2 mousePosition_;
  Vec2 mouseDelta_;
  bool buttonHeld_[3] = {};
  bool buttonDown_[3] = {};
  bool buttonUp_[3] = {};
  bool buttonChanged_[3] = {};
  bool lookDragActive_ = false;         // the left button went down inside the look area

  // Keys (lower case).
  KeySet keysHeld_;
  KeySet keysDown_;
  KeySet keysUp_;
  KeySet keysChanged_;

  Rect lookArea_{0.4f, 0.0f, 0.6f, 1.0f};
};

}  // namespace engine
