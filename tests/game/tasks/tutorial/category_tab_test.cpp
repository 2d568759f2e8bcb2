// The customization screen's category tabs: "Soon" tabs, clicks that select
// their category (and point the tutorial on while it can show), and the
// selected and unselected looks.

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/tasks/category_tab_ui.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "tutorial_test_scene.h"

namespace Game::testing {
namespace {

// Records what a tab asks of its manager. Categories are kept in call order, so a repeated or
// extra selection shows up as well as a wrong one; for pointing, a count is enough.
class ScreenManager : public engine::Component, public ICustomizationManager {
 public:
  HOUSE_COMPONENT(ScreenManager)
  std::vector<CategoryType> selected;
  int pointed = 0;
  void SelectCategory(CategoryType category) override { selected.push_back(category); }
  void PointToItem() override { ++pointed; }
};

class CategoryTabs : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    // Needs the base SetUp first, since that is what makes engine() usable. The tabs get this
    // pointer through Init, not by looking the manager up.
    manager = &engine().CreateObject("CustomizationManager").AddComponent<ScreenManager>();
  }
  // Builds a tab with its references set by hand but does not call Init, so each test chooses the
  // manager and category itself, and may call Init twice.
  CategoryTabUI& Tab(const char* name) {
    engine::GameObject& object = engine().CreateObject(name);
    // Called for its effect on the object: Anchored() later fetches the RectTransform and
    // dereferences it without a null check.
    engine::RectTransform::Of(object);
    auto& tab = object.AddComponent<CategoryTabUI>();
    tab.image = &object.AddComponent<engine::Image>();
    tab.tabButton = &object.AddComponent<engine::Button>();
    engine::GameObject& label = engine().CreateObject("Label", &object.transform());
    // The start position differs from the y values the tests expect (0 for a "Soon" tab, 8
    // selected, 4.3 unselected), so a match can't be left over from the set-up. The x of 3 has to
    // survive.
    engine::RectTransform::Of(label).anchoredPosition = {3, 20};
    tab.tabText = &label.AddComponent<engine::Text>();
    tab.outlineSelected = &engine().CreateObject("OutlineSelected", &object.transform());
    tab.outlineUnSelected = &engine().CreateObject("OutlineUnSelected", &object.transform());
    tab.selectedColor = engine::Color{1, 0.4f, 0.6f, 1};
    tab.unselectedColor = engine::Color{0.3f, 0.3f, 0.3f, 1};
    return tab;
  }
  static engine::Vec2 Anchored(engine::Component* c) {
    return c->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
  }
  ScreenManager* manager = nullptr;
};

TEST_F(CategoryTabs, ASoonTabIgnoresTapsAndARealOneSelectsItsCategory) {
  CategoryTabUI& soon = Tab("SoonTab");
  CategoryTabUI& hair = Tab("HairTab");
  soon.Init(manager, CategoryType::NONE);
  hair.Init(manager, CategoryType::Nails);
  // Were the click handler of the first Init still attached, one click would also record Nails,
  // and the exact one-element comparison below would fail.
  hair.Init(manager, CategoryType::Hair);  // initialised again: only the new category

  EXPECT_EQ(soon.tabText->text, "Soon");
  EXPECT_FLOAT_EQ(soon.tabText->lineSpacing, CategoryTabUI::kSoonLineSpacing);
  EXPECT_FALSE(soon.tabButton->CanBePressed());
  EXPECT_FLOAT_EQ(Anchored(soon.tabText.get()).y, 0.0f);
  EXPECT_EQ(hair.tabText->text, "Hair");
  EXPECT_FLOAT_EQ(hair.tabText->lineSpacing, 1.0f);
  EXPECT_TRUE(hair.tabButton->CanBePressed());

  // Raising the event directly goes past the button's pressable state, so the "Soon" tab has to
  // stay silent by what its click does, not by being disabled.
  soon.tabButton->onClick.Raise();  // a tap that got through all the same
  hair.tabButton->onClick.Raise();
  EXPECT_EQ(manager->selected, std::vector<CategoryType>{CategoryType::Hair});
  EXPECT_EQ(manager->pointed, 0) << "no tutorial instance: nothing to point";
}

TEST_F(CategoryTabs, WhileTheTutorialCanShowAClickAlsoPointsItAtAnItem) {
  engine::GameObject& root = engine().CreateObject("Tutorial");
  root.AddComponent<UI_TutorialCustomization>();
  // Checked before the click, so that a pointed count of 0 further down can't simply mean that the
  // tutorial was not available.
  ASSERT_TRUE(UI_TutorialCustomization::CanShowIncludingInstance());
  CategoryTabUI& tab = Tab("ClothesTab");
  tab.Init(manager, CategoryType::Clothes);
  tab.tabButton->onClick.Raise();
  EXPECT_EQ(manager->pointed, 1);

  // The flag changes after Init and the same tab is clicked again, so the condition must be read
  // at click time. Selection goes on regardless: two clicks, two categories, one pointing.
  UI_TutorialCustomization::SetCanShow(false);
  tab.tabButton->onClick.Raise();
  EXPECT_EQ(manager->pointed, 1);
  EXPECT_EQ(manager->selected.size(), 2u);
}

TEST_F(CategoryTabs, SelectedAndUnselectedLooks) {
  CategoryTabUI& tab = Tab("PetsTab");
  tab.Init(manager, CategoryType::Pets);
  struct Case {
    bool selected;
    float imageAlpha, imageY, labelY;
    engine::Color label;
  };
  // The selected look comes twice, with the unselected one between. The label goes from y 20 to 8,
  // to 4.3 and back to 8, so SetState must write fixed values; adding offsets to the present
  // position would drift by the third case.
  for (const Case& c : {Case{true, 1, 0, 8, tab.selectedColor}, Case{false, 0, 5, 4.3f, tab.unselectedColor},
                        Case{true, 1, 0, 8, tab.selectedColor}}) {
    SCOPED_TRACE(c.selected);
    tab.SetState(c.selected);
    EXPECT_FLOAT_EQ(tab.image->color.a, c.imageAlpha);
    EXPECT_FLOAT_EQ(Anchored(tab.image.get()).y, c.imageY);
    EXPECT_FLOAT_EQ(Anchored(tab.tabText.get()).y, c.labelY);
    EXPECT_FLOAT_EQ(Anchored(tab.tabText.get()).x, 3.0f) << "x stays";
    EXPECT_EQ(tab.tabText->color, c.label);
    EXPECT_EQ(tab.outlineSelected->activeSelf(), c.selected);
    EXPECT_EQ(tab.outlineUnSelected->activeSelf(), !c.selected);
  }
}

}  // namespace
}  // namespace Game::testing
