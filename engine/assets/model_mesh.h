#pragma once
// A furniture model ready for the GPU: one vertex and index list, parts that
// each draw a range of it with one material, and the material's textures as
// RGBA8 pixels (bottom row first, as OpenGL takes them). Built once from the
// archive's OBJ, MTL and pictures, then kept in a compact cache file so a
// later start reads one file per model and decodes nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CatalogEntry;
class ZipArchive;

struct ModelVertex {  // the layout of the renderer's meshes: position, normal, texture coordinate
  float position[3];
  float normal[3];
  float uv[2];
};

struct ModelTexture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct ModelPart {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  std::array<float, 4> color{1, 1, 1, 1};  // diffuse and opacity
  int32_t texture = -1;                     // into ModelMesh::textures, -1 for none
  bool cutout = false;                      // the texture has see-through pixels (leaves, lace)
  std::string material;                     // the MTL material's name ("" for none): what a dressing tints
};

struct ModelMesh {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<ModelPart> parts;
  std::vector<ModelTexture> textures;
  // Sized as the catalogue says, in metres, standing on y = 0, centred on x and z; front towards -Z.
  std::array<float, 3> size{0, 0, 0};
};

// The largest side a texture keeps (bigger ones are scaled down: the house is seen from a few metres, and a
// software renderer's frame time grows with the texture it samples: 128 against 256 is about a fifth of the
// furnished frame).
inline constexpr int kModelTextureSide = 128;
// Models with more triangles are simplified to about this many when they are converted: up to 6000 for a piece
// of 1.5 m or more, fewer for smaller ones (a mug needs no more detail than a sofa), never below 800.
size_t ModelTriangleBudget(float largestSideMetres);
// Bumped whenever the cache layout or the conversion changes, so older caches are rebuilt.
inline constexpr uint32_t kModelCacheVersion = 7;

// How one model is converted (from its dressing in models.json).
struct ModelLoadOptions {
  // Textured parts draw the texture's colour alone, not times the MTL's diffuse: some library MTLs give a dark
  // diffuse beside a light texture (the bulldog), which draws far darker than the catalogue's icon.
  bool textureColorOnly = false;
  bool operator==(const ModelLoadOptions&) const = default;
};

// Reads the entry's OBJ with its materials and textures from the archive. Empty with `error` on failure.
std::optional<ModelMesh> LoadCatalogModel(const ZipArchive& archive, const CatalogEntry& entry, std::string& error,
                                          const ModelLoadOptions& options = {});

// The cache file of a model: <folder>/<archive>/<id made file-safe>.mesh
std::filesystem::path ModelCacheFile(const std::filesystem::path& folder, const CatalogEntry& entry);
// What a cache must match to be used: the format version, the archive's size and time, and the options it was
// converted with.
uint64_t ModelCacheKey(const std::filesystem::path& archiveFile, const ModelLoadOptions& options = {});
bool WriteModelCache(const std::filesystem::path& file, uint64_t key, const ModelMesh& mesh);
// Empty when missing, stale (another key) or damaged.
std::optional<ModelMesh> ReadModelCache(const std::filesystem::path& file, uint64_t key);

}  // namespace engine
