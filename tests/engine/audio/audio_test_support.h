#pragma once
// Helpers for the audio tests: scratch folders, WAV files written byte by
// byte, clips of known levels, and an engine with an audio system.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

namespace engine::audio_test {

using testing::TempDir;

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

struct WavLayout {
  uint16_t formatTag = 1;  // 1 PCM, 3 float
  int channels = 1;
  int sampleRate = 44100;
  int bits = 16;
  bool extensible = false;  // the tag goes into the sub-format GUID
};

// A whole RIFF/WAVE file around `data` (already encoded samples), with an
// unrelated chunk before the data as real files often have.
inline std::vector<uint8_t> WavBytes(const WavLayout& layout, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> fmt;
  PutU16(fmt, layout.extensible ? 0xFFFE : layout.formatTag);
  PutU16(fmt, uint32_t(layout.channels));
  PutU32(fmt, uint32_t(layout.sampleRate));
  PutU32(fmt, uint32_t(layout.sampleRate * layout.channels * layout.bits / 8));
  PutU16(fmt, uint32_t(layout.channels * layout.bits / 8));
  PutU16(fmt, uint32_t(layout.bits));
  if (layout.extensible) {
    PutU16(fmt, 22);                     // extension size
    PutU16(fmt, uint32_t(layout.bits));  // valid bits
    PutU32(fmt, 3);                      // channel mask
    PutU16(fmt, layout.formatTag);       // sub-format GUID, tag first
    const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 14);
  }
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutU32(out, 0);  // patched below
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, uint32_t(fmt.size()));
  out.insert(out.end(), fmt.begin(), fmt.end());
  PutTag(out, "LIST");  // odd-sized, so the reader must honour the pad byte
  PutU32(out, 3);
  out.insert(out.end(), {'a', 'b', 'c', 0});
  PutTag(out, "data");
  PutU32(out, uint32_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  const uint32_t riffSize = uint32_t(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + size_t(i)] = uint8_t(riffSize >> (8 * i));
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A mono clip holding one value throughout: its level in the mix is easy to read.
inline AudioClipPtr ConstantClip(std::string name, float value, float seconds, int sampleRate = 44100) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, 1,
                                           std::vector<float>(size_t(seconds * float(sampleRate)), value));
}

// A mono clip whose sample i is i / frames: the mix tells where in the clip it plays.
inline AudioClipPtr RampClip(std::string name, size_t frames, int sampleRate = 44100) {
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i) samples[i] = float(i) / float(frames);
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

// A real engine (headless frames of 1/60 s) with the audio system and one source.
class AudioFixture : public ::testing::Test {
 protected:
  Engine engine;
  AudioSystem& audio = AudioSystem::Of(engine);
  GameObject& object = engine.CreateObject("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
};

}  // namespace engine::audio_test
