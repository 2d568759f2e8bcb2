#pragma once
// ComponentRegistry: the component types scene files may name. Each type
// registers once, with its type name; its fields come from its Describe.
//
//   void RegisterHouseholdComponents(engine::ComponentRegistry& r) {
//     r.Register<Kettle>("Kettle");
//     r.Register<Fridge>();            // uses Fridge::kTypeName (HOUSE_COMPONENT, engine/core/component.h)
//   }
//
// Registration is an explicit call from the app or a test (self-registering
// static initialisers are dropped when the linker skips a static library's
// object file). The registry is an ordinary object, built before the first
// scene loads and read-only afterwards.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/field_set.h"
#include "engine/core/build_limit.h"
#include "engine/core/component.h"

namespace engine {

class ComponentRegistry {
 public:
  // One registered type.
  struct Entry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(Component&, const nlohmann::json&, FieldReader&)> read;  // fields object -> members
    std::function<nlohmann::json(const Component&, const FieldWriter&)> write;  // members -> fields object
    std::vector<FieldDescription> fields;
    const BuildLimit* limit = nullptr;  // the type's kBuildLimit, shared by its subclasses; null: none
  };

  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // --- Registration (a name or a type registered twice is an error: logged, the first stays)
  template <typename T>
  bool Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components go into the component registry");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    return Add(Entry{
        std::string(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [](Component& c, const nlohmann::json& fields, FieldReader& reader) {
          return engine::ReadFields(static_cast<T&>(c), fields, reader);
        },
        [](const Component& c, const FieldWriter& writer) { return engine::WriteFields(static_cast<const T&>(c), writer); },
        FieldsOf<T>().Descriptions(), LimitOf<T>()});
  }
  template <typename T>
    requires requires { T::kTypeName; }
  bool Register() {
    return Register<T>(T::kTypeName);
  }

  template <typename T>
  static const BuildLimit* LimitOf() {
    if constexpr (requires { T::kBuildLimit; })
      return &T::kBuildLimit;
    else
      return nullptr;
  }

  // --- Lookups
  const Entry* Find(std::string_view name) const;
  const Entry* Find(std::type_index type) const;
  const Entry* EntryOf(const Component& component) const { return Find(typeid(component)); }  // by dynamic type
  std::string_view NameOf(std::type_index type) const;   // "" when not registered
  std::vector<std::string_view> Names() const;           // in registration order
  size_t size() const { return entries_.size(); }

  // --- Building and writing
  std::unique_ptr<Component> Create(std::string_view name) const;  // null for an unknown name
  // Sets the fields named in `fields` on a component of a registered type.
  bool ReadFields(Component& component, const nlohmann::json& fields, FieldReader& reader) const;
  // {"type": name, "fields": {...}} (plus "enabled": false when disabled); nullopt for an unregistered type.
  std::optional<nlohmann::json> Write(const Component& component, const FieldWriter& writer = FieldWriter()) const;

 private:
  bool Add(Entry entry);

  std::vector<std::unique_ptr<Entry>> entries_;           // registration order; stable addresses
  std::unordered_map<std::string_view, const Entry*> byName_;  // keys view the entries' names
  std::unordered_map<std::type_index, const Entry*> byType_;
};

}  // namespace engine
