/*
 * Connects the physics components to the scene-file format. The Describe functions bind field
 * names to data members, most numeric ones with a range, and the codecs turn enumerations and
 * constraint flags into names and back. RegisterPhysicsComponents then makes the concrete types
 * known to the registry under their own names. The strings here are the file format: changing one
 * breaks scenes that already use it.
 */
#include "engine/physics/physics_components.h"

#include <array>
#include <string>
#include <utility>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// A plain enumeration read from and written as one of its names.
template <typename E, size_t N>
struct NamedEnumCodec {
  // Matches the whole name, case included, so "discrete" is refused where "Discrete" is accepted.
  // A value that is no string and an unknown name both end in the same failure message, and `out`
  // is written only on a match.
  static bool Read(const std::array<std::pair<E, const char*>, N>& names, std::string_view type, E& out,
                   const nlohmann::json& value, FieldReader& reader) {
    if (value.is_string())
      for (const auto& [v, name] : names)
        if (value.get_ref<const std::string&>() == name) {
          out = v;
          return true;
        }
    return reader.Fail("expected a " + std::string(type) + " name, got " + value.dump());
  }
  // A value without a table entry comes out as its number. Read accepts names only, so a new
  // enumerator needs its entry in the table as well.
  static nlohmann::json Write(const std::array<std::pair<E, const char*>, N>& names, E v) {
    for (const auto& [e, name] : names)
      if (e == v) return name;
    return static_cast<long long>(v);
  }
};

// The array size must equal the number of entries, here and in the codec arguments below. A spare
// entry would hold a null name, which Read would compare with a string.
constexpr std::array<std::pair<CollisionDetectionMode, const char*>, 2> kDetectionNames{
    {{CollisionDetectionMode::Discrete, "Discrete"}, {CollisionDetectionMode::Continuous, "Continuous"}}};
constexpr std::array<std::pair<MeshCollider::Primitive, const char*>, 4> kPrimitiveNames{
    {{MeshCollider::Primitive::None, "None"},
     {MeshCollider::Primitive::Quad, "Quad"},
     {MeshCollider::Primitive::Plane, "Plane"},
     {MeshCollider::Primitive::Box, "Box"}}};
using C = RigidbodyConstraints;
// The order matters to the flags codec: Write walks the table from the top and takes each name
// that fits, so the combined flags must stand before the single axes they contain.
constexpr std::array<std::pair<C, const char*>, 9> kConstraintNames{{{C::FreezeAll, "FreezeAll"},
                                                                     {C::FreezePosition, "FreezePosition"},
                                                                     {C::FreezeRotation, "FreezeRotation"},
                                                                     {C::FreezePositionX, "FreezePositionX"},
                                                                     {C::FreezePositionY, "FreezePositionY"},
                                                                     {C::FreezePositionZ, "FreezePositionZ"},
                                                                     {C::FreezeRotationX, "FreezeRotationX"},
                                                                     {C::FreezeRotationY, "FreezeRotationY"},
                                                                     {C::FreezeRotationZ, "FreezeRotationZ"}}};

// What a house can hold: beyond this Bullet and the navigation grid lose their footing.
constexpr FieldRange kPosition{-10000, 10000};
// Starts at zero, unlike kPosition, because an extent has no sign.
constexpr FieldRange kSize{0, 10000};
constexpr FieldRange kAngle{0, 180};
constexpr FieldRange kMass{0, 1e6};
constexpr FieldRange kDrag{0, 1e6};

}  // namespace

// The codec specializations must stay above the Describe functions: C++ requires an explicit
// specialization to be declared before the first use that would instantiate the general template.
template <>
struct FieldCodec<CollisionDetectionMode> {
  static std::string Kind() { return "CollisionDetectionMode"; }
  static bool Read(CollisionDetectionMode& out, const nlohmann::json& value, FieldReader& reader) {
    return NamedEnumCodec<CollisionDetectionMode, 2>::Read(kDetectionNames, Kind(), out, value, reader);
  }
  static nlohmann::json Write(CollisionDetectionMode v, const FieldWriter&) {
    return NamedEnumCodec<CollisionDetectionMode, 2>::Write(kDetectionNames, v);
  }
};

template <>
struct FieldCodec<MeshCollider::Primitive> {
  static std::string Kind() { return "MeshPrimitive"; }
  static bool Read(MeshCollider::Primitive& out, const nlohmann::json& value, FieldReader& reader) {
    return NamedEnumCodec<MeshCollider::Primitive, 4>::Read(kPrimitiveNames, Kind(), out, value, reader);
  }
  static nlohmann::json Write(MeshCollider::Primitive v, const FieldWriter&) {
    return NamedEnumCodec<MeshCollider::Primitive, 4>::Write(kPrimitiveNames, v);
  }
};

