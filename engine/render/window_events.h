#pragma once
// WindowEvents: SDL's events turned into the engine's, once per frame before
// the engine samples input:
//   window resized           -> the Screen's size (drawable pixels)
//   mouse motion, buttons    -> Input's back-end queues (screen pixels, origin
//                               bottom left; the left button is touch 0 in Input)
//   keys                     -> Input key names ("w", "up", "escape", "space" ...)
//   close                    -> Engine::Quit
//   focus lost / gained      -> Engine::SetFocused (and every held input released)
//   minimised / restored     -> Engine::SetPaused

#include <string>

#include "engine/core/engine.h"

union SDL_Event;

namespace engine {

class Input;
class Window;

// Sets the engine's screen size (Screen: what cameras, the UI and input measure against).
void SetScreenSize(Engine& engine, int width, int height);

// The Input name of an SDL key code: SDL's key name in lower case ("Left Shift" -> "left shift").
std::string InputKeyName(int sdlKeycode);

class WindowEvents {
 public:
  WindowEvents(Engine& engine, Window& window);

  // --- Per frame
  void Pump();  // handles every waiting event
  void Handle(const SDL_Event& event);
  void SyncScreenSize();  // the window's drawable size into the engine

  // --- State
  bool minimized() const { return minimized_; }

 private:
  Vec2 ToScreen(int windowX, int windowY) const;  // window points to screen pixels

  Engine& engine_;
  Window& window_;
  Input& input_;
  bool minimized_ = false;
};

}  // namespace engine
