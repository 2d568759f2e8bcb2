/*
 * Loads assets from JSON into one shelf per type and answers lookups by id, by address and in load
 * order. Every load ends in LoadDocuments, which stages all entries, then fills their fields, then
 * commits them together with the templates and resource names. An error in staging or filling
 * returns before the commit, so what was loaded earlier stays as it was. Asset types must be
 * registered through AddType first, because staging looks each one up by name.
 */
#include "engine/assets/asset_database.h"

#include <set>

#include "engine/assets/json_text.h"
#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

// One load: every asset of every file is created first, then every asset's
// fields are read (so assets may refer to any asset of the load or of earlier
// loads), then the whole lot is committed. Nothing reaches the database
// before every file has been read without error.
class AssetDatabase::Loading : public FieldResolver {
 public:
  // Both arguments are kept as references, so the staged templates must stay in place until Fill
  // has run.
  Loading(AssetDatabase& database, const TemplateLibrary::Staged& templates)
      : database_(database), templates_(templates) {}

  // Accepts three shapes: a bare array, an object whose only key is "assets", or a single asset
  // object. An object without "assets" is taken as a single asset and staged without an index, so
  // its early errors carry no "[n]".
  LoadResult Stage(const Document& document) {
    const json& root = document.root;
    if (root.is_array()) return StageList(root, document.file);
    if (root.is_object()) {
      auto list = root.find("assets");
      if (list == root.end()) return StageEntry(root, document.file, std::nullopt);
      if (root.size() != 1) return LoadResult::Fail(document.file + ": an assets file holds only \"assets\"");
      if (!list->is_array())
        return LoadResult::Fail(document.file + ": \"assets\": expected array, got " + std::string(JsonKind(*list)));
      return StageList(*list, document.file);
    }
    return LoadResult::Fail(document.file + ": expected an asset object, an array of assets or {\"assets\": [...]}, got " +
                            std::string(JsonKind(root)));
  }

  // Must run after every document is staged, since a field may name an asset from a later file.
  // The first error ends it; half-filled assets still belong to pending_ and are freed with this
  // object.
  LoadResult Fill() {
    for (const Pending& p : pending_) {
      // An asset without "fields" stays as its type's create() made it.
      if (!p.fields) continue;
      FieldReader reader(*this, p.location);
      if (!p.asset->type->read(p.asset->box->get(), *p.fields, reader)) return LoadResult::Fail(reader.error());
    }
    return LoadResult::Ok();
  }

  // Has no failure result: StageEntry has already refused ids that repeat within a type, so each
  // byId entry is new.
  void Commit() {
    for (Pending& p : pending_) {
      Shelf& shelf = database_.shelves_[p.asset->type->type];
      // Taken before the unique_ptr moves into the shelf. The asset itself stays at the same heap
      // address, so both indexes remain right when the ordered vector grows.
      StoredAsset* stored = p.asset.get();
      shelf.byId.emplace(stored->id, stored);
      shelf.byAddress.emplace(stored->box->get(), stored);
      shelf.ordered.push_back(std::move(p.asset));
      ++database_.count_;
    }
    pending_.clear();
  }

  // --- FieldResolver
  GameObject* FindObject(std::string_view) const override { return nullptr; }
  // Assets are read with no scene around them, which is why FindObject has nothing to return.
  bool ObjectsAllowed() const override { return false; }
  // Looks among this load's assets first, then in the database. During Fill the returned asset may
  // not have its own fields yet; its address is already final, so a reference can be stored but
  // its contents shouldn't be relied on.
  const void* FindAsset(std::type_index type, std::string_view id) const override {
    if (const StoredAsset* staged = FindStaged(type, id)) return staged->box->get();
    return database_.Find(type, id);
  }
  // The load's templates join the library only after the assets are committed, so both places have
  // to be asked.
  bool HasTemplate(std::string_view id) const override {
    for (const auto& t : templates_)
      if (t->id == id) return true;
    return database_.templates_.Has(id);
  }
  // Falls back to the C++ type name, so an error about an unregistered type still has something to
  // print.
  std::string TypeName(std::type_index type) const override {
    std::string_view name = database_.TypeNameOf(type);
    return name.empty() ? CppTypeName(type) : std::string(name);
  }

