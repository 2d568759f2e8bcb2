/*
 * Loads furniture models into GL buffers on first use and hands them out by id. Get calls Load,
 * which takes a mesh from ReadMesh (cache file, else archive), uploads its geometry and then its
 * textures, shared between models through one map. Park drops a model's buffers while its record
 * stays in models_; Unpark and Geometry go back through ReadMesh to recover them. The vertex and
 * index counts taken at the first load are what a later read is checked against.
 */
#include "engine/render/model_library.h"

#include <stb_image.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/assets/model_catalog.h"
#include "engine/assets/model_mesh.h"
#include "engine/core/content_hash.h"
#include "engine/core/log.h"
#include "engine/world/model_dressing.h"

namespace engine {

std::unordered_map<std::string, ModelLoadOptions> ModelOptionsOf(const std::vector<const ModelDressing*>& dressings) {
  std::unordered_map<std::string, ModelLoadOptions> options;
  for (const ModelDressing* d : dressings) {
    if (!d->textureColorOnly) continue;
    // Flags are only switched on, so the order of dressings does not matter: if one of two
    // dressings naming a model sets the flag, it is set. A model no dressing flags gets no entry
    // and later loads with default options.
    options[d->model].textureColorOnly = true;
    for (const ModelDressing::Pose& pose : d->poses) options[pose.model].textureColorOnly = true;
  }
  return options;
}

ModelLibrary::ModelLibrary(ModelLibrarySettings settings) : settings_(std::move(settings)) {
  std::error_code ec;
  if (!settings_.furnitureFolder.empty() && std::filesystem::is_directory(settings_.furnitureFolder, ec))
    library_ = std::make_unique<FurnitureLibrary>(settings_.furnitureFolder);
  if (!available())
    LogWarning("furniture: no model library in {}; objects draw as shapes", settings_.furnitureFolder.string());
}

// Missing models are null entries, and parked ones hold buffer names of 0, which GL's delete calls
// ignore. Textures are deleted from textures_, not per model, because several models may name the
// same one.
ModelLibrary::~ModelLibrary() {
  for (auto& [id, model] : models_) {
    if (!model) continue;
    glDeleteBuffers(1, &model->vbo);
    glDeleteBuffers(1, &model->ibo);
    glDeleteVertexArrays(1, &model->vao);
  }
  for (const auto& [key, texture] : textures_) glDeleteTextures(1, &texture);
}

void ModelLibrary::ReleaseArchives() const {
  if (library_) library_->ReleaseArchives();
}

bool ModelLibrary::available() const { return library_ && !library_->empty(); }

const GpuModel* ModelLibrary::Get(const std::string& id) {
  auto it = models_.find(id);
  if (it == models_.end()) {
    const auto start = std::chrono::steady_clock::now();
    // A null result is stored as well, so a missing model is neither searched for nor logged again
    // by Get. The map holds pointers, so a GpuModel keeps its address when the map grows.
    it = models_.emplace(id, Load(id)).first;
    stats_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return it->second.get();
}

std::optional<ModelMesh> ModelLibrary::ReadMesh(const std::string& id, bool again) {
  if (!available()) {
    ++stats_.missing;
    return std::nullopt;  // said once at start-up
  }
  const CatalogEntry* entry = library_->Find(id);
  const ZipArchive* archive = entry ? library_->ArchiveOf(*entry) : nullptr;
  if (!entry || !archive) {
    LogWarning("furniture: no model \"{}\" in {}; its objects draw as shapes", id, library_->folder().string());
    ++stats_.missing;
    return std::nullopt;
  }
  std::optional<ModelMesh> mesh;
  std::filesystem::path cacheFile;
  const auto chosen = settings_.options.find(id);
  const ModelLoadOptions options = chosen == settings_.options.end() ? ModelLoadOptions{} : chosen->second;
  // The key takes in the options as well as the archive, and the same key is used to read the
  // cache and to write it after a conversion.
  const uint64_t key = ModelCacheKey(archive->file(), options);
  if (!settings_.cacheFolder.empty()) {
    cacheFile = ModelCacheFile(settings_.cacheFolder, *entry);
    mesh = ReadModelCache(cacheFile, key);
  }
  if (mesh) {
    if (!again) ++stats_.fromCache;
    return mesh;
  }
  std::string error;
  mesh = LoadCatalogModel(*archive, *entry, error, options);
  if (!mesh) {
    LogWarning("furniture: model \"{}\": {}; its objects draw as shapes", id, error);
    ++stats_.missing;
    return std::nullopt;
  }
  if (!again) ++stats_.converted;
  // A failed write costs only another conversion next time; the mesh in hand is still returned.
  if (!cacheFile.empty() && !WriteModelCache(cacheFile, key, *mesh))
    LogWarning("furniture: {}: cache not written", cacheFile.string());
  return mesh;
}

namespace {

std::vector<GpuModelVertex> PackVertices(const std::vector<ModelVertex>& vertices) {
  std::vector<GpuModelVertex> out;
  out.reserve(vertices.size());
  for (const ModelVertex& v : vertices)
    out.push_back({{v.position[0], v.position[1], v.position[2]},
                   PackNormal(v.normal[0], v.normal[1], v.normal[2]),
                   {v.uv[0], v.uv[1]}});
  return out;
}

// The vertex and index buffers of a model and its vertex array; each CPU copy goes as soon as the driver has
// its own, so a model is never held twice over.
void UploadGeometry(GpuModel& model, ModelMesh& mesh) {
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // set-up that follow. It is unbound last, so that later index buffer binds elsewhere cannot
  // alter it.
  glGenVertexArrays(1, &model.vao);
  glBindVertexArray(model.vao);
  glGenBuffers(1, &model.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, model.vbo);
  {
    const std::vector<GpuModelVertex> vertices = PackVertices(mesh.vertices);
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity. It
    // comes before the upload, so only the packed copy is alive while the driver makes its own.
    std::vector<ModelVertex>().swap(mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
  }
  glGenBuffers(1, &model.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.ibo);
  {
    // The index width follows from vertexCount, which must therefore be set before this call.
    GpuIndices indices(model.vertexCount);
    indices.Reserve(mesh.indices.size());
    for (uint32_t i : mesh.indices) indices.Append(i);
    std::vector<uint32_t>().swap(mesh.indices);
    model.indexType = indices.type();
    model.indexSize = indices.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.bytes().size()), indices.bytes().data(),
                 GL_STATIC_DRAW);
  }
  SetModelVertexAttributes(sizeof(GpuModelVertex));
  glBindVertexArray(0);
  model.resident = true;
}

void DeleteGeometry(GpuModel& model) {
  glDeleteBuffers(1, &model.vbo);
  glDeleteBuffers(1, &model.ibo);
  glDeleteVertexArrays(1, &model.vao);
  model.vbo = model.ibo = model.vao = 0;
  model.resident = false;
}

}  // namespace

std::unique_ptr<GpuModel> ModelLibrary::Load(const std::string& id) {
  std::optional<ModelMesh> mesh = ReadMesh(id, false);
  if (!mesh) return nullptr;
  auto model = std::make_unique<GpuModel>();
  model->id = id;
  std::memcpy(model->size, mesh->size.data(), sizeof model->size);
  // These counts must be read before UploadGeometry, which empties both mesh vectors.
  model->triangles = mesh->indices.size() / 3;
  model->vertexCount = mesh->vertices.size();
  model->indexCount = mesh->indices.size();
  UploadGeometry(*model, *mesh);

  // Pushed in the mesh's order, because each part's texture number below indexes this list; a
  // negative number means no texture and becomes 0.
  for (ModelTexture& t : mesh->textures) model->textures.push_back(Texture(t));
  for (const ModelPart& p : mesh->parts) {
    GpuModel::Part part;
    part.first = GLsizei(p.firstIndex);
    part.count = GLsizei(p.indexCount);
    std::memcpy(part.color, p.color.data(), sizeof part.color);
    part.texture = p.texture >= 0 ? model->textures[size_t(p.texture)] : 0;
    part.cutout = p.cutout;
    part.material = p.material;
    // Alpha 0.98 counts as see-through, 1.0 does not. A single such part sets anyTransparent and
    // so keeps the whole model from being parked.
    part.transparent = p.color[3] < 0.99f;
    model->anyTransparent |= part.transparent;
    model->parts.push_back(part);
  }
  return model;
}

GLuint ModelLibrary::Texture(ModelTexture& t) {
  // Two independent 64-bit hashes (ours and the standard library's) stand in for the pixels, which go.
  const std::string_view pixels(reinterpret_cast<const char*>(t.rgba.data()), t.rgba.size());
  ContentHash content;
  content.Add(pixels.data(), pixels.size());
  // The size is part of the key because equal bytes can be different pictures: 2x8 and 4x4 both
  // hold 64 bytes of RGBA.
  const TextureKey key{t.width, t.height, {content.value(), std::hash<std::string_view>{}(pixels)}};
  auto [it, added] = textures_.try_emplace(key, 0);
  if (added) {
    glGenTextures(1, &it->second);
    glBindTexture(GL_TEXTURE_2D, it->second);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    // The minifying filter below samples mipmaps, so the texture would be incomplete without them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  // Freed for a repeated picture too; the view in pixels dangles from here on.
  std::vector<uint8_t>().swap(t.rgba);
  return it->second;
}

namespace {

// Through the copy target, so neither the bound vertex array nor the array buffer binding changes.
template <typename T>
std::vector<T> ReadBuffer(GLuint buffer, size_t count) {
  std::vector<T> out(count);
  glBindBuffer(GL_COPY_READ_BUFFER, buffer);
  glGetBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(count * sizeof(T)), out.data());
  glBindBuffer(GL_COPY_READ_BUFFER, 0);
  return out;
}

}  // namespace

std::vector<GpuModelVertex> GpuModel::ReadVertices() const { return ReadBuffer<GpuModelVertex>(vbo, vertexCount); }

// Turns the const reference callers hold into the library's mutable model. Comparing addresses as
// well as ids means that a copy, or another library's model with the same id, gives null.
GpuModel* ModelLibrary::Own(const GpuModel& model) {
  auto it = models_.find(model.id);
  return it != models_.end() && it->second.get() == &model ? it->second.get() : nullptr;
}

void ModelLibrary::Park(const GpuModel& model) {
  GpuModel* own = Own(model);
  // A model already parked is left alone, so stats_.parked counts real releases.
  if (!own || !own->resident || own->anyTransparent) return;
  DeleteGeometry(*own);
  ++stats_.parked;
}

bool ModelLibrary::Unpark(const GpuModel& model) {
  GpuModel* own = Own(model);
  if (!own) return false;
  if (own->resident) return true;
  const auto start = std::chrono::steady_clock::now();
  std::optional<ModelMesh> mesh = ReadMesh(own->id, true);
  // The same file as before, unless it changed under a running game: then the objects draw as their shapes.
  if (mesh && mesh->vertices.size() == own->vertexCount && mesh->indices.size() == own->indexCount)
    UploadGeometry(*own, *mesh);
  stats_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return own->resident;
}

std::optional<ModelGeometry> ModelLibrary::Geometry(const GpuModel& model) {
  // Resident geometry is read back from GL, so this path needs the context; the parked path only
  // reads files. Both give packed vertices and 32-bit indices.
  if (model.resident) return ModelGeometry{model.ReadVertices(), model.ReadIndices()};
  const GpuModel* own = Own(model);
  std::optional<ModelMesh> mesh = own ? ReadMesh(own->id, true) : std::nullopt;
  if (!mesh || mesh->vertices.size() != model.vertexCount || mesh->indices.size() != model.indexCount)
    return std::nullopt;
  return ModelGeometry{PackVertices(mesh->vertices), std::move(mesh->indices)};
}

std::vector<uint32_t> GpuModel::ReadIndices() const {
  if (indexType == GL_UNSIGNED_INT) return ReadBuffer<uint32_t>(ibo, indexCount);
  // The element type must match what was uploaded: 1200 narrow indices are 2400 bytes, and reading
  // them as 32-bit would ask for 4800. They are widened afterwards, values unchanged.
  const std::vector<uint16_t> narrow = ReadBuffer<uint16_t>(ibo, indexCount);
  return {narrow.begin(), narrow.end()};
}

std::optional<RgbaImage> ModelLibrary::Icon(const std::string& id) {
  const CatalogEntry* entry = library_ ? library_->Find(id) : nullptr;
  const ZipArchive* archive = entry ? library_->ArchiveOf(*entry) : nullptr;
  std::string bytes, error;
  // A non-null archive implies a non-null entry, so testing it first makes entry->icon valid to
  // read.
  if (!archive || entry->icon.empty() || !archive->Read(entry->icon, file_cap::kModelEntry, bytes, error))
    return std::nullopt;
  int w = 0, h = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // The byte count is bounded before the cast to int. Only the header is parsed here, so a picture
  // over 2^24 pixels is refused before its pixels are allocated: 4096x4096 just passes, at 64 MiB
  // of RGBA. The product is taken in 64 bits so it cannot overflow.
  if (bytes.size() > (size_t(1) << 30) || !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels) ||
      w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 24))
    return std::nullopt;
  // The final 4 makes stb_image return RGBA whatever the file holds, which is why the copy below
  // uses four bytes a pixel and not channels.
  stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
