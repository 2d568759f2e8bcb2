#include "engine/render/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// The names the game asks Input for, from the keys SDL reports.
TEST(InputKeyName, MatchesTheNamesInputUses) {
  const struct {
    SDL_Keycode key;
    const char* name;
  } cases[] = {
      {SDLK_w, "w"},
      {SDLK_a, "a"},
      {SDLK_e, "e"},
      {SDLK_q, "q"},
      {SDLK_h, "h"},
      {SDLK_UP, "up"},
      {SDLK_DOWN, "down"},
      {SDLK_LEFT, "left"},
      {SDLK_RIGHT, "right"},
      {SDLK_ESCAPE, "escape"},
      {SDLK_SPACE, "space"},
      {SDLK_RETURN, "return"},
      {SDLK_LSHIFT, "left shift"},
  };
  for (const auto& c : cases) EXPECT_EQ(InputKeyName(c.key), c.name);
}

}  // namespace
}  // namespace engine
