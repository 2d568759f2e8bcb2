/*
 * Keeps a picture as one flat byte array and changes it on the CPU by fills, single pixels, brush
 * strokes and whole-picture blits. Colours are floats while they are worked out and become bytes
 * only when stored, through Rgba8::FromColor. A blit picks a source colour for each destination
 * pixel, passes it through Shade with the pixel's texture coordinate and writes the result. The
 * methods that write pixels end in Changed(), so whoever watches version() learns of the new
 * contents.
 */
#include "engine/world/render_texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"

namespace engine {

namespace {
// The clamp must come before the cast: without it 1.2 would become 306 and wrap to 50 in a byte.
// Halves round away from zero, so 0.5 gives 127.5 and then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// ---- materials ----

BlitMaterial BlitMaterial::Copy(FilterMode filter) {
  BlitMaterial m;
  m.filter = filter;
  return m;
}

BlitMaterial BlitMaterial::Tint(Color tint, FilterMode filter) {
  BlitMaterial m;
  m.kind = Kind::Tint;
  m.tint = tint;
  m.filter = filter;
  return m;
}

BlitMaterial BlitMaterial::Threshold(float level, FilterMode filter) {
  BlitMaterial m;
  m.kind = Kind::Threshold;
  m.threshold = level;
  m.filter = filter;
  return m;
}

// Takes no filter, so the default Bilinear stays in place; it matters only when the two textures
// differ in size.
BlitMaterial BlitMaterial::EraseDisc(Vec2 centre, float radiusSquared) {
  BlitMaterial m;
  m.kind = Kind::EraseDisc;
  m.brushCentre = centre;
  m.radiusSquared = radiusSquared;
  return m;
}

BlitMaterial BlitMaterial::Custom(std::function<Color(Color, Vec2)> shader, FilterMode filter) {
  BlitMaterial m;
  m.kind = Kind::Custom;
  m.shader = std::move(shader);
  m.filter = filter;
  return m;
}

namespace {
Color Shade(const BlitMaterial& m, Color c, Vec2 uv) {
  switch (m.kind) {
    case BlitMaterial::Kind::Copy:
      return c;
    case BlitMaterial::Kind::Tint:
      return {c.r * m.tint.r, c.g * m.tint.g, c.b * m.tint.b, c.a * m.tint.a};
    case BlitMaterial::Kind::Threshold:
      return Luminance(c) >= m.threshold ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    case BlitMaterial::Kind::EraseDisc: {
      // The distance is measured in texture coordinates, so on a picture that is not square the
      // disc is an ellipse in pixels. On 200x100 a radius of 0.1 (radiusSquared 0.01) reaches 20
      // pixels sideways but 10 up and down.
      float du = uv.x - m.brushCentre.x, dv = uv.y - m.brushCentre.y;
      return du * du + dv * dv <= m.radiusSquared ? Color::Clear() : c;
    }
    case BlitMaterial::Kind::Custom:
      // Calling an empty std::function would throw, so a Custom material without a shader passes
      // the source through.
      return m.shader ? m.shader(c, uv) : c;
  }
  return c;
}
}  // namespace

// ---- texture ----

RenderTexture::RenderTexture(int width, int height, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {
  // The parameter `name` has been moved from by now, so the message has to read name_.
  if (width < 1 || height < 1)
    LogWarning("render texture '{}': size {}x{} raised to {}x{}", name_, width, height, width_, height_);
  // Widening the first factor makes the whole product size_t. In int, 30000 x 30000 x 4 would
  // overflow.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

void RenderTexture::Clear(Color colour) {
  Rgba8 p = Rgba8::FromColor(colour);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = p.r;
    pixels_[i + 1] = p.g;
    pixels_[i + 2] = p.b;
    pixels_[i + 3] = p.a;
  }
  Changed();
}

bool RenderTexture::SetPixels(std::span<const uint8_t> rgba) {
  // The copy below writes as many bytes as it is given, so the sizes must match exactly. On a
  // mismatch both the picture and its version stay as they were.
  if (rgba.size() != pixels_.size()) {
    LogError("render texture '{}': {} bytes given for {}x{} pixels ({} bytes)", name_, rgba.size(), width_, height_,
             pixels_.size());
    return false;
  }
  std::copy(rgba.begin(), rgba.end(), pixels_.begin());
  Changed();
  return true;
}

Rgba8 RenderTexture::GetPixel(int x, int y) const {
  // The sampling code relies on this clamp: near a border it asks for columns such as -1 or width_
  // and gets the edge pixel again.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t i = Index(x, y);
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void RenderTexture::SetPixel(int x, int y, Rgba8 p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t i = Index(x, y);
  pixels_[i] = p.r;
  pixels_[i + 1] = p.g;
  pixels_[i + 2] = p.b;
  pixels_[i + 3] = p.a;
  // Each call that lands inside moves the version by one, even if the pixel already had this
  // value.
  Changed();
}

// Averages the pixels under a rectangle, each weighted by the area of it that the rectangle
// covers. From x 1.5 to 3, pixel 1 counts half and pixel 2 counts fully. The sum is divided by the
// area really met, so a rectangle that hangs over the border is not darkened by the part outside.
Color RenderTexture::BoxAverage(float x0, float y0, float x1, float y1) const {
  float r = 0, g = 0, b = 0, a = 0, total = 0;
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(width_, static_cast<int>(std::ceil(x1)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y) {
    float wy = std::min(y1, float(y + 1)) - std::max(y0, float(y));
    if (wy <= 0) continue;
    for (int x = ix0; x < ix1; ++x) {
      float wx = std::min(x1, float(x + 1)) - std::max(x0, float(x));
      if (wx <= 0) continue;
      float w = wx * wy;
      size_t i = Index(x, y);
      r += pixels_[i] * w;
      g += pixels_[i + 1] * w;
      b += pixels_[i + 2] * w;
      a += pixels_[i + 3] * w;
      total += w;
    }
  }
  // The rectangle covered no part of the picture; use the nearest edge pixel instead of dividing
  // by zero.
  if (total <= 0) return TexelColor(static_cast<int>(x0), static_cast<int>(y0));
  // One factor both turns bytes into 0..1 and divides by the total weight.
  float s = 1.0f / (255.0f * total);
  return {r * s, g * s, b * s, a * s};
}

Color RenderTexture::Sample(Vec2 uv, FilterMode filter) const {
  float fx = uv.x * width_, fy = uv.y * height_;
  switch (filter) {
    case FilterMode::Point:
    case FilterMode::Box:  // a single sample has no area to average
      return TexelColor(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    case FilterMode::Bilinear: {
      // Pixel centres lie at half steps, so the shift makes whole numbers fall on centres. At fx
      // 2.25 it gives 1.75: pixels 1 and 2, with 0.75 of the weight on pixel 2. floor, not a plain
      // cast, is needed near the border, where -0.25 must give column -1 and not 0.
      fx -= 0.5f;
      fy -= 0.5f;
      int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      float tx = fx - x0, ty = fy - y0;
      Color c00 = TexelColor(x0, y0), c10 = TexelColor(x0 + 1, y0);
      Color c01 = TexelColor(x0, y0 + 1), c11 = TexelColor(x0 + 1, y0 + 1);
      return Lerp(Lerp(c00, c10, tx), Lerp(c01, c11, tx), ty);
    }
  }
  return {};
}

void RenderTexture::Paint(Vec2 uv, float radius, Color colour, float hardness, BrushUnits units) {
  // Written as a negated test so that a NaN radius is turned away too, along with zero and
  // negative ones.
  if (!(radius > 0)) return;
  hardness = Clamp01(hardness);
  const bool inTexels = units == BrushUnits::Pixels;
  const float cx = uv.x * width_, cy = uv.y * height_;
  const float rx = inTexels ? radius : radius * width_, ry = inTexels ? radius : radius * height_;
  // Limits the loops to the brush's bounding box, cut to the picture. The upper ends are
  // inclusive, and a brush wholly outside leaves an empty range.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))), x1 = std::min(width_ - 1, int(std::ceil(cx + rx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))), y1 = std::min(height_ - 1, int(std::ceil(cy + ry)));
  const Rgba8 solid = Rgba8::FromColor(colour);
  bool touched = false;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float d;
      if (inTexels) {
        d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) / radius;
      } else {
        // Measured in texture coordinates, so the brush stretches with the picture just as rx and
        // ry do above.
        float du = px / width_ - uv.x, dv = py / height_ - uv.y;
        d = std::sqrt(du * du + dv * dv) / radius;
      }
      if (d > 1.0f) continue;
      // With hardness 0.5, a pixel at d 0.75 gets (1 - 0.75) / (1 - 0.5) = 0.5. At hardness 1 the
      // division by zero is not reached, because d above 1 was skipped already.
      float coverage = (d <= hardness) ? 1.0f : (1.0f - d) / (1.0f - hardness);
      size_t i = Index(x, y);
      Rgba8 out = solid;
      if (coverage < 1.0f) {
        Rgba8 old{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
        out = Rgba8::FromColor(Lerp(old.ToColor(), colour, coverage));
      }
      pixels_[i] = out.r;
      pixels_[i + 1] = out.g;
      pixels_[i + 2] = out.b;
      pixels_[i + 3] = out.a;
      touched = true;
    }
  }
  // One version step for the whole disc, and none when no pixel centre lay within it, as can
  // happen with a very small radius.
  if (touched) Changed();
}

void RenderTexture::PaintLine(Vec2 fromUv, Vec2 toUv, float radius, Color colour, float hardness, BrushUnits units) {
  if (!(radius > 0)) return;
  Vec2 d = toUv - fromUv;
  float length = units == BrushUnits::Pixels ? Vec2{d.x * width_, d.y * height_}.Length() : d.Length();
  // A 10 pixel line with radius 4 has a spacing of 1, so 10 steps and 11 discs, both ends
  // included. A line of no length still takes one step, which keeps i / steps defined. With
  // hardness below 1 the overlapping discs add up, so a stroke's soft rim is stronger than a
  // single disc's.
  int steps = std::max(1, static_cast<int>(std::ceil(length / (radius * 0.25f))));
  steps = std::min(steps, 100000);  // a runaway segment cannot hang the frame
  for (int i = 0; i <= steps; ++i) Paint(fromUv + d * (float(i) / steps), radius, colour, hardness, units);
}

// ---- blits ----

void Blit(const RenderTexture& sourceIn, RenderTexture& destination, const BlitMaterial& material) {
  // Reading and writing one texture: read from a copy.
  std::unique_ptr<RenderTexture> copy;
  if (&sourceIn == &destination) {
    copy = std::make_unique<RenderTexture>(sourceIn.width(), sourceIn.height(), sourceIn.name());
    copy->pixels_ = sourceIn.pixels_;
  }
  const RenderTexture& source = copy ? *copy : sourceIn;

  const int sw = source.width(), sh = source.height();
  const int dw = destination.width(), dh = destination.height();
  const bool sameSize = sw == dw && sh == dh;
  // Source pixels per destination pixel. Shrinking 100 columns to 25 gives 4, so destination
  // column 2 averages source columns 8 up to 12.
  const float sx = float(sw) / dw, sy = float(sh) / dh;
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      Vec2 uv{(x + 0.5f) / dw, (y + 0.5f) / dh};
      Color c;
      // Equal sizes copy pixel for pixel and ignore the filter, so no resampling can blur the
      // picture.
      if (sameSize) {
        c = source.TexelColor(x, y);
      } else if (material.filter == FilterMode::Box) {
        c = source.BoxAverage(x * sx, y * sy, (x + 1) * sx, (y + 1) * sy);
      } else {
        c = source.Sample(uv, material.filter);
      }
      Rgba8 p = Rgba8::FromColor(Shade(material, c, uv));
      size_t i = destination.Index(x, y);
      destination.pixels_[i] = p.r;
      destination.pixels_[i + 1] = p.g;
      destination.pixels_[i + 2] = p.b;
      destination.pixels_[i + 3] = p.a;
    }
  }
  // A single version step covers the whole blit.
  destination.Changed();
}

}  // namespace engine
