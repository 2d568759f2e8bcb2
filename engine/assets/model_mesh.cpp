#include "engine/assets/model_mesh.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <map>
#include <streambuf>

#include "engine/assets/model_catalog.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Reads a string in place: an istringstream would copy the whole text.
class StringReadBuffer : public std::streambuf {
 public:
  explicit StringReadBuffer(std::string& text) { setg(text.data(), text.data(), text.data() + text.size()); }
};

std::string FolderOf(const std::string& entry) {
  size_t slash = entry.rfind('/');
  return slash == std::string::npos ? std::string{} : entry.substr(0, slash);
}

// MTL files come from the archive, next to the OBJ, through the same name checks as everything else.
class ArchiveMaterialReader : public tinyobj::MaterialReader {
 public:
  ArchiveMaterialReader(const ZipArchive& archive, std::string folder) : archive_(archive), folder_(std::move(folder)) {}
  bool operator()(const std::string& matId, std::vector<tinyobj::material_t>* materials,
                  std::map<std::string, int>* matMap, std::string* warn, std::string* err) override {
    std::optional<std::string> name = ArchiveEntryName(folder_, matId);
    std::string bytes, error;
    if (!name || !archive_.Read(*name, file_cap::kModelEntry, bytes, error)) {
      if (warn) *warn += "material file " + matId + ": " + (name ? error : "not a plain name") + "\n";
      return false;
    }
    StringReadBuffer buffer(bytes);
    std::istream in(&buffer);
    tinyobj::LoadMtl(matMap, materials, &in, warn, err);
    return true;
  }

 private:
  const ZipArchive& archive_;
  std::string folder_;
};

std::optional<ModelTexture> DecodeTexture(const ZipArchive& archive, const std::string& folder,
                                          const std::string& name, bool& cutout, std::string& why) {
  std::optional<std::string> entry = ArchiveEntryName(folder, name);
  std::string bytes;
  if (!entry) {
    why = "not a plain name";
    return std::nullopt;
  }
  if (!archive.Read(*entry, file_cap::kModelEntry, bytes, why)) return std::nullopt;
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // Refuse pictures whose pixels would not fit in memory before decoding them.
  if (!stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
      int64_t(w) * h > (int64_t(1) << 26)) {
    why = "not a picture of a usable size";
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &channels, 4);
  std::string().swap(bytes);  // decoded: the file is not needed beside its pixels
  if (!pixels) {
    why = stbi_failure_reason();
    return std::nullopt;
  }
  ModelTexture texture;
  const int side = std::max(w, h);
  const float shrink = side > kModelTextureSide ? float(kModelTextureSide) / float(side) : 1.0f;
  texture.width = std::max(1, int(float(w) * shrink));
  texture.height = std::max(1, int(float(h) * shrink));
  texture.rgba.resize(size_t(texture.width) * size_t(texture.height) * 4);
  if (shrink < 1.0f)
    stbir_resize_uint8(pixels, w, h, 0, texture.rgba.data(), texture.width, texture.height, 0, 4);
  else
    std::memcpy(texture.rgba.data(), pixels, texture.rgba.size());
  stbi_image_free(pixels);
  // Bottom row first, as texture coordinates count v from the bottom: turned over in place.
  const size_t row = size_t(texture.width) * 4;
  for (int y = 0; y < texture.height / 2; ++y) {
    uint8_t* top = texture.rgba.data() + size_t(y) * row;
    std::swap_ranges(top, top + row, texture.rgba.data() + size_t(texture.height - 1 - y) * row);
  }
  cutout = false;
  for (size_t i = 3; i < texture.rgba.size(); i += 4)
    if (texture.rgba[i] < 128) {
      cutout = true;
      break;
    }
  return texture;
}

// What makes two corners one vertex: their quantized position, and unless only the place counts, their normal
// and texture coordinate.
struct WeldKey {
  int32_t q[8];
  bool operator==(const WeldKey&) const = default;
};

size_t HashOf(const WeldKey& k) {
  size_t h = 1469598103934665603ull;
  for (int32_t v : k.q) h = (h ^ uint32_t(v)) * 1099511628211ull;
  return h;
}

