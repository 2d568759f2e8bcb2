#pragma once
// Light: a light source as data the window renderer may show.

#include <cstdint>
#include <string_view>

#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <typename T>
class FieldSet;

#define HOUSE_LIGHT_TYPE_LIST(X) X(Directional, 0) X(Point, 1)
HOUSE_ENUM(LightType, uint8_t, HOUSE_LIGHT_TYPE_LIST)

// A light source. A directional light shines along its transform's forward axis.
class Light : public Component {
 public:
  HOUSE_COMPONENT(Light)
  static void Describe(FieldSet<Light>& f);  // scene-file fields

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;                 // point lights: reach in world units
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers lit

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