 private:
  struct Pending {
    std::unique_ptr<StoredAsset> asset;
    const json* fields = nullptr;  // into the load's documents, which outlive it
    std::string location;          // "file: asset "id" (Type)"
  };

  // Stops at the first bad entry; an empty list is valid and adds nothing.
  LoadResult StageList(const json& list, const std::string& file) {
    for (size_t i = 0; i < list.size(); ++i)
      if (LoadResult result = StageEntry(list[i], file, i); !result) return result;
    return LoadResult::Ok();
  }

  // Checks one entry and creates its empty asset, leaving the contents of "fields" to Fill. The
  // error prefix grows as more is known: for the third entry of a.json it is "a.json: asset [2]",
  // then "a.json: asset "x"" once the id is read, and finally the type name in brackets is added.
  LoadResult StageEntry(const json& entry, const std::string& file, std::optional<size_t> index) {
    std::string where = file + ": asset" + (index ? " [" + std::to_string(*index) + "]" : std::string());
    if (!entry.is_object())
      return LoadResult::Fail(where + ": expected an object {type, id, fields}, got " + std::string(JsonKind(entry)));
    auto id = entry.find("id");
    if (id == entry.end()) return LoadResult::Fail(where + ": missing \"id\"");
    if (!id->is_string() || id->get_ref<const std::string&>().empty())
      return LoadResult::Fail(where + ": \"id\": expected a non-empty string, got " + std::string(JsonKind(*id)));
    const std::string& idText = id->get_ref<const std::string&>();
    where = file + ": asset \"" + idText + "\"";
    auto type = entry.find("type");
    if (type == entry.end()) return LoadResult::Fail(where + ": missing \"type\"");
    if (!type->is_string())
      return LoadResult::Fail(where + ": \"type\": expected string, got " + std::string(JsonKind(*type)));
    const TypeEntry* typeEntry = database_.FindType(type->get_ref<const std::string&>());
    if (!typeEntry)
      return LoadResult::Fail(where + ": unknown asset type \"" + type->get_ref<const std::string&>() + "\"");
    std::string location = where + " (" + typeEntry->name + ")";
    // A misspelt key such as "field" becomes an error here instead of an asset that silently keeps
    // its defaults.
    for (const auto& [key, value] : entry.items())
      if (key != "id" && key != "type" && key != "fields")
        return LoadResult::Fail(location + ": unknown key \"" + key + "\" (keys: type, id, fields)");

    // Ids are unique per type, not overall: two types may both have an asset "x". The check covers
    // earlier loads as well as this one, so loading the same asset twice without Unload fails.
    const StoredAsset* earlier = database_.FindStored(typeEntry->type, idText);
    if (!earlier) earlier = FindStaged(typeEntry->type, idText);
    if (earlier) return LoadResult::Fail(location + ": duplicate id; first defined in " + earlier->file);

    auto asset = std::make_unique<StoredAsset>();
    asset->id = idText;
    asset->file = file;
    asset->type = typeEntry;
    asset->box = typeEntry->create();
    // The raw pointer has to be recorded before the next step moves the asset into pending_.
    staged_.emplace(std::make_pair(typeEntry->type, idText), asset.get());
    auto fields = entry.find("fields");
    // Stores the address of the JSON value inside the document, not a copy, so the documents may
    // not be changed or moved before Fill. A null pointer means the key was absent.
    pending_.push_back(Pending{std::move(asset), fields == entry.end() ? nullptr : &*fields, std::move(location)});
    return LoadResult::Ok();
  }

  const StoredAsset* FindStaged(std::type_index type, std::string_view id) const {
    auto it = staged_.find(std::make_pair(type, std::string(id)));
    return it == staged_.end() ? nullptr : it->second;
  }

  AssetDatabase& database_;
  const TemplateLibrary::Staged& templates_;
  std::vector<Pending> pending_;
  std::map<std::pair<std::type_index, std::string>, const StoredAsset*> staged_;
};

AssetDatabase::AssetDatabase() = default;
AssetDatabase::~AssetDatabase() = default;

