/*
 * Runs a garden bed through its stages: InteractionAction picks a handler by the item in use, and
 * the handler returns at once unless its own flag of canShovel, canPlantSeed and canWater is set.
 * A handler takes control from the player, starts tweens, and leaves the rest to completion
 * callbacks, which report the use to the base class, move the flags on and give control back.
 * ResetField returns the bed to the digging stage when a matching task arrives. FixedUpdate runs
 * beside all this and only shows, hides and turns the icon.
 */
#include "game/household/interactable_plant_field.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/household/hand_chore.h"
#include "game/player/player_reference_manager.h"

namespace Game {

namespace {

// Digging: a quick reach (0.15 s) and 8 strokes of 0.25 s; 2.35 s.
const Household::ChoreMotion kDig{{-16.073f, -291.694f, 137.784f}, 0.15f, {2.07f, -1.58f, 0.51f}, 0.15f,
                                  {0.16f, -0.27f, 2.87f}, 0.25f, 8, 0.0f};
const engine::Vec3 kHoleScale{0.45f, 0.2f, 0.45f};
// The hole is full size 0.5 + 2.0 = 2.5 s after digging starts, so it still grows for 0.15 s once
// the 2.35 s of shovel work are over.
constexpr float kHoleDelay = 0.5f;
constexpr float kHoleGrowSeconds = 2.0f;
const engine::Vec3 kSowTurn{-85.315f, -25.365f, 263.721f};
const engine::Vec3 kSowOver{0.15f, 0.3f, 1.6f};
const engine::Vec3 kSowShake{-0.07f, -0.085f, 1.62f};
// Length of one leg, not of the whole shake: 4 legs of 0.24 s make 0.96 s, which with the two
// reaches before them gives the 1.66 s of sowing.
constexpr float kSowShakeSeconds = 0.24f;
constexpr int kSowShakeLegs = 4;
constexpr float kFlowersScale = 0.5f;
// Counted from the start of the pour: the flowers stand at full size after 1.0 + 2.0 = 3.0 s, half
// a second before the cash is paid at 3.5 s.
constexpr float kFlowersDelay = 1.0f;
constexpr float kFlowersGrowSeconds = 2.0f;

}  // namespace

// _player is left out because FixedUpdate finds it at run time.
void InteractablePlantField::Describe(engine::FieldSet<InteractablePlantField>& f) {
  f.Include<BaseInteractable>();
  f.Field("dirtHole", &InteractablePlantField::dirtHole);
  f.Field("flowers", &InteractablePlantField::flowers);
  f.Field("digParticle", &InteractablePlantField::digParticle);
  f.Field("sparkle", &InteractablePlantField::sparkle);
  f.Field("splash", &InteractablePlantField::splash);
  f.Field("sprite", &InteractablePlantField::sprite);
  f.Field("icons", &InteractablePlantField::icons);
  f.Field("displayDistance", &InteractablePlantField::displayDistance);
  f.Field("canShovel", &InteractablePlantField::canShovel);
  f.Field("canPlantSeed", &InteractablePlantField::canPlantSeed);
  f.Field("canWater", &InteractablePlantField::canWater);
}

void InteractablePlantField::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractablePlantField::OnNewTaskAdded);
}

void InteractablePlantField::OnNewTaskAdded(const Task& task) {
  // Just the last step counts: a task of two steps with the field first and another target second
  // leaves the bed as it is. An empty list or a null last step is ignored too, and must be ruled
  // out before back() is read.
  if (task.taskData.empty() || !task.taskData.back() ||
      task.taskData.back()->interactionTarget != InteractionTarget::PlantField)
    return;
  ResetField();
}

void InteractablePlantField::ResetField() {
  if (engine::GameObject* f = flowers.get()) {
    // The flowers stay active until the shrink ends, otherwise it would not be seen. The callback
    // holds its own Ref to them and so does not depend on the field.
    engine::Ref<engine::GameObject> grown = flowers;
    Household::Tweens(engine()).Scale(f->transform(), 0.0f, kFlowersShrinkSeconds).OnComplete([grown] {
      engine::SetActive(grown, false);
    });
  }
  engine::SetActive(dirtHole, false);
  Household::SetLayer(engine(), gameObject(), "Interactable");
  SetStage(true, false, false);
  engine::SetActive(sprite, true);
  ShowIcon(0);
}

