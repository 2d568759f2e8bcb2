/*
 * Builds object trees from JSON in two passes. The first creates objects, applies their plain
 * properties, adds components and queues each component's fields; the second reads the queue, when
 * the ids it may refer to are all known. Each scene file and each template instance has its own id
 * scope, and the queued entries remember which one applies. Only tree roots are listed for the
 * final step, in which the caller either wakes or discards them. The first error is kept, and a
 * build that failed must be discarded.
 */
#include "engine/assets/tree_builder.h"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/json_text.h"
#include "engine/assets/layer_names.h"
#include "engine/core/engine.h"
#include "engine/core/miss_recorder.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int kMaxDepth = 128;  // nested children and templates; deeper is a broken file
// What one object may ask for: colliders and listeners on one object are paired and scanned with each
// other, so their count costs its square at load and in the physics step.
constexpr size_t kMaxComponents = 64;
constexpr size_t kMaxObjects = 20000;  // one build: a scene or a template instance, nested templates included
// Where a house's objects can be: beyond this the physics and the navigation grid lose their footing.
constexpr FieldRange kPositionRange{-10000, 10000};
constexpr FieldRange kScaleRange{-1000, 1000};

constexpr std::string_view kObjectKeys[] = {"id",    "name",     "tag",      "layer",      "active",   "position",
                                            "rotation", "scale", "children", "components", "template", "overrides"};
// An override cannot hold "id", "template" or "overrides": it changes an object that already
// exists, and its identity and origin are fixed.
constexpr std::string_view kOverrideKeys[] = {"name",     "tag",   "layer",    "active",    "position",
                                              "rotation", "scale", "children", "components"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

std::string Got(const json& value) { return ", got " + std::string(JsonKind(value)); }

// Formatted rather than added to a literal, which GCC 12 wrongly warns about (-Wrestrict) when optimising.
std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

std::string KeyList(std::span<const std::string_view> keys) {
  std::string out;
  for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// The first key of `desc` not in `allowed`, if any.
std::optional<std::string> UnknownKey(const json& desc, std::span<const std::string_view> allowed) {
  for (const auto& item : desc.items())
    if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) return item.key();
  return std::nullopt;
}

// How an object shows in paths: its id, else its name, else its template, else "GameObject".
std::string Segment(const json& desc, size_t index) {
  // The index shows only for an entry that is not an object, which has no key to name it by.
  if (!desc.is_object()) return fmt::format("[{}]", index);
  for (const char* key : {"id", "name", "template"}) {
    auto it = desc.find(key);
    if (it != desc.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
      return it->get_ref<const std::string&>();
  }
  return "GameObject";
}

// Paths are for messages and need not be unique: two children with no id, name or template both
// show as "GameObject". Ids, not paths, tell objects apart.
std::string ChildPath(const std::string& parentPath, const json& desc, size_t index) {
  std::string segment = Segment(desc, index);
  return parentPath.empty() ? segment : parentPath + "/" + segment;
}

}  // namespace

// Ids of one scene file or one template instance.
struct TreeBuilder::Scope {
  std::string templateId;  // "" for a scene file
  // Filled during pass 1 and read in pass 2. The pointers are not owned; the scene's objects must
  // outlive the reading of fields.
  std::unordered_map<std::string, GameObject*> ids;
};

// A component whose fields are read in pass 2.
struct TreeBuilder::PendingFields {
  Component* component;
  const json* fields;    // into the scene document or the template library, both alive for the build
  std::string location;  // file: object "path": component "Type"
  const Scope* scope;    // where its object ids resolve
  std::string site;      // file: path: Type, for the record of references left null
};

namespace {

// Resolves references for fields written in one scope.
class ScopeResolver : public FieldResolver {
 public:
  // Holds the id map by reference, so it sees ids added later and must not outlive the scope they
  // belong to.
  ScopeResolver(const std::unordered_map<std::string, GameObject*>& ids, const ComponentRegistry& components,
                const AssetDatabase& assets)
      : ids_(ids), components_(components), assets_(assets) {}

  GameObject* FindObject(std::string_view id) const override { return Resolve(id).object; }
  std::string MissingObject(std::string_view id) const override { return Resolve(id).missing; }
  const void* FindAsset(std::type_index type, std::string_view id) const override { return assets_.Find(type, id); }
  bool HasTemplate(std::string_view id) const override { return assets_.templates().Has(id); }
  // Used for messages: the registered component name comes first, then the asset type name, then
  // the C++ name for a type that neither knows.
  std::string TypeName(std::type_index type) const override {
    if (std::string_view name = components_.NameOf(type); !name.empty()) return std::string(name);
    if (std::string_view name = assets_.TypeNameOf(type); !name.empty()) return std::string(name);
    return CppTypeName(type);
  }

 private:
  struct Found {
    GameObject* object = nullptr;
    std::string missing;  // why there is none
  };

  // An id of this scope, or a path into an object's tree: "player/FirstPersonCamera/Hands" is the
  // object with id "player" (typically a placed template, whose own ids the scene cannot see), then
  // child names. A whole id wins over a path, so ids that hold a slash keep working.
  Found Resolve(std::string_view id) const {
    if (auto it = ids_.find(std::string(id)); it != ids_.end()) return {it->second, {}};
    const size_t slash = id.find('/');
    if (slash == std::string_view::npos) return {nullptr, FieldResolver::MissingObject(id)};
    const std::string_view head = id.substr(0, slash);
    auto it = ids_.find(std::string(head));
    if (it == ids_.end())
      return {nullptr, fmt::format("no object at path \"{}\": no object with id \"{}\"", id, head)};
    Transform* at = &it->second->transform();
    // Walks one child name per turn. For "player/Camera/Hands" the first turn has start 7 and end
    // 13, giving the name "Camera" reached from "player"; the second has start 14 and no further
    // slash, giving "Hands" reached from "player/Camera", and returns that object.
    for (size_t start = slash + 1;;) {
      const size_t end = id.find('/', start);
      const std::string_view name = id.substr(start, end == std::string_view::npos ? id.npos : end - start);
      const std::string_view reached = id.substr(0, start - 1);
      // Catches a trailing slash as well as a doubled one: in "player/" the start equals the
      // length, which substr accepts and answers with an empty name.
      if (name.empty())
        return {nullptr, fmt::format("no object at path \"{}\": an empty name after \"{}\"", id, reached)};
      at = at->Find(name);
      if (!at) return {nullptr, fmt::format("no object at path \"{}\": \"{}\" has no child \"{}\"", id, reached, name)};
      if (end == std::string_view::npos) return {&at->gameObject(), {}};
      start = end + 1;
    }
  }

  const std::unordered_map<std::string, GameObject*>& ids_;
  const ComponentRegistry& components_;
  const AssetDatabase& assets_;
};

}  // namespace

TreeBuilder::TreeBuilder(const ComponentRegistry& components, const AssetDatabase& assets, const LayerNames& layers,
                         Scene& scene)
    : components_(components), assets_(assets), layers_(layers), scene_(scene) {}

// Defined here, where the nested Scope type is complete, as its owning pointers need. It does not
// destroy built objects, so leaving a build unfinished takes a call to DiscardRoots first.
TreeBuilder::~TreeBuilder() = default;

// Keeps the first message, since the innermost failure is reported first and knows the exact
// place. It returns false so that callers can report and leave in one statement.
bool TreeBuilder::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
  return false;
}

