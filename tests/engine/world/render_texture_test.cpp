/*
 * Paints, erases and copies textures held in memory and reads single pixels back to check the
 * result. Brushes take their centre in texture coordinates and their radius in the same units or
 * in pixels, while pixels are addressed by whole x and y with row 0 at the bottom. Blits run a
 * source through a material into a destination, which may be the same texture or one of another
 * size. Where a shape's edge makes exact counts impractical, the tests compare areas or brightness
 * within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/world/render_texture.h"

namespace engine {
namespace {

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

// The predicate gets each pixel's colour, so one loop serves both the painted and the erased
// counts.
int CountPixels(const RenderTexture& t, auto predicate) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += predicate(t.GetPixel(x, y)) ? 1 : 0;
  return n;
}

TEST(RenderTexture, PaintedDiscReadsBack) {
  RenderTexture t(64, 64, "Board");
  t.Clear(Color::White());
  uint64_t before = t.version();
  // The radius is in texture coordinates by default: 0.1 of 64 is 6.4 pixels.
  t.Paint({0.5f, 0.5f}, 0.1f, {1, 0, 0, 1});
  EXPECT_GT(t.version(), before);

  std::vector<uint8_t> pixels = t.ReadPixels();
  ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
  auto at = [&](int x, int y) {
    // Rows follow one another from y = 0, four bytes a pixel in the order red, green, blue, alpha.
    size_t i = (size_t(y) * 64 + x) * 4;
    return Rgba8{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  };
  EXPECT_EQ(at(32, 32), kRed);            // centre
  EXPECT_EQ(at(32 + 5, 32), kRed);         // inside the 6.4-pixel radius
  EXPECT_EQ(at(32 + 8, 32), kWhite);       // outside it
  EXPECT_EQ(at(0, 0), kWhite);             // far corners untouched
  EXPECT_EQ(at(63, 63), kWhite);
  // About pi r^2 pixels changed.
  int red = CountPixels(t, [](Rgba8 p) { return p == kRed; });
  // The area is about 129 pixels. The 12 allows for pixels that the circle's rim cuts through.
  EXPECT_NEAR(red, kPi * 6.4f * 6.4f, 12);
}

TEST(RenderTexture, TextureCoordinatesStartAtTheBottomRow) {
  RenderTexture t(8, 4);
  t.Paint({0.0f, 0.0f}, 1.0f, {0, 0, 1, 1}, 1.0f, BrushUnits::Pixels);
  EXPECT_EQ(t.GetPixel(0, 0), (Rgba8{0, 0, 255, 255}));
  // The top row of the same column keeps the value of a new texture, so v = 0 did not paint there.
  EXPECT_EQ(t.GetPixel(0, 3), (Rgba8{}));
}

TEST(RenderTexture, SoftBrushFadesAndTransparentBrushErases) {
  RenderTexture t(100, 100);
  t.Clear(Color::Black());
  t.Paint({0.5f, 0.5f}, 20.0f, Color::White(), 0.5f, BrushUnits::Pixels);
  EXPECT_EQ(t.GetPixel(50, 50).r, 255);               // within the hard core
  // With hardness 0.5 the full-strength core reaches 10 of the 20 pixels. At 15 the fade is
  // halfway, near 128, and the limits leave the exact curve open.
  uint8_t edge = t.GetPixel(50 + 15, 50).r;            // three quarters out: half faded
  EXPECT_GT(edge, 90);
  EXPECT_LT(edge, 160);
  EXPECT_EQ(t.GetPixel(50 + 21, 50).r, 0);

  // The brush's colour replaces what is there, alpha included. Ordinary alpha blending with a
  // fully transparent colour would leave the pixel as it was.
  t.Paint({0.5f, 0.5f}, 5.0f, Color::Clear(), 1.0f, BrushUnits::Pixels);
  EXPECT_EQ(t.GetPixel(50, 50), (Rgba8{0, 0, 0, 0}));
}

TEST(RenderTexture, ThresholdBlitMakesBlackAndWhite) {
  RenderTexture src(16, 1), dst(16, 1);
  // Steps of 17 cover 0 to 255 evenly. The alpha of 200 differs from both results, so a threshold
  // that touched alpha would show.
  for (int x = 0; x < 16; ++x) src.SetPixel(x, 0, {uint8_t(x * 17), uint8_t(x * 17), uint8_t(x * 17), 200});
  Blit(src, dst, BlitMaterial::Threshold(0.5f));
  for (int x = 0; x < 16; ++x) {
    // The switch falls between x = 7 (119, black) and x = 8 (136, white).
    uint8_t expected = x * 17 >= 128 ? 255 : 0;
    EXPECT_EQ(dst.GetPixel(x, 0), (Rgba8{expected, expected, expected, 200})) << x;
  }
}

TEST(RenderTexture, TintAndInPlaceBlit) {
  RenderTexture t(4, 4);
  t.Clear({1, 0.5f, 1, 1});
  // Source and destination are one texture, so each pixel must be read before it is overwritten.
  // Red is 1 x 0.5 and green 0.5 x 1, both stored as 128, and blue becomes 0.
  Blit(t, t, BlitMaterial::Tint({0.5f, 1, 0, 1}));
  EXPECT_EQ(t.GetPixel(2, 2), (Rgba8{128, 128, 0, 255}));
}

struct DownsampleCase {
  const char* name;
  FilterMode filter;
  float strokeRadiusPixels;  // in the 512 x 512 drawing
};

class Downsample : public ::testing::TestWithParam<DownsampleCase> {};

TEST_P(Downsample, KeepsAPaintedStroke) {
  // Each small pixel covers 8 x 8 drawing pixels. A stroke of radius 3 is narrower than that and
  // could slip between point samples, so only the box filter is given it, while the other two get
  // radius 6.
  RenderTexture drawing(512, 512, "Drawing"), small(64, 64, "Small");
  drawing.Clear(Color::White());
  // A diagonal tick-like stroke from the lower left to the upper right.
  drawing.PaintLine({0.2f, 0.3f}, {0.8f, 0.7f}, GetParam().strokeRadiusPixels, Color::Black(), 1.0f,
                    BrushUnits::Pixels);
  Blit(drawing, small, BlitMaterial::Copy(GetParam().filter));
  // Every small pixel the stroke's centre line crosses (short of its rounded ends) shows it,
  // clearly darker than the paper, and the corners stay white.
  for (int i = 1; i < 20; ++i) {
    float t = i / 20.0f;
    float u = 0.2f + 0.6f * t, v = 0.3f + 0.4f * t;
    Rgba8 p = small.GetPixel(int(u * 64), int(v * 64));
    EXPECT_LT(p.r, 160) << "stroke lost at t=" << t;
  }
  EXPECT_EQ(small.GetPixel(0, 0), kWhite);
  EXPECT_EQ(small.GetPixel(63, 63), kWhite);
  EXPECT_EQ(small.GetPixel(0, 63), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Filters, Downsample,
                         ::testing::Values(DownsampleCase{"BoxThinStroke", FilterMode::Box, 3.0f},
                                           DownsampleCase{"BilinearWideStroke", FilterMode::Bilinear, 6.0f},
                                           DownsampleCase{"PointWideStroke", FilterMode::Point, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderTexture, EraseDiscClearsTheBrushAndTheShareCountsIt) {
  // The board's erase: a brush of radius 0.05 in texture coordinates, squared 0.0025.
  RenderTexture board(256, 256), progress(64, 64);
  board.Clear(Color::White());
  // The material takes the radius already squared. On 256 pixels 0.05 is 12.8, so a pixel 14 away
  // must survive.
  Blit(board, board, BlitMaterial::EraseDisc({0.5f, 0.5f}, 0.05f * 0.05f));
  EXPECT_EQ(board.GetPixel(128, 128), (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(board.GetPixel(128 + 14, 128), kWhite);  // radius is 12.8 pixels
  Blit(board, progress, BlitMaterial::Copy(FilterMode::Point));
  int clear = CountPixels(progress, [](Rgba8 p) { return p.a == 0; });
  float share = clear / 4096.0f;
  // The disc covers about 0.00785 of the board, or 32 of the 4096 samples. The tolerance is about
  // 8 samples.
  EXPECT_NEAR(share, kPi * 0.0025f, 0.002f);
}

TEST(RenderTexture, WrongSizedPixelsAreRefused) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink sink(capture);
  RenderTexture t(4, 4, "Tiny");
  // A 4 x 4 texture needs 64 bytes, so 10 must be refused, with an error that names the texture.
  std::vector<uint8_t> wrong(10, 255);
  EXPECT_FALSE(t.SetPixels(wrong));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Tiny"));
  std::vector<uint8_t> right(64, 255);
  EXPECT_TRUE(t.SetPixels(right));
  EXPECT_EQ(t.GetPixel(3, 3), kWhite);
}

}  // namespace
}  // namespace engine
