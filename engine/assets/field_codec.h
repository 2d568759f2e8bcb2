#pragma once
// The field kinds a described member may have, and how each looks in JSON:
//
//   bool                     true
//   integers (int, int64..)  3            (a number with a fraction is an error)
//   float, double            0.5
//   std::string              "text"
//   HOUSE_ENUM enumerations  "Milk" or 3  (declared names and values only)
//   Vec2, Vec3, Vec4         [1, 2, 3] or {"x": 1, "y": 2, "z": 3} (the object form may leave parts out)
//   Quat                     Euler degrees [x, y, z] (or {"x", "y", "z"}), or a quaternion {"x", "y", "z", "w"}
//   Color                    [r, g, b] or [r, g, b, a] (0..1), {"r", "g", "b", "a"}, "#rrggbb" or "#rrggbbaa"
//   std::vector<E>           [ ...E... ]  for any kind E above or below
//   nested records           { field: value } for a plain struct with its own Describe
//   Ref<GameObject>          "objectId"   (null or "" for none)
//   Ref<T>, T a component    "objectId"   (the object's first T component), or
//                            {"object": "objectId", "index": n} for its n-th (from 0), where an
//                            object carries two of a kind (a solid box and a trigger box)
//   const T*, T a data asset "assetId"    (a registered asset type of the AssetDatabase)
//   TemplateRef              "templateId"
// References are resolved by the FieldResolver of the load: object ids in the
// scope of the file or template instance, assets and templates in the database.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/enum_table.h"
#include "engine/assets/field_set.h"
#include "engine/assets/json_text.h"
#include "engine/assets/template_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

// The non-template work of the codecs (field_codec.cpp).
namespace field_detail {
bool ReadInteger(const nlohmann::json& value, long long& out, FieldReader& reader);
bool ReadUnsigned(const nlohmann::json& value, unsigned long long& out, FieldReader& reader);
bool ReadNumber(const nlohmann::json& value, double& out, FieldReader& reader);  // finite
bool ReadFloat(const nlohmann::json& value, float& out, FieldReader& reader);     // finite, within the float range
bool ReadFloats(const nlohmann::json& value, std::span<float> out, std::span<const char* const> names,
                std::string_view kind, FieldReader& reader);
bool ReadRotation(const nlohmann::json& value, Quat& out, FieldReader& reader);
bool ReadColor(const nlohmann::json& value, Color& out, FieldReader& reader);
bool ReadObject(const nlohmann::json& value, GameObject*& out, bool& none, FieldReader& reader);
bool ReadAsset(const nlohmann::json& value, std::type_index type, const void*& out, FieldReader& reader);
bool ReadTemplate(const nlohmann::json& value, std::string& out, FieldReader& reader);
bool FailEnum(const nlohmann::json& value, std::string_view typeName, FieldReader& reader);
// {"object": id, "index": n}: the id part (null when absent, which reads as an error in ReadComponentIndex),
// and the index, checked with the form's keys.
const nlohmann::json& IndexedObject(const nlohmann::json& value);
bool ReadComponentIndex(const nlohmann::json& value, std::size_t& index, FieldReader& reader);
std::string ComponentMissing(std::string_view objectId, std::string_view typeName, std::size_t index,
                             std::size_t count);
nlohmann::json WriteObject(const GameObject* object, const FieldWriter& writer);
nlohmann::json WriteComponentOwner(const Component* component, std::size_t index, const FieldWriter& writer);

template <typename>
inline constexpr bool kAlwaysFalse = false;
}  // namespace field_detail

// A member type with no codec gets this message.
template <typename M, typename Enable>
struct FieldCodec {
  static_assert(field_detail::kAlwaysFalse<M>,
                "not a field kind: see engine/assets/field_codec.h for the kinds a described member may have");
};

// --- Scalars

template <>
struct FieldCodec<bool> {
  static std::string Kind() { return "bool"; }
  static bool Read(bool& out, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_boolean()) return reader.Fail("expected bool, got " + std::string(JsonKind(value)));
    out = value.get<bool>();
    return true;
  }
  static nlohmann::json Write(bool v, const FieldWriter&) { return v; }
};

template <typename M>
  requires(std::is_integral_v<M> && !std::is_same_v<M, bool>)