void InteractablePlantField::ShowIcon(size_t stage) {
  engine::MeshRenderer* icon = sprite.get();
  // With no renderer, a stage beyond the list or a null entry, the icon keeps the material it has.
  if (!icon || stage >= icons.size() || !icons[stage]) return;
  icon->materialAsset = icons[stage];
  icon->SetSharedMaterial(nullptr);
}

// The three flags act as one state, and the callers here set at most one of them: dig, sow, water
// in turn, then none after watering. Keep it so, since each handler looks at its own flag alone.
void InteractablePlantField::SetStage(bool shovel, bool seed, bool water) {
  canShovel = shovel;
  canPlantSeed = seed;
  canWater = water;
}

void InteractablePlantField::FixedUpdate() {
  // The search is repeated on each step until the player is found, then the cached Ref serves.
  // Until then the icon is left untouched.
  if (!_player) {
    GameManager* hub = GameManager::Instance.get();
    if (PlayerReferenceManager* refs = hub ? hub->PlayerReferenceManager.get() : nullptr) _player = &refs->gameObject();
  }
  engine::MeshRenderer* icon = sprite.get();
  engine::GameObject* player = _player.get();
  if (!icon || !player) return;
  const engine::Vec3 p = player->transform().position();
  const engine::Vec3 here = transform().position();
  // The distance includes height: at the default of 1.0, a player 0.6 away along the ground and
  // 0.9 higher is about 1.08 away, and the icon is hidden.
  const bool near = (p - here).Length() < displayDistance;
  icon->SetEnabled(near);
  // The target takes the player's x and z but the bed's height, so the icon does not tilt as the
  // player goes up or down.
  if (near) icon->transform().LookAt(engine::Vec3{p.x, here.y, p.z});
}

void InteractablePlantField::InteractionAction(IPickable& item) {
  switch (item.GetItemType()) {
    case ItemType::WaterCan: return WaterPlant(item);
    case ItemType::Shovel: return DigHole(item);
    case ItemType::Seeds: return PlantSeeds(item);
    default: return;
  }
}

void InteractablePlantField::DigHole(IPickable& item) {
  if (!canShovel) return;
  using namespace Household;
  HideAndDisable();
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, item, true);
  engine::Engine* eng = &engine();
  if (engine::GameObject* hole = dirtHole.get()) {
    // The hole is active but scaled to zero before its tween is made, so nothing shows during the
    // 0.5 s delay.
    hole->SetActive(true);
    hole->transform().SetLocalScale(engine::Vec3::Zero());
    Tweens(*eng).Scale(hole->transform(), kHoleScale, kHoleGrowSeconds).SetDelay(kHoleDelay);
  }
  engine::Ref<InteractablePlantField> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  engine::Ref<engine::ParticleEffect> dig = digParticle;
  engine::SequenceHandle seq = PlayChore(
      *eng, player, {}, kDig,
      [dig] {
        if (engine::ParticleEffect* p = dig.get()) p->Play();
      },
      [eng, player, self, held] {
        TweenWeight(*eng, player, 0.0f, kReachSeconds);
        player.SetRig(false);
        InteractablePlantField* field = self.get();
        if (IPickable* h = PickableOf(held); field && h) field->BaseInteractable::InteractionAction(*h);
        // Stands outside the field check: the player gets control back even if the field has gone
        // during the digging.
        EnableAndShow();
        if (!field) return;
        field->ShowIcon(1);
        field->SetStage(false, true, false);
      });
  // Inserted at a fixed time rather than appended, so the sound falls at the end of the reach and
  // does not lengthen the sequence that PlayChore built.
  seq.InsertCallback(kReachSeconds, [] { PlaySound(SoundEffect::Shovel); });
}

