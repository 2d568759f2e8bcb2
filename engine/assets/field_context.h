#pragma once
// What reading and writing fields needs besides the JSON value: where the
// value came from (for error lines), how ids turn into objects, assets and
// templates, and back.
//
// An error line reads, from the outside in:
//   data/scenes/menu.json: object "Canvas/playBtn": component "Button": field "colors[1]": expected bool, got string
// The scene loader or asset database gives the location (file, object,
// component); the reader adds the field path as it descends.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

// Turns ids in a file into the things they name.
class FieldResolver {
 public:
  virtual ~FieldResolver() = default;

  // --- Objects (by id, in the scope of the file or template instance being built)
  virtual GameObject* FindObject(std::string_view id) const = 0;
  // Why FindObject gave nothing, for the error line.
  virtual std::string MissingObject(std::string_view id) const;
  virtual bool ObjectsAllowed() const { return true; }  // false in data assets, which live outside scenes

  // --- Data assets and templates
  virtual const void* FindAsset(std::type_index type, std::string_view id) const = 0;
  virtual bool HasTemplate(std::string_view id) const = 0;

  // --- Names for messages: the registered component or asset type name, else the C++ name
  virtual std::string TypeName(std::type_index type) const = 0;
};

// The state of reading one record: its location and the path to the field being read.
class FieldReader {
 public:
  FieldReader(const FieldResolver& resolver, std::string location)
      : resolver_(resolver), location_(std::move(location)) {}

  const FieldResolver& resolver() const { return resolver_; }

  // --- Errors: the first one is kept; Fail always returns false so codecs can `return r.Fail(...)`
  bool Fail(std::string_view message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& location() const { return location_; }

  // --- Field path ("steps[2].item"), kept by the scopes below
  class FieldScope {
   public:
    FieldScope(FieldReader& reader, std::string_view name) : reader_(reader) { reader_.path_.emplace_back(name); }
    ~FieldScope() { reader_.path_.pop_back(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    FieldReader& reader_;
  };
  class IndexScope {
   public:
    IndexScope(FieldReader& reader, size_t index);
    ~IndexScope() { reader_.path_.pop_back(); }
    IndexScope(const IndexScope&) = delete;
    IndexScope& operator=(const IndexScope&) = delete;

   private:
    FieldReader& reader_;
  };
  std::string FieldPath() const;

  // --- References: every object or asset reference read passes here, written null or not, so the
  // scene builder can record the ones a file leaves unresolved (a later override may still fill one).
  using ReferenceNote = std::function<void(const std::string& fieldPath, bool writtenNull)>;
  void SetReferenceNote(ReferenceNote note) { referenceNote_ = std::move(note); }
  void NoteReference(bool writtenNull) {
    if (referenceNote_) referenceNote_(FieldPath(), writtenNull);
  }

 private:
  const FieldResolver& resolver_;
  std::string location_;
  std::vector<std::string> path_;  // names and "[i]" segments
  std::string error_;
  ReferenceNote referenceNote_;
};

// Turns objects and assets back into ids when a record is written to JSON.
class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual std::string ObjectId(const GameObject& object) const;                 // default: the object's name
  virtual std::string AssetId(std::type_index type, const void* asset) const;   // default: "" (unknown)
};

// A readable C++ name of a type, for messages about unregistered types.
std::string CppTypeName(std::type_index type);

}  // namespace engine