// ---- pass 1 ----

bool TreeBuilder::BuildScene(const json& document, const std::string& file) {
  if (!document.is_object()) return Fail(file + ": expected a scene {\"objects\": [...]}" + Got(document));
  static constexpr std::string_view kSceneKeys[] = {"objects"};
  if (std::optional<std::string> key = UnknownKey(document, kSceneKeys))
    return Fail(file + ": unknown key " + Quoted(*key) + " (a scene holds \"objects\")");
  auto objects = document.find("objects");
  if (objects == document.end()) return Fail(file + ": missing \"objects\"");
  if (!objects->is_array()) return Fail(file + ": \"objects\": expected array" + Got(*objects));
  // One scope serves the whole file, so ids must differ across roots and nested children alike. It
  // is held by pointer because references to it must survive more scopes being added while
  // templates are built.
  scopes_.push_back(std::make_unique<Scope>());
  Scope& scope = *scopes_.back();
  for (size_t i = 0; i < objects->size(); ++i) {
    const json& desc = (*objects)[i];
    // On failure the objects made so far stay in the scene and their roots in roots_, until the
    // caller discards them.
    if (!BuildObject(desc, nullptr, file, ChildPath({}, desc, i), scope, /*root=*/true, 0)) return false;
  }
  return true;
}