// Refuses an entry if either its name or its C++ type is taken, because lookups go both ways:
// FindType by name and TypeNameOf by type. A refused entry is destroyed.
bool AssetDatabase::AddType(std::unique_ptr<TypeEntry> entry) {
  for (const auto& t : types_) {
    if (t->name == entry->name || t->type == entry->type) {
      LogError("asset database: asset type \"{}\" ({}) is registered twice", entry->name, CppTypeName(entry->type));
      return false;
    }
  }
  if (entry->name.empty()) {
    LogError("asset database: {} registered with an empty name", CppTypeName(entry->type));
    return false;
  }
  // Stored assets keep a plain pointer to their entry. It survives growth of this vector because
  // the entries are held by unique_ptr.
  types_.push_back(std::move(entry));
  return true;
}

const AssetDatabase::TypeEntry* AssetDatabase::FindType(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

bool AssetDatabase::HasType(std::string_view name) const { return FindType(name) != nullptr; }

// Empty when the type isn't registered; AddType refuses empty names, so the two cases can't be
// confused.
std::string_view AssetDatabase::TypeNameOf(std::type_index type) const {
  for (const auto& t : types_)
    if (t->type == type) return t->name;
  return {};
}

// Gathers templates, asset documents and resource names into local variables, and hands them over
// together at the end. A missing folder or an unreadable file therefore returns with the database
// unchanged.
LoadResult AssetDatabase::LoadFolder(const std::filesystem::path& dataDir) {
  std::error_code ec;
  // The error_code form doesn't throw, so a path that can't be examined is reported as missing
  // too.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    LoadResult result = LoadResult::Fail(FileLabel(dataDir) + ": missing data folder");
    LogError("{}", result.error());
    return result;
  }
  TemplateLibrary::Staged templates;
  if (LoadResult result = templates_.StageFolder(dataDir / "templates", templates); !result) {
    LogError("{}", result.error());
    return result;
  }
  std::vector<Document> documents;
  for (const auto& file : FilesUnder(dataDir / "assets", ".json")) {
    std::string error;
    std::optional<json> root = ReadJsonFile(file, error);
    if (!root) {
      LogError("{}", error);
      return LoadResult::Fail(error);
    }
    documents.push_back({FileLabel(file), std::move(*root)});
  }
  std::map<std::string, std::filesystem::path, std::less<>> resources;
  const std::filesystem::path resourceDir = dataDir / "resources";
  for (const auto& file : FilesUnder(resourceDir, "")) {
    // The resource name is the path below the resources folder without its last extension, with
    // forward slashes on every platform: resources/ui/icon.png becomes "ui/icon".
    std::filesystem::path name = file.lexically_relative(resourceDir);
    name.replace_extension();
    // emplace leaves an existing entry alone, so with icon.png and icon.jpg in one folder the file
    // listed first keeps the name and the other is only warned about.
    auto [it, added] = resources.emplace(name.generic_string(), file);
    if (!added)
      LogWarning("{}: resource \"{}\" is also {}; the first is used", FileLabel(file), it->first,
                 FileLabel(it->second));
  }
  return LoadDocuments(std::move(documents), std::move(templates), std::move(resources));
}

// Destroys the assets, so pointers from Find, AllOf or Addresses and views from IdOf or FileOf
// dangle afterwards. Registered types are kept, so a new load can follow directly.
void AssetDatabase::Unload() {
  shelves_.clear();
  count_ = 0;
  templates_ = TemplateLibrary();
  resources_.clear();
}

// Parses every file before staging any, and treats them as one load, so they may refer to each
// other in any order. One unreadable file rejects the whole list.
LoadResult AssetDatabase::LoadAssetFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<Document> documents;
  for (const auto& file : files) {
    std::string error;
    std::optional<json> root = ReadJsonFile(file, error);
    if (!root) {
      LogError("{}", error);
      return LoadResult::Fail(error);
    }
    documents.push_back({FileLabel(file), std::move(*root)});
  }
  return LoadDocuments(std::move(documents), {}, {});
}

