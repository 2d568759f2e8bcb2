/*
 * Builds the error text and field paths for reading records, and supplies the default id and
 * type-name lookups that resolvers and writers fall back on.
 */
#include "engine/assets/field_context.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/core/game_object.h"

namespace engine {

bool FieldReader::Fail(std::string_view message) {
  if (!error_.empty()) return false;  // keep the first, most specific error
  error_ = location_;
  // The path is captured now because the scopes pop their segments as the failed read unwinds.
  if (!path_.empty()) error_ += ": field \"" + FieldPath() + "\"";
  error_ += ": ";
  error_ += message;
  return false;
}

FieldReader::IndexScope::IndexScope(FieldReader& reader, size_t index) : reader_(reader) {
  // Formatted, not "[" + std::to_string(index): GCC 12 warns (-Wrestrict) inside libstdc++ on a
  // literal added to a temporary string, wrongly, in optimised builds.
  reader_.path_.push_back(fmt::format("[{}]", index));
}

std::string FieldReader::FieldPath() const {
  std::string out;
  for (const std::string& segment : path_) {
    // Index segments attach without a dot: "steps", "[2]", "item" gives "steps[2].item".
    if (!out.empty() && segment.front() != '[') out += '.';
    out += segment;
  }
  return out;
}

std::string FieldResolver::MissingObject(std::string_view id) const {
  return fmt::format("no object with id \"{}\"", id);
}

std::string FieldWriter::ObjectId(const GameObject& object) const { return object.name(); }

// An empty id makes the asset pointer codec write null.
std::string FieldWriter::AssetId(std::type_index, const void*) const { return {}; }

std::string CppTypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter; on failure the raw
  // type name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine
