#pragma once
// UI_BuildMode: the build-mode panel (template "ui/UI_BuildMode", opened by the
// HUD on the overlay canvas, then Init(category) through the controller). A
// column of category buttons, a title, a row of variant tiles and a close
// button. It drives the camera through the BuildModeController and reports
// every newly placed variant on EventManager::BuildMode::OnPurchase, so the
// furniture spots change at once.
//
// A tile shows its variant's stored state: placed (mark), owned (plain: a tap
// places it), or locked with an offer made when the tile was built: free
// (placed at once, silently), cash (when the player has the price then; else
// it is sold for an ad) or a rewarded ad (placement "BuildMode").
//
// A reward may arrive after the panel has gone: the variant is still stored as
// placed (the category's previous one becomes owned) and OnPurchase raised;
// only the tile refresh and the purchase log are skipped. So the purchase
// itself (CompletePurchase) holds nothing of the panel but handles.
//
// Closing: the body shrinks in 0.5 s (unscaled), then build mode is left and
// the panel destroyed; while the build-mode task runs, the close tap reports
// the use of nothing on BuildMode (the task's step).

#include <string>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/tasks/build_mode_assets.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class CanvasGroup;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace Game {

class BuildModeCategoryItem;
class BuildModeCategoryObj;
class BuildModeController;

class UI_BuildMode : public UIPanel {
  HOUSE_COMPONENT(UI_BuildMode)

 public:
  static constexpr std::string_view kPlacement = "BuildMode";
  static constexpr float kCloseSeconds = 0.5f;
  static constexpr float kToastSeconds = 1.5f;

  // Authored.
  engine::Ref<engine::GameObject> categoryParent;      // holds the category buttons
  engine::Ref<engine::GameObject> categoryItemParent;  // holds the tiles
  engine::TemplateRef categoryTemplate;                // a BuildModeCategoryObj
  engine::TemplateRef categoryItemTemplate;            // a BuildModeCategoryItem
  engine::Ref<engine::Text> categoryTitleText;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> popup;               // the body, shrunk when closing
  engine::Ref<engine::ScrollRect> scrollRect;          // the category column

  static void Describe(engine::FieldSet<UI_BuildMode>& f);

  // Opening.
  void Init(BuildModeCategoryType category);          // None: the first category of the catalogue
  static std::string TitleOf(BuildModeCategoryType category);  // "CoffeeMachine" -> "Coffee Machine"

  // What the panel shows.
  const std::vector<engine::Ref<BuildModeCategoryObj>>& buildModeCategoryObjs() const { return categoryObjs_; }
  const std::vector<engine::Ref<BuildModeCategoryItem>>& tiles() const { return tiles_; }
  BuildModeCategoryObj* currentSelection() const { return currentSelection_.get(); }
  BuildModeCategoryItem* currentSelectedItem() const { return currentSelectedItem_.get(); }
  BuildModeCategoryItem* TileOf(BuildItemType item) const;

  // Taps.
  void ShowCategory(BuildModeCategoryObj& button);    // a category button
  void Select(BuildModeCategoryItem& tile);           // a tile
  void OnClickClose();

  // A variant was paid for (cash at once, an ad's reward later): stores and raises; refreshes the
  // tile when it still exists.
  static void CompletePurchase(const BuildModeCategorySO& category, const BuildModeCategoryItemData& item,
                               const engine::Ref<BuildModeCategoryItem>& tile);

 protected:
  void OnEnable() override;
  void OnPanelDestroy() override;

 private:
  void OpenOn(BuildModeCategoryType category);
  void MakeCategoryButtons();
  void Highlight(BuildModeCategoryObj& button);
  void ClearTiles();
  void BuildTiles(const BuildModeCategorySO& category);
  void ShowState(BuildModeCategoryItem& tile);
  void MakeCurrent(BuildModeCategoryItem& tile);      // the previous current tile is deselected
  void BuyWithCash(BuildModeCategoryItem& tile);
  void BuyWithAd(BuildModeCategoryItem& tile);
  void SetTitle(BuildModeCategoryType category);
  engine::GameObject* Build(const engine::TemplateRef& id, engine::GameObject* parent);
  static void Deselect(BuildModeCategoryItem& tile);   // owned again; the mark goes

  engine::Ref<BuildModeController> _controller;
  std::vector<const BuildModeCategorySO*> buildModeCategoryTypes_;
  std::vector<engine::Ref<BuildModeCategoryObj>> categoryObjs_;
  std::vector<engine::Ref<BuildModeCategoryItem>> tiles_;
  engine::Ref<BuildModeCategoryObj> currentSelection_;
  engine::Ref<BuildModeCategoryItem> currentSelectedItem_;
  bool closing_ = false;
};

}  // namespace Game
