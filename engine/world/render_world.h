#pragma once
// RenderWorld: what there is to draw. Cameras, renderers, effects and lights
// enter it when they become active and enabled and leave it when they stop,
// so the window renderer walks short lists instead of the scene, and the game
// finds its main camera without a search.

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class MeshRenderer;
class LineRenderer;
class ParticleEffect;
class Light;

class RenderWorld : public EngineSystem {
 public:
  static RenderWorld& Of(Engine& engine);  // get, or add

  // --- Cameras
  Camera* mainCamera() const;               // the first enabled camera tagged "MainCamera"; null when none
  std::vector<Camera*> cameras() const;     // enabled cameras in draw order: depth, then enable order

  // --- Things drawn (active and enabled, in enable order)
  std::vector<MeshRenderer*> meshRenderers() const;
  std::vector<LineRenderer*> lineRenderers() const;
  std::vector<ParticleEffect*> particleEffects() const;
  std::vector<Light*> lights() const;

  // --- Drawing on demand (Camera::Render). The window renderer installs the hook;
  // headless there is none and a render request draws nothing.
  void SetRenderHook(std::function<void(Camera&)> hook) { renderHook_ = std::move(hook); }
  bool RenderNow(Camera& camera);           // false when no renderer is installed

  // --- Membership (called by the components' enable and disable hooks)
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(LineRenderer& r);
  void Remove(LineRenderer& r);
  void Add(ParticleEffect& e);
  void Remove(ParticleEffect& e);
  void Add(Light& l);
  void Remove(Light& l);

 private:
  // Handles in enable order; dead ones are skipped (and dropped on the next change).
  template <typename T>
  struct List {
    std::vector<Ref<T>> items;
    void Add(T& item) {
      Remove(item);
      items.push_back(Ref<T>(&item));
    }
    void Remove(T& item) {
      std::erase_if(items, [&](const Ref<T>& r) { return r.getUnchecked() == &item || !r; });
    }
    std::vector<T*> Live() const {
      std::vector<T*> out;
      out.reserve(items.size());
      for (const auto& r : items)
        if (T* t = r.get()) out.push_back(t);
      return out;
    }
  };

  List<Camera> cameras_;
  List<MeshRenderer> meshRenderers_;
  List<LineRenderer> lineRenderers_;
  List<ParticleEffect> particleEffects_;
  List<Light> lights_;
  std::function<void(Camera&)> renderHook_;
};

// The main camera of the engine's scenes (RenderWorld::mainCamera).
Camera* MainCamera(Engine& engine);

}  // namespace engine
