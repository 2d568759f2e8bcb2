/*
 * Holds the playback state of one source: a main clip with its position, and overlapping one-shots
 * that share its pause flag, pitch and volume. Starting a sound registers the source with the
 * AudioSystem; Advance then moves the clocks and CollectVoices describes what sounds as voices.
 * The main clip gets a fresh voice id whenever it starts or seeks during play.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

// ---- clip ----

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  position_ = 0.0;
  // One-shots outlive a clip change, so while some remain the pause must hold or they would
  // resume.
  if (oneShots_.empty()) paused_ = false;
}

// ---- playback ----

bool AudioSource::CanPlay(std::string_view what) {
  if (!isActiveAndEnabled()) {
    LogWarning("AudioSource '{}': cannot {} while disabled or inactive", name(), what);
    return false;
  }
  AudioSystem::Of(engine()).Register(*this);
  return true;
}

void AudioSource::StartClip(double from) {
  playing_ = true;
  position_ = from;
  clipVoiceId_ = AudioSystem::Of(engine()).NextVoiceId();
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  // Paused with only one-shots left is not resuming: the flag is cleared, which releases them, and
  // the clip starts as well.
  const bool resuming = paused_ && playing_;
  paused_ = false;
  if (resuming) return;
  if (!clip_) {
    LogWarning("AudioSource '{}': no clip to play", name());
    return;
  }
  // Play during play restarts at 0. Otherwise a position set beforehand counts: SetTime(2) and
  // then Play starts two seconds in.
  StartClip(playing_ ? 0.0 : position_);
}

void AudioSource::Pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    LogWarning("AudioSource '{}': PlayOneShot without a clip", name());
    return;
  }
  if (!CanPlay("play a one-shot")) return;
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  oneShots_.push_back(OneShot{AudioSystem::Of(engine()).NextVoiceId(), std::move(clip), 0.0, scale});
}

// ---- state ----

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  if (!clip_) {
    position_ = 0.0;
    return;
  }
  const double length = clip_->length();
  double at = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, length) : 0.0;
  // In a loop the end is the start: on a 3 s clip, SetTime(3) gives 0.
  if (loop && at >= length) at = 0.0;
  position_ = at;
  if (playing_) clipVoiceId_ = AudioSystem::Of(engine()).NextVoiceId();  // the device seeks
}

// ---- lifecycle ----

void AudioSource::OnEnable() {
  // A clip already set wins over the name, which is then not looked up.
  if (!clip_ && !clipName.empty()) clip_ = AudioSystem::Of(engine()).clips().Get(clipName);
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// ---- driven by the AudioSystem ----

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  // Negative pitch holds the position still. NaN does too, because max returns its first argument
  // when the comparison fails.
  const double step = seconds * std::max(0.0f, pitch);
  if (playing_) {
    const double length = clip_ ? clip_->length() : 0.0;
    position_ += step;
    if (position_ >= length) {
      if (loop && length > 0.0) {
        // Keeps the overshoot so the loop stays in time: a 2 s clip at 1.9 s stepping 0.3 s lands
        // at 0.2 s. The length test above keeps fmod from dividing by 0.
        position_ = std::fmod(position_, length);
      } else {
        playing_ = false;
        position_ = 0.0;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.position += step;
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.position >= shot.clip->length(); });
}

void AudioSource::CollectVoices(float groupGain, std::vector<VoiceState>& out) const {
  if (paused_) return;
  // Only the volume is limited to 1; the group gain and a one-shot's scale may raise the result
  // above it.
  const float gain = (std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f) * groupGain;
  const float rate = std::max(0.0f, pitch);
  if (playing_ && clip_) out.push_back(VoiceState{clipVoiceId_, clip_, position_, rate, gain, loop});
  for (const OneShot& shot : oneShots_)
    out.push_back(VoiceState{shot.voiceId, shot.clip, shot.position, rate, gain * shot.volumeScale, false});
}

}  // namespace engine