void InteractablePlantField::PlantSeeds(IPickable& item) {
  if (!canPlantSeed) return;
  using namespace Household;
  HideAndDisable();
  PlaySound(SoundEffect::PowderShake);
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, item, true);
  engine::Engine* eng = &engine();
  engine::Ref<InteractablePlantField> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  engine::TweenRunner& tweens = Tweens(*eng);
  engine::SequenceHandle seq = tweens.CreateSequence();
  seq.Append(TweenWeight(*eng, player, 1.0f, kReachSeconds));
  engine::Transform* target = player.ikTarget();
  if (target) seq.Join(tweens.Rotate(*target, kSowTurn, kReachSeconds, engine::TweenSpace::Local));
  // The powder belongs to the bag, not to the field, and is looked for among the bag's children
  // once the reach is over. No bag or no effect means no powder, and the sowing goes on.
  seq.AppendCallback([held] {
    engine::GameObject* bag = held.get();
    if (auto* powder = bag ? bag->GetComponentInChildren<engine::ParticleEffect>() : nullptr) powder->Play();
  });
  if (target) {
    seq.Append(tweens.Move(*target, kSowOver, kReachSeconds, engine::TweenSpace::Local));
    seq.Append(tweens.Move(*target, kSowShake, kSowShakeSeconds, engine::TweenSpace::Local)
                   .SetLoops(kSowShakeLegs, engine::LoopType::Yoyo));
  } else {
    // Without a hand target there is nothing to move, but the wait is as long as the reach and
    // shake it replaces, so the completion below comes at the same time.
    seq.AppendInterval(kReachSeconds + kSowShakeSeconds * kSowShakeLegs);
  }
  seq.OnComplete([eng, player, self, held] {
    TweenWeight(*eng, player, 0.0f, kReachSeconds);
    IPickable* h = PickableOf(held);
    if (h) ParkItem(*eng, *h);
    InteractablePlantField* field = self.get();
    if (engine::ParticleEffect* p = field ? field->sparkle.get() : nullptr) p->Play();
    if (field && h) field->BaseInteractable::InteractionAction(*h);
    if (field) {
      field->SetStage(false, false, true);
      field->ShowIcon(2);
    }
    player.SetRig(false);
    RaiseEmptyHand();
    EnableAndShow();
  });
}

void InteractablePlantField::WaterPlant(IPickable& item) {
  if (!canWater) return;
  using namespace Household;
  const UsePlayer player = BeginPour();
  engine::Engine* eng = &engine();
  engine::Ref<InteractablePlantField> self(this);
  if (engine::GameObject* grown = flowers.get()) {
    grown->SetActive(true);
    grown->transform().SetLocalScale(engine::Vec3::Zero());
    Tweens(*eng)
        .Scale(grown->transform(), kFlowersScale, kFlowersGrowSeconds)
        .SetDelay(kFlowersDelay)
        .OnComplete([self] {
          InteractablePlantField* field = self.get();
          if (!field) return;
          if (engine::ParticleEffect* p = field->sparkle.get()) p->Play();
          // The hole goes once the flowers have finished growing, so the bed does not look bare in
          // between.
          engine::SetActive(field->dirtHole, false);
        });
  }
  engine::Ref<engine::GameObject> held = ItemObject(item);
  Pour(*eng, player, splash,
       [self, held] {
         IPickable* h = PickableOf(held);
         if (InteractablePlantField* field = self.get(); field && h) field->BaseInteractable::InteractionAction(*h);
       },
       [eng, self] {
         InteractablePlantField* field = self.get();
         // FixedUpdate switches just the renderer, whereas this deactivates the icon; ResetField
         // is what activates it again.
         if (field) engine::SetActive(field->sprite, false);
         EnableAndShow();
         const engine::Screen* screen = eng->GetSystem<engine::Screen>();
         const engine::Vec2 size = screen ? screen->size() : engine::Screen::kDefaultSize;
         // Halved as integers to give whole pixels: a width of 1081 gives 540, not 540.5.
         const engine::Vec3 centre{static_cast<float>(static_cast<int>(size.x) / 2),
                                   static_cast<float>(static_cast<int>(size.y) / 2), 0.0f};
         // Null if nobody answers the question; the cash is raised all the same, and also when the
         // field itself has gone.
         engine::Transform* target = EventManager::UI::GetCashTransform.Ask().value_or(nullptr);
         EventManager::Economy::AddCash.Raise(kCash, centre, target, CanvasType::Overlay);
         // With no flag set the bed ignores all three tools until ResetField.
         if (field) field->SetStage(false, false, false);
       });
}

}  // namespace Game
