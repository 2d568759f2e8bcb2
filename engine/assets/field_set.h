#pragma once
// Field descriptions: each serialized type (component, data asset, nested
// record) lists its fields once, in one static function of the type:
//
//   struct Mover : engine::Component {
//     float speed = 1;
//     engine::Ref<engine::GameObject> target;
//     static void Describe(engine::FieldSet<Mover>& f) {
//       f.Field("speed", &Mover::speed);
//       f.Field("target", &Mover::target);
//     }
//   };
//
// The loader reads these fields from JSON and writes them back. A derived
// type lists its base's fields with `f.Include<Base>()`; a type without a
// Describe of its own has no fields (a base's Describe is not inherited).
// The field kinds a member may have are in field_codec.h.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/field_context.h"
#include "engine/assets/json_text.h"

namespace engine {

// How one member type is read from and written to JSON (specialised in field_codec.h).
template <typename M, typename Enable = void>
struct FieldCodec;

template <typename T>
class FieldSet;

// The span a number read from a file must lie in, finite, ends included; a vector's
// parts each. Numbers that reach navigation and physics are bounded to what a house
// can hold, so a hostile file is a load error naming its field, never a crash or a hang.
struct FieldRange {
  double min = 0, max = 0;
};

namespace field_detail {
bool CheckRange(double value, FieldRange range, FieldReader& reader);  // field_codec.cpp

template <typename M>
bool InRange(const M& v, FieldRange range, FieldReader& reader) {
  if constexpr (std::is_arithmetic_v<M>) {
    return CheckRange(double(v), range, reader);
  } else if constexpr (requires { v.z; }) {
    return CheckRange(v.x, range, reader) && CheckRange(v.y, range, reader) && CheckRange(v.z, range, reader);
  } else {
    static_assert(requires { v.y; }, "a ranged field is a number or a vector");
    return CheckRange(v.x, range, reader) && CheckRange(v.y, range, reader);
  }
}
}  // namespace field_detail

// A type with `static void Describe(FieldSet<T>&)`.
template <typename T>
concept Described = requires(FieldSet<T>& f) { T::Describe(f); };

// One field as tools and documentation see it.
struct FieldDescription {
  std::string name;
  std::string kind;  // "float", "list of Vec3", "ItemType", "reference to Button" ...
};

template <typename T>
class FieldSet {
 public:
  using ReadFn = std::function<bool(T&, const nlohmann::json&, FieldReader&)>;
  using WriteFn = std::function<nlohmann::json(const T&, const FieldWriter&)>;
  struct Entry {
    std::string name;
    std::string kind;
    ReadFn read;    // sets the member from a JSON value; false (with the reader's error) when it does not fit
    WriteFn write;  // the member as JSON
  };

  // --- Describing (from T::Describe)
  template <typename M, typename Owner>
    requires std::is_base_of_v<Owner, T>
  FieldSet& Field(std::string_view name, M Owner::*member) {
    using Codec = FieldCodec<M>;
    entries_.push_back(Entry{
        std::string(name), Codec::Kind(),
        [member](T& target, const nlohmann::json& value, FieldReader& reader) {
          return Codec::Read(static_cast<Owner&>(target).*member, value, reader);
        },
        [member](const T& source, const FieldWriter& writer) {
          return Codec::Write(static_cast<const Owner&>(source).*member, writer);
        }});
    return *this;
  }
  // A number (or vector) field that must lie in `range`; the member keeps its value otherwise.
  template <typename M, typename Owner>
    requires std::is_base_of_v<Owner, T>
  FieldSet& Field(std::string_view name, M Owner::*member, FieldRange range) {
    Field(name, member);
    entries_.back().read = [member, range](T& target, const nlohmann::json& value, FieldReader& reader) {
      M read = static_cast<Owner&>(target).*member;
      if (!FieldCodec<M>::Read(read, value, reader) || !field_detail::InRange(read, range, reader)) return false;
      static_cast<Owner&>(target).*member = std::move(read);
      return true;
    };
    return *this;
  }
  // Every field the base type describes.
  template <typename Base>
    requires std::is_base_of_v<Base, T> && Described<Base>
  FieldSet& Include();

  // --- Reading the description
  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* Find(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  std::vector<FieldDescription> Descriptions() const {
    std::vector<FieldDescription> out;
    for (const Entry& e : entries_) out.push_back({e.name, e.kind});
    return out;
  }
  std::string Names() const {  // "speed, target", for messages
    std::string out;
    for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + e.name;
    return out;
  }

 private:
  std::vector<Entry> entries_;
};

// The fields of T, described once (an immutable table built on first use).
template <typename T>
const FieldSet<T>& FieldsOf() {
  static const FieldSet<T> fields = [] {
    FieldSet<T> f;
    if constexpr (Described<T>) T::Describe(f);
    return f;
  }();
  return fields;
}

template <typename T>
template <typename Base>
  requires std::is_base_of_v<Base, T> && Described<Base>
FieldSet<T>& FieldSet<T>::Include() {
  for (const auto& base : FieldsOf<Base>().entries()) {
    entries_.push_back(Entry{
        base.name, base.kind,
        [read = base.read](T& target, const nlohmann::json& value, FieldReader& reader) {
          return read(static_cast<Base&>(target), value, reader);
        },
        [write = base.write](const T& source, const FieldWriter& writer) {
          return write(static_cast<const Base&>(source), writer);
        }});
  }
  return *this;
}

// Sets the fields named in a JSON object; fields not named keep their values.
// An unknown name, or a value that does not fit, fails with the reader's error.
template <typename T>
bool ReadFields(T& target, const nlohmann::json& fields, FieldReader& reader) {
  if (!fields.is_object()) return reader.Fail("expected an object of fields, got " + std::string(JsonKind(fields)));
  const FieldSet<T>& set = FieldsOf<T>();
  for (const auto& [name, value] : fields.items()) {
    const auto* entry = set.Find(name);
    if (!entry) {
      std::string known = set.Names();
      return reader.Fail("unknown field \"" + name + "\"" + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
    }
    FieldReader::FieldScope scope(reader, name);
    if (!entry->read(target, value, reader)) return false;
  }
  return true;
}

// Every described field as one JSON object.
template <typename T>
nlohmann::json WriteFields(const T& source, const FieldWriter& writer) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : FieldsOf<T>().entries()) out[entry.name] = entry.write(source, writer);
  return out;
}

}  // namespace engine

#include "engine/assets/field_codec.h"