// Open addressing over vertex numbers: a slot holds the number of the vertex a key welds into, and the key is
// worked out again from that vertex, so a slot costs 4 bytes where a hash map's node per vertex costs about 64
// (the map of a large model's corners was most of the conversion's peak).
class WeldTable {
 public:
  WeldTable(float cell, bool placeOnly) : cell_(cell), placeOnly_(placeOnly) {}

  WeldKey KeyOf(const ModelVertex& v) const {
    auto quantize = [](float x, float step) { return int32_t(std::lround(double(x) / double(step))); };
    WeldKey key{};
    for (int a = 0; a < 3; ++a) key.q[a] = quantize(v.position[a], cell_);
    if (!placeOnly_) {
      for (int a = 0; a < 3; ++a) key.q[3 + a] = quantize(v.normal[a], 1e-3f);
      for (int a = 0; a < 2; ++a) key.q[6 + a] = quantize(v.uv[a], 1e-4f);
    }
    return key;
  }

  // The number in `vertices` of the vertex with `v`'s key; `v` is appended (and `added` set) when there is none.
  uint32_t Add(const ModelVertex& v, std::vector<ModelVertex>& vertices, bool& added) {
    if ((count_ + 1) * 2 > slots_.size()) Grow(vertices);
    const WeldKey key = KeyOf(v);
    const size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == kEmpty) {
        slots_[i] = uint32_t(vertices.size());
        vertices.push_back(v);
        ++count_;
        added = true;
        return slots_[i];
      }
      if (KeyOf(vertices[slots_[i]]) == key) {
        added = false;
        return slots_[i];
      }
    }
  }

 private:
  static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();

  void Grow(const std::vector<ModelVertex>& vertices) {
    std::vector<uint32_t> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), kEmpty);
    const size_t mask = slots_.size() - 1;
    for (uint32_t number : old) {
      if (number == kEmpty) continue;
      size_t i = HashOf(KeyOf(vertices[number])) & mask;
      while (slots_[i] != kEmpty) i = (i + 1) & mask;
      slots_[i] = number;
    }
  }

  float cell_;
  bool placeOnly_;
  std::vector<uint32_t> slots_;
  size_t count_ = 0;
};

bool Collapsed(const uint32_t corner[3]) {
  return corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2];
}

// The mesh with the vertices of each part rebuilt on the place alone: corners in one cell of `cell` share one
// vertex, and triangles that collapse (two corners in one cell) go: a vertex-clustering simplification. The
// textures stay behind in `mesh`.
ModelMesh Clustered(const ModelMesh& mesh, float cell) {
  ModelMesh out;
  out.size = mesh.size;
  out.parts = mesh.parts;
  out.indices.reserve(mesh.indices.size());
  // A cluster keeps its corner farthest from the middle, so the outline (and the size) survives.
  float middle[3] = {0, 0, 0};
  if (!mesh.vertices.empty()) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const ModelVertex& v : mesh.vertices)
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v.position[a]), hi[a] = std::max(hi[a], v.position[a]);
    for (int a = 0; a < 3; ++a) middle[a] = 0.5f * (lo[a] + hi[a]);
  }
  auto reach = [&middle](const ModelVertex& v) {
    float d = 0;
    for (int a = 0; a < 3; ++a) d += (v.position[a] - middle[a]) * (v.position[a] - middle[a]);
    return d;
  };
  for (ModelPart& part : out.parts) {
    WeldTable shared(cell, true);
    const uint32_t first = uint32_t(out.indices.size());
    for (uint32_t i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
      uint32_t corner[3];
      for (int c = 0; c < 3; ++c) {
        const ModelVertex& v = mesh.vertices[mesh.indices[i + uint32_t(c)]];
        bool added = false;
        corner[c] = shared.Add(v, out.vertices, added);
        // Same cell, so the same key: the table still finds the vertex after it is replaced.
        if (!added && reach(v) > reach(out.vertices[corner[c]])) out.vertices[corner[c]] = v;
      }
      if (!Collapsed(corner)) out.indices.insert(out.indices.end(), corner, corner + 3);
    }
    part.firstIndex = first;
    part.indexCount = uint32_t(out.indices.size()) - first;
  }
  std::erase_if(out.parts, [](const ModelPart& part) { return part.indexCount == 0; });
  return out;
}

}  // namespace

