/*
 * Keeps a cursor, in clip frames, for each submitted voice and renders the set into interleaved
 * stereo floats. Submit rebuilds the voice list but carries over the cursor and reached gain of a
 * voice it already knows. MixInto then adds the voices through Render, which advances the cursors
 * so that consecutive blocks join up.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : kAudioOutputRate) {}

size_t VoiceMixer::finishedVoiceCount() const {
  return size_t(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.finished; }));
}

void VoiceMixer::StartAt(Voice& voice) const {
  const AudioClip& clip = *voice.state.clip;
  const double frames = double(clip.frameCount());
  voice.cursor = std::max(0.0, voice.state.position) * clip.sampleRate();
  if (voice.state.loop && frames > 0) voice.cursor = std::fmod(voice.cursor, frames);
  voice.finished = voice.cursor >= frames;
}

void VoiceMixer::Submit(const std::vector<VoiceState>& voices) {
  std::vector<Voice> next;
  next.reserve(voices.size());
  for (const VoiceState& state : voices) {
    if (!state.clip) continue;
    // Both id and clip must match, since a cursor counts frames of one particular clip.
    auto known = std::find_if(voices_.begin(), voices_.end(),
                              [&](const Voice& v) { return v.state.id == state.id && v.state.clip == state.clip; });
    if (known == voices_.end()) {
      Voice& voice = next.emplace_back(Voice{state});
      // Starting at the target gain means the first block has no fade-in from 0.
      voice.gain = state.gain;
      StartAt(voice);
      continue;
    }
    Voice& voice = next.emplace_back(std::move(*known));
    voice.state = state;
    // Resynchronise only when the device and the game disagree by a lot.
    const double clipRate = state.clip->sampleRate();
    const double frames = double(state.clip->frameCount());
    double drift = voice.cursor - std::max(0.0, state.position) * clipRate;
    // With a 44100-frame loop, cursor 100 and game position 44000 differ by -43900, but the
    // remainder is 200, well under the 11025 frames allowed at 44100 Hz.
    if (state.loop && frames > 0) drift = std::remainder(drift, frames);  // across the wrap
    if (std::abs(drift) > kResyncSeconds * clipRate) StartAt(voice);
  }
  voices_ = std::move(next);
}

void VoiceMixer::MixInto(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + size_t(frames) * kChannels, 0.0f);
  for (Voice& voice : voices_) Render(voice, out, frames);
  // Clamped only after all voices are summed, so opposite peaks can still cancel.
  for (float* p = out; p != out + size_t(frames) * kChannels; ++p) *p = std::clamp(*p, -1.0f, 1.0f);
}

void VoiceMixer::Render(Voice& voice, float* out, int frames) const {
  const float targetGain = voice.state.gain;
  const float startGain = voice.gain;
  // Stored before the early return, so a voice that renders nothing does not later ramp from an
  // outdated gain.
  voice.gain = targetGain;
  const AudioClip& clip = *voice.state.clip;
  const size_t length = clip.frameCount();
  if (voice.finished || length == 0 || !(voice.state.rate > 0.0f)) return;

  // Clip frames per output frame: a 22050 Hz clip at rate 2 into 44100 Hz steps by 1.0.
  const double step = double(clip.sampleRate()) * voice.state.rate / outputRate_;
  const bool loop = voice.state.loop;
  double cursor = voice.cursor;
  for (int i = 0; i < frames; ++i) {
    if (cursor >= double(length)) {
      if (!loop) {
        voice.finished = true;
        break;
      }
      cursor = std::fmod(cursor, double(length));
    }
    // Linear interpolation; the last frame holds (or wraps to the first when looping).
    const size_t at = size_t(cursor);
    const size_t after = at + 1 < length ? at + 1 : (loop ? 0 : at);
    const float t = float(cursor - double(at));
    // Using i + 1 lands the last frame exactly on the target: 0 to 1 over 4 frames gives 0.25,
    // 0.5, 0.75, 1.
    const float gain = startGain + (targetGain - startGain) * float(i + 1) / float(frames);
    const float left = clip.Sample(at, 0) + (clip.Sample(after, 0) - clip.Sample(at, 0)) * t;
    const float right = clip.Sample(at, 1) + (clip.Sample(after, 1) - clip.Sample(at, 1)) * t;
    out[size_t(i) * kChannels] += left * gain;
    out[size_t(i) * kChannels + 1] += right * gain;
    cursor += step;
  }
  voice.cursor = cursor;
}

}  // namespace engine
