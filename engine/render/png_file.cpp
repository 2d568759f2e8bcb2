/*
 * Converts between RGBA8 pictures in memory and PNG files through libpng. Both directions check
 * their input, create the libpng structs and set a setjmp point; an error inside libpng reaches
 * OnPngError, which logs it and jumps back to that point, where the structs are destroyed and
 * failure is returned. Reading takes the whole file into memory first and feeds libpng through a
 * cursor, while writing goes straight to a stdio stream. The row tables are declared before
 * setjmp, because a longjmp runs no destructors.
 */
#include "engine/render/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The result of fclose is dropped here, so WritePng flushes and checks the stream itself before
// the handle goes.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through a callback that must not return; it jumps back
// to the setjmp in the caller, after the message has been logged here.
void OnPngError(png_structp png, png_const_charp message) {
  LogError("png: {}", message);
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp message) { LogWarning("png: {}", message); }

// The file's bytes, read once through the bounded reader; libpng pulls from here.
struct PngBytes {
  // Borrowed from the string in ReadPng, which has to outlive the decoding.
  std::string_view bytes;
  // The next unread byte, never past the end, so the subtraction in ReadPngBytes cannot wrap.
  size_t at = 0;
};
void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngBytes*>(png_get_io_ptr(png));
  // Compared with what is left: at 90 of 100 bytes a request for 12 fails, since only 10 remain.
  // png_error does not return, so the copy below never runs short.
  if (count > source->bytes.size() - source->at) png_error(png, "file ends early");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

// No picture the game draws is larger; a header claiming more is refused before its pixels are allocated.
constexpr png_uint_32 kMaxPngSide = 8192;

}  // namespace

RgbaImage::Pixel RgbaImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Widened before multiplying, so large pictures do not overflow int. Column 3 of row 2 at width
  // 10 starts at byte (20 + 3) * 4 = 92.
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void FlipRows(std::span<uint8_t> rgba, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  if (rgba.size() < stride * height) return;
  // The two ends move towards each other: of 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + top * stride, rgba.begin() + (top + 1) * stride, rgba.begin() + bottom * stride);
}

bool WritePng(const std::filesystem::path& path, const RgbaImage& image) {
  return WritePng(path, image.width, image.height, image.pixels);
}

bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgbaTopFirst) {
  // Sides of zero or less are refused before the cast, where a negative width would turn into a
  // huge size. The byte count must match exactly.
  if (width <= 0 || height <= 0 || rgbaTopFirst.size() != static_cast<size_t>(width) * height * 4) {
    LogError("{}: cannot write a {}x{} picture from {} bytes", path.string(), width, height, rgbaTopFirst.size());
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    LogError("{}: cannot open for writing", path.string());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failures, the writer's and the info struct's; the destroy call accepts
  // a null writer.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    LogError("{}: out of memory for the PNG writer", path.string());
    return false;
  }
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(rgbaTopFirst.data() + static_cast<size_t>(y) * width * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    LogError("{}: PNG not written", path.string());
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);  // screenshots: fast beats small
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Pushes out what stdio still buffers, so a full disk is noticed here and not lost in the
  // closer.
  if (std::fflush(file.get()) != 0) {
    LogError("{}: PNG not written", path.string());
    return false;
  }
  return true;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path) {
  std::string bytes, error;
  if (!ReadFileBounded(path, file_cap::kImage, bytes, error)) {
    LogError("{}: cannot open ({})", path.string(), error);
    return std::nullopt;
  }
  PngBytes source{bytes};
  constexpr size_t kSignature = 8;
  if (bytes.size() < kSignature || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignature)) {
    LogError("{}: not a PNG file", path.string());
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    LogError("{}: out of memory for the PNG reader", path.string());
    return std::nullopt;
  }
  RgbaImage image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    LogError("{}: broken PNG file", path.string());
    return std::nullopt;
  }
  // The signature has been checked already: the cursor skips its 8 bytes and png_set_sig_bytes
  // tells libpng so. Both must agree, or the first chunk would be read from the wrong place.
  source.at = kSignature;
  png_set_read_fn(png, &source, ReadPngBytes);
  // Set before png_read_info, which parses the header the limits apply to.
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_sig_bytes(png, kSignature);
  png_read_info(png, info);
  png_set_expand(png);  // palette, low-bit grey and tRNS to 8-bit channels with alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the conversions above: it brings the info up to date with them, so rows come out
  // as width * 4 bytes.
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  // At the side limit this is 8192 * 8192 * 4 = 268435456 bytes.
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  rows.resize(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + static_cast<size_t>(y) * image.width * 4;
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels still counts as broken.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace engine
