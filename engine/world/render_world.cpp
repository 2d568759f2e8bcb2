/*
 * Holds the lists of cameras, renderers, effects and lights that take part in drawing, and hands
 * them out as fresh vectors of plain pointers. Components join and leave through the Add and
 * Remove overloads, which go to one list per type. The lists keep handles, so a destroyed object
 * drops out of the results by itself. Drawing on demand goes through the installed hook.
 */
#include "engine/world/render_world.h"

#include <algorithm>

#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"

namespace engine {

RenderWorld& RenderWorld::Of(Engine& engine) {
  if (auto* w = engine.GetSystem<RenderWorld>()) return *w;
  return engine.AddSystem<RenderWorld>();
}

Camera* RenderWorld::mainCamera() const {
  // The first match in enable order wins; depth plays no part here.
  for (const auto& r : cameras_.items)
    if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> RenderWorld::cameras() const {
  std::vector<Camera*> out = cameras_.Live();
  // The sort must be stable to keep enable order among cameras of equal depth. It works on a copy,
  // leaving the stored order alone.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

std::vector<MeshRenderer*> RenderWorld::meshRenderers() const { return meshRenderers_.Live(); }
std::vector<LineRenderer*> RenderWorld::lineRenderers() const { return lineRenderers_.Live(); }
std::vector<ParticleEffect*> RenderWorld::particleEffects() const { return particleEffects_.Live(); }
std::vector<Light*> RenderWorld::lights() const { return lights_.Live(); }

bool RenderWorld::RenderNow(Camera& camera) {
  if (!renderHook_) return false;
  renderHook_(camera);
  return true;
}

// Adding an item again does not duplicate it: the list removes it first, so it moves to the end of
// the order.
void RenderWorld::Add(Camera& c) { cameras_.Add(c); }
void RenderWorld::Remove(Camera& c) { cameras_.Remove(c); }
void RenderWorld::Add(MeshRenderer& r) { meshRenderers_.Add(r); }
void RenderWorld::Remove(MeshRenderer& r) { meshRenderers_.Remove(r); }
void RenderWorld::Add(LineRenderer& r) { lineRenderers_.Add(r); }
void RenderWorld::Remove(LineRenderer& r) { lineRenderers_.Remove(r); }
void RenderWorld::Add(ParticleEffect& e) { particleEffects_.Add(e); }
void RenderWorld::Remove(ParticleEffect& e) { particleEffects_.Remove(e); }
void RenderWorld::Add(Light& l) { lights_.Add(l); }
void RenderWorld::Remove(Light& l) { lights_.Remove(l); }

Camera* MainCamera(Engine& engine) { return RenderWorld::Of(engine).mainCamera(); }

}  // namespace engine
