/*
 * Holds one entry per component type, reachable by registered name or by C++ type, and builds,
 * reads and writes components through the callbacks stored in that entry. Add fills the owning
 * list and both indexes together, so an entry found by one key can also be found by the other.
 * Building picks the entry by name; reading and writing pick it by the component's dynamic type.
 */
#include "engine/assets/component_registry.h"

#include "engine/core/log.h"

namespace engine {

// The refusals come before the first insert, so a rejected entry leaves the list and both indexes
// as they were.
bool ComponentRegistry::Add(Entry entry) {
  if (entry.name.empty()) {
    LogError("component registry: {} registered with an empty name", CppTypeName(entry.type));
    return false;
  }
  if (byName_.count(entry.name)) {
    LogError("component registry: the name \"{}\" is registered twice", entry.name);
    return false;
  }
  if (byType_.count(entry.type)) {
    LogError("component registry: {} is registered twice (as \"{}\" and \"{}\")", CppTypeName(entry.type),
             byType_.at(entry.type)->name, entry.name);
    return false;
  }
  // The entry goes to the heap before it is indexed: the keys of byName_ are views into
  // stored->name, so that string needs its final address first. Growth of entries_ later moves the
  // pointers, not the entries.
  auto stored = std::make_unique<Entry>(std::move(entry));
  byName_.emplace(stored->name, stored.get());
  byType_.emplace(stored->type, stored.get());
  entries_.push_back(std::move(stored));
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const {
  const Entry* entry = Find(type);
  return entry ? std::string_view(entry->name) : std::string_view();
}

std::vector<std::string_view> ComponentRegistry::Names() const {
  std::vector<std::string_view> out;
  for (const auto& entry : entries_) out.push_back(entry->name);
  return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->create() : nullptr;
}

bool ComponentRegistry::ReadFields(Component& component, const nlohmann::json& fields, FieldReader& reader) const {
  // An unregistered subclass fails here even when its base class is registered.
  const Entry* entry = EntryOf(component);
  if (!entry) return reader.Fail("component type " + CppTypeName(typeid(component)) + " is not registered");
  return entry->read(component, fields, reader);
}

std::optional<nlohmann::json> ComponentRegistry::Write(const Component& component, const FieldWriter& writer) const {
  const Entry* entry = EntryOf(component);
  if (!entry) return std::nullopt;
  nlohmann::json out = {{"type", entry->name}, {"fields", entry->write(component, writer)}};
  if (!component.enabled()) out["enabled"] = false;
  return out;
}

}  // namespace engine
