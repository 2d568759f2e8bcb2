/*
 * Steps through a list of statements with index_ as the position and waiting_ as the lock between
 * a mark and the next statement. Mark judges and shows the verdict, a real-time delay leads to
 * Next, and Next either shows another statement or finishes the test.
 */
#include "game/minigames/ui_test_check.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace Game {

void TestQuestion::Describe(engine::FieldSet<TestQuestion>& f) {
  f.Field("question", &TestQuestion::question);
  f.Field("answer", &TestQuestion::answer);
}

void UI_TestCheck::Describe(engine::FieldSet<UI_TestCheck>& f) {
  f.Field("questions", &UI_TestCheck::questions);
  f.Field("questionText", &UI_TestCheck::questionText);
  f.Field("progressText", &UI_TestCheck::progressText);
  f.Field("verdictText", &UI_TestCheck::verdictText);
  f.Field("trueBtn", &UI_TestCheck::trueBtn);
  f.Field("falseBtn", &UI_TestCheck::falseBtn);
}

void UI_TestCheck::OnEnable() {
  if (engine::Button* button = trueBtn.get()) Listen(button->onClick, [this] { Mark(true); });
  if (engine::Button* button = falseBtn.get()) Listen(button->onClick, [this] { Mark(false); });
  EventManager::Game::PauseTimeScale.Raise();
  ShowQuestion();
}

void UI_TestCheck::Mark(bool marked) {
  if (waiting_ || index_ >= questions.size()) return;  // one mark per statement
  waiting_ = true;
  // Compares the mark with the stored answer, so marking a false statement as false counts as
  // right.
  const bool right = questions[index_].answer == marked;
  if (right) ++correct_;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(right ? SoundEffect::UI_Click : SoundEffect::SoftHit, 1.0f);
  if (engine::Text* text = verdictText.get()) {
    text->text = right ? "Correct!" : "Wrong";
    text->color = right ? engine::Color{0.18f, 0.62f, 0.31f} : engine::Color{0.84f, 0.27f, 0.27f};
  }
  // index_ stays on the marked statement until Next runs, and waiting_ turns away further taps
  // meanwhile.
  DelayRealtime(kVerdictSeconds, [this] { Next(); });
}

void UI_TestCheck::Next() {
  waiting_ = false;
  ++index_;
  if (index_ < questions.size()) {
    ShowQuestion();
    return;
  }
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.0f);
  onComplete.Raise();
  Close();
}

void UI_TestCheck::ShowQuestion() {
  if (index_ >= questions.size()) {
    // For an empty list, Next moves index_ from 0 to 1, finds 1 < 0 false and goes straight to
    // completion.
    if (questions.empty()) DelayRealtime(0.0, [this] { Next(); });  // nothing to mark: done at once
    return;
  }
  if (engine::Text* text = questionText.get()) text->text = questions[index_].question;
  // index_ counts from zero, so the first of five statements shows "1 / 5".
  if (engine::Text* text = progressText.get()) text->text = fmt::format("{} / {}", index_ + 1, questions.size());
  if (engine::Text* text = verdictText.get()) text->text = "";
}

}  // namespace Game
