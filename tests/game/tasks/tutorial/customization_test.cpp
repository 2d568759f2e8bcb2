// The customization tutorial: its four taps, its abort, the lifted buttons and
// the stored flag.

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "tutorial_test_scene.h"

namespace Game::testing {
namespace {

// Hears the movement locks besides what the onboarding probe hears.
class MovementProbe : public engine::Component {
 public:
  int disabled = 0, enabled = 0;

 protected:
  // Listens separately from OnboardingProbe because input and movement are locked by different
  // events, and the tests count both pairs.
  void OnEnable() override {
    Listen(EventManager::InputEvents::DisableMovement, &MovementProbe::OnDisabled);
    Listen(EventManager::InputEvents::EnableMovement, &MovementProbe::OnEnabled);
  }

 private:
  void OnDisabled() { ++disabled; }
  void OnEnabled() { ++enabled; }
};

class CustomizationTutorial : public OnboardingScene {
 protected:
  void SetUp() override {
    OnboardingScene::SetUp();
    movement = &services().AddComponent<MovementProbe>();
    engine::GameObject& root = engine().CreateObject("Tutorial");
    // Kept inactive until its references are filled in, so the component wakes with its wiring
    // complete.
    root.SetActive(false);
    tutorial = &root.AddComponent<UI_TutorialCustomization>();
    tutorial->_overlay = &engine().CreateObject("Overlay", &root.transform()).AddComponent<engine::Image>();
    tutorial->_mask = &engine::RectTransform::Of(engine().CreateObject("Mask", &root.transform()));
    tutorial->_placeholder = &engine::RectTransform::Of(engine().CreateObject("Placeholder", &root.transform()));
    engine::GameObject& hand = engine().CreateObject("Hand", &root.transform());
    tutorial->_handPointer = &engine::RectTransform::Of(hand);
    tutorial->_handPointerIcon = &engine::RectTransform::Of(engine().CreateObject("Icon", &hand.transform()));
    // The order is the order of the taps, and PointAt takes the index: 0 opens the screen, 1 is
    // the tab, 2 the item, 3 the close button. They sit outside the tutorial's root, so hiding the
    // tutorial at the end leaves them active.
    for (const char* name : {"CustomizationButton", "HairTab", "FreeItem", "CloseButton"}) {
      engine::GameObject& object = engine().CreateObject(name);
      object.AddComponent<engine::Image>();
      buttons.push_back(&object.AddComponent<engine::Button>());
    }
    root.SetActive(true);
  }

  // What the HUD and the screen do for one target.
  void PointAt(size_t which, float delay) {
    // The step is advanced first, then the same button is lifted. The index is not range-checked,
    // so it must stay within 0 to 3.
    tutorial->AdvanceStep(delay, &buttons[which]->transform());
    tutorial->AddOverriddenCanvas(*buttons[which]);
  }
  // Counts over the whole test, because the probe's list is never cleared between steps.
  int Sounds(SoundEffect s) const {
    int n = 0;
    for (SoundEffect heard : probe->sounds) n += heard == s ? 1 : 0;
    return n;
  }

