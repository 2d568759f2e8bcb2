/*
 * Turns RIFF/WAVE bytes into an AudioClip of interleaved float samples. ReadWavFile loads a file
 * and passes its bytes to DecodeWav, which walks the chunks, has ParseFormat check the fmt chunk
 * and notes where the first data chunk lies. Only after the walk are samples converted, so the two
 * chunks may come in either order. DecodeSample checks nothing itself and relies on ParseFormat
 * having accepted the format.
 */
#include "engine/audio/wav_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/file_read.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxFileChannels = 32;

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters.
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct WavFormat {
  uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// One sample as a float, from `bytes` holding bits/8 little-endian bytes.
float DecodeSample(const uint8_t* p, const WavFormat& format) {
  if (format.tag == kFormatFloat) {
    if (format.bits == 32) {
      uint32_t raw = ReadU32(p);
      float value;
      std::memcpy(&value, &raw, sizeof value);
      // A NaN or infinity becomes silence, because it would otherwise spread into every voice
      // summed with it.
      return std::isfinite(value) ? value : 0.0f;
    }
    uint64_t raw = uint64_t(ReadU32(p)) | (uint64_t(ReadU32(p + 4)) << 32);
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return std::isfinite(value) ? float(value) : 0.0f;
  }
  switch (format.bits) {
    case 8:
      return (float(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
    case 16:
      return float(int16_t(ReadU16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that the shift back down extends the sign:
      // 00 00 80 becomes 0x80000000, then -8388608, which scales to -1.0.
      int32_t value = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      return float(value) / 8388608.0f;
    }
    default:
      // Divided as a double because a float cannot hold every 32-bit integer; rounding happens
      // once, at the end.
      return float(double(int32_t(ReadU32(p))) / 2147483648.0);
  }
}

bool ParseFormat(const uint8_t* body, uint32_t size, WavFormat& format, std::string& error) {
  if (size < 16) {
    error = "the fmt chunk is too short";
    return false;
  }
  format.tag = ReadU16(body);
  format.channels = ReadU16(body + 2);
  // The cap keeps the conversion to int from going negative: 0xFFFFFFFF would turn into -1.
  format.sampleRate = int(std::min<uint32_t>(ReadU32(body + 4), 1u << 30));
  format.blockAlign = ReadU16(body + 12);
  format.bits = ReadU16(body + 14);
  if (format.tag == kFormatExtensible) {
    // The sub-format tag occupies bytes 24 and 25, hence at least 26 bytes.
    if (size < 26) {
      error = "the extensible fmt chunk is too short";
      return false;
    }
    format.tag = ReadU16(body + 24);  // first two bytes of the sub-format GUID
  }
  const bool pcm =
      format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
  const bool floating = format.tag == kFormatFloat && (format.bits == 32 || format.bits == 64);
  if (!pcm && !floating) {
    error = fmt::format("unsupported sample format (format tag {}, {} bits)", format.tag, format.bits);
    return false;
  }
  if (format.channels < 1 || format.channels > kMaxFileChannels) {
    error = fmt::format("unsupported channel count {}", format.channels);
    return false;
  }
  if (format.sampleRate < 1) {
    error = "sample rate 0";
    return false;
  }
  // Two channels of 16 bits need a block of 4. DecodeWav depends on this match: it divides by the
  // block size, which is therefore not 0, and reads each channel at a multiple of the sample size
  // within the block.
  if (format.blockAlign != format.channels * format.bits / 8) {
    error = fmt::format("block size {} does not fit {} channels of {} bits", format.blockAlign, format.channels,
                        format.bits);
    return false;
  }
  return true;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  WavFormat format;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + offset;
    const uint32_t size = ReadU32(header + 4);
    // The loop condition guarantees 8 header bytes, so the subtraction cannot wrap. A chunk
    // claiming 1000 bytes with 600 left yields 600.
    const size_t available = std::min<size_t>(size, bytes.size() - offset - 8);
    if (IsTag(header, "fmt ")) {
      if (!ParseFormat(header + 8, uint32_t(available), format, error)) return std::nullopt;
      haveFormat = true;
    } else if (IsTag(header, "data") && !data) {
      data = header + 8;
      dataSize = available;
    }
    // Advances by the declared size rather than the available one, so a chunk that overruns the
    // file ends the loop. A size of 5 moves on by 8 + 5 + 1 = 14.
    offset += 8 + size_t(size) + (size & 1u);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no fmt chunk";
    return std::nullopt;
  }
  if (!data) {
    error = "no data chunk";
    return std::nullopt;
  }
  // Integer division drops a trailing partial frame: 10 bytes in blocks of 4 give 2 frames.
  const size_t frames = dataSize / size_t(format.blockAlign);
  if (frames == 0) {
    error = "the data chunk holds no samples";
    return std::nullopt;
  }
  const int channels = std::min(format.channels, AudioClip::kMaxChannels);
  const size_t sampleBytes = size_t(format.bits / 8);
  std::vector<float> samples(frames * size_t(channels));
  for (size_t f = 0; f < frames; ++f) {
    // The stride is the file's full block even when fewer channels are kept, so the extra channels
    // are skipped.
    const uint8_t* frame = data + f * size_t(format.blockAlign);
    for (int c = 0; c < channels; ++c)
      samples[f * size_t(channels) + size_t(c)] = DecodeSample(frame + size_t(c) * sampleBytes, format);
  }
  return AudioClip(std::move(name), format.sampleRate, channels, std::move(samples));
}

std::optional<AudioClip> ReadWavFile(const std::filesystem::path& path, std::string name, std::string& error) {
  std::string bytes;
  if (!ReadFileBounded(path, file_cap::kAudioClip, bytes, error)) return std::nullopt;
  return DecodeWav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), std::move(name), error);
}

}  // namespace engine
