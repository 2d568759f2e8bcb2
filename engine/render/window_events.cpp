/*
 * Drains SDL's event queue and passes what it finds to the engine and its input queues. Pump feeds
 * Handle one event at a time, in arrival order. Window events change the engine's size, focus,
 * pause or quit state; mouse and key events are queued on Input. Mouse positions go through
 * ToScreen, so they share the pixel units that SyncScreenSize reports.
 */
#include "engine/render/window_events.h"

#include <SDL.h>

#include <cctype>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/window.h"

namespace engine {

namespace {

// Returns -1 for other buttons, such as the side ones; Handle then drops the event before queuing
// a move or a press.
int InputButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    default:
      return -1;
  }
}

}  // namespace

void SetScreenSize(Engine& engine, int width, int height) { Screen::Of(engine).SetSize({float(width), float(height)}); }

std::string InputKeyName(int sdlKeycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  // The cast to unsigned char matters: key names may hold UTF-8 bytes, and std::tolower is
  // undefined for negative values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Input is looked up once and kept by reference, like the engine and the window, so all three must
// outlive this object.
WindowEvents::WindowEvents(Engine& engine, Window& window)
    : engine_(engine), window_(window), input_(Input::Of(engine)) {}

void WindowEvents::SyncScreenSize() {
  Vec2 pixels = window_.pixelSize();
  SetScreenSize(engine_, int(pixels.x), int(pixels.y));
}

// Scales before converting: at 2 pixels per point, window point (100, 50) becomes pixel (200,
// 100), which the Screen then maps to its own coordinates.
Vec2 WindowEvents::ToScreen(int windowX, int windowY) const {
  Vec2 scale = window_.pointsToPixels();
  return Screen::Of(engine_).WindowToScreen({float(windowX) * scale.x, float(windowY) * scale.y});
}

void WindowEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      engine_.Quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.windowId()) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          SyncScreenSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Key and button releases may go to another window once focus is lost; without this,
          // held input could stay down.
          input_.QueueReleaseAll();
          engine_.SetFocused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine_.SetFocused(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          engine_.SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // A window can be maximised without having been minimised, so the pause is lifted only
          // if a minimise set it here.
          if (minimized_) engine_.SetPaused(false);
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          engine_.Quit();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      input_.QueueMouseMove(ToScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = InputButton(event.button.button);
      if (button < 0) break;
      input_.QueueMouseMove(ToScreen(event.button.x, event.button.y));  // press where the button went
      input_.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) break;  // held keys stay held without repeats
      input_.QueueKey(InputKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

}  // namespace engine
