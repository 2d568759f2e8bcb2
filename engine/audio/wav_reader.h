#pragma once
// Reading RIFF/WAVE files into clips: PCM of 8, 16, 24 or 32 bits and IEEE
// float of 32 or 64 bits, plain or in the extensible header. Files with more
// than two channels keep their first two (front left and right). A data chunk
// that runs past the end of the file is read as far as it goes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clip, or nullopt with `error` saying what is wrong with the bytes.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error);

// The same for a file; `error` also covers a file that cannot be read.
std::optional<AudioClip> ReadWavFile(const std::filesystem::path& path, std::string name, std::string& error);

}  // namespace engine
