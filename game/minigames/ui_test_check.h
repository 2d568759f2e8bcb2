#pragma once
// UI_TestCheck: the daughter's test on the tablet (UIPanels::UI_TestCheck), a
// list of true-or-false statements the player marks one by one. A mark shows
// whether it was right for 0.6 s of real time (the game is paused while the
// panel is open), then the next statement comes; after the last one the
// TaskDone sound plays, onComplete is raised once and the panel closes.
//
//   {"type": "UI_TestCheck", "fields": {"questionText": "checkQuestion", "trueBtn": "checkTrue",
//     "falseBtn": "checkFalse", "progressText": "checkProgress", "verdictText": "checkVerdict",
//     "questions": [{"question": "7 x 8 = 56", "answer": true}]}}

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

struct TestQuestion {
  std::string question;
  bool answer = true;
  static void Describe(engine::FieldSet<TestQuestion>& f);
};

class UI_TestCheck : public UIPanel {
  HOUSE_COMPONENT(UI_TestCheck)

 public:
  static void Describe(engine::FieldSet<UI_TestCheck>& f);
  static constexpr double kVerdictSeconds = 0.6;

  std::vector<TestQuestion> questions;
  engine::Ref<engine::Text> questionText, progressText, verdictText;
  engine::Ref<engine::Button> trueBtn, falseBtn;

  engine::Signal<void()> onComplete;  // raised once, after the last mark

  void Mark(bool marked);
  size_t current() const { return index_; }
  int correct() const { return correct_; }

 protected:
  void OnEnable() override;

 private:
  void ShowQuestion();
  void Next();
  size_t index_ = 0;
  int correct_ = 0;
  bool waiting_ = false;
};

}  // namespace Game
