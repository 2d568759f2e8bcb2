/*
 * Turns JSON values into the C++ values that fields hold, and object and component pointers back
 * into JSON. The number readers build on each other: ReadFloats calls ReadFloat for each part, and
 * rotations and colours go through ReadFloats into local arrays, so their output changes only once
 * the whole value has been accepted. References to objects, assets and templates are looked up
 * through the reader's resolver. A refused value is reported with reader.Fail, whose result the
 * function returns.
 */
#include "engine/assets/field_codec.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace engine::field_detail {

using nlohmann::json;

namespace {

std::string Got(const json& value) { return ", got " + std::string(JsonKind(value)); }

// Gives -1 for a character that is no hex digit, which the caller tests before combining two
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" -> 0..1 channels.
bool ParseHexColor(std::string_view text, Color& out) {
  // Seven characters are '#' and three digit pairs, nine are '#' and four.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha starts at 1, so a colour written with six digits is opaque.
  float channels[4] = {0, 0, 0, 1};
  // Pair i sits at characters 1 + 2i and 2 + 2i. In "#ff8000", i = 1 reads "80", which is 8 * 16 +
  // 0 = 128 and becomes about 0.502.
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]);
    int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

bool ReadInteger(const json& value, long long& out, FieldReader& reader) {
  // The unsigned test has to come first: is_number_integer is also true for unsigned numbers, and
  // a value above the long long maximum would then be converted without the range check.
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (!std::in_range<long long>(v)) return reader.Fail(std::to_string(v) + " is out of range");
    out = static_cast<long long>(v);
    return true;
  }
  if (value.is_number_integer()) {
    out = value.get<long long>();
    return true;
  }
  if (value.is_number_float()) {
    // 3.0 is fine; 3.5 is not an int.
    double v = value.get<double>();
    constexpr double kLimit = 9007199254740992.0;  // 2^53: every integer below is exact
    // The limit is tested before the cast because converting a double outside the long long range
    // is undefined. 3.0 gives 3, 3.5 fails the floor test, and 1e300 is whole but fails the limit.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) <= kLimit) {
      out = static_cast<long long>(v);
      return true;
    }
    return reader.Fail("expected int, got number " + value.dump());
  }
  return reader.Fail("expected int" + Got(value));
}

bool ReadUnsigned(const json& value, unsigned long long& out, FieldReader& reader) {
  // Taken directly, so values above the long long maximum still fit. The rest goes through
  // ReadInteger: 4.0 gives 4, and -1 is read and then refused as negative.
  if (value.is_number_unsigned()) {
    out = value.get<unsigned long long>();
    return true;
  }
  long long v = 0;
  if (!ReadInteger(value, v, reader)) return false;
  if (v < 0) return reader.Fail(std::to_string(v) + " is out of range (expected a non-negative int)");
  out = static_cast<unsigned long long>(v);
  return true;
}

// Both ends of the range are allowed. NaN and infinities fail even if the range itself is
// unbounded.
bool CheckRange(double value, FieldRange range, FieldReader& reader) {
  if (std::isfinite(value) && value >= range.min && value <= range.max) return true;
  // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
  auto text = [](double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  };
  return reader.Fail(text(value) + " is out of range (expected a number from " + text(range.min) + " to " +
                     text(range.max) + ")");
}

// out is assigned before the finite check, so its value counts only when the result is true.
bool ReadNumber(const json& value, double& out, FieldReader& reader) {
  if (!value.is_number()) return reader.Fail("expected number" + Got(value));
  out = value.get<double>();
  // A number too large for a double reads as infinite, which no field means.
  if (!std::isfinite(out)) return reader.Fail("expected a finite number, got " + value.dump());
  return true;
}

bool ReadFloat(const json& value, float& out, FieldReader& reader) {
  double v = 0;
  if (!ReadNumber(value, v, reader)) return false;
  // Converting a double beyond the float range is undefined; a file never means such a number.
  if (std::fabs(v) > double(std::numeric_limits<float>::max()))
    return reader.Fail(value.dump() + " is out of range (too large for a float)");
  out = static_cast<float>(v);
  return true;
}

