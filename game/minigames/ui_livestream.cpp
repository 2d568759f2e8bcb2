/*
 * Runs the livestream panel between its buttons, a repeating timer and the host. OnEnable only
 * wires the buttons; Init supplies the host, shows the first pose and starts the timer that raises
 * the viewers and moves the comments on. Poses, interval and viewer steps draw from one shared
 * generator, so an added or reordered draw changes those after it.
 */
#include "game/minigames/ui_livestream.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"
#include "game/core/service_links.h"

namespace Game {

namespace {
// The panel's draws repeat from run to run, so a scripted stream is the same every time.
SeededRandom& Draws() {
  // Seeded once per run: a second panel carries on the sequence where the first left it.
  static SeededRandom random{0x11FE57};
  return random;
}
}  // namespace

void UI_Livestream::Describe(engine::FieldSet<UI_Livestream>& f) {
  f.Field("animationStates", &UI_Livestream::animationStates);
  f.Field("comments", &UI_Livestream::comments);
  f.Field("viewersText", &UI_Livestream::viewersText);
  f.Field("commentText", &UI_Livestream::commentText);
  f.Field("poseBtn", &UI_Livestream::poseBtn);
  f.Field("endBtn", &UI_Livestream::endBtn);
  f.Field("poseAdIcon", &UI_Livestream::poseAdIcon);
}

void UI_Livestream::OnEnable() {
  if (engine::Button* button = poseBtn.get()) Listen(button->onClick, [this] { SwitchPose(); });
  if (engine::Button* button = endBtn.get()) Listen(button->onClick, [this] { End(); });
}

void UI_Livestream::Init(ILivestreamHost& host) {
  // Held as a Ref because the host may go before the panel does; later uses check it for null.
  host_ = engine::Ref<ILivestreamHost>(&host);
  commentIndex_ = 0;
  viewers_ = 0;
  poseSwitches_ = 0;
  if (engine::Text* text = viewersText.get()) text->text = "0";
  if (engine::Text* text = commentText.get()) text->text = "";
  engine::SetActive(poseAdIcon, false);
  if (!animationStates.empty()) {
    pose_ = animationStates[static_cast<size_t>(Draws().Range(0, static_cast<int>(animationStates.size())))];
    host.SwitchPose(pose_);
  }
  // Range leaves out 2001, so this adds 0 to 2000 thousandths.
  const double interval = 3.0 + Draws().Range(0, 2001) / 1000.0;  // drawn once, 3..5 s
  InvokeRepeating("AddViewers", kFirstViewers, interval, [this] { AddViewers(); });
}

void UI_Livestream::AddViewers() {
  viewers_ += Draws().Range(5, 40);
  if (engine::Text* text = viewersText.get()) text->text = std::to_string(viewers_);
  // The index only grows and wraps by the modulo: with 3 comments, the fourth increase shows the
  // first again.
  if (!comments.empty())
    if (engine::Text* text = commentText.get()) text->text = comments[commentIndex_++ % comments.size()];
}

void UI_Livestream::SwitchPose() {
  if (animationStates.size() < 2 || ended_) return;
  // A pose that is not in the list leaves current at the list's size, and then nothing is stepped
  // over below.
  size_t current = 0;
  while (current < animationStates.size() && animationStates[current] != pose_) ++current;
  // Draws among one fewer than the poses, then steps over the current one: with 4 poses and
  // current 1, draws 0, 1, 2 become 0, 2, 3.
  size_t next = static_cast<size_t>(Draws().Range(0, static_cast<int>(animationStates.size()) - 1));
  if (next >= current) ++next;  // never the pose already shown
  pose_ = animationStates[next % animationStates.size()];
  ++poseSwitches_;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  if (ILivestreamHost* host = host_.get()) host->SwitchPose(pose_);
}

void UI_Livestream::End() {
  if (ended_) return;
  // Set before the calls below, so a second click or a call back into End from one of them returns
  // at once.
  ended_ = true;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:Livestream:End:Click");
  ReportClosed();
  if (ILivestreamHost* host = host_.get()) host->EndLivestream();
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  engine().Destroy(gameObject());
}

}  // namespace Game