size_t ModelTriangleBudget(float largestSideMetres) {
  const float share = std::clamp(largestSideMetres / 1.5f, 0.0f, 1.0f);
  return std::max(size_t(800), size_t(6000.0f * share));
}

std::optional<ModelMesh> LoadCatalogModel(const ZipArchive& archive, const CatalogEntry& entry, std::string& error,
                                          const ModelLoadOptions& options) {
  const std::string folder = FolderOf(entry.model);
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::vector<tinyobj::material_t> materials;
  std::string warn, err;
  ArchiveMaterialReader reader(archive, folder);
  bool parsed = false;
  // Parsed as it is decompressed: the OBJ text (tens of megabytes for the larger models) is never whole in memory.
  const auto parse = [&](std::istream& in) {
    parsed = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &in, &reader, true, false);
    return true;
  };
  if (!archive.ReadStream(entry.model, file_cap::kModelEntry, parse, error)) {
    error = entry.model + ": " + error;
    return std::nullopt;
  }
  if (!parsed) {
    error = entry.model + ": " + (err.empty() ? "not an OBJ model" : err);
    return std::nullopt;
  }
  const size_t positions = attrib.vertices.size() / 3;
  if (positions == 0) {
    error = entry.model + ": no vertices";
    return std::nullopt;
  }

  // Turn as the catalogue says, then find the box to scale into the catalogue's size.
  std::vector<float> p = std::move(attrib.vertices);  // turned and placed in place
  std::array<float, 9> turn = entry.modelRotation.value_or(std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1});
  auto rotate = [&turn](const float* in3, float* out3) {
    for (int r = 0; r < 3; ++r) out3[r] = turn[size_t(r * 3)] * in3[0] + turn[size_t(r * 3 + 1)] * in3[1] + turn[size_t(r * 3 + 2)] * in3[2];
  };
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < positions; ++i) {
    float q[3];
    rotate(&p[i * 3], q);
    for (int a = 0; a < 3; ++a) {
      if (!std::isfinite(q[a])) q[a] = 0;
      p[i * 3 + size_t(a)] = q[a];
      lo[a] = std::min(lo[a], q[a]);
      hi[a] = std::max(hi[a], q[a]);
    }
  }
  const float target[3] = {entry.width / 100.0f, entry.height / 100.0f, entry.depth / 100.0f};
  float scale[3];
  for (int a = 0; a < 3; ++a) scale[a] = hi[a] - lo[a] > 1e-6f ? target[a] / (hi[a] - lo[a]) : 1.0f;
  auto place = [&](const float* q, float* out) {
    out[0] = (q[0] - 0.5f * (lo[0] + hi[0])) * scale[0];
    out[1] = (q[1] - lo[1]) * scale[1];
    out[2] = -(q[2] - 0.5f * (lo[2] + hi[2])) * scale[2];  // OBJ is right-handed; our world is left-handed
  };

  ModelMesh mesh;
  mesh.size = {target[0], target[1], target[2]};
  // Materials: -1 (none) and every MTL material, each with its texture once.
  std::map<std::string, int32_t> textureByName;
  std::vector<bool> textureCutout;
  auto textureOf = [&](const std::string& name) -> int32_t {
    if (name.empty()) return -1;
    if (auto it = textureByName.find(name); it != textureByName.end()) return it->second;
    bool cutout = false;
    std::string why;
    std::optional<ModelTexture> texture = DecodeTexture(archive, folder, name, cutout, why);
    int32_t index = -1;
    if (texture) {
      index = int32_t(mesh.textures.size());
      mesh.textures.push_back(std::move(*texture));
      textureCutout.push_back(cutout);
    } else {
      LogDebug("furniture: {}: texture {}: {}", entry.id, name, why);
    }
    textureByName[name] = index;
    return index;
  };

  // Corners grouped by material, in first-use order; equal corners (on a tiny grid, normal and texture
  // coordinate included) share one vertex as they come, so the model is never held a vertex per corner.
  struct Group {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    WeldTable shared{1e-5f, false};
  };
  std::map<int, Group> groups;
  std::vector<int> order;
  for (tinyobj::shape_t& shape : shapes) {
    const auto& ids = shape.mesh.indices;
    for (size_t f = 0; f * 3 + 2 < ids.size(); ++f) {
      int material = f < shape.mesh.material_ids.size() ? shape.mesh.material_ids[f] : -1;
      if (material < -1 || material >= int(materials.size())) material = -1;
      if (!groups.count(material)) order.push_back(material);
      Group& group = groups[material];
      // The face's own normal, for corners whose OBJ gives none.
      float corner[3][3];
      bool valid = true;
      for (int c = 0; c < 3; ++c) {
        int v = ids[f * 3 + size_t(c)].vertex_index;
        if (v < 0 || size_t(v) >= positions) valid = false;
        else place(&p[size_t(v) * 3], corner[c]);
      }
      if (!valid) continue;
      float e1[3], e2[3], fn[3];
      for (int a = 0; a < 3; ++a) e1[a] = corner[1][a] - corner[0][a], e2[a] = corner[2][a] - corner[0][a];
      fn[0] = e1[1] * e2[2] - e1[2] * e2[1];
      fn[1] = e1[2] * e2[0] - e1[0] * e2[2];
      fn[2] = e1[0] * e2[1] - e1[1] * e2[0];
      float len = std::sqrt(fn[0] * fn[0] + fn[1] * fn[1] + fn[2] * fn[2]);
      for (float& x : fn) x = len > 1e-12f ? -x / len : 0;  // mirrored, so the cross product points inward
      uint32_t welded[3];
      for (int c = 0; c < 3; ++c) {
        const tinyobj::index_t& idx = ids[f * 3 + size_t(c)];
        int n = idx.normal_index >= 0 && size_t(idx.normal_index) * 3 + 2 < attrib.normals.size() ? idx.normal_index : -1;
        int t = idx.texcoord_index >= 0 && size_t(idx.texcoord_index) * 2 + 1 < attrib.texcoords.size()
                    ? idx.texcoord_index : -1;
        ModelVertex vertex{};
        std::memcpy(vertex.position, corner[c], sizeof vertex.position);
        if (n >= 0) {
          float rn[3];
          rotate(&attrib.normals[size_t(n) * 3], rn);
          // Normals follow the inverse transpose of the scale, then the mirror.
          float sn[3] = {rn[0] / scale[0], rn[1] / scale[1], -rn[2] / scale[2]};
          float l = std::sqrt(sn[0] * sn[0] + sn[1] * sn[1] + sn[2] * sn[2]);
          for (int a = 0; a < 3; ++a) vertex.normal[a] = l > 1e-12f ? sn[a] / l : fn[a];
        } else {
          std::memcpy(vertex.normal, fn, sizeof fn);
        }
        if (t >= 0) {
          vertex.uv[0] = attrib.texcoords[size_t(t) * 2];
          vertex.uv[1] = attrib.texcoords[size_t(t) * 2 + 1];
        }
        bool added = false;
        welded[c] = group.shared.Add(vertex, group.vertices, added);
      }
      if (!Collapsed(welded)) group.indices.insert(group.indices.end(), welded, welded + 3);
    }
    shape.mesh = {};  // spent: give it back while the next shape is read
  }
  // The parsed OBJ is spent; give its memory back before the parts are laid out one after another.
  std::vector<tinyobj::shape_t>().swap(shapes);
  attrib = {};
  std::vector<float>().swap(p);
  size_t vertexTotal = 0, indexTotal = 0;
  for (const auto& [material, group] : groups) vertexTotal += group.vertices.size(), indexTotal += group.indices.size();
  mesh.vertices.reserve(vertexTotal);
  mesh.indices.reserve(indexTotal);
  for (int material : order) {
    Group& group = groups[material];
    if (group.vertices.empty()) continue;  // no face of it was usable
    ModelPart part;
    part.firstIndex = uint32_t(mesh.indices.size());
    part.indexCount = uint32_t(group.indices.size());
    // Even a part whose triangles all collapsed keeps its texture's place, so later parts keep their numbers.
    if (material >= 0) {
      const tinyobj::material_t& m = materials[size_t(material)];
      part.color = {m.diffuse[0], m.diffuse[1], m.diffuse[2], std::clamp(float(m.dissolve), 0.0f, 1.0f)};
      part.material = m.name;
      part.texture = textureOf(m.diffuse_texname);
      if (part.texture >= 0) {
        part.cutout = textureCutout[size_t(part.texture)];
        if (options.textureColorOnly) part.color = {1, 1, 1, part.color[3]};
      }
    } else {
      part.color = {0.8f, 0.8f, 0.8f, 1.0f};
    }
    const uint32_t base = uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), group.vertices.begin(), group.vertices.end());
    for (uint32_t index : group.indices) mesh.indices.push_back(base + index);
    group = {};
    if (part.indexCount > 0) mesh.parts.push_back(part);
  }
  groups.clear();
  // Library models carry up to a hundred thousand triangles; a house seen on a phone-sized window (and drawn by
  // a software renderer) needs a few thousand each: cluster vertices on a grid, finer grids first.
  const float largest = std::max({target[0], target[1], target[2]});
  const size_t budget = ModelTriangleBudget(largest);
  for (float cells = 160; mesh.indices.size() / 3 > budget && cells >= 12; cells *= 0.8f) {
    ModelMesh coarser = Clustered(mesh, largest / cells);
    if (coarser.indices.size() / 3 <= budget || cells * 0.8f < 12) {
      coarser.textures = std::move(mesh.textures);
      mesh = std::move(coarser);
      break;
    }
  }
  if (mesh.indices.empty()) {
    error = entry.model + ": no faces";
    return std::nullopt;
  }
  return mesh;
}

