/*
 * Drives the build-mode panel: a column of category buttons, the tiles of the chosen category, and
 * buying or placing an item by tapping its tile. Init asks for the controller, makes the buttons
 * and opens one category; later taps swap the tiles through ShowCategory. What a tile shows and
 * does follows from the state stored in BuildItemStates, which is read again at each tap. Once
 * closing_ is set, taps are ignored until the closing tween ends and the panel is destroyed.
 */
#include "game/tasks/ui_build_mode.h"

#include <cctype>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/build_mode_controller.h"
#include "game/tasks/ui_build_mode_items.h"
#include "game/ui/ui_hud_links.h"

namespace Game {

namespace {

void PlaySound(SoundEffect effect, float volume) { EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, volume); }

}  // namespace

// The strings are keys of the panel's scene or template data and have to change together with it.
void UI_BuildMode::Describe(engine::FieldSet<UI_BuildMode>& f) {
  f.Field("categoryParent", &UI_BuildMode::categoryParent);
  f.Field("categoryItemParent", &UI_BuildMode::categoryItemParent);
  f.Field("categoryTemplate", &UI_BuildMode::categoryTemplate);
  f.Field("categoryItemTemplate", &UI_BuildMode::categoryItemTemplate);
  f.Field("categoryTitleText", &UI_BuildMode::categoryTitleText);
  f.Field("closeBtn", &UI_BuildMode::closeBtn);
  f.Field("canvasGroup", &UI_BuildMode::canvasGroup);
  f.Field("popup", &UI_BuildMode::popup);
  f.Field("scrollRect", &UI_BuildMode::scrollRect);
}

// --- Lifecycle

void UI_BuildMode::OnEnable() {
  if (engine::Button* button = closeBtn.get()) Listen(button->onClick, [this] { OnClickClose(); });
  OrvCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Open");
}

// The game's time scale is resumed here and not at the tap on the close button, so it stays as it
// was while the panel shrinks.
void UI_BuildMode::OnPanelDestroy() {
  // UIPanel has reported the closing (OnUIClose) just before: the resume sees the panel gone.
  EventManager::Game::ResumeTimeScale.Raise();
  OrvCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Close");
}

// --- Opening

std::string UI_BuildMode::TitleOf(BuildModeCategoryType category) {
  // Puts a space before each capital except the first letter: an enumerator called LivingRoom
  // would read "Living Room". The cast is needed because isupper is undefined for negative char
  // values.
  const std::string_view name = engine::EnumName(category);
  std::string title;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) title += ' ';
    title += name[i];
  }
  return title;
}

void UI_BuildMode::SetTitle(BuildModeCategoryType category) {
  if (engine::Text* text = categoryTitleText.get()) text->text = TitleOf(category);
}

// Needs an enabled controller; without one the panel has no buttons or tiles, but it can still be
// closed. Call it once per panel, since the buttons are appended to categoryObjs_.
void UI_BuildMode::Init(BuildModeCategoryType category) {
  BuildModeController* controller = BuildModeController::GetBuildModeController.Ask().value_or(nullptr);
  if (!controller) {
    engine::LogError("UI_BuildMode: no build-mode controller is enabled; the panel stays empty");
    return;
  }
  _controller = controller;
  buildModeCategoryTypes_ = controller->buildModeCategoryTypes;
  // The plain HUD button asks for no category in particular: open on the first one.
  if (category == BuildModeCategoryType::None && !buildModeCategoryTypes_.empty() && buildModeCategoryTypes_.front())
    category = buildModeCategoryTypes_.front()->categoryType;

  SetTitle(category);
  controller->MoveCameraToTarget(category);
  MakeCategoryButtons();
  // Comes last because it looks for the category among the buttons just made.
  OpenOn(category);
}

