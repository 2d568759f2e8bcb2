#pragma once
// Material: how a renderer colours its object. A material is a shared asset
// (std::shared_ptr); renderers that must change their own look take a
// per-object copy (MeshRenderer::material()), so the asset stays as it was for
// everyone else. Materials may also be data assets (type "Material": name,
// color, mainTexture), named by scene files.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class RenderTexture;
template <typename T>
class FieldSet;

class Material {
 public:
  explicit Material(std::string name = "Default", Color color = Color::White());
  static void Describe(FieldSet<Material>& f);  // data-asset fields

  // --- Identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- Look
  Color color = Color::White();                    // main colour ("_Color")
  Color emission = Color::Black();                 // light given off, added unlit (a ceiling's bounce light)
  std::string mainTextureName;                     // a picture the renderer finds by name; "" for none
  std::shared_ptr<RenderTexture> mainTexture;      // a render texture; drawn instead of the named picture

  // --- Named shader parameters ("_Radius", "_BrushPos"); a missing name reads as the fallback
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  bool HasFloat(std::string_view name) const;
  void SetVector(std::string_view name, Vec4 value);
  Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
  bool HasVector(std::string_view name) const;
  void SetColor(std::string_view name, Color value);  // "_Color" is `color`
  Color GetColor(std::string_view name, Color fallback = Color::White()) const;

  // A copy for one object ("<name> (Instance)").
  std::shared_ptr<Material> MakeInstance() const;

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