// The caller's parent may be a live object; the instance still counts as a root of this build, so
// it is created dormant and can be woken or discarded on its own.
GameObject* TreeBuilder::BuildInstance(const TemplateSource& source, Transform* parent) {
  Scope* instanceScope = nullptr;
  return BuildTemplate(source, parent, ChildPath({}, source.root, 0), /*root=*/true, 0, instanceScope);
}

GameObject* TreeBuilder::BuildTemplate(const TemplateSource& source, Transform* parent, const std::string& path,
                                       bool root, int depth, Scope*& instanceScope) {
  // The stack holds the templates now being built, not those already finished, so two doors side
  // by side are fine. If "door" holds "handle" and "handle" holds "door", the stack is door,
  // handle at the third step and the message reads "door > handle > door".
  if (std::find(templateStack_.begin(), templateStack_.end(), source.id) != templateStack_.end()) {
    std::string chain;
    for (const std::string& id : templateStack_) chain += id + " > ";
    Fail(source.file + ": template " + Quoted(source.id) + " contains itself (" + chain + source.id + ")");
    return nullptr;
  }
  scopes_.push_back(std::make_unique<Scope>());
  // Handing the new scope back tells BuildObject that it has an instance and lets overrides look
  // up the template's ids.
  instanceScope = scopes_.back().get();
  instanceScope->templateId = source.id;
  templateStack_.push_back(source.id);
  GameObject* object = BuildObject(source.root, parent, source.file, path, *instanceScope, root, depth);
  templateStack_.pop_back();
  return object;
}

// Creates an object or places a template, registers its id, then applies the rest of the
// description. A null result means that an error is stored; objects may already have been created
// by then.
GameObject* TreeBuilder::BuildObject(const json& desc, Transform* parent, const std::string& file,
                                     const std::string& path, Scope& scope, bool root, int depth) {
  const std::string location = file + ": object " + Quoted(path);
  if (!desc.is_object()) {
    Fail(location + ": expected an object description" + Got(desc));
    return nullptr;
  }
  // Roots start at 0, and each child, placed template or override adds one. A depth of 128 still
  // passes and 129 fails, which stops the recursion before broken data can exhaust the stack.
  if (depth > kMaxDepth) {
    Fail(location + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return nullptr;
  }
  if (std::optional<std::string> key = UnknownKey(desc, kObjectKeys)) {
    Fail(location + ": unknown key " + Quoted(*key) + " (keys: " + KeyList(kObjectKeys) + ")");
    return nullptr;
  }
  std::string id;
  if (auto it = desc.find("id"); it != desc.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      Fail(location + ": field \"id\": expected a non-empty string" + Got(*it));
      return nullptr;
    }
    id = it->get_ref<const std::string&>();
  }

  GameObject* object = nullptr;
  Scope* instanceScope = nullptr;
  auto templateKey = desc.find("template");
  if (templateKey != desc.end()) {
    if (!templateKey->is_string()) {
      Fail(location + ": field \"template\": expected template id" + Got(*templateKey));
      return nullptr;
    }
    const std::string& templateId = templateKey->get_ref<const std::string&>();
    const TemplateSource* source = assets_.templates().Find(templateId);
    if (!source) {
      Fail(location + ": field \"template\": no template " + Quoted(templateId));
      return nullptr;
    }
    // The template's root takes the path of the placement, so messages show where the instance
    // stands. The root flag is passed on, and the object is counted and listed once, by the inner
    // BuildObject that creates it.
    object = BuildTemplate(*source, parent, path, root, depth + 1, instanceScope);
    if (!object) return nullptr;
  } else {
    if (desc.contains("overrides")) {
      Fail(location + ": \"overrides\" needs a \"template\"");
      return nullptr;
    }
    // Counted before creation, so the object that would exceed the limit is never made.
    if (++objectCount_ > kMaxObjects) {
      Fail(location + ": more than " + std::to_string(kMaxObjects) + " objects in one build");
      return nullptr;
    }
    std::string name = id.empty() ? "GameObject" : id;
    // A name that is not a string is passed over here, because ApplyProperties reports it with its
    // field a moment later.
    if (auto it = desc.find("name"); it != desc.end() && it->is_string()) name = it->get_ref<const std::string&>();
    // Just the top of a tree is made dormant by its own call and listed; children hang below it
    // and share its fate when it is woken or destroyed.
    object = root ? &scene_.CreateDormant(name, parent) : &scene_.CreateObject(name, parent);
    if (root) roots_.push_back(object);
    paths_[object] = path;
  }

  if (!id.empty()) {
    // The id goes into the scope of the description that wrote it. A placed template's root can
    // thus answer to "frontDoor" in the scene and to its own id inside the template, and two
    // instances of one template do not clash.
    auto [it, added] = scope.ids.emplace(id, object);
    if (!added) {
      Fail(location + ": duplicate id " + Quoted(id) + " (also object " + Quoted(paths_[it->second]) + ")");
      return nullptr;
    }
  }
  // On a template instance, the description here changes what the template built.
  const bool isInstance = instanceScope != nullptr;
  // For an instance, the template's own body has already been applied by the inner call, so the
  // values written at the placement come second and win.
  if (!ApplyBody(*object, desc, file, path, scope, /*mergeComponents=*/isInstance, depth)) return nullptr;
  // Overrides run after the placement's own body, so an override aimed at the template's root id
  // beats the placement. Children added by the placement belong to the outer scope and cannot be
  // override targets.
  if (auto overrides = desc.find("overrides"); isInstance && overrides != desc.end())
    if (!ApplyOverrides(*overrides, file, location, *instanceScope, scope, depth)) return nullptr;
  return object;
}