void UI_BuildMode::MakeCategoryButtons() {
  for (const BuildModeCategorySO* category : buildModeCategoryTypes_) {
    // Null entries and failed templates add no button, so categoryObjs_ can be shorter than the
    // category list and its indices need not match.
    if (!category) continue;
    engine::GameObject* object = Build(categoryTemplate, categoryParent.get());
    BuildModeCategoryObj* button = object ? object->GetComponent<BuildModeCategoryObj>() : nullptr;
    if (!button) {
      engine::LogError("UI_BuildMode: template '{}' gives no BuildModeCategoryObj", categoryTemplate.id);
      // An instance without the expected component is removed, so it does not stay in the panel as
      // a dead button.
      if (object) engine().DestroyImmediate(*object);
      continue;
    }
    button->Setup(*category);
    categoryObjs_.emplace_back(button);
    if (engine::Button* b = button->button.get())
      button->ListenWhileAlive(b->onClick, [this, target = engine::Ref<BuildModeCategoryObj>(button)] {
        if (target) ShowCategory(*target);
      });
  }
}

void UI_BuildMode::OpenOn(BuildModeCategoryType category) {
  ClearTiles();
  size_t index = 0;
  BuildModeCategoryObj* found = nullptr;
  for (; index < categoryObjs_.size(); ++index)
    if (BuildModeCategoryObj* b = categoryObjs_[index].get(); b && b->categoryType == category) {
      found = b;
      break;
    }
  // The old tiles are already gone at this point, so an unknown category leaves the tile area
  // empty.
  if (!found) {
    engine::LogWarning("UI_BuildMode: no category button for {}; build mode not entered", category);
    return;
  }
  Highlight(*found);
  // Build mode is entered only here, at opening. Changing category later just moves the camera.
  if (BuildModeController* controller = _controller.get()) controller->EnableBuildMode(category);
  if (found->_categorySO) BuildTiles(*found->_categorySO);
  if (engine::ScrollRect* scroll = scrollRect.get()) {
    // Position 1 is the top of the list. With four buttons the first gives 1 and the third gives 1
    // - 2/4 = 0.5. n cannot be zero, because a button was found.
    const float n = static_cast<float>(categoryObjs_.size());
    scroll->SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(index) / n});
  }
}

// --- Categories

void UI_BuildMode::ShowCategory(BuildModeCategoryObj& button) {
  // The panel lives on while it shrinks, so a late tap could still arrive.
  if (closing_) return;
  ClearTiles();
  Highlight(button);
  if (BuildModeController* controller = _controller.get()) controller->MoveCameraToTarget(button.categoryType);
  if (button._categorySO) BuildTiles(*button._categorySO);
  SetTitle(button.categoryType);
}

void UI_BuildMode::Highlight(BuildModeCategoryObj& button) {
  PlaySound(SoundEffect::UI_Click, 0.75f);
  // The old button is unmarked before the new one is marked. In this order a tap on the current
  // category leaves it selected.
  if (BuildModeCategoryObj* previous = currentSelection_.get()) previous->SetSelected(false);
  button.SetSelected(true);
  currentSelection_ = &button;
}

// --- Tiles

engine::GameObject* UI_BuildMode::Build(const engine::TemplateRef& id, engine::GameObject* parent) {
  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  if (!assets || id.empty()) {
    engine::LogError("UI_BuildMode: cannot build template '{}'", id.id);
    return nullptr;
  }
  // Without a parent in the scene data the new object goes under the panel itself.
  return assets->Instantiate(id.id, parent ? &parent->transform() : &transform());
}

void UI_BuildMode::ClearTiles() {
  for (const engine::Ref<BuildModeCategoryItem>& tile : tiles_)
    if (BuildModeCategoryItem* t = tile.get()) engine().DestroyImmediate(t->gameObject());
  tiles_.clear();
  // Forgotten along with the tiles, so that the next category's first placed tile finds no
  // previous one to turn back to Unlocked. Each category keeps its own placed item.
  currentSelectedItem_.reset();
}

