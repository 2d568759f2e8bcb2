/*
 * Binds scene-file keys to the serialized members of AudioSource and registers the type with the
 * component registry. Keys match member names except "clip", which fills the name clipName, not
 * the clip pointer.
 */
#include "engine/audio/audio_types.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSource::Describe(FieldSet<AudioSource>& f) {
  f.Field("clip", &AudioSource::clipName);
  f.Field("volume", &AudioSource::volume);
  f.Field("pitch", &AudioSource::pitch);
  f.Field("loop", &AudioSource::loop);
  f.Field("playOnAwake", &AudioSource::playOnAwake);
  f.Field("outputGroup", &AudioSource::outputGroup);
  f.Field("spatialBlend", &AudioSource::spatialBlend);
}

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>(); }

}  // namespace engine
