#pragma once
// AudioClipLibrary: clips by name, read on first use from `<folder>/<name>.wav`
// (the folder is normally `<data>/audio`) and kept for the run, so asking
// twice gives the same clip. The game is never silent for want of a file:
//   - a missing file logs one warning and yields a placeholder tone;
//   - a broken file logs one error naming the file and yields the tone too.
// Either way the tone is kept under the name, so the message is not repeated.
// Main thread only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(std::filesystem::path folder = "data/audio");

  // Folder.
  const std::filesystem::path& folder() const { return folder_; }
  void SetFolder(std::filesystem::path folder);  // forgets clips read from the old folder; added clips stay

  // Clips.
  AudioClipPtr Get(std::string_view name);          // never null (see above)
  void Add(AudioClipPtr clip);                      // a clip made in code, under its name; replaces any other
  bool Has(std::string_view name) const;            // known without reading a file
  bool IsPlaceholder(std::string_view name) const;  // known and standing in for a missing or broken file
  std::filesystem::path PathOf(std::string_view name) const { return folder_ / (std::string(name) + ".wav"); }

 private:
  struct Entry {
    AudioClipPtr clip;
    bool placeholder = false;  // the tone standing in for a file
    bool added = false;        // from Add, not from the folder
  };
  Entry Load(std::string_view name) const;

  std::filesystem::path folder_;
  std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
