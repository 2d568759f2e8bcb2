#pragma once
// PNG files of RGBA8 pictures: screenshots out, sprites and test pictures in.
// Rows are stored top row first, as in the file (a window's read-back is
// flipped before it comes here).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, R G B A, top row first

  // The pixel at column x, row y counted from the top; {0,0,0,0} outside.
  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };
  Pixel At(int x, int y) const;
};

// Writes an 8-bit RGBA PNG. False, logged, when the file cannot be written or the size is wrong.
bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgbaTopFirst);
bool WritePng(const std::filesystem::path& path, const RgbaImage& image);

// Reads any PNG as 8-bit RGBA (palettes, grey and 16-bit channels converted). Empty, logged, on failure.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path);

// Reverses the order of the rows in place (OpenGL reads bottom row first).
void FlipRows(std::span<uint8_t> rgba, int width, int height);

}  // namespace engine