// names[i] labels out[i], so names must not be longer than out. Parts are stored as they are read:
// after a failure, out may already hold some of the new values.
bool ReadFloats(const json& value, std::span<float> out, std::span<const char* const> names, std::string_view kind,
                FieldReader& reader) {
  if (value.is_array()) {
    // An array has to fill every slot, unlike the object form below.
    if (value.size() != out.size())
      return reader.Fail("expected " + std::string(kind) + ", got an array of " + std::to_string(value.size()));
    for (size_t i = 0; i < out.size(); ++i) {
      if (!value[i].is_number())
        return reader.Fail("expected " + std::string(kind) + ", got " + std::string(JsonKind(value[i])) +
                           " at index " + std::to_string(i));
      if (!ReadFloat(value[i], out[i], reader)) return false;
    }
    return true;
  }
  if (value.is_object()) {
    // An object may name some of the parts; the others keep what the caller put in out. With out
    // at 0, 0, 0, {"y": 2} gives 0, 2, 0.
    for (const auto& [key, part] : value.items()) {
      size_t index = 0;
      while (index < names.size() && key != names[index]) ++index;
      if (index == names.size())
        return reader.Fail("expected " + std::string(kind) + ", got unknown part \"" + key + "\"");
      if (!part.is_number())
        return reader.Fail("expected " + std::string(kind) + ", got " + std::string(JsonKind(part)) + " for \"" +
                           key + "\"");
      if (!ReadFloat(part, out[index], reader)) return false;
    }
    return true;
  }
  return reader.Fail("expected " + std::string(kind) + Got(value));
}

bool ReadRotation(const json& value, Quat& out, FieldReader& reader) {
  static constexpr std::string_view kKind =
      "rotation: Euler degrees [x, y, z] or {x, y, z}, or quaternion {x, y, z, w}";
  // The key "w" alone decides between quaternion and Euler degrees.
  if (value.is_object() && value.contains("w")) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    float parts[4] = {0, 0, 0, 1};
    // Keys of a parsed object are unique and ReadFloats refuses unknown ones, so exactly four
    // parts means x, y, z and w are all there.
    if (value.size() != 4) return reader.Fail("expected " + std::string(kKind) + ", got a quaternion without x, y, z");
    if (!ReadFloats(value, parts, kNames, kKind, reader)) return false;
    Quat q{parts[0], parts[1], parts[2], parts[3]};
    float lengthSquared = Dot(q, q);
    // Normalizing would divide by a length below about 1e-6, so such a value is refused first.
    if (lengthSquared < 1e-12f) return reader.Fail("a zero quaternion is not a rotation");
    // A unit quaternion stays bit for bit as written, so written rotations read back the same.
    out = std::fabs(lengthSquared - 1.0f) < 1e-5f ? q : q.Normalized();
    return true;
  }
  if (value.is_array() || value.is_object()) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    // Axes left out of the object form stay at 0 degrees: {"y": 90} turns about y alone. An array
    // needs exactly three numbers, so a quaternion cannot be written as an array.
    float parts[3] = {0, 0, 0};
    if (!ReadFloats(value, parts, kNames, kKind, reader)) return false;
    // A hundred turns is more than any file means; beyond it the degrees lose their precision.
    constexpr FieldRange kDegrees{-36000, 36000};
    for (float part : parts)
      if (!CheckRange(part, kDegrees, reader)) return false;
    out = Quat::Euler(parts[0], parts[1], parts[2]);
    return true;
  }
  return reader.Fail("expected " + std::string(kKind) + Got(value));
}

