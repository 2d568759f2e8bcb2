#pragma once
// Set-up of this module for scene files: the AudioSource component.
//   {"type": "AudioSource", "fields": {"clip": "keystroke", "loop": true, "playOnAwake": false,
//                                      "volume": 0.6, "outputGroup": "Effects"}}
// "clip" names a clip of the clip library (data/audio/<clip>.wav), loaded when the source is enabled.

namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