  MovementProbe* movement = nullptr;
  UI_TutorialCustomization* tutorial = nullptr;
  std::vector<engine::Button*> buttons;
};

TEST_F(CustomizationTutorial, FourTapsWalkThroughTheScreenAndStoreItDone) {
  EXPECT_TRUE(UI_TutorialCustomization::CanShowIncludingInstance());
  tutorial->Open();
  PointAt(0, 2.5f);
  EXPECT_EQ(probe->disableInput, 1);
  EXPECT_EQ(movement->disabled, 1);
  // Far inside the 2.5 s delay: the button is already lifted above the overlay, but it must not
  // take taps yet.
  RunSeconds(0.15);
  ASSERT_NE(tutorial->buttonGraphicRaycaster(), nullptr);
  EXPECT_FALSE(tutorial->buttonGraphicRaycaster()->enabled());  // not before the pointer arrives
  EXPECT_TRUE(buttons[0]->gameObject().GetComponent<engine::Canvas>()->overrideSorting);
  // With the 0.15 s above, 3.35 s have passed. Taking off the 2.5 s wait leaves 0.85 s for the
  // fade, the show and the pause; a longer animation in the tutorial needs more time here.
  RunSeconds(3.2);  // fade in, the 2.5 s wait, the show, the 0.2 s pause
  EXPECT_EQ(tutorial->stepsShown(), 1);
  EXPECT_TRUE(tutorial->buttonGraphicRaycaster()->enabled());
  EXPECT_NEAR(tutorial->_overlay->color.a, UI_TutorialCustomization::kOverlayAlpha, 1e-3f);

  // The screen opens and points at the tab, the item, then the close button.
  for (size_t target = 1; target <= 3; ++target) {
    PointAt(target, 1.0f);
    // The 1.0 s delay plus 0.6 s for the rest. That is less than the 0.85 s the first step was
    // given, which had the fade in to cover as well.
    RunSeconds(1.6);
    EXPECT_EQ(tutorial->stepsShown(), static_cast<int>(target + 1));
    EXPECT_EQ(tutorial->lastHighlightedButton(), buttons[target]);
    // A button left with its own canvas would still be drawn above the overlay next to the new
    // target, so the canvas has to be gone, not just switched off.
    EXPECT_EQ(buttons[target - 1]->gameObject().GetComponent<engine::Canvas>(), nullptr);  // the old one let go
  }
  // One sound per step, four in all. The abort test below hears WhackAToy without any
  // SpecialOffer, which ties WhackAToy to the last target and the two SpecialOffer sounds to the
  // steps between.
  EXPECT_EQ(Sounds(SoundEffect::PopupOpen), 1);
  EXPECT_EQ(Sounds(SoundEffect::SpecialOffer), 2);
  EXPECT_EQ(Sounds(SoundEffect::WhackAToy), 1);
  // Showing the fourth target does not finish the tutorial; the advance after it does.
  EXPECT_TRUE(UI_TutorialCustomization::CanShow());

  // The fifth advance has no target: nothing is left to point at, so it closes the tutorial.
  tutorial->AdvanceStep();  // the close button
  RunSeconds(0.9);
  EXPECT_FALSE(UI_TutorialCustomization::CanShow());
  EXPECT_EQ(UserPrefs::GetValue(UI_TutorialCustomization::kDoneKey, 0), 1);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  // Input and movement were each locked once at the first step and must be released once here, or
  // the player would be left unable to move.
  EXPECT_EQ(probe->enableInput, 1);
  EXPECT_EQ(movement->enabled, 1);
  EXPECT_EQ(buttons[3]->gameObject().GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(CustomizationTutorial, AnAbortEndsAtTheLastTargetOnTheNextAdvance) {
  tutorial->Open();
  PointAt(0, 2.5f);
  RunSeconds(3.4);
  ASSERT_EQ(tutorial->stepsShown(), 1);
  tutorial->AbortTutorial();  // the screen found nothing free to show
  // No frame runs between the abort and this check, so the count goes from 1 to 4 within the call
  // itself.
  EXPECT_EQ(tutorial->stepsShown(), 4);
  EXPECT_EQ(Sounds(SoundEffect::WhackAToy), 1);
  RunSeconds(1.0);
  EXPECT_TRUE(tutorial->gameObject().activeSelf());  // waits for the next advance
  tutorial->AdvanceStep();
  RunSeconds(0.9);
  // The two steps that were jumped over must not play their sounds late.
  EXPECT_EQ(Sounds(SoundEffect::SpecialOffer), 0);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_FALSE(UI_TutorialCustomization::CanShowIncludingInstance());
}

TEST_F(CustomizationTutorial, TheFlagFollowsTheStoredKey) {
  // Written straight to the store, past SetCanShow, so the answer has to come from the key and not
  // from a remembered value.
  UserPrefs::SetValue(UI_TutorialCustomization::kDoneKey, 1);
  EXPECT_FALSE(UI_TutorialCustomization::CanShow());
  UI_TutorialCustomization::SetCanShow(true);
  // The stored value is the inverse of the flag: 1 means done, 0 means it can show. The default of
  // -1 tells a written 0 from a missing key.
  EXPECT_EQ(UserPrefs::GetValue(UI_TutorialCustomization::kDoneKey, -1), 0);
  EXPECT_TRUE(UI_TutorialCustomization::CanShowIncludingInstance());
  // The flag still allows showing at this point, so the false below comes from the missing
  // instance alone. The tutorial pointer dangles from here on and must not be used again.
  engine().DestroyImmediate(tutorial->gameObject());
  EXPECT_FALSE(UI_TutorialCustomization::CanShowIncludingInstance());  // no instance
}

}  // namespace
}  // namespace Game::testing