bool ReadColor(const json& value, Color& out, FieldReader& reader) {
  static constexpr std::string_view kKind = "colour [r, g, b], [r, g, b, a], {r, g, b, a} or \"#rrggbb(aa)\"";
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!ParseHexColor(text, out)) return reader.Fail("expected " + std::string(kKind) + ", got \"" + text + "\"");
    return true;
  }
  if (value.is_array()) {
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    float parts[4] = {0, 0, 0, 1};
    // The spans are cut to three because ReadFloats wants the array to match its output in size;
    // parts[3] then keeps its alpha of 1.
    if (value.size() == 3) {
      if (!ReadFloats(value, std::span<float>(parts, 3), std::span<const char* const>(kNames, 3), kKind, reader))
        return false;
    } else if (!ReadFloats(value, parts, kNames, kKind, reader)) {
      return false;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  if (value.is_object()) {
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    // The object form starts from the colour the field already has, so {"a": 0.5} changes the
    // alpha and keeps r, g and b. The array and hex forms replace the whole colour.
    float parts[4] = {out.r, out.g, out.b, out.a};
    if (!ReadFloats(value, parts, kNames, kKind, reader)) return false;
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  return reader.Fail("expected " + std::string(kKind) + Got(value));
}

// A true result has two meanings: none is set and out is null, or out points to the object found.
// After a failure, none is false and out is null.
bool ReadObject(const json& value, GameObject*& out, bool& none, FieldReader& reader) {
  none = false;
  out = nullptr;
  // Null and "" both mean no object; the reader is told which of the two was written.
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    none = true;
    reader.NoteReference(value.is_null());
    return true;
  }
  if (!value.is_string()) return reader.Fail("expected object id" + Got(value));
  // Tested after the empty case, so a data asset may still hold an empty object reference.
  if (!reader.resolver().ObjectsAllowed()) return reader.Fail("object references are not allowed in data assets");
  const std::string& id = value.get_ref<const std::string&>();
  out = reader.resolver().FindObject(id);
  if (!out) return reader.Fail(reader.resolver().MissingObject(id));
  reader.NoteReference(false);
  return true;
}

// There is no separate flag for an empty reference: a true result with out still null means that
// no asset was named.
bool ReadAsset(const json& value, std::type_index type, const void*& out, FieldReader& reader) {
  out = nullptr;
  if (value.is_null()) {
    reader.NoteReference(true);
    return true;
  }
  std::string typeName = reader.resolver().TypeName(type);
  if (!value.is_string()) return reader.Fail("expected " + typeName + " id" + Got(value));
  const std::string& id = value.get_ref<const std::string&>();
  // An empty id counts as no asset and skips the lookup, but is noted as false where null is noted
  // as true.
  if (id.empty()) {
    reader.NoteReference(false);
    return true;
  }
  out = reader.resolver().FindAsset(type, id);
  if (!out) return reader.Fail("no " + typeName + " asset \"" + id + "\"");
  reader.NoteReference(false);
  return true;
}

// Stores the id as text and not a pointer, after checking that the template exists. Null and ""
// both give an empty id without a lookup, and a failure leaves out as it was.
bool ReadTemplate(const json& value, std::string& out, FieldReader& reader) {
  if (value.is_null()) {
    out.clear();
    return true;
  }
  if (!value.is_string()) return reader.Fail("expected template id" + Got(value));
  const std::string& id = value.get_ref<const std::string&>();
  if (!id.empty() && !reader.resolver().HasTemplate(id)) return reader.Fail("no template \"" + id + "\"");
  out = id;
  return true;
}

// Does no lookup itself, but picks the message by the kind of value: a string is an unknown name,
// a whole number such as 42 is no member, and anything else is reported by its JSON kind.
bool FailEnum(const json& value, std::string_view typeName, FieldReader& reader) {
  if (value.is_string())
    return reader.Fail("unknown " + std::string(typeName) + " name \"" + value.get_ref<const std::string&>() + "\"");
  if (value.is_number_integer()) return reader.Fail(std::string(typeName) + " has no member " + value.dump());
  return reader.Fail("expected " + std::string(typeName) + " name or number" + Got(value));
}

// The shared null stands in for a missing "object", so the returned reference is valid either way.
// A found one points into value and lives no longer than it does. On a value that is not an
// object, find also gives end.
const json& IndexedObject(const json& value) {
  static const json kNone;
  const auto it = value.find("object");
  return it == value.end() ? kNone : *it;
}

// Checks the form of the reference and extracts the index; the object id is tested for being
// present and non-empty but is not looked up here.
bool ReadComponentIndex(const json& value, std::size_t& index, FieldReader& reader) {
  // Unknown keys are refused first, so a misspelt "index" is named in the error instead of being
  // reported as missing.
  for (const auto& [key, part] : value.items())
    if (key != "object" && key != "index")
      return reader.Fail("unknown key \"" + key + "\" (a component reference holds \"object\" and \"index\")");
  const auto object = value.find("object");
  if (object == value.end() || !object->is_string() || object->get_ref<const std::string&>().empty())
    return reader.Fail("a component reference by index names its \"object\" by id");
  const auto at = value.find("index");
  // The type test guards the conversion after it. A float such as 2.0 is refused here, although
  // ReadInteger would accept it.
  if (at == value.end() || !at->is_number_integer() || at->get<long long>() < 0)
    return reader.Fail("a component reference by index holds an \"index\" from 0");
  index = static_cast<std::size_t>(at->get<long long>());
  return true;
}

std::string ComponentMissing(std::string_view objectId, std::string_view typeName, std::size_t index,
                             std::size_t count) {
  // With index 0 or no component at all, the index would add nothing to the message. Otherwise it
  // gives the count: index 2 with one Light on "lamp" reads: object "lamp" has 1 Light component,
  // none at index 2.
  if (index == 0 || count == 0)
    return "object \"" + std::string(objectId) + "\" has no " + std::string(typeName) + " component";
  return "object \"" + std::string(objectId) + "\" has " + std::to_string(count) + " " + std::string(typeName) +
         " component" + (count == 1 ? "" : "s") + ", none at index " + std::to_string(index);
}

// A null pointer becomes JSON null, which ReadObject takes back as no object.
json WriteObject(const GameObject* object, const FieldWriter& writer) {
  if (!object) return nullptr;
  return writer.ObjectId(*object);
}

// A component is written through the object that owns it. Index 0 gives the plain id, such as
// "lamp"; index 1 gives {"object": "lamp", "index": 1}, the form ReadComponentIndex accepts.
json WriteComponentOwner(const Component* component, std::size_t index, const FieldWriter& writer) {
  if (!component) return nullptr;
  if (index == 0) return writer.ObjectId(component->gameObject());
  return json{{"object", writer.ObjectId(component->gameObject())}, {"index", index}};
}

}  // namespace engine::field_detail
