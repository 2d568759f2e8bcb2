#pragma once
// Window: the game's SDL2 window with its OpenGL 3.3 core context (depth and
// stencil buffers, double-buffered). One per process; it owns SDL's video
// subsystem for its lifetime.
//
// Sizes: the window's size is in window points (what SDL's mouse events use);
// the drawable size is in pixels (what GL draws and the engine's Screen
// reports). They differ on high-density displays only.

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "house";
  int width = 540;  // window points; portrait like a phone
  int height = 960;
  bool resizable = true;
  bool vsync = false;   // off: frames as fast as the game runs them (the frame time is capped)
  bool hidden = false;  // tests and benchmarks draw without showing anything
};

// True when a display can be opened: $DISPLAY or $WAYLAND_DISPLAY is set and
// SDL's video subsystem starts.
bool DisplayAvailable();

class Window {
 public:
  // Opens the window and its context; null, with the reason logged, when either fails.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // --- Size
  Vec2 pointSize() const;       // window points
  Vec2 pixelSize() const;       // drawable pixels
  Vec2 pointsToPixels() const;  // pixels per point on each axis
  void SetPointSize(int width, int height);

  // --- Drawing
  void MakeCurrent();
  void Swap();                                                   // shows the frame drawn since the last swap
  const std::string& glRenderer() const { return glRenderer_; }  // the driver's name ("llvmpipe ...")

  // --- SDL handles (for the ImGui back ends and the event pump)
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  unsigned int windowId() const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;  // owned; destroyed with SDL calls
  void* context_ = nullptr;       // SDL_GLContext, owned
  bool videoStarted_ = false;
  std::string glRenderer_;
};

}  // namespace engine