struct FieldCodec<M> {
  static std::string Kind() { return "int"; }
  static bool Read(M& out, const nlohmann::json& value, FieldReader& reader) {
    if constexpr (std::is_unsigned_v<M>) {
      unsigned long long v = 0;
      if (!field_detail::ReadUnsigned(value, v, reader)) return false;
      if (!std::in_range<M>(v)) return reader.Fail(std::to_string(v) + " is out of range");
      out = static_cast<M>(v);
    } else {
      long long v = 0;
      if (!field_detail::ReadInteger(value, v, reader)) return false;
      if (!std::in_range<M>(v)) return reader.Fail(std::to_string(v) + " is out of range");
      out = static_cast<M>(v);
    }
    return true;
  }
  static nlohmann::json Write(M v, const FieldWriter&) { return v; }
};

template <typename M>
  requires std::is_floating_point_v<M>
struct FieldCodec<M> {
  static std::string Kind() { return std::is_same_v<M, float> ? "float" : "double"; }
  static bool Read(M& out, const nlohmann::json& value, FieldReader& reader) {
    if constexpr (std::is_same_v<M, float>) {
      return field_detail::ReadFloat(value, out, reader);
    } else {
      double v = 0;
      if (!field_detail::ReadNumber(value, v, reader)) return false;
      out = static_cast<M>(v);
      return true;
    }
  }
  static nlohmann::json Write(M v, const FieldWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string Kind() { return "string"; }
  static bool Read(std::string& out, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_string()) return reader.Fail("expected string, got " + std::string(JsonKind(value)));
    out = value.get_ref<const std::string&>();
    return true;
  }
  static nlohmann::json Write(const std::string& v, const FieldWriter&) { return v; }
};

template <HouseEnum E>
struct FieldCodec<E> {
  static std::string Kind() { return std::string(EnumTypeName<E>()); }
  static bool Read(E& out, const nlohmann::json& value, FieldReader& reader) {
    std::optional<E> found;
    if (value.is_string()) {
      found = EnumFromName<E>(value.get_ref<const std::string&>());
    } else if (value.is_number_integer()) {
      found = EnumFromNumber<E>(value.get<long long>());
    }
    if (!found) return field_detail::FailEnum(value, EnumTypeName<E>(), reader);
    out = *found;
    return true;
  }
  static nlohmann::json Write(E v, const FieldWriter&) {
    std::string_view name = EnumName(v);
    if (name.empty()) return static_cast<long long>(enum_detail::Number(v));
    return std::string(name);
  }
};

// --- Math

template <>
struct FieldCodec<Vec2> {
  static std::string Kind() { return "Vec2"; }
  static bool Read(Vec2& out, const nlohmann::json& value, FieldReader& reader) {
    static constexpr const char* kNames[] = {"x", "y"};
    float parts[2] = {out.x, out.y};
    if (!field_detail::ReadFloats(value, parts, kNames, "Vec2 [x, y] or {x, y}", reader)) return false;
    out = {parts[0], parts[1]};
    return true;
  }
  static nlohmann::json Write(Vec2 v, const FieldWriter&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static std::string Kind() { return "Vec3"; }
  static bool Read(Vec3& out, const nlohmann::json& value, FieldReader& reader) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    float parts[3] = {out.x, out.y, out.z};
    if (!field_detail::ReadFloats(value, parts, kNames, "Vec3 [x, y, z] or {x, y, z}", reader)) return false;
    out = {parts[0], parts[1], parts[2]};
    return true;
  }
  static nlohmann::json Write(Vec3 v, const FieldWriter&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Vec4> {
  static std::string Kind() { return "Vec4"; }
  static bool Read(Vec4& out, const nlohmann::json& value, FieldReader& reader) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    float parts[4] = {out.x, out.y, out.z, out.w};
    if (!field_detail::ReadFloats(value, parts, kNames, "Vec4 [x, y, z, w] or {x, y, z, w}", reader)) return false;
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  static nlohmann::json Write(Vec4 v, const FieldWriter&) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct FieldCodec<Quat> {
  static std::string Kind() { return "Quat"; }
  static bool Read(Quat& out, const nlohmann::json& value, FieldReader& reader) {
    return field_detail::ReadRotation(value, out, reader);
  }
  static nlohmann::json Write(const Quat& q, const FieldWriter&) {
    return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
  }
};

template <>
struct FieldCodec<Color> {
  static std::string Kind() { return "Color"; }
  static bool Read(Color& out, const nlohmann::json& value, FieldReader& reader) {
    return field_detail::ReadColor(value, out, reader);
  }
  static nlohmann::json Write(Color c, const FieldWriter&) { return {c.r, c.g, c.b, c.a}; }
};

// --- Lists and records

template <typename E, typename Alloc>
struct FieldCodec<std::vector<E, Alloc>> {
  static std::string Kind() { return "list of " + FieldCodec<E>::Kind(); }
  static bool Read(std::vector<E, Alloc>& out, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_array()) return reader.Fail("expected array, got " + std::string(JsonKind(value)));
    std::vector<E, Alloc> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      FieldReader::IndexScope scope(reader, i);
      E item{};
      if (!FieldCodec<E>::Read(item, value[i], reader)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json Write(const std::vector<E, Alloc>& items, const FieldWriter& writer) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : items) out.push_back(FieldCodec<E>::Write(static_cast<const E&>(item), writer));
    return out;
  }
};

// A plain struct with its own Describe, written as an object of its fields.
template <typename R>
  requires(Described<R> && std::is_class_v<R> && !std::is_base_of_v<Component, R>)
struct FieldCodec<R> {
  static std::string Kind() { return CppTypeName(typeid(R)); }
  static bool Read(R& out, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_object())
      return reader.Fail("expected object {field: value}, got " + std::string(JsonKind(value)));
    return ReadFields(out, value, reader);
  }
  static nlohmann::json Write(const R& v, const FieldWriter& writer) { return WriteFields(v, writer); }
};

// --- References

template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string Kind() { return "object id"; }
  static bool Read(Ref<GameObject>& out, const nlohmann::json& value, FieldReader& reader) {
    GameObject* object = nullptr;
    bool none = false;
    if (!field_detail::ReadObject(value, object, none, reader)) return false;
    out = none ? Ref<GameObject>() : Ref<GameObject>(object);
    return true;
  }
  static nlohmann::json Write(const Ref<GameObject>& ref, const FieldWriter& writer) {
    return field_detail::WriteObject(ref.get(), writer);
  }
};

