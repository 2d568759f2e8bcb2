#pragma once
// AudioClip: a sound decoded into memory as float samples (nominally -1..1),
// interleaved by channel, mono or stereo, at the clip's own sample rate (the
// mixer resamples while playing). Clips are immutable once made and shared
// between the game thread and the audio device, hence shared_ptr<const>.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;

  // A channel count outside 1..2 becomes 1, a rate below 1 becomes 44100;
  // a trailing partial frame is dropped.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // Identity.
  const std::string& name() const { return name_; }

  // Format.
  int sampleRate() const { return sampleRate_; }  // frames per second
  int channels() const { return channels_; }      // 1 (mono) or 2 (stereo)

  // Samples.
  const std::vector<float>& samples() const { return samples_; }  // interleaved
  size_t frameCount() const { return samples_.size() / size_t(channels_); }
  float length() const { return float(double(frameCount()) / sampleRate_); }  // seconds
  // One sample; a mono clip answers the same for both channels. No bounds check on `frame`.
  float Sample(size_t frame, int channel) const {
    return samples_[frame * size_t(channels_) + size_t(channel < channels_ ? channel : 0)];
  }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A mono sine tone with 5 ms fades at both ends (no clicks).
AudioClipPtr MakeToneClip(std::string name, float frequency, float seconds, int sampleRate = 44100,
                          float amplitude = 0.25f);

// The stand-in for a clip that could not be loaded: a 0.15 s tone whose pitch
// comes from the name, so that different missing sounds stay distinguishable.
AudioClipPtr MakePlaceholderTone(std::string name);

}  // namespace engine
