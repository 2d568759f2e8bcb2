/*
 * Probes for a display, and opens an SDL window with an OpenGL context. Open works in a fixed
 * order: video subsystem, GL attributes, window, context, then the driver queries. Each step
 * records what it acquired in the Window, so the destructor can undo a partial start as well as a
 * full one. The size methods ask SDL on every call and keep no cached copy.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {

namespace {

// A variable that is set but empty counts as unset.
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool DisplayAvailable() {
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogWarning("no display: {}", SDL_GetError());
    return false;
  }
  // SDL counts subsystem starts, so this drops just the probe's own start; a window that is
  // already open keeps its video.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  // Held by the unique_ptr from the start, so every early return below runs ~Window and releases
  // what was acquired so far.
  std::unique_ptr<Window> window(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("window: SDL video did not start: {}", SDL_GetError());
    return nullptr;
  }
  // Set only after a successful start, so the destructor's quit pairs with exactly one init.
  window->videoStarted_ = true;

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
  if (!window->window_) {
    LogError("window: cannot open a {}x{} window: {}", settings.width, settings.height, SDL_GetError());
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    LogError("window: no OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Without vsync a failure here is harmless and stays silent; with it, the window still opens and
  // the loss is logged.
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
    LogWarning("window: vsync unavailable: {}", SDL_GetError());
  // glGetString needs a current context, hence after SDL_GL_MakeCurrent; it can return null, which
  // the fallbacks below cover.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  window->glRenderer_ = renderer ? renderer : "unknown";
  LogInfo("window: {}x{}, OpenGL {} on {}", settings.width, settings.height, version ? version : "?",
          window->glRenderer_);
  return window;
}

Window::~Window() {
  // Reverse order of creation: the context goes before its window, and the video subsystem last.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 Window::pixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 Window::pointsToPixels() const {
  Vec2 points = pointSize(), pixels = pixelSize();
  // A 540-point width with 1080 drawable pixels gives 2. An axis of zero points gives 1, which
  // avoids dividing by zero.
  return {points.x > 0 ? pixels.x / points.x : 1.0f, points.y > 0 ? pixels.y / points.y : 1.0f};
}

void Window::SetPointSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

unsigned int Window::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
