/*
 * Round-trips small RGBA pictures through WritePng and ReadPng, checks FlipRows, and checks that
 * bad input gives a failed result plus an error in the log. The fixture provides a temporary
 * folder for the length of each test, and Gradient computes pixels from their coordinates so that
 * a misplaced one shows. The log checks need the ScopedLogSink in place before the calls that
 * fail.
 */
#include "engine/render/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "pixel_print.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which matters because TearDown deletes the whole tree.
    dir_ = fs::temp_directory_path() / ("house-png-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Sized first and filled by index: inserting a braced list at the end trips GCC 12's
// false -Wstringop-overflow once it optimises.
RgbaImage Gradient(int width, int height) {
  RgbaImage image{width, height, {}};
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  size_t i = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (uint8_t channel : {uint8_t(x * 40), uint8_t(y * 30), uint8_t(x + y), uint8_t(255 - x)})
        image.pixels[i++] = channel;
  return image;
}

TEST_F(PngFile, WrittenPicturesReadBackPixelForPixel) {
  RgbaImage image = Gradient(5, 3);
  ASSERT_TRUE(WritePng(dir_ / "g.png", image));
  auto back = ReadPng(dir_ / "g.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, image.pixels);
  // The last pixel by Gradient's formula: x = 4, y = 2 give 4 * 40, 2 * 30, 4 + 2 and 255 - 4.
  EXPECT_EQ(back->At(4, 2), (RgbaImage::Pixel{160, 60, 6, 251}));
  EXPECT_EQ(back->At(5, 0), RgbaImage::Pixel{});  // outside
}

TEST_F(PngFile, FlipRowsTurnsBottomFirstIntoTopFirst) {
  RgbaImage image = Gradient(3, 4);
  RgbaImage flipped = image;
  FlipRows(flipped.pixels, 3, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(flipped.At(x, y), image.At(x, 3 - y));
}

TEST_F(PngFile, FailuresAreLoggedAndReturned) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink scope(log);
  std::ofstream(dir_ / "not.png") << "plain text, not a picture";
  EXPECT_FALSE(ReadPng(dir_ / "not.png"));
  EXPECT_FALSE(ReadPng(dir_ / "missing.png"));
  // 4 x 4 pixels of 4 bytes need 64 bytes, so a buffer of 10 must be refused.
  EXPECT_FALSE(WritePng(dir_ / "short.png", 4, 4, std::vector<uint8_t>(10)));
  EXPECT_FALSE(WritePng(dir_ / "no-such-dir" / "x.png", Gradient(2, 2)));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "not.png: not a PNG file"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "missing.png: cannot open"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot write a 4x4 picture from 10 bytes"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "x.png: cannot open for writing"));
}

// A device or an oversized header once read without end or allocated what the header claimed.
TEST_F(PngFile, DevicesFoldersAndHugeHeadersAreRefused) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink scope(log);
  ASSERT_TRUE(WritePng(dir_ / "wide.png", Gradient(2, 2)));
  {
    // A header claiming 1048576 pixels wide, with its checksum made good so only the size is wrong.
    std::fstream wide(dir_ / "wide.png", std::ios::in | std::ios::out | std::ios::binary);
    char ihdr[17];
    // Skips the 8-byte signature and the 4-byte chunk length. The 17 bytes read next are the type
    // (4) and the data (13), exactly what the checksum covers.
    wide.seekg(12);  // the IHDR chunk's type and data
    wide.read(ihdr, sizeof ihdr);
    // The width comes first, big-endian: 0x00100000 is 1048576. The explicit length is needed
    // because the literal contains zero bytes.
    std::memcpy(ihdr + 4, "\x00\x10\x00\x00", 4);
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : ihdr) {
      crc ^= static_cast<uint8_t>(c);
      // The mask 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
      // polynomial is applied only for set bits.
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    // Reading moved the file position on, and a file stream needs a seek between reading and
    // writing anyway.
    wide.seekp(12);
    wide.write(ihdr, sizeof ihdr);
    wide.write(crcBytes, sizeof crcBytes);
  }
  EXPECT_FALSE(ReadPng("/dev/zero"));
  EXPECT_FALSE(ReadPng(dir_));
  EXPECT_FALSE(ReadPng(dir_ / "wide.png"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "/dev/zero: cannot open (not a regular file)"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot open (a folder, not a file)"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "wide.png: broken PNG file"));
  // No checksum complaint means the refusal came from the size, not from a badly patched header.
  EXPECT_FALSE(log->Contains(LogLevel::Error, "CRC error"));
}

}  // namespace
}  // namespace engine
