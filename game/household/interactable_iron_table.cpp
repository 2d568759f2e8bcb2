/*
 * A use runs as a chain of callbacks: shirt to the board, iron to the path, ironing, report, iron
 * home, shirt back. Each link looks up the table again and goes straight to the hand-back if it is
 * gone. Missing scene references shorten or skip a step but still call the next one, because the
 * chain's end is what returns control.
 */
#include "game/household/interactable_iron_table.h"

#include "engine/assets/field_set.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"

namespace Game {

namespace {

// The negative Y puts the process bar 0.15 units below the table's origin.
const engine::Vec3 kProcessBarOffset{0, -0.15f, 0};

}  // namespace

void InteractableIronTable::Describe(engine::FieldSet<InteractableIronTable>& f) {
  f.Include<BaseInteractable>();
  f.Field("_newItemType", &InteractableIronTable::_newItemType);
  f.Field("_shirtPosition", &InteractableIronTable::_shirtPosition);
  f.Field("_iron", &InteractableIronTable::_iron);
  f.Field("_ironDefaultPoint", &InteractableIronTable::_ironDefaultPoint);
  f.Field("_smokeParticles", &InteractableIronTable::_smokeParticles);
  f.Field("_ironingPath", &InteractableIronTable::_ironingPath);
  f.Field("_ironingAudio", &InteractableIronTable::_ironingAudio);
}

// The callback, if given, runs in both cases: at once when the iron or the point is missing,
// otherwise when the move ends. Rotation and move share one duration, so waiting for the move
// covers both.
void InteractableIronTable::MoveIron(const engine::Ref<engine::GameObject>& point, float duration,
                                     std::function<void()> onCompleteAction) {
  engine::GameObject* iron = _iron.get();
  engine::GameObject* to = point.get();
  if (!iron || !to) {
    if (onCompleteAction) onCompleteAction();
    return;
  }
  engine::TweenRunner& tweens = Household::Tweens(engine());
  tweens.Rotate(iron->transform(), to->transform().rotation(), duration);
  engine::TweenHandle move = tweens.Move(iron->transform(), to->transform().position(), duration);
  if (onCompleteAction) move.OnComplete(std::move(onCompleteAction));
}

// At 0.75 units a second a path of 0.75 units takes 1 s a pass, so three passes match the 3 s bar.
// A path of 1.5 units takes 6 s, and the bar is done halfway through.
void InteractableIronTable::IronShirt(std::function<void()> onCompleteAction) {
  if (engine::AudioSource* audio = _ironingAudio.get()) audio->Play();
  if (engine::ParticleEffect* smoke = _smokeParticles.get()) smoke->Play();
  Household::ShowProcess(transform().position() + kProcessBarOffset, kProcessSeconds);
  std::vector<engine::Vec3> points;
  // Unset points are left out, so the count tested below is of usable points, not of the list's
  // entries.
  for (const auto& p : _ironingPath)
    if (engine::GameObject* o = p.get()) points.push_back(o->transform().position());
  // The references are copied so that sound and smoke can be stopped even if the table is gone by
  // the end of the path.
  engine::Ref<engine::AudioSource> audio = _ironingAudio;
  engine::Ref<engine::ParticleEffect> smoke = _smokeParticles;
  auto done = [audio, smoke, onCompleteAction] {
    if (engine::AudioSource* a = audio.get()) a->Stop();
    if (engine::ParticleEffect* s = smoke.get()) s->Stop();
    if (onCompleteAction) onCompleteAction();
  };
  engine::GameObject* iron = _iron.get();
  // One point makes no path. Sound and smoke are then stopped at once and the chain goes on
  // without ironing.
  if (!iron || points.size() < 2) return done();
  Household::Tweens(engine())
      .Path(iron->transform(), std::move(points), kIronSpeed)
      .SetSpeedBased()
      .SetLoops(kIronPasses, engine::LoopType::Restart)
      .OnComplete(std::move(done));
}

void InteractableIronTable::InteractionAction(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  engine::Engine* eng = &engine();
  engine::Transform& shirt = item.Transform();
  // The holder must be remembered before the shirt is detached on the next step, as its parent is
  // then lost.
  engine::Ref<engine::GameObject> holder(shirt.parent() ? &shirt.parent()->gameObject() : nullptr);
  shirt.SetParent(nullptr, true);
  engine::Ref<InteractableIronTable> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);

  // Back in the hand with its new type, then control returns.
  auto giveBack = [eng, self, held, holder] {
    IPickable* h = PickableOf(held);
    if (InteractableIronTable* table = self.get(); table && h) ChangeType(*h, table->_newItemType);
    if (!h) return EnableAndShow();
    if (engine::GameObject* hand = holder.get()) h->Transform().SetParent(&hand->transform(), true);
    TweenToHoldPose(*eng, *h);
    // The sequence holds nothing but a wait, so that control returns after the time given to the
    // hold pose.
    Tweens(*eng).CreateSequence().AppendInterval(kHoldPoseSeconds).OnComplete([eng] {
      PlayParticle(*eng, ParticleType::ConfettiCircle);
      EnableAndShow();
    });
  };
  auto iron = [self, held, giveBack] {
    InteractableIronTable* table = self.get();
    if (!table) return giveBack();
    // An empty path gives an empty reference, which MoveIron answers by calling the next step at
    // once.
    table->MoveIron(table->_ironingPath.empty() ? engine::Ref<engine::GameObject>{} : table->_ironingPath.front(),
                    kIronMoveSeconds, [self, held, giveBack] {
                      InteractableIronTable* t = self.get();
                      if (!t) return giveBack();
                      t->IronShirt([self, held, giveBack] {
                        InteractableIronTable* t2 = self.get();
                        if (!t2) return giveBack();
                        // Reported before the hand-back, because that is where the type changes;
                        // after it, the shirt would already carry _newItemType.
                        if (IPickable* h = PickableOf(held)) t2->BaseInteractable::InteractionAction(*h);
                        t2->MoveIron(t2->_ironDefaultPoint, kIronMoveSeconds, giveBack);
                      });
                    });
  };

  engine::TweenRunner& tweens = Tweens(*eng);
  engine::SequenceHandle seq = tweens.CreateSequence();
  if (engine::GameObject* spot = _shirtPosition.get()) {
    seq.Append(tweens.Move(shirt, spot->transform().position(), kShirtSeconds));
    seq.Join(tweens.Rotate(shirt, spot->transform().rotation(), kShirtSeconds));
  } else {
    seq.AppendInterval(kShirtSeconds);
  }
  // Both branches above have put 0.35 s into the sequence, so the shrink to 0.55 runs beside the
  // move or beside the plain wait.
  seq.Join(tweens.Scale(shirt, kShirtScale, kShirtSeconds));
  seq.OnComplete(iron);
}

}  // namespace Game
