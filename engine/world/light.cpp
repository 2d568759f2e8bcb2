/*
 * Adds the light to the engine's RenderWorld when enabled and removes it when disabled, and names
 * the fields a scene file can set; no lighting is computed here.
 */
#include "engine/world/light.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/render_world.h"

namespace engine {

void Light::Describe(FieldSet<Light>& f) {
  f.Field("type", &Light::type);
  f.Field("color", &Light::color);
  f.Field("intensity", &Light::intensity);
  f.Field("range", &Light::range);
  f.Field("cullingMask", &Light::cullingMask);
}

void Light::OnEnable() { RenderWorld::Of(engine()).Add(*this); }
void Light::OnDisable() { RenderWorld::Of(engine()).Remove(*this); }

}  // namespace engine