// ---- cache ----

namespace {

constexpr char kMagic[4] = {'H', 'M', 'S', 'H'};
constexpr size_t kCacheCap = size_t(256) << 20;

constexpr uint32_t kMaxMaterialName = 1024;  // a damaged cache never asks for more

struct Reader {
  const std::string& bytes;
  size_t pos = 0;
  bool ok = true;
  template <typename T>
  T Get() {
    T value{};
    if (pos + sizeof(T) > bytes.size()) {
      ok = false;
      return value;
    }
    std::memcpy(&value, bytes.data() + pos, sizeof(T));
    pos += sizeof(T);
    return value;
  }
  // `count` items of `size` bytes, when that many are left.
  bool Span(void* out, uint64_t count, size_t size) {
    if (!ok || count > (bytes.size() - pos) / size) return ok = false;
    if (count) std::memcpy(out, bytes.data() + pos, size_t(count) * size);
    pos += size_t(count) * size;
    return true;
  }
};

}  // namespace

std::filesystem::path ModelCacheFile(const std::filesystem::path& folder, const CatalogEntry& entry) {
  std::string safe;
  for (char c : entry.id) safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  std::string archive;
  for (char c : entry.archive) archive += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  return folder / archive / (safe + ".mesh");
}

uint64_t ModelCacheKey(const std::filesystem::path& archiveFile, const ModelLoadOptions& options) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(archiveFile, ec);
  if (ec) size = 0;
  auto time = std::filesystem::last_write_time(archiveFile, ec);
  uint64_t ticks = ec ? 0 : uint64_t(time.time_since_epoch().count());
  // An option flips a bit of the version byte: a cache converted without it (or with it) is rebuilt.
  const uint64_t converted = uint64_t(kModelCacheVersion) | (options.textureColorOnly ? 0x80u : 0u);
  return (converted << 56) ^ (size * 0x9E3779B97F4A7C15ull) ^ ticks;
}

