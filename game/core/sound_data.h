#pragma once
// SoundData: the data asset that names the clip of each sound effect.
//
//   {"type": "SoundData", "id": "sounds", "fields": {"audioClips": [
//       {"effect": "UI_Click", "clip": "ui_click"}, ...]}}
//
// Clips are names in the engine's clip library (data/audio/<clip>.wav).
// An effect without an entry is silent; the first entry of an effect counts.

#include <string>
#include <vector>

#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

struct SoundClipEntry {
  SoundEffect effect = SoundEffect::None;
  std::string clip;  // clip name in the clip library
  static void Describe(engine::FieldSet<SoundClipEntry>& f);
};

struct SoundData {
  std::vector<SoundClipEntry> audioClips;
  static void Describe(engine::FieldSet<SoundData>& f);

  const std::string* ClipOf(SoundEffect effect) const;  // null when the table lacks the effect
};

}  // namespace Game
