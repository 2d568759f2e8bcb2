#pragma once
// AudioMixer: groups that sources play into, each with a volume in decibels,
// nested under the "Master" group; and named parameters that expose a group's
// volume to the game (the settings write "bgVolume", "3dVolume" and
// "effectsVolume"). A group's linear gain is 10^(dB/20) times its parent's;
// -80 dB and below is silence. Volumes are held within [-80, +20] dB.
//
// Default routing: Master <- Music ("bgVolume"), 3D ("3dVolume"),
// Effects ("effectsVolume"). Main thread only; the audio device receives the
// resulting gains with each frame's voices.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Group names of the default routing.
inline constexpr std::string_view kMasterGroup = "Master";
inline constexpr std::string_view kMusicGroup = "Music";
inline constexpr std::string_view k3dGroup = "3D";
inline constexpr std::string_view kEffectsGroup = "Effects";

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;  // at or below: no sound
  static constexpr float kMaxDb = 20.0f;

  AudioMixer();  // the default routing, every volume at 0 dB

  // Groups.
  bool AddGroup(std::string name, std::string_view parent = kMasterGroup);  // false (logged): exists, or no such parent
  bool HasGroup(std::string_view group) const { return FindGroup(group) >= 0; }
  std::optional<float> GroupGain(std::string_view group) const;  // linear, through the parents; nullopt: unknown

  // Exposed parameters (a group's volume under a name).
  bool ExposeParameter(std::string name,
                       std::string_view group);  // adds the group under Master when missing; rebinds a known name
  bool HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }
  bool SetFloat(std::string_view name, float decibels);  // false (logged) for an unknown name; NaN counts as silence
  bool GetFloat(std::string_view name, float& decibels) const;  // false for an unknown name

  // Decibels.
  static float DecibelsToGain(float decibels);  // 10^(dB/20); 0 at or below kSilentDb

 private:
  struct Group {
    std::string name;
    int parent;  // index into groups_; -1 for Master
    float decibels = 0.0f;
  };
  int FindGroup(std::string_view name) const;

  std::vector<Group> groups_;                           // Master first; parents before children
  std::map<std::string, int, std::less<>> parameters_;  // parameter -> group index
};

}  // namespace engine
