/*
 * Builds clips from raw samples and synthesizes sine tones. The constructor settles the format
 * first and trims the samples to it afterwards. A placeholder is an ordinary tone whose pitch is
 * hashed from its name, so it passes through the same generator and constructor as other tones.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels >= 1 && channels <= kMaxChannels ? channels : 1),
      samples_(std::move(samples)) {
  // Divides by the corrected member, not the argument, which may be 0. Seven stereo samples become
  // six, three frames.
  samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

AudioClipPtr MakeToneClip(std::string name, float frequency, float seconds, int sampleRate, float amplitude) {
  sampleRate = sampleRate > 0 ? sampleRate : 44100;
  const size_t frames = size_t(std::max(0.0f, seconds) * float(sampleRate));
  // 220 frames at 44100 Hz. Capping at half the clip keeps the ramps from overlapping; a fade of 0
  // takes neither branch below, so nothing divides by it.
  const size_t fade = std::min(frames / 2, size_t(sampleRate / 200));  // 5 ms
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i) {
    float envelope = 1.0f;
    if (i < fade) envelope = float(i) / float(fade);
    if (frames - 1 - i < fade) envelope = float(frames - 1 - i) / float(fade);
    const double phase = 2.0 * std::numbers::pi * double(frequency) * double(i) / double(sampleRate);
    samples[i] = amplitude * envelope * float(std::sin(phase));
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

namespace {

// FNV-1a: stable across compilers and runs, unlike std::hash.
uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

AudioClipPtr MakePlaceholderTone(std::string name) {
  // Two octaves of semitones up from A4: audible on any speaker, never shrill.
  const int semitone = int(NameHash(name) % 24u);
  // Semitone 12 gives 880 Hz; the highest, 23, about 1661 Hz.
  const float frequency = 440.0f * std::pow(2.0f, float(semitone) / 12.0f);
  return MakeToneClip(std::move(name), frequency, 0.15f);
}

}  // namespace engine
