#pragma once
// UI_Piano: the 3D piano's keyboard (UIPanels::UI_Piano). Init wires the keys,
// the melody buttons and the close button and keeps the host. A key plays its
// note (the piano's note effect bursts and the seated model's animator runs at
// speed 1 for the note, then holds again at 0); a melody plays its keys in
// turn. Close plays UI_Click, has the host leave the piano, logs
// "Gameplay:Interaction:Piano:End" and destroys the panel.
//
// The host is the 3D piano (game/household), reached through IPianoHost.

#include <vector>

#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Animator;
class Button;
class ParticleEffect;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class IPianoHost {
 public:
  virtual ~IPianoHost() = default;
  virtual void LeavePiano() = 0;
  virtual engine::ParticleEffect* PianoParticle() = 0;
  virtual engine::Animator* PlayerAnim() = 0;
};

// A melody: the keys it plays, by index, one every `step` seconds.
struct PianoMelody {
  engine::Ref<engine::Button> button;
  std::vector<int> keys;
  float step = 0.3f;
  static void Describe(engine::FieldSet<PianoMelody>& f);
};

class UI_Piano : public UIPanel {
  HOUSE_COMPONENT(UI_Piano)

 public:
  static void Describe(engine::FieldSet<UI_Piano>& f);
  static constexpr double kNoteSeconds = 0.25;

  std::vector<engine::Ref<engine::Button>> keys;
  std::vector<PianoMelody> melodies;
  engine::Ref<engine::Button> closeBtn;

  void Init(IPianoHost& host);
  void PlayKey(int key);
  void ClosePiano();
  int notesPlayed() const { return notes_; }

 private:
  void PlayMelody(size_t melody);
  engine::Ref<IPianoHost> host_;
  int notes_ = 0;
  bool wired_ = false;
  bool closed_ = false;
};

}  // namespace Game
