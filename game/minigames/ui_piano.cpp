/*
 * Turns button clicks into notes, with melodies scheduling calls to the same PlayKey that a tap
 * uses. The host supplies the effect and the animator and is looked up again at each use. Once
 * closed_ is set, PlayKey ignores both taps and melody notes still waiting.
 */
#include "game/minigames/ui_piano.h"

#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"

namespace Game {

void PianoMelody::Describe(engine::FieldSet<PianoMelody>& f) {
  f.Field("button", &PianoMelody::button);
  f.Field("keys", &PianoMelody::keys);
  f.Field("step", &PianoMelody::step);
}

void UI_Piano::Describe(engine::FieldSet<UI_Piano>& f) {
  f.Field("keys", &UI_Piano::keys);
  f.Field("melodies", &UI_Piano::melodies);
  f.Field("closeBtn", &UI_Piano::closeBtn);
}

void UI_Piano::Init(IPianoHost& host) {
  // A repeated Init replaces the host but stops at wired_; attaching the listeners twice would
  // play each tap twice.
  host_ = engine::Ref<IPianoHost>(&host);
  if (wired_) return;
  wired_ = true;  // the buttons live as long as the panel
  for (size_t k = 0; k < keys.size(); ++k)
    if (engine::Button* button = keys[k].get())
      ListenWhileAlive(button->onClick, [this, k] { PlayKey(static_cast<int>(k)); });
  for (size_t m = 0; m < melodies.size(); ++m)
    if (engine::Button* button = melodies[m].button.get())
      ListenWhileAlive(button->onClick, [this, m] { PlayMelody(m); });
  if (engine::Button* button = closeBtn.get()) ListenWhileAlive(button->onClick, [this] { ClosePiano(); });
}

void UI_Piano::PlayKey(int key) {
  // The negative test comes first because casting -1 to size_t would give a huge index.
  if (key < 0 || static_cast<size_t>(key) >= keys.size() || closed_) return;
  ++notes_;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  IPianoHost* host = host_.get();
  if (!host) return;
  if (engine::ParticleEffect* notes = host->PianoParticle()) notes->Play();
  if (engine::Animator* anim = host->PlayerAnim()) {
    anim->speed = 1.0f;
    // Restarts the hold timer, so a note 0.1 s after another freezes the pose 0.25 s after the
    // second note, not in the middle of it.
    CancelInvoke("HoldPose");
    Invoke("HoldPose", kNoteSeconds, [this] {
      if (IPianoHost* h = host_.get())
        if (engine::Animator* a = h->PlayerAnim()) a->speed = 0.0f;
    });
  }
}

void UI_Piano::PlayMelody(size_t melody) {
  if (melody >= melodies.size()) return;
  const PianoMelody& m = melodies[melody];
  for (size_t i = 0; i < m.keys.size(); ++i) {
    const int key = m.keys[i];
    // All notes are scheduled up front: with step 0.3, three keys are due at 0, 0.3 and 0.6 s.
    DelayRealtime(m.step * static_cast<double>(i), [this, key] { PlayKey(key); });
  }
}

void UI_Piano::ClosePiano() {
  if (closed_) return;
  closed_ = true;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  if (IPianoHost* host = host_.get()) host->LeavePiano();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:Interaction:Piano:End");
  Close();
}

}  // namespace Game
