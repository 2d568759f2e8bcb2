/*
 * Keeps the groups in a flat list linked by parent index, with parameters pointing into the same
 * list. Groups are only ever appended, so stored indices stay valid and each walk up the parents
 * ends at Master. SetFloat writes decibels through a parameter, and GroupGain turns them into a
 * linear factor on request.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioMixer::AudioMixer() {
  // Pushed directly because AddGroup demands an existing parent. It must come before the
  // parameters, whose groups are created under it.
  groups_.push_back(Group{std::string(kMasterGroup), -1});
  ExposeParameter("bgVolume", kMusicGroup);
  ExposeParameter("3dVolume", k3dGroup);
  ExposeParameter("effectsVolume", kEffectsGroup);
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return int(i);
  return -1;
}

bool AudioMixer::AddGroup(std::string name, std::string_view parent) {
  if (name.empty()) {
    LogWarning("AudioMixer: a group needs a name");
    return false;
  }
  if (FindGroup(name) >= 0) {
    LogWarning("AudioMixer: group '{}' exists already", name);
    return false;
  }
  const int parentIndex = FindGroup(parent);
  if (parentIndex < 0) {
    LogWarning("AudioMixer: cannot add group '{}' under unknown group '{}'", name, parent);
    return false;
  }
  groups_.push_back(Group{std::move(name), parentIndex});
  return true;
}

std::optional<float> AudioMixer::GroupGain(std::string_view group) const {
  int index = FindGroup(group);
  if (index < 0) return std::nullopt;
  float gain = 1.0f;
  // With a group at -20 dB (0.1) under Master at -20 dB (0.1), the result is 0.01. One silent
  // group on the way up makes the whole product 0.
  for (; index >= 0; index = groups_[size_t(index)].parent) gain *= DecibelsToGain(groups_[size_t(index)].decibels);
  return gain;
}

bool AudioMixer::ExposeParameter(std::string name, std::string_view group) {
  if (name.empty()) {
    LogWarning("AudioMixer: a parameter needs a name");
    return false;
  }
  int index = FindGroup(group);
  if (index < 0) {
    if (!AddGroup(std::string(group))) return false;
    // AddGroup appends, so the new group is the last one.
    index = int(groups_.size()) - 1;
  }
  parameters_[std::move(name)] = index;
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    LogWarning("AudioMixer: no exposed parameter '{}'", name);
    return false;
  }
  // NaN is tested first because clamp would let it through; infinities end at the bounds.
  groups_[size_t(it->second)].decibels = std::isnan(decibels) ? kSilentDb : std::clamp(decibels, kSilentDb, kMaxDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  decibels = groups_[size_t(it->second)].decibels;
  return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDb)) return 0.0f;  // also NaN
  // The cap is repeated for callers passing their own value: +20 dB and above give 10.
  return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

}  // namespace engine
