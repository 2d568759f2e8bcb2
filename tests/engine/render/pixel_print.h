#pragma once
// Readable pixels in test failures ("(255, 0, 0, 255)" instead of raw bytes).

#include <ostream>

#include "engine/render/png_file.h"
#include "engine/world/render_texture.h"

namespace engine {
inline void PrintTo(const RgbaImage::Pixel& p, std::ostream* os) {
  *os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
inline void PrintTo(const Rgba8& p, std::ostream* os) {
  *os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace engine
