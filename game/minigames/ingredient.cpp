/*
 * Takes one ingredient through locked, tappable, flying and placed. EnableCollider arms it, a tap
 * reaches Place, which locks it again and starts the flight, and the end of the path fires the
 * stored callback. ResetObject can break in at any stage.
 */
#include "game/minigames/ingredient.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"

namespace Game::Scripts::Minigames::Lunchbox {

void Ingredient::Describe(engine::FieldSet<Ingredient>& f) {
  f.Field("finalTransform", &Ingredient::finalTransform);
}

void Ingredient::Awake() { SetTappable(false); }

void Ingredient::SetTappable(bool on) {
  tappable_ = on;
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(on);
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) renderer->outline.enabled = on;
}

void Ingredient::EnableCollider(std::function<void()> onIngredientPlace) {
  onPlace_ = std::move(onIngredientPlace);
  SetTappable(true);
}

void Ingredient::Place() {
  if (!tappable_) return;  // only the outlined one, once
  SetTappable(false);
  engine::Transform& t = transform();
  startPosition_ = t.position();
  startRotation_ = t.rotation();
  hasStart_ = true;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemPick, 1.0f);
  engine::GameObject* spot = finalTransform.get();
  // Without a spot it rises and sinks back to its own place, and the callback still follows.
  const engine::Vec3 end = spot ? spot->transform().position() : t.position();
  const engine::Quat endRotation = spot ? spot->transform().rotation() : t.rotation();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  tweens.Rotate(t, endRotation, kFlySeconds);
  tweens.Path(t, {end + engine::Vec3{0, kRise, 0}, end}, kFlySeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self = engine::Ref<Ingredient>(this)] {
        Ingredient* ingredient = self.get();
        if (!ingredient || !ingredient->onPlace_) return;
        // Moved out and cleared before the call, so the callback may arm this ingredient again
        // without its new callback being wiped.
        std::function<void()> placed = std::move(ingredient->onPlace_);
        ingredient->onPlace_ = nullptr;
        placed();
      });
}

void Ingredient::ResetObject() {
  // Dropped before the tweens are killed, so a flight cut short cannot report a placement.
  onPlace_ = nullptr;
  SetTappable(false);
  // Has to come before the pose is restored, or a running flight would move the ingredient away
  // again.
  engine::TweenRunner::Of(engine()).KillTweensOf(transform());
  // Before the first tap no pose has been recorded, and the default one would move an untouched
  // ingredient.
  if (hasStart_) {
    transform().SetPosition(startPosition_);
    transform().SetRotation(startRotation_);
  }
  gameObject().SetActive(true);
}

}  // namespace Game::Scripts::Minigames::Lunchbox
