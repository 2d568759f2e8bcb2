#pragma once
// Small scene behaviours.
//
// ItemEnabler: activates itemsToEnable from day enablesAtDay on (days count
//   from 1; the stored "CurrentDay" from 0): on its first frame and at every
//   Day::OnDayStart. Nothing once _isEnabled is set.
// LineToPoint: keeps a two-point line from the character (plus initialOffset)
//   to the fixed point (plus targetOffset), its texture repeated per metre of
//   length (times tilingMultiplier) and scrolling along it at scrollSpeed.
// MaterialOffsetter: a record that scrolls a material's main texture offset
//   along offsetDirection at scrollSpeed, once per UpdateOffset call.
// RotationFreeze: keeps its object level (world rotation none) whatever its
//   parent does.
// Water: lets the ripples of a water surface breathe between minTiling and
//   maxTiling, back and forth at speed (smooth-stepped).
//
// Materials carry the main texture's scale and offset as the vector
// "_MainTex_ST" (x, y scale; z, w offset), as the renderer reads them.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"

namespace engine {
class GameObject;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;

// The main texture's scale and offset of a material.
inline constexpr std::string_view kMainTextureST = "_MainTex_ST";

class ItemEnabler : public engine::Component {
 public:
  HOUSE_COMPONENT(ItemEnabler)
  static void Describe(engine::FieldSet<ItemEnabler>& f);

  std::vector<engine::Ref<engine::GameObject>> itemsToEnable;
  int enablesAtDay = 1;  // first day (from 1) with the items
  bool _isEnabled = false;

  void CheckAndEnable();
  void OnDayStart(const DayData& day);  // bus handler

 protected:
  void OnEnable() override;
  void Start() override;
};

class LineToPoint : public engine::Component {
 public:
  HOUSE_COMPONENT(LineToPoint)
  static void Describe(engine::FieldSet<LineToPoint>& f);

  // Ends.
  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::GameObject> fixedPoint;
  engine::Vec3 initialOffset;
  engine::Vec3 targetOffset;
  // Texture.
  float scrollSpeed = 1.0f;
  float tilingMultiplier = 1.0f;
  engine::Vec2 offset;

  void SetTargets(engine::Transform* base, engine::Transform* target);  // each only when given
  void SetOffset(engine::Vec3 initial, engine::Vec3 target);

 protected:
  void Awake() override;
  void Update() override;
};

struct MaterialOffsetter {
  float scrollSpeed = 1.0f;
  engine::Vec2 offsetDirection{0.1f, 0.0f};
  std::shared_ptr<engine::Material> _runtimeMaterial;  // set at run time

  static void Describe(engine::FieldSet<MaterialOffsetter>& f);

  // A missing material logs "Attempted to set null material in MaterialOffsetter" and changes nothing.
  void SetMaterial(std::shared_ptr<engine::Material> material);
  void UpdateOffset(float deltaTime);  // the frame's time
};

class RotationFreeze : public engine::Component {
 public:
  HOUSE_COMPONENT(RotationFreeze)

 protected:
  void LateUpdate() override;  // after the parents have moved
};

class Water : public engine::Component {
 public:
  HOUSE_COMPONENT(Water)
  static void Describe(engine::FieldSet<Water>& f);

  engine::Vec2 minTiling{20.0f, 20.0f};
  engine::Vec2 maxTiling{25.0f, 25.0f};
  float speed = 1.0f;
  // State.
  float t = 0.0f;
  bool increasing = true;

  static engine::Vec2 TilingAt(engine::Vec2 from, engine::Vec2 to, float t);  // smooth-stepped blend

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;  // its own material copy is changed
};

}  // namespace Game
