#pragma once
// Toast: a short message over everything, hidden again after a delay of real
// time (it also runs out while the game is paused). One instance serves the
// whole run and survives scene loads; callers reach it through current():
//
//   Toast::current(engine()).Show("Reward Not Available", 1.5f, false);
//
// current() gives the live instance of that engine; without one it builds
// the resource "Toast" (a template whose root or a child holds a Toast),
// or, when the data has none, a plain toast of its own. A toast created later
// takes over as the instance. A new message while one shows replaces the text
// and restarts the wait.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {
class Engine;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Toast : public engine::Component {
 public:
  HOUSE_COMPONENT(Toast)
  static void Describe(engine::FieldSet<Toast>& f);

  static constexpr std::string_view kResourceName = "Toast";

  // The instance.
  static constexpr engine::RunInstance<Toast> instance{};  // the latest created, or empty
  static Toast& current(engine::Engine& engine);  // the live one of this engine, made when missing

  // Scene references.
  engine::Ref<engine::Text> toast_Text;
  engine::Ref<engine::CanvasGroup> _canvasGroupToast;  // the message; alpha 1 while it shows
  engine::Ref<engine::CanvasGroup> _canvasGroupLayer;  // a second layer, kept hidden

  // Showing. isAnimated is accepted for the callers' sake and changes nothing.
  void Show(std::string_view message, float hideDelay, bool isAnimated = false);
  bool isShowing() const;
  std::string_view text() const;

 protected:
  void Awake() override;

 private:
  static Toast& BuildPlainToast(engine::Engine& engine);
  engine::Routine HideAfter(double seconds);

  engine::RoutineHandle hideRoutine_;
};

}  // namespace Game
