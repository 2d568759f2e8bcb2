/*
 * Implements small scene behaviours that work independently of one another. ItemEnabler acts on
 * its first frame and on day events, while the others do their work frame by frame. The texture
 * effects share one vector that holds both scale and offset: Water replaces only the scale and
 * MaterialOffsetter only the offset, each reading the current value first, whereas LineToPoint
 * writes all four numbers from its own state. MaterialOffsetter is no component, so its owner must
 * give it a material and then call UpdateOffset.
 */
#include "game/core/scene_effects.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/time.h"
#include "engine/world/line_renderer.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {

// Stands in when a material has no such vector: scale 1 and offset 0, so changing one half leaves
// the other neutral.
constexpr engine::Vec4 kNoScaleOrOffset{1.0f, 1.0f, 0.0f, 0.0f};

engine::Vec4 MainTextureST(const engine::Material& material) {
  return material.GetVector(kMainTextureST, kNoScaleOrOffset);
}

}  // namespace

// --- ItemEnabler

void ItemEnabler::Describe(engine::FieldSet<ItemEnabler>& f) {
  f.Field("itemsToEnable", &ItemEnabler::itemsToEnable);
  f.Field("enablesAtDay", &ItemEnabler::enablesAtDay);
  f.Field("_isEnabled", &ItemEnabler::_isEnabled);
}

void ItemEnabler::OnEnable() { Listen(EventManager::Day::OnDayStart, &ItemEnabler::OnDayStart); }
void ItemEnabler::Start() { CheckAndEnable(); }
void ItemEnabler::OnDayStart(const DayData& /*day*/) { CheckAndEnable(); }

void ItemEnabler::CheckAndEnable() {
  if (_isEnabled) return;
  // The stored day counts from 0, so a stored 2 is day 3 and meets an enablesAtDay of 3. With
  // nothing stored it is day 1.
  const int day = UserPrefs::GetValue("CurrentDay", 0) + 1;
  if (day < enablesAtDay) return;
  for (const auto& ref : itemsToEnable)
    engine::SetActive(ref, true);
}

// --- LineToPoint

void LineToPoint::Describe(engine::FieldSet<LineToPoint>& f) {
  f.Field("character", &LineToPoint::character);
  f.Field("fixedPoint", &LineToPoint::fixedPoint);
  f.Field("scrollSpeed", &LineToPoint::scrollSpeed);
  f.Field("initialOffset", &LineToPoint::initialOffset);
  f.Field("targetOffset", &LineToPoint::targetOffset);
  f.Field("tilingMultiplier", &LineToPoint::tilingMultiplier);
  f.Field("offset", &LineToPoint::offset);
}

void LineToPoint::Awake() {
  engine::LineRenderer* line = gameObject().GetComponent<engine::LineRenderer>();
  if (!line) {
    engine::LogWarning("Orv >> LineToPoint {}: no line renderer", gameObject().name());
    return;
  }
  // Update writes points 0 and 1, so both must exist before the first frame.
  line->SetPositionCount(2);
  // This line's own material, so that its scrolling leaves other lines alone.
  line->material = line->material ? line->material->MakeInstance() : std::make_shared<engine::Material>("Line");
}

void LineToPoint::Update() {
  engine::GameObject* from = character.get();
  engine::GameObject* to = fixedPoint.get();
  engine::LineRenderer* line = gameObject().GetComponent<engine::LineRenderer>();
  // With an end or the line missing, the line keeps its last shape and the scrolling stands still.
  if (!from || !to || !line) return;
  const engine::Vec3 a = from->transform().position(), b = to->transform().position();
  line->SetPosition(0, a + initialOffset);
  line->SetPosition(1, b + targetOffset);
  offset.x += scrollSpeed * time().deltaTime;
  // The length is taken between the two objects, without the end offsets: 4 units apart with a
  // multiplier of 0.5 gives 2 repeats, so the pattern keeps its size as the line stretches.
  if (line->material)
    line->material->SetVector(kMainTextureST, {engine::Distance(a, b) * tilingMultiplier, 1.0f, offset.x, offset.y});
}

