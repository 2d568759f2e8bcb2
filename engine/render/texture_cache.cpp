/*
 * Keeps GPU copies of render textures and sprites, made on first use. Render textures pass through
 * EntryFor, which makes or replaces the copy; Upload then refreshes it by version, while
 * BindTarget adds a framebuffer that ReadBack later reads. Entries hold weak references, so the
 * cache does not keep a render texture alive, and DropUnused has to be called to free copies whose
 * source has gone. Sprites stay until the cache is destroyed.
 */
#include "engine/render/texture_cache.h"

#include <vector>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/world/render_texture.h"

namespace engine {

namespace {

GLuint NewTexture(int width, int height, const void* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // There are no mipmaps, and the default minifying filter needs them, so the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are read as tightly packed, whatever alignment other code has set.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path spriteFolder) : spriteFolder_(std::move(spriteFolder)) {}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : renderTextures_) Release(entry);
  for (auto& [name, sprite] : sprites_)
    if (sprite.id) glDeleteTextures(1, &sprite.id);
}

// Deletes GL objects only; the map entry is the caller's to erase. The reset also clears source,
// so EntryFor would treat the entry as new.
void TextureCache::Release(Entry& entry) {
  if (entry.framebuffer) glDeleteFramebuffers(1, &entry.framebuffer);
  if (entry.depthStencil) glDeleteRenderbuffers(1, &entry.depthStencil);
  if (entry.texture.id) glDeleteTextures(1, &entry.texture.id);
  entry = {};
}

// The texture must not be null. A newly made entry has an empty source, which fails the first
// test, so first use takes the same path as a resize. Releasing the framebuffer too makes
// BindTarget build one of the new size.
TextureCache::Entry& TextureCache::EntryFor(const std::shared_ptr<RenderTexture>& texture) {
  Entry& entry = renderTextures_[texture.get()];
  // A new texture at the address of a dead one, or a resize: start over.
  if (entry.source.lock() != texture || entry.texture.width != texture->width() ||
      entry.texture.height != texture->height()) {
    Release(entry);
    entry.source = texture;
    entry.texture = {NewTexture(texture->width(), texture->height(), texture->pixels().data()), texture->width(),
                     texture->height()};
    entry.version = texture->version();
  }
  return entry;
}

// The returned id can change after a resize, so callers should ask again rather than keep it.
GpuTexture TextureCache::Upload(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return {};
  Entry& entry = EntryFor(texture);
  if (entry.version != texture->version()) {
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture->pixels().data());
    entry.version = texture->version();
  }
  return entry.texture;
}

// Leaves the framebuffer bound on success. A null texture returns 0 without touching the binding.
GLuint TextureCache::BindTarget(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return 0;
  Entry& entry = EntryFor(texture);
  if (!entry.framebuffer) {
    glGenFramebuffers(1, &entry.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture.id, 0);
    glGenRenderbuffers(1, &entry.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, entry.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, entry.texture.width, entry.texture.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, entry.depthStencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      LogError("render texture '{}': framebuffer incomplete (0x{:x})", texture->name(), status);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // Released before the erase, because destroying an entry does not delete its GL objects.
      // With the entry gone, the next call tries again from the start.
      Release(entry);
      renderTextures_.erase(texture.get());
      return 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
  return entry.framebuffer;
}

void TextureCache::ReadBack(const std::shared_ptr<RenderTexture>& texture) {
  auto it = renderTextures_.find(texture.get());
  // A texture that was not a target has nothing to read back, and its pixels stay untouched.
  if (it == renderTextures_.end() || !it->second.framebuffer) return;
  Entry& entry = it->second;
  // Four bytes a pixel: 64 by 32 needs 8,192. The cast makes the product size_t, so large sizes do
  // not overflow int.
  std::vector<uint8_t> pixels(static_cast<size_t>(entry.texture.width) * entry.texture.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, entry.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, entry.texture.width, entry.texture.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  texture->SetPixels(pixels);
  // Without this, the version change from SetPixels would make the next Upload send the same
  // pixels back.
  entry.version = texture->version();  // the GPU copy already holds these pixels
}

std::optional<std::filesystem::path> TextureCache::SpriteFile(const std::filesystem::path& folder,
                                                              const std::string& name, std::string& refused) {
  refused.clear();
  if (folder.empty() || name.empty()) return std::nullopt;
  std::optional<std::filesystem::path> file = ResolveInside(folder, name + ".png", refused);
  std::error_code ec;
  // The error_code form reports a failed lookup as false instead of throwing. refused stays empty
  // for a file that is merely absent, so Sprite logs only refusals.
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
  return file;
}

const GpuTexture* TextureCache::Sprite(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    GpuTexture sprite;
    std::string refused;
    std::optional<std::filesystem::path> file = SpriteFile(spriteFolder_, name, refused);
    if (!refused.empty()) LogError("sprite {}", refused);
    std::optional<RgbaImage> image;
    // The source is asked only when there is no file, not when a file fails to decode.
    if (file) image = ReadPng(*file);
    else if (spriteSource_) image = spriteSource_(name);
    if (image) sprite = {NewTexture(image->width, image->height, image->pixels.data()), image->width, image->height};
    // Failures are stored as well, with id 0, so a missing name costs one lookup on disk. A file
    // or source added later is not noticed for that name.
    it = sprites_.emplace(name, sprite).first;
  }
  // The pointer stays valid while the cache lives: sprites are not erased, and unordered_map keeps
  // its elements in place when it grows.
  return it->second.id ? &it->second : nullptr;
}

void TextureCache::DropUnused() {
  for (auto it = renderTextures_.begin(); it != renderTextures_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = renderTextures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
