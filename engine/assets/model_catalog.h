#pragma once
// The furniture library: zip archives (.sh3f) that each hold a catalogue
// (PluginFurnitureCatalog.properties, Java properties with numbered keys
// "id#1", "name#1", ...) and per model an OBJ, its MTL, textures and an icon.
// Names from a catalogue are checked like names from our own data files:
// plain segments only (no "..", ".", NUL or empty part), read with a size cap.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One model of a catalogue. Sizes are the catalogue's, in centimetres.
struct CatalogEntry {
  std::string archive;   // the archive's file stem ("Scopia")
  std::string id;        // "Scopia#bathroom3"
  std::string name;      // "Washbasin"
  std::string category;
  std::string model;     // entry of the OBJ inside the archive (checked, no leading '/')
  std::string icon;      // entry of the icon PNG, "" when none
  std::string creator;
  std::string license;   // the entry's own, else the catalogue's
  float width = 0, depth = 0, height = 0;
  std::optional<std::array<float, 9>> modelRotation;  // row-major, when the catalogue turns the model
};

// The entries of one catalogue's text; entries without an id, a valid model name or positive sizes are left
// out (each noted in `skipped`).
std::vector<CatalogEntry> ParseCatalogProperties(std::string_view text, std::string_view archive,
                                                 std::vector<std::string>* skipped = nullptr);

// An entry name inside an archive: `name` ("/a/b.obj" or "b.png" relative to `folder`) as plain segments,
// or nothing when it holds NUL, "." / ".." or empty segments, a backslash, or `folder` plus it is not plain.
std::optional<std::string> ArchiveEntryName(std::string_view folder, std::string_view name);

// A read-only zip archive.
class ZipArchive {
 public:
  static std::unique_ptr<ZipArchive> Open(const std::filesystem::path& file, std::string& error);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The whole entry; false with `error` when it is missing, larger than `maxBytes` or unreadable.
  bool Read(std::string_view entry, size_t maxBytes, std::string& bytes, std::string& error) const;
  // The entry as a stream, decompressed a little at a time, so a large OBJ is parsed without its whole text in
  // memory. `read` gets the stream; false with `error` when the entry is missing, too large, or not read to its
  // end (`read` returning false counts as a failure with its own `error`).
  bool ReadStream(std::string_view entry, size_t maxBytes, const std::function<bool(std::istream&)>& read,
                  std::string& error) const;
  const std::filesystem::path& file() const { return file_; }
  // Closes the archive until the next read opens it again: an open archive holds its whole directory (a large
  // library's is megabytes), and a warm start reads none of them.
  void Release() const;

 private:
  ZipArchive(void* zip, std::filesystem::path file) : zip_(zip), file_(std::move(file)) {}
  void* Zip(std::string& error) const;  // open, again if released; null with `error`
  mutable void* zip_;                   // zip_t; null while released
  std::filesystem::path file_;
};

namespace file_cap {
inline constexpr size_t kCatalog = size_t(4) << 20;      // a catalogue's properties
inline constexpr size_t kModelEntry = size_t(48) << 20;  // one OBJ, MTL or texture inside an archive
}  // namespace file_cap

// Every catalogue of a folder of archives, by model id.
class FurnitureLibrary {
 public:
  // Reads the catalogue of every *.sh3f in `folder` (sorted by name); an unreadable archive is logged and left out.
  explicit FurnitureLibrary(std::filesystem::path folder);

  const CatalogEntry* Find(std::string_view id) const;
  const ZipArchive* ArchiveOf(const CatalogEntry& entry) const;
  const std::filesystem::path& folder() const { return folder_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Closes the archives reads opened (ZipArchive::Release).
  void ReleaseArchives() const;

 private:
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<ZipArchive>> archives_;
  std::unordered_map<std::string, size_t> archiveByStem_;
  std::vector<CatalogEntry> entries_;
  std::unordered_map<std::string, size_t> byId_;
};

}  // namespace engine