// The label takes the place of a file name: it starts the error messages and is what FileOf
// returns for these assets.
LoadResult AssetDatabase::LoadAssetText(std::string_view fileLabel, std::string_view text) {
  std::string error;
  std::optional<json> root = ParseJson(text, fileLabel, error);
  if (!root) {
    LogError("{}", error);
    return LoadResult::Fail(error);
  }
  std::vector<Document> documents;
  documents.push_back({std::string(fileLabel), std::move(*root)});
  return LoadDocuments(std::move(documents), {}, {});
}

LoadResult AssetDatabase::LoadDocuments(std::vector<Document> documents, TemplateLibrary::Staged templates,
                                        std::map<std::string, std::filesystem::path, std::less<>> resources) {
  Loading loading(*this, templates);
  LoadResult result = LoadResult::Ok();
  // The documents stay untouched through both staging and filling, because pending assets point
  // into them.
  for (const Document& document : documents) {
    result = loading.Stage(document);
    if (!result) break;
  }
  if (result) result = loading.Fill();
  // Staging and filling errors are logged here once; callers log just the errors they meet before
  // this call.
  if (!result) {
    LogError("{}", result.error());
    return result;
  }
  // Comes after the last step that can report an error. Templates are moved out only afterwards,
  // when nothing reads them through the loader any more.
  loading.Commit();
  templates_.Commit(std::move(templates));
  // A later load replaces a resource of the same name, unlike a clash within one folder, where the
  // first file wins.
  for (auto& [name, file] : resources) resources_.insert_or_assign(name, std::move(file));
  return LoadResult::Ok();
}

// Uses find on the outer map as well, so asking for a type with nothing loaded doesn't create an
// empty shelf.
const AssetDatabase::StoredAsset* AssetDatabase::FindStored(std::type_index type, std::string_view id) const {
  auto shelf = shelves_.find(type);
  if (shelf == shelves_.end()) return nullptr;
  auto it = shelf->second.byId.find(id);
  return it == shelf->second.byId.end() ? nullptr : it->second;
}

// Null covers both an unknown id and a type with no assets; the caller can't tell them apart.
const void* AssetDatabase::Find(std::type_index type, std::string_view id) const {
  const StoredAsset* stored = FindStored(type, id);
  return stored ? stored->box->get() : nullptr;
}

std::vector<const void*> AssetDatabase::AllOf(std::type_index type) const {
  std::vector<void*> all = Addresses(type);
  return {all.begin(), all.end()};
}

// Lists assets in the order they were committed: load by load, then document by document, then by
// position in the list. The vector is a snapshot, and later loads don't extend it.
std::vector<void*> AssetDatabase::Addresses(std::type_index type) const {
  std::vector<void*> out;
  auto shelf = shelves_.find(type);
  if (shelf == shelves_.end()) return out;
  out.reserve(shelf->second.ordered.size());
  for (const auto& stored : shelf->second.ordered) out.push_back(stored->box->get());
  return out;
}

// Works only for the exact address the database handed out; a copy of an asset yields an empty
// view.
std::string_view AssetDatabase::IdOf(std::type_index type, const void* asset) const {
  auto shelf = shelves_.find(type);
  if (shelf == shelves_.end()) return {};
  auto it = shelf->second.byAddress.find(asset);
  return it == shelf->second.byAddress.end() ? std::string_view() : std::string_view(it->second->id);
}

std::string_view AssetDatabase::FileOf(std::type_index type, std::string_view id) const {
  const StoredAsset* stored = FindStored(type, id);
  return stored ? std::string_view(stored->file) : std::string_view();
}

// Returns the path noted when the folder was loaded, without checking that the file is still
// there.
std::optional<std::filesystem::path> AssetDatabase::ResourceFile(std::string_view name) const {
  auto it = resources_.find(name);
  if (it == resources_.end()) return std::nullopt;
  return it->second;
}

// The views point at the keys inside resources_, so they must not be used after Unload.
std::vector<std::string_view> AssetDatabase::ResourceNames() const {
  std::vector<std::string_view> out;
  for (const auto& [name, file] : resources_) out.push_back(name);
  return out;
}

}  // namespace engine
