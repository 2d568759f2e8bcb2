/*
 * Stores the look of one material and serves it to code by parameter name. Floats, vectors and
 * colours each sit in their own map, so one name may hold a value of each kind; the main colour is
 * the exception and lives in the public color member. Describe binds the data-asset fields, and
 * MakeInstance makes the separate copy that a renderer may change.
 */
#include "engine/world/material.h"

#include "engine/assets/field_set.h"

namespace engine {

namespace {
constexpr std::string_view kMainColor = "_Color";
}

Material::Material(std::string name, Color c) : color(c), name_(std::move(name)) {}

void Material::Describe(FieldSet<Material>& f) {
  f.Field("name", &Material::name_);
  // Public member, so writes to it and SetColor("_Color") reach the same value.
  f.Field("color", &Material::color);
  f.Field("emission", &Material::emission);
  // Binds the picture's name, not the render texture pointer of the same name.
  f.Field("mainTexture", &Material::mainTextureName);
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

// Tells a stored value from a fallback: GetFloat gives 0 both for a stored 0 and for a missing
// name.
bool Material::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::SetVector(std::string_view name, Vec4 value) { vectors_.insert_or_assign(std::string(name), value); }

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? fallback : it->second;
}

bool Material::HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }

void Material::SetColor(std::string_view name, Color value) {
  // The main colour never enters colors_; a second entry there could drift from the member.
  if (name == kMainColor) {
    color = value;
    return;
  }
  colors_.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  // The main colour is always present, so the fallback is not used here.
  if (name == kMainColor) return color;
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::MakeInstance() const {
  // Copies the maps and colours by value, but mainTexture is a shared pointer, so both materials
  // refer to one render texture.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

}  // namespace engine
