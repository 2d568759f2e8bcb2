/*
 * Turns picture bytes into textures and back, and wraps binary data in Base64 text, with stb doing
 * the PNG and JPEG work. Saving runs EncodePng then Base64Encode, and loading runs Base64Decode
 * then DecodeImage, so the two halves have to stay in step. Both picture directions share one row
 * flip and one layout of four bytes per pixel. Nothing is kept between calls.
 */
#include "game/sdk/cross_promotion/cp_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/world/render_texture.h"

namespace OrvCore::CrossPromotion::Api {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// RenderTexture keeps the bottom row first; files keep the top row first.
std::vector<uint8_t> FlippedRows(const uint8_t* pixels, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> out(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + row * static_cast<size_t>(height - 1 - y), row, out.data() + row * static_cast<size_t>(y));
  return out;
}

// stb hands over the PNG in one or more pieces, so each is appended to the string behind
// `context`.
void AppendBytes(void* context, void* data, int size) {
  auto& out = *static_cast<std::string*>(context);
  out.append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::shared_ptr<engine::RenderTexture> DecodeImage(std::string_view bytes, std::string& error) {
  // The cap of 1 << 30 bytes keeps the cast of the length to int below from overflowing.
  if (bytes.empty() || bytes.size() > (size_t(1) << 30)) {
    error = "no picture (" + std::to_string(bytes.size()) + " bytes)";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the picture's header, so the size test below comes before any memory for pixels is
  // taken.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over " +
            std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide);
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds, which FlippedRows relies on; `channels`
  // still reports the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("picture does not decode: ") + stbi_failure_reason();
    return nullptr;
  }
  auto texture = std::make_shared<engine::RenderTexture>(w, h, "cross-promotion");
  texture->SetPixels(FlippedRows(pixels, w, h));
  stbi_image_free(pixels);
  return texture;
}

std::string EncodePng(const engine::RenderTexture& texture) {
  const std::vector<uint8_t> top = FlippedRows(texture.pixels().data(), texture.width(), texture.height());
  std::string out;
  if (!stbi_write_png_to_func(AppendBytes, &out, texture.width(), texture.height(), 4, top.data(), texture.width() * 4))
    return {};
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Four letters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(n >> shift) & 63];
  }
  // One or two bytes are left. A lone 0x4D becomes 0x4D0000, whose top two groups of six bits are
  // 19 and 16: "TQ==".
  if (const size_t rest = bytes.size() - i; rest > 0) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value{};
  value.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) value[uint8_t(kAlphabet[i])] = int(i);
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + size_t(k)];
      // Padding counts only in the last two places of the last group, so "TQ==" passes: pad is 2
      // and one byte, 0x4D, comes out.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0 || value[uint8_t(c)] < 0) return std::nullopt;  // a letter after padding, or not Base64
      v[k] = value[uint8_t(c)];
    }
    const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out += char((n >> 16) & 0xff);
    if (pad < 2) out += char((n >> 8) & 0xff);
    if (pad < 1) out += char(n & 0xff);
  }
  return out;
}

}  // namespace OrvCore::CrossPromotion::Api
