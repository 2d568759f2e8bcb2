/*
 * Plays the registered effects of a requested type by scanning the whole list, passing over
 * entries whose effect reference is empty.
 */
#include "game/core/particles_manager.h"

#include "engine/assets/field_set.h"

namespace Game {

void ParticleInfo::Describe(engine::FieldSet<ParticleInfo>& f) {
  f.Field("type", &ParticleInfo::type);
  f.Field("particle", &ParticleInfo::particle);
}

void ParticlesManager::Describe(engine::FieldSet<ParticlesManager>& f) {
  f.Field("_particles", &ParticlesManager::_particles);
}

void ParticlesManager::Play(ParticleType type) {
  // Entries default to None, so without this test unfilled ones could match.
  if (type == ParticleType::None) return;
  for (const ParticleInfo& info : _particles)
    if (info.type == type)
      if (engine::ParticleEffect* effect = info.particle.get()) effect->Play();
}

}  // namespace Game
