/*
 * Blanks the canvas when a painting task arrives and brings the picture back while the brush works
 * on it. OnNewTaskAdded fades the sprite to transparent; InteractionAction fills in a ParkingChore
 * with the motion, the effects and the fade back, and hands it to PlayParkingChore with a callback
 * that completes the use.
 */
#include "game/household/interactable_painting.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/hand_chore.h"

namespace Game {

namespace {

// Painting: the brush turned to the canvas, then 4 slow strokes of 0.5 s.
const Household::ChoreMotion kPaint{{-130, 85, 105}, 0.35f, {0.15f, 0.3f, 1.6f}, 0.5f, {-0.07f, -0.085f, 1.62f},
                                    0.5f, 4};

}  // namespace

void InteractablePainting::Describe(engine::FieldSet<InteractablePainting>& f) {
  f.Include<BaseInteractable>();
  f.Field("paintParticle", &InteractablePainting::paintParticle);
  f.Field("clearParticle", &InteractablePainting::clearParticle);
  f.Field("targetLookAt", &InteractablePainting::targetLookAt);
  f.Field("painting", &InteractablePainting::painting);
}

void InteractablePainting::OnEnable() { Listen(EventManager::Tasks::OnTaskActivated, &InteractablePainting::OnNewTaskAdded); }

void InteractablePainting::OnNewTaskAdded(const Task& task) {
  // Looks only at the item of the first step; an empty list or a null first step leaves the canvas
  // as it is.
  if (task.taskData.empty() || !task.taskData.front() || task.taskData.front()->interactionItem != ItemType::PaintBrush)
    return;
  Household::FadeColor(engine(), painting, engine::Color{0, 0, 0, 0}, kBlankSeconds);
}

void InteractablePainting::InteractionAction(IPickable& item) {
  using namespace Household;
  ParkingChore chore;
  chore.sound = SoundEffect::TableScrub;
  chore.motion = kPaint;
  chore.withItemRotation = true;
  chore.lookAt = targetLookAt;
  chore.working = paintParticle;
  chore.finishing = clearParticle;
  chore.sprite = painting;
  // White is the opaque, untinted colour, the other end of the transparent black set when the task
  // arrived.
  chore.spriteTo = engine::Color::White();
  chore.spriteSeconds = kPaintSeconds;
  chore.rigOffAtRest = true;
  engine::Ref<InteractablePainting> self(this);
  PlayParkingChore(engine(), item, std::move(chore), [self](IPickable& used) {
    // Names the base version, since the virtual call would start the chore again. If the painting
    // has gone, the base is not called.
    if (InteractablePainting* art = self.get()) art->BaseInteractable::InteractionAction(used);
  });
}

}  // namespace Game