void LineToPoint::SetTargets(engine::Transform* base, engine::Transform* target) {
  if (base) character = &base->gameObject();
  if (target) fixedPoint = &target->gameObject();
}

void LineToPoint::SetOffset(engine::Vec3 initial, engine::Vec3 target) {
  initialOffset = initial;
  targetOffset = target;
}

// --- MaterialOffsetter

void MaterialOffsetter::Describe(engine::FieldSet<MaterialOffsetter>& f) {
  f.Field("scrollSpeed", &MaterialOffsetter::scrollSpeed);
  f.Field("offsetDirection", &MaterialOffsetter::offsetDirection);
}

void MaterialOffsetter::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (!material) {
    engine::LogWarning("Attempted to set null material in MaterialOffsetter");
    return;
  }
  // The material is shared, not duplicated, so whatever else draws with it scrolls too; pass an
  // instance to move one object alone.
  _runtimeMaterial = std::move(material);
}

void MaterialOffsetter::UpdateOffset(float deltaTime) {
  if (!_runtimeMaterial) return;
  engine::Vec4 st = MainTextureST(*_runtimeMaterial);
  // Adds to the offset already in the material: direction 0.1 at speed 1 moves it by 0.05 in half
  // a second.
  st.z += offsetDirection.x * deltaTime * scrollSpeed;
  st.w += offsetDirection.y * deltaTime * scrollSpeed;
  _runtimeMaterial->SetVector(kMainTextureST, st);
}

// --- RotationFreeze

void RotationFreeze::LateUpdate() { transform().SetRotation(engine::Quat::Identity()); }

// --- Water

void Water::Describe(engine::FieldSet<Water>& f) {
  f.Field("minTiling", &Water::minTiling);
  f.Field("maxTiling", &Water::maxTiling);
  f.Field("speed", &Water::speed);
}

engine::Vec2 Water::TilingAt(engine::Vec2 from, engine::Vec2 to, float t) {
  // The slope is zero at 0 and 1, which softens each turn. At t = 0.25, s is 0.0625 x 2.5 =
  // 0.15625, so 20 to 25 gives about 20.78. Expects t within 0..1, as Update keeps it.
  const float s = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * s;
}

void Water::Start() {
  engine::MeshRenderer* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer) {
    engine::LogWarning("Orv >> Water {}: no mesh renderer", gameObject().name());
    return;
  }
  // Stays empty when there is no renderer, which makes Update do nothing.
  renderer_ = renderer;
  engine::Material& material = renderer->material();  // made on first use: this object's own copy
  const engine::Vec4 st = MainTextureST(material);
  material.SetVector(kMainTextureST, {minTiling.x, minTiling.y, st.z, st.w});
  t = 0.0f;
  increasing = true;
}

void Water::Update() {
  engine::MeshRenderer* renderer = renderer_.get();
  if (!renderer) return;
  // One sweep lasts 1 / speed seconds: at speed 0.5 it takes 2 s to reach maxTiling and 2 s to
  // return.
  t += (increasing ? 1.0f : -1.0f) * speed * time().deltaTime;
  if (t >= 1.0f) {
    // Pinning t to the end before turning drops the overshoot, so a long frame cannot push the
    // tiling past its limits.
    t = 1.0f;
    increasing = false;
  } else if (t <= 0.0f) {
    t = 0.0f;
    increasing = true;
  }
  const engine::Vec2 tiling = TilingAt(minTiling, maxTiling, t);
  engine::Material& material = renderer->material();
  // Read afresh each frame so that an offset changed elsewhere in the meantime survives the write.
  const engine::Vec4 st = MainTextureST(material);
  material.SetVector(kMainTextureST, {tiling.x, tiling.y, st.z, st.w});
}

}  // namespace Game