// A component (or an interface a component implements) on the object with that id.
template <typename T>
  requires(!std::is_same_v<T, GameObject>)
struct FieldCodec<Ref<T>> {
  static std::string Kind() { return "component on object id (" + CppTypeName(typeid(T)) + ")"; }
  static bool Read(Ref<T>& out, const nlohmann::json& value, FieldReader& reader) {
    const bool indexed = value.is_object();
    const nlohmann::json& id = indexed ? field_detail::IndexedObject(value) : value;
    std::size_t index = 0;
    if (indexed && !field_detail::ReadComponentIndex(value, index, reader)) return false;
    GameObject* object = nullptr;
    bool none = false;
    if (!field_detail::ReadObject(id, object, none, reader)) return false;
    if (none) {
      out.reset();
      return true;
    }
    const std::vector<T*> components = object->GetComponents<T>();
    if (index >= components.size())
      return reader.Fail(field_detail::ComponentMissing(id.get_ref<const std::string&>(),
                                                        reader.resolver().TypeName(typeid(T)), index,
                                                        components.size()));
    out = Ref<T>(components[index]);
    return true;
  }
  static nlohmann::json Write(const Ref<T>& ref, const FieldWriter& writer) {
    const T* component = ref.get();
    if (!component) return nullptr;
    const GameObject& owner = dynamic_cast<const Component*>(component)->gameObject();
    const std::vector<T*> all = owner.GetComponents<T>();
    const std::size_t index =
        static_cast<std::size_t>(std::find(all.begin(), all.end(), component) - all.begin());
    return field_detail::WriteComponentOwner(dynamic_cast<const Component*>(component), index, writer);
  }
};

// A data asset of a registered asset type, by id; null for none.
template <typename T>
  requires(std::is_class_v<T> && !std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>)
struct FieldCodec<const T*> {
  static std::string Kind() { return "asset id (" + CppTypeName(typeid(T)) + ")"; }
  static bool Read(const T*& out, const nlohmann::json& value, FieldReader& reader) {
    const void* asset = nullptr;
    if (!field_detail::ReadAsset(value, typeid(T), asset, reader)) return false;
    out = static_cast<const T*>(asset);
    return true;
  }
  static nlohmann::json Write(const T* asset, const FieldWriter& writer) {
    if (!asset) return nullptr;
    std::string id = writer.AssetId(typeid(T), asset);
    if (id.empty()) return nullptr;
    return id;
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string Kind() { return "template id"; }
  static bool Read(TemplateRef& out, const nlohmann::json& value, FieldReader& reader) {
    return field_detail::ReadTemplate(value, out.id, reader);
  }
  static nlohmann::json Write(const TemplateRef& ref, const FieldWriter&) {
    if (ref.empty()) return nullptr;
    return ref.id;
  }
};

}  // namespace engine
