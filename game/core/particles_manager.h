#pragma once
// ParticlesManager: the scene's registry of named particle effects (one per
// scene, reached through ParticlesManager::Instance()). Play(type) plays every
// registered effect of that type (several may share one); None, or a type
// without an entry, plays nothing.
//
//   if (auto* particles = ParticlesManager::Instance()) particles->Play(ParticleType::ConfettiCircle);

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/world/particle_effect.h"
#include "game/core/shared_enums.h"
#include "game/core/singleton.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

struct ParticleInfo {
  ParticleType type = ParticleType::None;
  engine::Ref<engine::ParticleEffect> particle;
  static void Describe(engine::FieldSet<ParticleInfo>& f);
};

class ParticlesManager : public Singleton<ParticlesManager> {
 public:
  HOUSE_COMPONENT(ParticlesManager)
  static void Describe(engine::FieldSet<ParticlesManager>& f);

  std::vector<ParticleInfo> _particles;

  void Play(ParticleType type);  // returns nothing; plays 0 or more effects
};

}  // namespace Game
