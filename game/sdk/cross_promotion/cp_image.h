#pragma once
// The pictures of cross-promotion: downloaded bytes to a texture (PNG or JPEG,
// its size checked before anything is decoded), a texture to PNG bytes for the
// cache file, and the Base64 the cache file keeps them in.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class RenderTexture;
}

namespace OrvCore::CrossPromotion::Api {

inline constexpr int kMaxImageSide = 4096;  // a bigger picture is refused before it is decoded

// Null, with the reason in `error`, for bytes that are no PNG or JPEG or a picture over 4096 x 4096.
std::shared_ptr<engine::RenderTexture> DecodeImage(std::string_view bytes, std::string& error);
std::string EncodePng(const engine::RenderTexture& texture);  // empty when encoding failed

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);  // nothing for text that is not Base64

}  // namespace OrvCore::CrossPromotion::Api