void UI_BuildMode::BuildTiles(const BuildModeCategorySO& category) {
  for (const BuildModeCategoryItemData& data : category.categoryData) {
    engine::GameObject* object = Build(categoryItemTemplate, categoryItemParent.get());
    BuildModeCategoryItem* tile = object ? object->GetComponent<BuildModeCategoryItem>() : nullptr;
    if (!tile) {
      engine::LogError("UI_BuildMode: template '{}' gives no BuildModeCategoryItem", categoryItemTemplate.id);
      if (object) engine().DestroyImmediate(*object);
      continue;
    }
    // Points into the category's own list, and an ad reward may use it after the tile is gone, so
    // categoryData must not be resized while the game runs.
    tile->_itemData = &data;
    tile->_category = &category;
    // As long as this stays None, a tap on an item that is not owned buys nothing.
    tile->_purchaseType = BuildModeCategoryItem::PurchaseType::None;
    tile->SetClick([this, target = engine::Ref<BuildModeCategoryItem>(tile)] {
      if (target) Select(*target);
    });
    // Icons are sprite names without a size here, so the tile keeps the template's picture size.
    if (engine::Image* image = tile->itemImage.get()) image->sprite = data.icon;
    tiles_.emplace_back(tile);
    ShowState(*tile);
  }
}

// Gives the first tile with this key, or null when the item is not in the category on show.
BuildModeCategoryItem* UI_BuildMode::TileOf(BuildItemType item) const {
  for (const engine::Ref<BuildModeCategoryItem>& tile : tiles_)
    if (BuildModeCategoryItem* t = tile.get(); t && t->key() == item) return t;
  return nullptr;
}

// Sets up a new tile from its stored state, and from its price when it is not owned yet. An owned
// but unplaced item keeps the template's look and gets no offer.
void UI_BuildMode::ShowState(BuildModeCategoryItem& tile) {
  using PurchaseType = BuildModeCategoryItem::PurchaseType;
  const BuildModeCategoryItemData& data = *tile._itemData;
  switch (BuildItemStates::Read(data.key)) {
    case ItemState::Selected:
      // If two items are stored as Selected, the later tile wins: MakeCurrent puts the earlier one
      // back to Unlocked.
      MakeCurrent(tile);
      BuildItemStates::Write(data.key, ItemState::Selected);
      tile.ShowPlaced();
      return;
    case ItemState::Unlocked:
      return;
    default:
      break;
  }
  switch (data.purchaseType) {
    case PurchaseType::None:  // free: placed at once, without telling the house
      MakeCurrent(tile);
      tile.ShowPlaced();
      BuildItemStates::Write(data.key, ItemState::Selected);
      return;
    case PurchaseType::Cash:
      // A price equal to the balance is affordable. The offer is chosen when the tile is built and
      // is not updated as the balance changes.
      if (UserPrefs::totalCash() >= data.purchasePrice) {
        tile.ShowCashOffer(data.purchasePrice);
        return;
      }
      tile.ShowAdOffer();  // not affordable now: sold for an ad
      return;
    case PurchaseType::Ad:
      tile.ShowAdOffer();
      return;
  }
}

void UI_BuildMode::Deselect(BuildModeCategoryItem& tile) {
  BuildItemStates::Write(tile.key(), ItemState::Unlocked);
  tile.HidePlacedMark();
}

void UI_BuildMode::MakeCurrent(BuildModeCategoryItem& tile) {
  // The previous tile loses its mark and its stored Selected state here. Callers then mark the new
  // tile and store Selected for it themselves.
  if (BuildModeCategoryItem* previous = currentSelectedItem_.get()) Deselect(*previous);
  currentSelectedItem_ = &tile;
}

// --- Tapping a tile

void UI_BuildMode::Select(BuildModeCategoryItem& tile) {
  if (closing_ || !tile._itemData) return;
  using PurchaseType = BuildModeCategoryItem::PurchaseType;
  switch (BuildItemStates::Read(tile.key())) {
    case ItemState::Selected:
      return;
    case ItemState::Unlocked:
      PlaySound(SoundEffect::UI_Click, 1.0f);
      MakeCurrent(tile);
      tile.ShowPlaced();
      BuildItemStates::Write(tile.key(), ItemState::Selected);
      // Raised for swapping between owned items too, so a listener cannot take OnPurchase to mean
      // that something was paid.
      EventManager::BuildMode::OnPurchase.Raise(tile.key());
      return;
    default:
      break;
  }
  if (tile._purchaseType == PurchaseType::Cash)
    BuyWithCash(tile);
  else if (tile._purchaseType == PurchaseType::Ad)
    BuyWithAd(tile);
}