bool WriteModelCache(const std::filesystem::path& file, uint64_t key, const ModelMesh& mesh) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed, so a start that is killed half-way never leaves a torn cache. Straight to the
  // file: a copy of the whole mesh in memory would sit beside the mesh itself.
  std::filesystem::path temp = file;
  temp += ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    const auto bytes = [&f](const void* data, size_t size) { f.write(static_cast<const char*>(data), std::streamsize(size)); };
    const auto put = [&bytes](const auto& value) { bytes(&value, sizeof value); };
    bytes(kMagic, 4);
    put(kModelCacheVersion);
    put(key);
    for (float s : mesh.size) put(s);
    put(uint64_t(mesh.vertices.size()));
    bytes(mesh.vertices.data(), mesh.vertices.size() * sizeof(ModelVertex));
    put(uint64_t(mesh.indices.size()));
    bytes(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
    put(uint64_t(mesh.parts.size()));
    for (const ModelPart& part : mesh.parts) {
      put(part.firstIndex);
      put(part.indexCount);
      for (float c : part.color) put(c);
      put(part.texture);
      put(uint8_t(part.cutout));
      put(uint32_t(part.material.size()));
      bytes(part.material.data(), part.material.size());
    }
    put(uint64_t(mesh.textures.size()));
    for (const ModelTexture& t : mesh.textures) {
      put(int32_t(t.width));
      put(int32_t(t.height));
      bytes(t.rgba.data(), t.rgba.size());
    }
    if (!f.flush()) return false;
  }
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

