#pragma once
// ModelLibrary: furniture-library models on the GPU, by catalogue id. A model
// is read from its cache file when that matches the archive, else converted
// from the archive once and cached; then uploaded. A model that cannot be had
// (no library, no such id, a broken file) is remembered as missing and named
// in one log line, and its objects draw as their primitives.
// Icons: the catalogue's icon PNG of a model, decoded on request.
// Needs the GL context current for Get; GL objects die with the library.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/model_mesh.h"
#include "engine/render/gl.h"
#include "engine/render/packed_vertex.h"
#include "engine/render/png_file.h"

namespace engine {

class FurnitureLibrary;
class ModelDressing;

struct GpuModel {
  struct Part {
    GLsizei first = 0;  // index offset
    GLsizei count = 0;
    float color[4] = {1, 1, 1, 1};
    GLuint texture = 0;  // 0: none
    bool cutout = false;
    bool transparent = false;
    std::string material;  // the MTL material's name
  };
  std::string id;  // the catalogue's
  GLuint vao = 0, vbo = 0, ibo = 0;  // 0 while parked (ModelLibrary::Park)
  bool resident = true;              // the vertex and index buffers are in the driver
  std::vector<Part> parts;
  std::vector<GLuint> textures;
  float size[3] = {0, 0, 0};  // metres: width (x), height (y), depth (z); standing on y = 0
  bool anyTransparent = false;
  size_t triangles = 0;
  size_t vertexCount = 0, indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;  // GL_UNSIGNED_SHORT below 65536 vertices
  size_t indexSize = 4;                // bytes an index
  // Not kept on the CPU: the driver holds the buffers already (a software one in the same memory), and the
  // static batch reads them back on the rare rebuild of a patch.
  std::vector<GpuModelVertex> ReadVertices() const;
  std::vector<uint32_t> ReadIndices() const;  // whatever their width in the buffer
};

// A model's vertices and indices on the CPU, for the static batch to merge.
struct ModelGeometry {
  std::vector<GpuModelVertex> vertices;
  std::vector<uint32_t> indices;
};

struct ModelLibrarySettings {
  std::filesystem::path furnitureFolder;  // the archives (*.sh3f); empty or missing: every model is missing
  std::filesystem::path cacheFolder;      // converted models; empty: convert at every start
  std::unordered_map<std::string, ModelLoadOptions> options;  // by catalogue id; others convert as they are
};

// The options the dressings ask of their models (and of their poses' models): a model is converted once, so a
// flag set by any dressing that names it holds wherever it is drawn.
std::unordered_map<std::string, ModelLoadOptions> ModelOptionsOf(const std::vector<const ModelDressing*>& dressings);

class ModelLibrary {
 public:
  explicit ModelLibrary(ModelLibrarySettings settings);
  ~ModelLibrary();
  ModelLibrary(const ModelLibrary&) = delete;
  ModelLibrary& operator=(const ModelLibrary&) = delete;

  // The model, loaded on first use; null when it is missing (logged once).
  const GpuModel* Get(const std::string& id);
  // A model whose every object is drawn by the static batch needs no buffers of its own: parked, they go (its
  // textures, parts and size stay); Unpark brings them back from the cache file before it is drawn on its own.
  // Models with see-through parts are never parked: those parts are always drawn per model.
  void Park(const GpuModel& model);
  bool Unpark(const GpuModel& model);  // false when the buffers could not be had again
  // Read back from the driver, or from the cache file while parked; empty when neither can be had.
  std::optional<ModelGeometry> Geometry(const GpuModel& model);

  // The model's icon as a picture, top row first; empty when there is none.
  std::optional<RgbaImage> Icon(const std::string& id);
  // Closes the archives this frame's conversions and icons read: their directories are megabytes, and one
  // opening serves a frame's reads.
  void ReleaseArchives() const;

  bool available() const;  // the library holds at least one model
  const FurnitureLibrary* library() const { return library_.get(); }

  struct Stats {
    int fromCache = 0;
    int converted = 0;
    int missing = 0;
    int parked = 0;
    double seconds = 0;  // spent loading, converting and uploading
  };
  const Stats& stats() const { return stats_; }

 private:
  std::unique_ptr<GpuModel> Load(const std::string& id);
  // From the cache, else converted (and cached); `again` for a parked model's buffers, not counted in stats.
  std::optional<ModelMesh> ReadMesh(const std::string& id, bool again);
  GpuModel* Own(const GpuModel& model);                       // the library's own, or null

  ModelLibrarySettings settings_;
  std::unique_ptr<FurnitureLibrary> library_;
  std::unordered_map<std::string, std::unique_ptr<GpuModel>> models_;  // null: missing
  // The library's models share pictures (a wood, a fabric): one texture for each, by its size and two hashes
  // of its pixels. The library owns them; a model's `textures` name them.
  struct TextureKey {
    int width = 0, height = 0;
    uint64_t hash[2] = {0, 0};
    bool operator==(const TextureKey& o) const {
      return width == o.width && height == o.height && hash[0] == o.hash[0] && hash[1] == o.hash[1];
    }
  };
  struct TextureKeyHash {
    size_t operator()(const TextureKey& k) const { return size_t(k.hash[0]); }
  };
  std::unordered_map<TextureKey, GLuint, TextureKeyHash> textures_;
  GLuint Texture(ModelTexture& texture);  // uploaded once for all models; its pixels are freed
  Stats stats_;
};

}  // namespace engine