// Shared by new objects, placed instances and overrides. A missing key leaves the object as it is,
// so an override with just a "position" moves the object and keeps its name, layer and components.
bool TreeBuilder::ApplyBody(GameObject& object, const json& desc, const std::string& file, const std::string& path,
                            Scope& scope, bool mergeComponents, int depth) {
  const std::string location = file + ": object " + Quoted(path);
  if (!ApplyProperties(object, desc, location, scope)) return false;
  if (auto list = desc.find("components"); list != desc.end())
    if (!AddComponents(object, *list, location, file + ": " + path, scope, mergeComponents)) return false;
  if (auto list = desc.find("children"); list != desc.end())
    if (!AddChildren(object, *list, file, path, location, scope, depth)) return false;
  return true;
}

bool TreeBuilder::ApplyProperties(GameObject& object, const json& desc, const std::string& location, Scope& scope) {
  ScopeResolver resolver(scope.ids, components_, assets_);
  FieldReader reader(resolver, location);
  auto field = [&](const char* key) -> const json* {
    auto it = desc.find(key);
    return it == desc.end() ? nullptr : &*it;
  };
  // Each later step tests this flag, so after the first failure nothing more is applied and the
  // reader's first error is the one passed on.
  bool ok = true;
  if (const json* v = field("name")) {
    FieldReader::FieldScope s(reader, "name");
    std::string name;
    ok = FieldCodec<std::string>::Read(name, *v, reader);
    if (ok) object.SetName(std::move(name));
  }
  if (const json* v = field("tag"); ok && v) {
    FieldReader::FieldScope s(reader, "tag");
    std::string tag;
    ok = FieldCodec<std::string>::Read(tag, *v, reader);
    if (ok) object.SetTag(std::move(tag));
  }
  if (const json* v = field("layer"); ok && v) {
    FieldReader::FieldScope s(reader, "layer");
    int layer = 0;
    // A string is looked up as a layer name even if it holds digits: "5" in quotes is a name,
    // while a bare 5 is the number.
    if (v->is_string()) {
      std::optional<int> found = layers_.Find(v->get_ref<const std::string&>());
      ok = found ? true : reader.Fail("unknown layer " + Quoted(v->get_ref<const std::string&>()));
      layer = found.value_or(0);
    } else if (v->is_number()) {
      ok = FieldCodec<int>::Read(layer, *v, reader);
      if (ok && (layer < 0 || layer >= LayerNames::kLayerCount))
        ok = reader.Fail("layer " + std::to_string(layer) + " is outside 0..31");
    } else {
      ok = reader.Fail("expected layer name or number" + Got(*v));
    }
    if (ok) object.SetLayer(layer);
  }
  if (const json* v = field("active"); ok && v) {
    FieldReader::FieldScope s(reader, "active");
    bool active = true;
    ok = FieldCodec<bool>::Read(active, *v, reader);
    if (ok) object.SetActive(active);
  }
  Transform& transform = object.transform();
  if (const json* v = field("position"); ok && v) {
    FieldReader::FieldScope s(reader, "position");
    Vec3 position = transform.localPosition();
    // The range is tested after a successful read and before the transform is touched, so a value
    // out of range does not reach the object.
    ok = FieldCodec<Vec3>::Read(position, *v, reader) && field_detail::InRange(position, kPositionRange, reader);
    if (ok) transform.SetLocalPosition(position);
  }
  if (const json* v = field("rotation"); ok && v) {
    FieldReader::FieldScope s(reader, "rotation");
    Quat rotation = transform.localRotation();
    ok = FieldCodec<Quat>::Read(rotation, *v, reader);
    if (ok) transform.SetLocalRotation(rotation);
  }
  if (const json* v = field("scale"); ok && v) {
    FieldReader::FieldScope s(reader, "scale");
    Vec3 scale = transform.localScale();
    ok = FieldCodec<Vec3>::Read(scale, *v, reader) && field_detail::InRange(scale, kScaleRange, reader);
    if (ok) transform.SetLocalScale(scale);
  }
  return ok || Fail(reader.error());
}

