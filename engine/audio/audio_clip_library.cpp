/*
 * Resolves names to shared clips through one map that holds decoded files, placeholder tones and
 * clips made in code. Get is the path that reads files: a miss runs Load and stores whatever it
 * returns. Load reports its failures in the log and as a placeholder entry, so callers have no
 * error to handle.
 */
#include "engine/audio/audio_clip_library.h"

#include <system_error>

#include "engine/audio/wav_reader.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

void AudioClipLibrary::SetFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // Placeholders go too, so a name missing from the old folder is tried again in the new one.
  // Clips already handed out live on through their shared_ptr.
  std::erase_if(clips_, [](const auto& item) { return !item.second.added; });
}

AudioClipPtr AudioClipLibrary::Get(std::string_view name) {
  auto it = clips_.find(name);
  // A stored placeholder also counts as found: a file that appears later is not picked up until
  // SetFolder drops the entry.
  if (it == clips_.end()) it = clips_.emplace(std::string(name), Load(name)).first;
  return it->second.clip;
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) {
    LogWarning("AudioClipLibrary: ignored an empty clip");
    return;
  }
  std::string name = clip->name();
  clips_[std::move(name)] = Entry{std::move(clip), false, true};
}

bool AudioClipLibrary::Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool AudioClipLibrary::IsPlaceholder(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.placeholder;
}

AudioClipLibrary::Entry AudioClipLibrary::Load(std::string_view name) const {
  // A clip name from a data file stays inside the audio folder, NUL and ".." included.
  std::string refused;
  // An empty name skips this check and is caught below, with a warning instead of an error.
  if (!name.empty() && !ResolveInside(folder_, std::string(name) + ".wav", refused)) {
    LogError("Audio clip {}; playing a placeholder tone", refused);
    return Entry{MakePlaceholderTone(std::string(name)), true, false};
  }
  const std::filesystem::path path = PathOf(name);
  std::error_code ec;
  // The error_code overload returns false instead of throwing, so a failed query also ends in the
  // placeholder.
  if (name.empty() || !std::filesystem::is_regular_file(path, ec)) {
    LogWarning("Audio clip '{}' not found ({}); playing a placeholder tone", name, path.string());
    return Entry{MakePlaceholderTone(std::string(name)), true, false};
  }
  std::string error;
  if (auto clip = ReadWavFile(path, std::string(name), error)) {
    return Entry{std::make_shared<const AudioClip>(std::move(*clip)), false, false};
  }
  LogError("Audio clip '{}': cannot read {}: {}; playing a placeholder tone", name, path.string(), error);
  return Entry{MakePlaceholderTone(std::string(name)), true, false};
}

}  // namespace engine
