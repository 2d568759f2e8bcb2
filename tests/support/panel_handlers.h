#pragma once
// PanelHandlers: what the automatic player does when a panel or popup stands
// between it and the house. A small table keyed by the open panel (found by a
// button only that panel shows, or by its tutorial running); each handler
// presses that panel's own buttons, as a person taps them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
class Pressable;
}  // namespace engine

namespace autoplay {

class InputDriver;

class PanelHandlers {
 public:
  PanelHandlers();

  // Presses the next button of the first open panel the table knows; false when none is open.
  // `now`: unscaled seconds; a press waits for the one before to take effect.
  bool Act(engine::Engine& engine, double now, InputDriver& hands);
  // The last button pressed (for the stuck message and the log).
  const std::string& lastPressed() const { return lastPressed_; }

 private:
  struct Handler {
    Handler(std::string panel_, std::function<bool(engine::Engine&)> isOpen_, std::vector<std::string> buttons_,
            double pause_ = 0.6, std::string key_ = {})
        : panel(std::move(panel_)), isOpen(std::move(isOpen_)), buttons(std::move(buttons_)), pause(pause_),
          key(std::move(key_)) {}
    std::string panel;                            // for the log
    std::function<bool(engine::Engine&)> isOpen;
    std::vector<std::string> buttons;             // pressed in order, each once it can be
    double pause = 0.6;                           // seconds between presses (a pointer's glide, a tween)
    std::string key;                              // or a key tapped (a lesson that waits for a first step), or "screen"
    // Finds a button by its name; FindPressable when empty (a panel of look-alike tiles picks one itself).
    std::function<engine::Pressable*(engine::Engine&, const std::string&)> find;
    // Where a "screen" tap lands (pixels); the centre when empty or when it finds no place.
    std::function<std::optional<engine::Vec2>(engine::Engine&)> tapAt;
    size_t next = 0;
  };

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }

  std::vector<Handler> handlers_;
  double readyAt_ = 0;
  std::string lastPressed_;
};

}  // namespace autoplay