// Checks every entry, then either changes a matching component or adds a new one. Fields are
// queued rather than read, because they may name objects that do not exist yet.
bool TreeBuilder::AddComponents(GameObject& object, const json& list, const std::string& location,
                                const std::string& site, Scope& scope, bool mergeComponents) {
  if (!list.is_array()) return Fail(location + ": field \"components\": expected array" + Got(list));
  // This limits one list, while the test further down limits the object's total. Both are needed:
  // a template with 40 components and a placement that adds 30 would pass as lists but end at 70.
  if (list.size() > kMaxComponents)
    return Fail(location + ": field \"components\": " + std::to_string(list.size()) + " components, at most " +
                std::to_string(kMaxComponents) + " on one object");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string where = location + ": components[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Fail(where + ": expected an object {type, fields}" + Got(entry));
    auto type = entry.find("type");
    if (type == entry.end()) return Fail(where + ": missing \"type\"");
    if (!type->is_string()) return Fail(where + ": \"type\": expected string" + Got(*type));
    const std::string& typeName = type->get_ref<const std::string&>();
    const ComponentRegistry::Entry* registered = components_.Find(typeName);
    if (!registered) return Fail(location + ": unknown component type " + Quoted(typeName));
    const std::string componentLocation = location + ": component " + Quoted(typeName);
    if (std::optional<std::string> key = UnknownKey(entry, kComponentKeys))
      return Fail(componentLocation + ": unknown key " + Quoted(*key) + " (keys: " + KeyList(kComponentKeys) + ")");

    // A template's component of the same type takes the new values; otherwise the component is added.
    Component* component = nullptr;
    // The first component of the type takes the values. The search also sees components added
    // earlier in this loop, so in a merging list a second entry of the same type changes the first
    // one's component, whereas on a plain object two such entries make two components.
    if (mergeComponents)
      for (const auto& existing : object.components())
        if (components_.EntryOf(*existing) == registered) {
          component = existing.get();
          break;
        }
    if (!component) {
      if (object.components().size() >= kMaxComponents)
        return Fail(componentLocation + ": more than " + std::to_string(kMaxComponents) + " components on one object");
      // The count is kept per limit, not per type, so types that share one BuildLimit share its
      // allowance. With a limit of 8, the eighth component brings the count to 8 and passes, and
      // the ninth fails. Merged entries add nothing and are not counted.
      if (const BuildLimit* limit = registered->limit; limit && ++limited_[limit] > limit->most)
        return Fail(componentLocation + ": more than " + std::to_string(limit->most) + " " + std::string(limit->what) +
                    " in one build");
      component = &object.AddComponent(registered->create());
    }

    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) return Fail(componentLocation + ": field \"enabled\": expected bool" + Got(*enabled));
      // Applied during pass 1, before the component's fields are read.
      component->SetEnabled(enabled->get<bool>());
    }
    // The queued entry points into the JSON, so the document must stay alive and unchanged until
    // ReadFields is done. Its scope is that of the writer: fields set at a placement or in an
    // override resolve ids of the outer file, not of the template.
    if (auto fields = entry.find("fields"); fields != entry.end())
      pending_.push_back(PendingFields{component, &*fields, componentLocation, &scope, site + ": " + typeName});
  }
  return true;
}

