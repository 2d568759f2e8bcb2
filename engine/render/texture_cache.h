#pragma once
// TextureCache: the GPU copies of the pictures the renderer draws.
//   Render textures (CPU pixels, render_texture.h) are uploaded when their
//   version moves; a camera that targets one draws into its GPU copy through
//   a framebuffer and the result is read back into the pixels, so the game
//   reads what the camera saw.
//   Sprites are PNG files found by name in a folder (<folder>/<name>.png);
//   a name without a file is remembered as missing. Sprites are uploaded top
//   row first (ImGui's way: v = 0 at the top); render textures bottom row
//   first (v = 0 at the bottom).
// Needs the GL context current; everything is deleted with the cache.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/gl.h"

namespace engine {

class RenderTexture;
struct RgbaImage;

// A texture on the GPU and its size in pixels.
struct GpuTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path spriteFolder = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // --- Render textures
  GpuTexture Upload(const std::shared_ptr<RenderTexture>& texture);  // current pixels on the GPU
  // Binds a framebuffer drawing into the texture (with depth and stencil); 0 on failure (logged).
  GLuint BindTarget(const std::shared_ptr<RenderTexture>& texture);
  // Copies the bound target's pixels back into the texture (bottom row first, as both keep them).
  void ReadBack(const std::shared_ptr<RenderTexture>& texture);

  // --- Sprites
  const GpuTexture* Sprite(const std::string& name);  // null: no file of that name, nor a picture from the source
  // Where a sprite without a file comes from (the furniture icons); top row first. Asked once per name.
  using SpriteSource = std::function<std::optional<RgbaImage>(const std::string& name)>;
  void SetSpriteSource(SpriteSource source) { spriteSource_ = std::move(source); }
  // The file of sprite `name`: <folder>/<name>.png when the name stays inside the folder and the file
  // exists. A name leading outside is refused, with `refused` saying why. Touches no GL.
  static std::optional<std::filesystem::path> SpriteFile(const std::filesystem::path& folder, const std::string& name,
                                                         std::string& refused);
  const std::filesystem::path& spriteFolder() const { return spriteFolder_; }

  // --- Housekeeping
  void DropUnused();  // frees the copies of render textures that are gone
  size_t renderTextureCount() const { return renderTextures_.size(); }

 private:
  struct Entry {
    std::weak_ptr<RenderTexture> source;
    GpuTexture texture;
    uint64_t version = 0;  // the pixels' version the GPU copy holds
    GLuint framebuffer = 0;
    GLuint depthStencil = 0;
  };
  Entry& EntryFor(const std::shared_ptr<RenderTexture>& texture);
  static void Release(Entry& entry);

  std::unordered_map<const RenderTexture*, Entry> renderTextures_;
  std::filesystem::path spriteFolder_;
  std::unordered_map<std::string, GpuTexture> sprites_;  // id 0: no file
  SpriteSource spriteSource_;
};

}  // namespace engine
