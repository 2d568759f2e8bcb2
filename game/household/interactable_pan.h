#pragma once
// InteractablePan: fries an egg or cooks sushi.
//   Egg: the use is reported at once and the player keeps control; the egg
//   vanishes (home 10 s later), the pan's fried egg grows for 3 s and can be
//   picked up from then on.
//   Sushi: input off; the lid opens (0.6 s), the sushi goes in, the hand is
//   emptied and the lid closes; 4 s later the lid opens, the sushi is
//   CookedSushi, the use is reported as Sushi and input comes back. Without a
//   lid the sushi goes in at once and is ready after 4 s.
// A pan that lists both runs the branch of the held item.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class GenericBasePickable;

class InteractablePan : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractablePan)
  static void Describe(engine::FieldSet<InteractablePan>& f);

  static constexpr float kLookSeconds = 0.2f;
  static constexpr float kLidSeconds = 0.6f;
  static constexpr float kFrySeconds = 3.0f;
  static constexpr float kCookSeconds = 4.0f;
  static constexpr double kEggHomeSeconds = 10.0;
  static constexpr engine::Vec3 kProcessOffset{0.0f, -0.15f, 0.0f};

  struct Lid {
    engine::Ref<engine::GameObject> obj;  // none: no lid moves
    engine::Vec3 openPos;
    engine::Vec3 closePos;
    static void Describe(engine::FieldSet<Lid>& f);
  };

  Lid lid;
  engine::Ref<engine::GameObject> foodDropPoint;
  engine::Vec3 foodScale{1, 1, 1};
  engine::Ref<engine::ParticleEffect> steam;
  engine::Ref<GenericBasePickable> friedEgg;
  engine::Vec3 friedEggScale{0.04f, 0.04f, 0.04f};  // what the fried egg grows to

  void EggPlacement(IPickable& egg);
  void SushiBoil(IPickable& sushi);
  void OnSushiCooked(const engine::Ref<engine::GameObject>& food);
  void OnFoodPickUp();

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  engine::TweenHandle MoveLid(engine::Vec3 to);  // inactive without a lid
  void PutSushiIn(const engine::Ref<engine::GameObject>& food);
};

}  // namespace Game