bool TreeBuilder::AddChildren(GameObject& object, const json& list, const std::string& file, const std::string& path,
                              const std::string& location, Scope& scope, int depth) {
  if (!list.is_array()) return Fail(location + ": field \"children\": expected array" + Got(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const json& desc = list[i];
    // Children share the parent's scope and are not roots, so they are left out of roots_ and
    // reached through their tree.
    if (!BuildObject(desc, &object.transform(), file, ChildPath(path, desc, i), scope, /*root=*/false, depth + 1))
      return false;
  }
  return true;
}

// Uses two scopes: the keys are ids of the template instance, while the changes themselves belong
// to the outer scope, where new children register their ids and fields find their references.
bool TreeBuilder::ApplyOverrides(const json& overrides, const std::string& file, const std::string& location,
                                 const Scope& instanceScope, Scope& scope, int depth) {
  if (!overrides.is_object())
    return Fail(location + ": field \"overrides\": expected an object {id: changes}" + Got(overrides));
  for (const auto& [id, changes] : overrides.items()) {
    // An instance's scope holds only ids written in that template. If "kitchen" places "door" as
    // "side", an override on the kitchen can reach "side" but not a "handle" inside the door. An
    // id that is not found is an error, so a misspelt one does not pass unnoticed.
    auto target = instanceScope.ids.find(id);
    if (target == instanceScope.ids.end())
      return Fail(location + ": field \"overrides\": template " + Quoted(instanceScope.templateId) +
                  " has no object with id " + Quoted(id));
    const std::string& targetPath = paths_[target->second];
    const std::string targetLocation = file + ": object " + Quoted(targetPath);
    if (!changes.is_object()) return Fail(targetLocation + ": expected an object of changes" + Got(changes));
    if (std::optional<std::string> key = UnknownKey(changes, kOverrideKeys))
      return Fail(targetLocation + ": unknown key " + Quoted(*key) + " in overrides (keys: " + KeyList(kOverrideKeys) +
                  ")");
    // Components are merged because the target is already built, and the added depth keeps
    // children brought in by overrides under the nesting limit.
    if (!ApplyBody(*target->second, changes, file, targetPath, scope, /*mergeComponents=*/true, depth + 1))
      return false;
  }
  return true;
}

// ---- pass 2 ----

bool TreeBuilder::ReadFields(std::string_view dataFolderLabel, Misses misses) {
  // References written null, by component and field: a later read of the same field (a scene's
  // override of a template's null) resolves it, so only what the build leaves empty is recorded.
  std::map<std::pair<const Component*, std::string>, std::string> unresolved;
  // The queue is read in the order it was filled: a template's own fields, then those of its
  // placement, then the overrides. A field written more than once therefore ends with the
  // outermost value.
  for (const PendingFields& p : pending_) {
    ScopeResolver resolver(p.scope->ids, components_, assets_);
    FieldReader reader(resolver, p.location);
    // Follows references per component and field. If a template writes "target": null, an entry is
    // stored; if the scene then sets "target" to "player", the entry is erased and nothing is
    // recorded. If the later write is null again, the entry takes the later site, so the record
    // names the place that decided it.
    reader.SetReferenceNote([&unresolved, &p](const std::string& field, bool writtenNull) {
      auto key = std::make_pair(static_cast<const Component*>(p.component), field);
      if (writtenNull)
        unresolved[key] = p.site + "." + field;
      else
        unresolved.erase(key);
    });
    // A failure here leaves earlier components with their new values, so the caller must discard
    // the whole build.
    if (!components_.ReadFields(*p.component, *p.fields, reader)) return Fail(reader.error());
  }
  // Skipping comes after the loop, so a check still reads and validates each queued field and only
  // the recording is left out.
  if (misses == Misses::Skip) return true;
  MissRecorder& recorder = MissRecorder::Of(scene_.engine());
  // The map is sorted by component address, so misses are not recorded in file order.
  for (const auto& entry : unresolved) {
    std::string_view miss = entry.second;
    // With the label "data/", a miss from "data/templates/door.json" starts at
    // "templates/door.json". A site outside the folder keeps its full label.
    if (!dataFolderLabel.empty() && miss.starts_with(dataFolderLabel)) miss.remove_prefix(dataFolderLabel.size());
    recorder.Record(miss);
  }
  return true;
}

// ---- end ----

void TreeBuilder::WakeRoots() {
  // Call this after ReadFields has succeeded, so that components wake with their fields set. Roots
  // wake in the order they were built. A template instantiated through the SceneLoader by a waking
  // component gets its own TreeBuilder, so this list does not change under the loop.
  for (GameObject* root : roots_) root->scene().Wake(*root);
}

// Does nothing if no root was made, so callers can use it after any failure. The queue is cleared
// because it points at destroyed components. The scopes and paths still hold old object addresses,
// so do not build with this builder again; its error message stays readable.
void TreeBuilder::DiscardRoots() {
  for (GameObject* root : roots_) root->engine().DestroyImmediate(*root);
  roots_.clear();
  pending_.clear();
}

}  // namespace engine
