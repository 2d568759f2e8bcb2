#pragma once
// AssetDatabase: the game's read-only data (days, tasks, items, tables...) as
// typed assets by id, plus the templates and the files loaded by name.
//
//   struct DayData {
//     int number = 0;
//     std::vector<const TaskData*> tasks;
//     static void Describe(engine::FieldSet<DayData>& f) { f.Field("number", &DayData::number); f.Field("tasks", &DayData::tasks); }
//   };
//   db.RegisterType<DayData>("DayData");
//   db.LoadFolder("data");
//   const DayData* day = db.Get<DayData>("day1");
//
// Files under data/assets/ (every .json, recursively, in path order) hold
// one asset {"type": "DayData", "id": "day1", "fields": {...}}, or an array
// of them, or {"assets": [...]}. Ids are unique per type; assets may refer
// to each other across files. Each load is all-or-nothing: on any error
// nothing it read is kept, the error names the file, the asset and the
// field, and it is logged.
//
// Assets never change after loading, so components may keep `const T*` to them
// for as long as the database lives.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/field_set.h"
#include "engine/assets/load_result.h"
#include "engine/assets/template_library.h"

namespace engine {

class Component;

class AssetDatabase {
 public:
  AssetDatabase();
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // --- Asset types (register before loading; a plain struct with Describe)
  template <typename T>
  bool RegisterType(std::string_view name) {
    static_assert(!std::is_base_of_v<Component, T>, "components go into the ComponentRegistry");
    static_assert(std::is_default_constructible_v<T>, "an asset type needs a default constructor");
    return AddType(std::make_unique<TypeEntry>(TypeEntry{
        std::string(name), typeid(T), [] { return std::unique_ptr<Box>(std::make_unique<TypedBox<T>>()); },
        [](void* asset, const nlohmann::json& fields, FieldReader& reader) {
          return ReadFields(*static_cast<T*>(asset), fields, reader);
        },
        FieldsOf<T>().Descriptions()}));
  }
  bool HasType(std::string_view name) const;
  std::string_view TypeNameOf(std::type_index type) const;  // "" when not registered

  // --- Loading (all-or-nothing per call; the error is logged and returned)
  // data/templates/, then data/assets/, and the index of data/resources/; a missing sub-folder is empty.
  LoadResult LoadFolder(const std::filesystem::path& dataDir);
  LoadResult LoadAssetFiles(const std::vector<std::filesystem::path>& files);
  LoadResult LoadAssetText(std::string_view fileLabel, std::string_view text);

  // --- Assets by type and id
  template <typename T>
  const T* Get(std::string_view id) const {
    return static_cast<const T*>(Find(typeid(T), id));
  }
  // In load order: files in path order, each file's assets as written.
  template <typename T>
  std::vector<const T*> All() const {
    std::vector<const T*> out;
    for (const void* asset : AllOf(typeid(T))) out.push_back(static_cast<const T*>(asset));
    return out;
  }
  // Writable, for the checking pass a game runs right after a load (the database
  // has no hook after a load). Play never writes an asset: runs keep their own state.
  template <typename T>
  std::vector<T*> AllForChecking() {
    std::vector<T*> out;
    for (void* asset : Addresses(typeid(T))) out.push_back(static_cast<T*>(asset));
    return out;
  }
  template <typename T>
  std::string_view IdOf(const T* asset) const {
    return IdOf(typeid(T), asset);
  }
  const void* Find(std::type_index type, std::string_view id) const;
  std::vector<const void*> AllOf(std::type_index type) const;
  std::string_view IdOf(std::type_index type, const void* asset) const;  // "" when not from this database
  std::string_view FileOf(std::type_index type, std::string_view id) const;
  size_t size() const { return count_; }
  // Drops every asset, template and resource loaded (the registered types stay): a data folder whose
  // files fail the checks after loading leaves nothing behind.
  void Unload();

  // --- Templates
  TemplateLibrary& templates() { return templates_; }
  const TemplateLibrary& templates() const { return templates_; }

  // --- Resources by name (Resources.Load style)
  template <typename T>
  const T* Load(std::string_view name) const {
    return Get<T>(name);
  }
  const TemplateSource* LoadTemplate(std::string_view name) const { return templates_.Find(name); }
  // A file under data/resources/ by its path below it without the extension ("audio/click" -> .../audio/click.wav).
  std::optional<std::filesystem::path> ResourceFile(std::string_view name) const;
  std::vector<std::string_view> ResourceNames() const;  // sorted

 private:
  struct Box {
    virtual ~Box() = default;
    virtual void* get() = 0;
  };
  template <typename T>
  struct TypedBox final : Box {
    T value{};
    void* get() override { return &value; }
  };
  struct TypeEntry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Box>()> create;
    std::function<bool(void*, const nlohmann::json&, FieldReader&)> read;
    std::vector<FieldDescription> fields;
  };
  struct StoredAsset {
    std::string id;
    std::string file;
    const TypeEntry* type = nullptr;
    std::unique_ptr<Box> box;
  };
  struct Shelf {  // every asset of one type
    std::vector<std::unique_ptr<StoredAsset>> ordered;
    std::map<std::string, StoredAsset*, std::less<>> byId;
    std::unordered_map<const void*, StoredAsset*> byAddress;
  };
  struct Document {
    std::string file;
    nlohmann::json root;
  };
  class Loading;  // one all-or-nothing load (asset_database.cpp)

  std::vector<void*> Addresses(std::type_index type) const;  // every asset of the type, in load order
  bool AddType(std::unique_ptr<TypeEntry> entry);
  const TypeEntry* FindType(std::string_view name) const;
  const StoredAsset* FindStored(std::type_index type, std::string_view id) const;
  LoadResult LoadDocuments(std::vector<Document> documents, TemplateLibrary::Staged templates,
                           std::map<std::string, std::filesystem::path, std::less<>> resources);

  std::vector<std::unique_ptr<TypeEntry>> types_;
  std::unordered_map<std::type_index, Shelf> shelves_;
  size_t count_ = 0;
  TemplateLibrary templates_;
  std::map<std::string, std::filesystem::path, std::less<>> resources_;
};

// Writes asset fields as their ids in this database (and objects by name).
class AssetIdWriter : public FieldWriter {
 public:
  explicit AssetIdWriter(const AssetDatabase& assets) : assets_(assets) {}
  std::string AssetId(std::type_index type, const void* asset) const override {
    return std::string(assets_.IdOf(type, asset));
  }

 private:
  const AssetDatabase& assets_;
};

}  // namespace engine