// Flags as a list of names; the widest names first when written.
template <>
struct FieldCodec<RigidbodyConstraints> {
  static std::string Kind() { return "list of RigidbodyConstraints"; }
  static bool Read(RigidbodyConstraints& out, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_array()) return reader.Fail("expected a list of constraint names, got " + value.dump());
    // An empty list is valid and gives None, so a scene can clear the constraints. Repeated or
    // overlapping names only set the same flags again.
    RigidbodyConstraints all = C::None;
    for (const auto& item : value) {
      RigidbodyConstraints one = C::None;
      // One bad entry rejects the whole list. The flags gather in `all`, so `out` keeps its
      // earlier value when a later entry fails. The type name is spelled out because Kind()
      // describes the list, not one entry.
      if (!NamedEnumCodec<C, 9>::Read(kConstraintNames, "RigidbodyConstraints", one, item, reader)) return false;
      all = all | one;
    }
    out = all;
    return true;
  }
  static nlohmann::json Write(RigidbodyConstraints v, const FieldWriter&) {
    nlohmann::json list = nlohmann::json::array();
    // The flags not yet covered by a written name. FreezeRotation with FreezePositionY gives
    // ["FreezeRotation", "FreezePositionY"]: once FreezeRotation is taken its bits are cleared, so
    // the three single rotation axes no longer match.
    uint8_t left = uint8_t(v);
    for (const auto& [flag, name] : kConstraintNames)
      if ((left & uint8_t(flag)) == uint8_t(flag) && uint8_t(flag) != 0) {
        list.push_back(name);
        // The complement is computed as int, so it is cut back to eight bits before the mask is
        // applied.
        left &= uint8_t(~uint8_t(flag));
      }
    return list;
  }
};

// Collider is not registered as a component of its own. Its field reaches scene files through the
// Include<Collider> call of each concrete collider.
void Collider::Describe(FieldSet<Collider>& f) { f.Field("isTrigger", &Collider::isTrigger_); }

void BoxCollider::Describe(FieldSet<BoxCollider>& f) {
  f.Include<Collider>();
  f.Field("center", &BoxCollider::center_, kPosition);
  f.Field("size", &BoxCollider::size_, kSize);
}

void SphereCollider::Describe(FieldSet<SphereCollider>& f) {
  f.Include<Collider>();
  f.Field("center", &SphereCollider::center_, kPosition);
  f.Field("radius", &SphereCollider::radius_, kSize);
}

void CapsuleCollider::Describe(FieldSet<CapsuleCollider>& f) {
  f.Include<Collider>();
  f.Field("center", &CapsuleCollider::center_, kPosition);
  f.Field("radius", &CapsuleCollider::radius_, kSize);
  f.Field("height", &CapsuleCollider::height_, kSize);
  f.Field("direction", &CapsuleCollider::direction_);
}

// Only the built-in shapes can be chosen from a scene file: vertices and indices are not among the
// fields.
void MeshCollider::Describe(FieldSet<MeshCollider>& f) {
  f.Include<Collider>();
  f.Field("primitive", &MeshCollider::primitive_);
  f.Field("primitiveSize", &MeshCollider::primitiveSize_, kSize);
  f.Field("convex", &MeshCollider::convex_);
}

// Does not include Collider's fields, so isTrigger is not a field of this component.
void CharacterController::Describe(FieldSet<CharacterController>& f) {
  f.Field("center", &CharacterController::center_, kPosition);
  f.Field("radius", &CharacterController::radius_, kSize);
  f.Field("height", &CharacterController::height_, kSize);
  f.Field("stepOffset", &CharacterController::stepOffset, kSize);
  f.Field("slopeLimit", &CharacterController::slopeLimit, kAngle);
  f.Field("skinWidth", &CharacterController::skinWidth, kSize);
}

void Rigidbody::Describe(FieldSet<Rigidbody>& f) {
  f.Field("mass", &Rigidbody::mass_, kMass);
  f.Field("drag", &Rigidbody::drag_, kDrag);
  f.Field("angularDrag", &Rigidbody::angularDrag_, kDrag);
  f.Field("useGravity", &Rigidbody::useGravity_);
  f.Field("isKinematic", &Rigidbody::isKinematic_);
  f.Field("constraints", &Rigidbody::constraints_);
  f.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode_);
}

// Called for its effect only, the world it returns is not needed here.
void AddPhysicsSystems(Engine& engine) { PhysicsWorld::Of(engine); }

void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<MeshCollider>("MeshCollider");
  r.Register<Rigidbody>("Rigidbody");
  r.Register<CharacterController>("CharacterController");
}

}  // namespace engine