std::optional<ModelMesh> ReadModelCache(const std::filesystem::path& file, uint64_t key) {
  std::string bytes, error;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) || !ReadFileBounded(file, kCacheCap, bytes, error)) return std::nullopt;
  Reader r{bytes};
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  r.pos = 4;
  if (r.Get<uint32_t>() != kModelCacheVersion || r.Get<uint64_t>() != key) return std::nullopt;
  ModelMesh mesh;
  for (float& s : mesh.size) s = r.Get<float>();
  uint64_t count = r.Get<uint64_t>();
  if (!r.ok || count > bytes.size() / sizeof(ModelVertex)) return std::nullopt;
  mesh.vertices.resize(size_t(count));
  if (!r.Span(mesh.vertices.data(), count, sizeof(ModelVertex))) return std::nullopt;
  count = r.Get<uint64_t>();
  if (!r.ok || count > bytes.size() / sizeof(uint32_t)) return std::nullopt;
  mesh.indices.resize(size_t(count));
  if (!r.Span(mesh.indices.data(), count, sizeof(uint32_t))) return std::nullopt;
  count = r.Get<uint64_t>();
  if (!r.ok || count > bytes.size()) return std::nullopt;
  for (uint64_t i = 0; i < count && r.ok; ++i) {
    ModelPart part;
    part.firstIndex = r.Get<uint32_t>();
    part.indexCount = r.Get<uint32_t>();
    for (float& c : part.color) c = r.Get<float>();
    part.texture = r.Get<int32_t>();
    part.cutout = r.Get<uint8_t>() != 0;
    const uint32_t nameLength = r.Get<uint32_t>();
    if (!r.ok || nameLength > kMaxMaterialName) return std::nullopt;
    part.material.resize(nameLength);
    if (!r.Span(part.material.data(), nameLength, 1)) return std::nullopt;
    mesh.parts.push_back(part);
  }
  count = r.Get<uint64_t>();
  if (!r.ok || count > bytes.size()) return std::nullopt;
  for (uint64_t i = 0; i < count && r.ok; ++i) {
    ModelTexture t;
    t.width = r.Get<int32_t>();
    t.height = r.Get<int32_t>();
    if (!r.ok || t.width <= 0 || t.height <= 0 || t.width > 4096 || t.height > 4096) return std::nullopt;
    t.rgba.resize(size_t(t.width) * size_t(t.height) * 4);
    if (!r.Span(t.rgba.data(), t.rgba.size(), 1)) return std::nullopt;
    mesh.textures.push_back(std::move(t));
  }
  if (!r.ok || r.pos != bytes.size()) return std::nullopt;
  // Every range a part draws and every index must stay inside what was read.
  for (const ModelPart& part : mesh.parts) {
    if (uint64_t(part.firstIndex) + part.indexCount > mesh.indices.size()) return std::nullopt;
    if (part.texture < -1 || part.texture >= int32_t(mesh.textures.size())) return std::nullopt;
  }
  for (uint32_t index : mesh.indices)
    if (index >= mesh.vertices.size()) return std::nullopt;
  return mesh;
}

}  // namespace engine
