/*
 * Binds the sound table's fields to their asset names and finds an effect's clip by linear scan.
 */
#include "game/core/sound_data.h"

#include "engine/assets/field_codec.h"

namespace Game {

void SoundClipEntry::Describe(engine::FieldSet<SoundClipEntry>& f) {
  f.Field("effect", &SoundClipEntry::effect);
  f.Field("clip", &SoundClipEntry::clip);
}

void SoundData::Describe(engine::FieldSet<SoundData>& f) { f.Field("audioClips", &SoundData::audioClips); }

// The result points into audioClips, so changing that vector can invalidate it.
const std::string* SoundData::ClipOf(SoundEffect effect) const {
  for (const SoundClipEntry& entry : audioClips)
    if (entry.effect == effect) return &entry.clip;
  return nullptr;
}

}  // namespace Game
