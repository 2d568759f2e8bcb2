#pragma once
// The light the game draws its house in: warm bounce light from the floor, darker room corners, soft shadows
// under the furniture, bright colours rolled off instead of clipped and a faint unevenness on plain surfaces.
// (The renderer's defaults are plain light, which the renderer's own tests measure.)

#include "engine/render/scene_renderer.h"

namespace house {

inline engine::SceneLighting HomeLighting() {
  engine::SceneLighting lighting;
  lighting.ambient = {0.50f, 0.51f, 0.56f, 1.0f};
  lighting.groundAmbient = engine::Color{0.36f, 0.31f, 0.27f, 1.0f};
  lighting.floorShade = 0.35f;
  lighting.contactShadow = 0.45f;
  lighting.toneMap = true;
  lighting.surfaceGrain = 0.12f;
  return lighting;
}

}  // namespace house
