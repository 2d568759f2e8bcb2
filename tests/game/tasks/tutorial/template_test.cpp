// The shipped onboarding and pointer templates build and wire what the code needs.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "game/core/user_prefs.h"
#include "game/tasks/tutorial_onboarding.h"
#include "game/tasks/tutorial_pointer.h"
#include "game/tasks/tutorial_types.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "tests/support/source_files.h"
#include "tests/support/temp_dir.h"

namespace Game {
namespace {

using engine::testing::SourceText;

TEST(TutorialTemplates, OnboardingAndPointerBuildWired) {
  // The sink and its guard are declared before the engine and so are destroyed after it; messages
  // logged while the engine shuts down still go to the sink.
  auto log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink guard{log};
  engine::Engine engine;
  engine::AssetSystem& data = engine.AddSystem<engine::AssetSystem>(engine);
  // The component types have to be registered before the load, since the templates name them by
  // text and the instances are built from those names.
  engine::RegisterUiComponents(data.components());
  engine::RegisterAudioComponents(data.components());  // the typing sound
  RegisterTutorialComponents(data.components());
  engine::testing::TempDir folder("tutorial_templates");
  // The shipped file is copied under the same relative path, because the template's name comes
  // from it: templates/tasks/onboarding.json is instantiated as "tasks/onboarding". The folder
  // holds just these three templates, so they must load without help from others.
  folder.Write("templates/tasks/onboarding.json", SourceText("data/templates/tasks/onboarding.json"));
  folder.Write("templates/tasks/tutorial_pointer.json", SourceText("data/templates/tasks/tutorial_pointer.json"));
  folder.Write("templates/ui/UI_TutorialCustomization.json", SourceText("data/templates/ui/UI_TutorialCustomization.json"));
  const engine::LoadResult loaded = data.Load(folder.path());
  ASSERT_TRUE(loaded.ok()) << loaded.error();

  engine::GameObject* root = data.Instantiate("tasks/onboarding");
  ASSERT_NE(root, nullptr);
  const TutorialOnboarding* t = root->GetComponent<TutorialOnboarding>();
  ASSERT_NE(t, nullptr);
  // Tied to the shipped data: adding or removing a prompt in the template means changing this
  // number.
  EXPECT_EQ(t->promptsData.size(), 3u);
  for (const PromptData& prompt : t->promptsData) EXPECT_FALSE(prompt.promptTxt.empty() || prompt.promptSprite.empty());
  // Asserted rather than expected, because the lines below dereference several of these
  // references.
  ASSERT_TRUE(t->tutorialUIParent && t->promptContainer && t->promptImage && t->promptTxt && t->nextPromptBtn &&
              t->buttonTxt && t->movementTutObj && t->keystorkeAudio);
  // The typing sound has to last as long as a prompt takes to type, so it loops, and it must not
  // be heard before the typing starts.
  EXPECT_TRUE(t->keystorkeAudio->loop && !t->keystorkeAudio->playOnAwake);
  EXPECT_FALSE(t->keystorkeAudio->clipName.empty());
  // The card and the lesson have to be inactive in the template itself, so that neither is seen
  // before the onboarding shows it.
  EXPECT_FALSE(t->tutorialUIParent->activeSelf());
  EXPECT_FALSE(t->movementTutObj->activeSelf());
  EXPECT_NE(t->nextPromptBtn->gameObject().GetComponent<engine::Image>(), nullptr);  // the touch area
  EXPECT_EQ(t->buttonTxt->text, "Next");

  engine::GameObject* hand = data.Instantiate("tasks/tutorial_pointer");
  ASSERT_NE(hand, nullptr);
  const TutorialPointer* pointer = hand->GetComponent<TutorialPointer>();
  ASSERT_NE(pointer, nullptr);
  // The pointer must have found the Image on its own object; nothing in this test hands it one.
  EXPECT_EQ(pointer->render(), hand->GetComponent<engine::Image>());
  EXPECT_FALSE(pointer->isShown());
  engine::GameObject* overlay = data.Instantiate("ui/UI_TutorialCustomization");
  ASSERT_NE(overlay, nullptr);
  const UI_TutorialCustomization* custom = overlay->GetComponent<UI_TutorialCustomization>();
  ASSERT_NE(custom, nullptr);
  // No frame has run since Instantiate, so the component has to register itself as the instance
  // while it is being created.
  EXPECT_EQ(UI_TutorialCustomization::Instance(), custom);
  EXPECT_TRUE(custom->_overlay && custom->_mask && custom->_handPointer && custom->_handPointerIcon &&
              custom->_placeholder && custom->_canvas);
  // Starts fully transparent; the tutorial fades it in once it opens.
  EXPECT_EQ(custom->_overlay->color.a, 0.0f);

  // Removed while the engine and its systems still exist. The tutorial instance and the event
  // slots are static, so they would otherwise outlast the objects they refer to.
  engine.DestroyImmediate(*root);
  engine.DestroyImmediate(*hand);
  engine.DestroyImmediate(*overlay);
}

// The placement the gameplay scene uses: under the screen-space canvas, after the HUD, wired to its pieces.
TEST(TutorialTemplates, GameplayPlacementReachesTheHudPieces) {
  auto log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink guard{log};
  engine::Engine engine;
  engine::AssetSystem& data = engine.AddSystem<engine::AssetSystem>(engine);
  engine::RegisterUiComponents(data.components());
  engine::RegisterAudioComponents(data.components());  // the typing sound
  RegisterTutorialComponents(data.components());
  engine::testing::TempDir folder("tutorial_placement");
  folder.Write("templates/tasks/onboarding.json", SourceText("data/templates/tasks/onboarding.json"));
  folder.Write("templates/tasks/tutorial_pointer.json", SourceText("data/templates/tasks/tutorial_pointer.json"));
  // The scene list sets the index: gameplay.json is its first entry, so it is loaded below as
  // scene 0.
  folder.Write("scenes/scenes.json", R"({"scenes": ["gameplay.json"]})");
  // The field values are ids of objects elsewhere in the scene. The onboarding's component entry
  // repeats a type its template already has, so its three HUD fields must be merged into the
  // template's component, not put a fresh one in its place.
  folder.Write("scenes/gameplay.json", R"({"objects": [
    {"id": "screenSpaceCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"id": "hud", "components": [{"type": "RectTransform"}], "children": [
        {"id": "taskCanvas", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
        {"id": "cashCounter", "components": [{"type": "RectTransform"}]},
        {"id": "bottomRow", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]}]},
      {"id": "tutorialOnboarding", "template": "tasks/onboarding",
       "components": [{"type": "TutorialOnboarding",
                       "fields": {"staticBtnsCanvas": "bottomRow", "tasksCanvas": "taskCanvas", "cashIcon": "cashCounter"}}]},
      {"id": "tutorialPointer", "template": "tasks/tutorial_pointer"}]}]})");
  const engine::LoadResult loaded = data.Load(folder.path());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  ASSERT_TRUE(engine.LoadSceneNow(0));
  // Looked up by type, because the scene load hands back no object, unlike Instantiate in the test
  // above.
  const TutorialOnboarding* t = engine.FindObjectOfType<TutorialOnboarding>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tasksCanvas.get(), engine.Find("taskCanvas"));
  EXPECT_EQ(t->cashIcon.get(), engine.Find("cashCounter"));
  // Asserted because the next line dereferences it.
  ASSERT_TRUE(t->staticBtnsCanvas);
  // This field holds the CanvasGroup and not the object, so its owner is compared with the object
  // found by id; the two fields above hold the objects themselves.
  EXPECT_EQ(&t->staticBtnsCanvas->gameObject(), engine.Find("bottomRow"));
  // These come from the template's own wiring and must survive the fields that the scene adds.
  EXPECT_TRUE(t->tutorialUIParent && t->nextPromptBtn);
  EXPECT_NE(engine.FindObjectOfType<TutorialPointer>(), nullptr);
  // The onboarding and the pointer are children of this canvas, so destroying it takes both along
  // while the engine is still alive.
  engine.DestroyImmediate(*engine.Find("screenSpaceCanvas"));
}

}  // namespace
}  // namespace Game
