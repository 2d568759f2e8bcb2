#pragma once
// RenderTexture: an RGBA8 picture kept on the CPU, shared by whoever draws it
// (a camera's target, a material's texture, a painted board).
//
// Pixels: row 0 is the bottom row, so texture coordinate (u, v) in 0..1 falls
// on pixel (u * width, v * height), with pixel (x, y)'s centre at
// ((x + 0.5) / width, (y + 0.5) / height). Four bytes per pixel, R G B A.
//
// Painting, clearing and blits work fully headless (the game erases boards and
// reads drawings back through them). A camera that targets a render texture
// is drawn into it by the window renderer on the GPU; when the game must read
// that picture, the renderer copies it back with SetPixels. Every change moves
// version(), so the renderer knows when to upload again.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One pixel, 0..255 per channel.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  static Rgba8 FromColor(Color c);   // clamped to 0..1, rounded to the nearest step
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Rgba8&) const = default;
};

// How a blit reads the source when the sizes differ.
enum class FilterMode {
  Point,     // the nearest source pixel
  Bilinear,  // the four source pixels around the sample point (as a GPU without mip maps)
  Box,       // the average of the source area each destination pixel covers (best for shrinking)
};

// How a brush radius is measured.
enum class BrushUnits { TextureCoords, Pixels };

// What a blit does to each pixel on the way (the headless stand-in for a shader).
struct BlitMaterial {
  enum class Kind {
    Copy,       // the source as it is
    Tint,       // the source times `tint`, channel by channel
    Threshold,  // white where the source's luminance is at least `threshold`, else black; alpha kept
    EraseDisc,  // transparent black (0, 0, 0, 0) where the squared texture-coordinate distance
                // from `brushCentre` is at most `radiusSquared`, else the source
    Custom,     // `shader(source colour, texture coordinate)`
  };
  Kind kind = Kind::Copy;
  FilterMode filter = FilterMode::Bilinear;
  Color tint = Color::White();
  float threshold = 0.5f;                             // luminance 0..1
  Vec2 brushCentre;                                   // texture coordinates
  float radiusSquared = 0.0f;                         // texture-coordinate units, squared
  std::function<Color(Color source, Vec2 uv)> shader;

  static BlitMaterial Copy(FilterMode filter = FilterMode::Bilinear);
  static BlitMaterial Tint(Color tint, FilterMode filter = FilterMode::Bilinear);
  static BlitMaterial Threshold(float level, FilterMode filter = FilterMode::Bilinear);
  static BlitMaterial EraseDisc(Vec2 centre, float radiusSquared);
  static BlitMaterial Custom(std::function<Color(Color, Vec2)> shader, FilterMode filter = FilterMode::Bilinear);
};

class RenderTexture {
 public:
  RenderTexture(int width, int height, std::string name = {});  // sizes below 1 become 1; starts transparent black

  // --- Identity and size
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t version() const { return version_; }     // grows on every change of the pixels

  // --- Whole picture
  void Clear(Color colour);
  // Replaces every pixel (RGBA, bottom row first); false, logged, when the size does not match.
  bool SetPixels(std::span<const uint8_t> rgba);

  // --- Painting
  // A disc around texture coordinate `uv`. Inside `hardness` x radius the brush replaces the
  // pixel by `colour`; from there to the rim it fades linearly into the picture. Alpha is
  // painted like the other channels, so a transparent colour erases.
  void Paint(Vec2 uv, float radius, Color colour, float hardness = 1.0f,
             BrushUnits units = BrushUnits::TextureCoords);
  // Discs along a segment, spaced a quarter radius apart: a stroke without gaps.
  void PaintLine(Vec2 fromUv, Vec2 toUv, float radius, Color colour, float hardness = 1.0f,
                 BrushUnits units = BrushUnits::TextureCoords);

  // --- Pixels
  Rgba8 GetPixel(int x, int y) const;                 // clamped to the edge
  void SetPixel(int x, int y, Rgba8 pixel);           // outside: ignored
  Color Sample(Vec2 uv, FilterMode filter) const;     // clamped to the edge
  std::vector<uint8_t> ReadPixels() const { return pixels_; }  // a copy, RGBA, bottom row first
  std::span<const uint8_t> pixels() const { return pixels_; }  // for uploads

 private:
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 4; }
  Color TexelColor(int x, int y) const { return GetPixel(x, y).ToColor(); }
  Color BoxAverage(float x0, float y0, float x1, float y1) const;  // source pixel units
  void Changed() { ++version_; }

  friend void Blit(const RenderTexture& source, RenderTexture& destination, const BlitMaterial& material);

  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

// Draws `source` over the whole of `destination` through `material`, resampling when the
// sizes differ. Source and destination may be the same texture.
void Blit(const RenderTexture& source, RenderTexture& destination, const BlitMaterial& material = {});

// Luminance of a colour (Rec. 601 weights), 0..1.
inline float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace engine