void UI_BuildMode::BuyWithCash(BuildModeCategoryItem& tile) {
  const BuildModeCategoryItemData& data = *tile._itemData;
  // Checked again because the offer may be out of date. With 800 cash, two tiles at 500 both offer
  // cash; after the first is bought 300 is left, and a tap on the second only shows the toast.
  if (UserPrefs::totalCash() < data.purchasePrice) {
    Toast::current(engine()).Show("Insufficient Cash", kToastSeconds);
    return;
  }
  // Stays at the origin when nobody answers the query for the cash transform.
  engine::Vec3 target{};
  if (engine::Transform* cash = EventManager::UI::GetCashTransform.Ask().value_or(nullptr)) target = cash->position();
  EventManager::Economy::ConsumeCash.Raise(data.purchasePrice, target, &tile.transform(), CanvasType::Overlay);
  CompletePurchase(*tile._category, data, &tile);
  OrvCoreSDK::LogResourceEvent(OrvCoreSDK::OrvResourceFlowType::Sink, "Coin", data.purchasePrice, "BuildMode",
                               BuildItemStates::Key(data.key));
}

void UI_BuildMode::BuyWithAd(BuildModeCategoryItem& tile) {
  OrvCoreWrapper* ads = OrvCoreWrapper::Instance.get();
  if (!ads) {
    engine::LogWarning("UI_BuildMode: no ad adapter; {} cannot be offered for an ad", BuildItemStates::Key(tile.key()));
    return;
  }
  // Only data assets (alive as long as the data) and a handle: the reward may come after the panel is gone.
  ads->ShowRewardedVideo(
      [category = tile._category, item = tile._itemData, target = engine::Ref<BuildModeCategoryItem>(&tile)] {
        CompletePurchase(*category, *item, target);
      },
      nullptr, kPlacement);
}

// Shared by cash and ad purchases, and static because an ad reward may arrive after the panel is
// gone. It takes what it needs as arguments and finds the panel, if there still is one, through
// the tile.
void UI_BuildMode::CompletePurchase(const BuildModeCategorySO& category, const BuildModeCategoryItemData& item,
                                    const engine::Ref<BuildModeCategoryItem>& tile) {
  PlaySound(SoundEffect::TaskDone, 1.0f);
  BuildItemStates::Place(category, item.key);  // the category's placed variant becomes owned
  EventManager::BuildMode::OnPurchase.Raise(item.key);
  BuildModeCategoryItem* t = tile.get();
  // With the tile gone the purchase is already stored and announced; only the display and the log
  // entry below are skipped.
  if (!t) return;
  if (UI_BuildMode* panel = t->gameObject().GetComponentInParent<UI_BuildMode>()) {
    // Only the mark is hidden here, unlike in Deselect, because Place has already changed the
    // stored state of the old item.
    if (BuildModeCategoryItem* previous = panel->currentSelectedItem_.get(); previous && previous != t)
      previous->HidePlacedMark();
    panel->currentSelectedItem_ = t;
  }
  t->ShowPlaced();
  OrvCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Purchase");
}

// --- Closing

void UI_BuildMode::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  // Stops the panel's controls at once, while closing_ covers calls that do not come through them.
  if (engine::CanvasGroup* group = canvasGroup.get()) group->interactable = false;
  PlaySound(SoundEffect::UI_Click, 0.75f);

  // Holds a handle instead of this, as the panel may be destroyed by other means before the tween
  // completes.
  auto finish = [self = engine::Ref<UI_BuildMode>(this)] {
    if (!self) return;
    if (BuildModeController* controller = self->_controller.get()) controller->ExitBuildMode();
    // Avoids asking for a second destruction when one is already under way.
    if (!self->gameObject().isDestroying()) self->engine().Destroy(self->gameObject());
  };
  // The shrink uses SetUpdate(true) to run on real time, so a paused game cannot hold it up.
  // Without a popup the panel closes immediately.
  if (engine::GameObject* body = popup.get())
    engine::TweenRunner::Of(engine())
        .Scale(body->transform(), 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete(finish);
  else
    finish();

  // Reported at the tap, without waiting for the tween. No answer to the query counts as no active
  // task.
  if (HudLinks::IsBuildModeTaskActive.Ask().value_or(false))
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::BuildMode);
}

}  // namespace Game
