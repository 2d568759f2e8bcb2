/*
 * Turns presses, rewards and ads into changes of the customization save, then tells the screen and
 * the characters about them. A press goes through OnItemClicked, which picks selecting, buying or
 * the ad; all three end in Wear, which keeps one Selected item per category and writes the save.
 * The tiles, the name label and the bus are raised only after that write, so a listener reading
 * the save finds the new states. The preview half hangs on bound_: SyncWithUI sets it, OnClose
 * clears it, and between them CharacterMeshEnabler picks the character before ShowMotherFor picks
 * the mother's model or hands.
 */
#include "game/meta/customization_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/enum_table.h"
#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/world/camera.h"
#include "engine/world/render_texture.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/panel_offers.h"

namespace Game {

namespace {

// Items the customization tutorial made free, for the rest of the run.
struct CustomizationRunState {
  // Held by itemId in the engine's run state and not in the save, so a freed item shows its
  // authored unlock type again in the next run unless it was worn or unlocked meanwhile.
  std::vector<std::string> tutorialFreeIds;
};

void LogDesign(std::string_view prefix, CustomizationItems type) {
  ServiceLinks::LogDesignEvent.Raise(std::string(prefix) + std::string(engine::EnumName(type)));
}

}  // namespace

void CustomizationManager::Describe(engine::FieldSet<CustomizationManager>& f) {
  f.Field("allCharacters", &CustomizationManager::allCharacters);
  f.Field("momCharacter", &CustomizationManager::momCharacter);
  f.Field("momCharacterPosition", &CustomizationManager::momCharacterPosition);
  f.Field("momHands", &CustomizationManager::momHands);
  f.Field("petParent", &CustomizationManager::petParent);
  f.Field("momPreviewCamera", &CustomizationManager::momPreviewCamera);
  f.Field("petPreviewCamera", &CustomizationManager::petPreviewCamera);
  f.Field("wholeBodyCategories", &CustomizationManager::wholeBodyCategories);
}

void CustomizationManager::Awake() { UtilityClass::LoadData(); }

// GetItemState and UpdateSaveSystem go straight to the save helper and need nothing of this
// object; the others act on this manager's catalogue or hand out the manager itself.
void CustomizationManager::OnEnable() {
  Listen(EventManager::Customization::SelectItem, &CustomizationManager::SetItemAsSelected);
  Listen(EventManager::Customization::SaveItemEvent, &CustomizationManager::SaveItem);
  Listen(EventManager::Customization::GetItemState, [](std::string_view id) { return UtilityClass::GetItemState(id); });
  Listen(EventManager::Save::UpdateSaveSystem, [] { UtilityClass::LoadData(); });
  Listen(GetCustomizationManager, [this] { return this; });
}

// The tutorial's list is checked before the authored type, so rules about free items should ask
// here and not read item.unlockType. With no engine running there is no list and the authored type
// stands.
UnlockType CustomizationManager::UnlockTypeOf(const CustomizationItemSO& item) {
  if (engine::Engine* running = engine::Engine::Current()) {
    const std::vector<std::string>& freed = running->State<CustomizationRunState>().tutorialFreeIds;
    if (std::ranges::find(freed, item.itemId) != freed.end()) return UnlockType::Free;
  }
  return item.unlockType;
}

// The check on UnlockTypeOf also keeps duplicates out: a second call for the same item already
// sees Free and adds nothing.
void CustomizationManager::MakeFreeForTutorial(const CustomizationItemSO& item) {
  engine::Engine* running = engine::Engine::Current();
  if (running == nullptr || UnlockTypeOf(item) == UnlockType::Free) return;
  running->State<CustomizationRunState>().tutorialFreeIds.push_back(item.itemId);
}

// Selected has to be tested before Free, or a worn free item would show as merely Unlocked. A free
// item without a save entry is stored as Locked and comes out Unlocked here.
ItemState CustomizationManager::ShownState(const CustomizationItemSO& item) {
  const ItemState stored = UtilityClass::GetItemState(item.itemId);
  if (stored == ItemState::Selected) return ItemState::Selected;
  if (UnlockTypeOf(item) == UnlockType::Free) return ItemState::Unlocked;
  return stored;
}

// The balance is read at each call, so the answer can change between two redraws. With a price of
// 60, a balance of 60 gives Coin and 59 gives Ad; ComingSoon stays closed whatever the balance.
UnlockType CustomizationManager::UnlockPath(const CustomizationItemSO& item) {
  switch (UnlockTypeOf(item)) {
    case UnlockType::Coin:
      return UserPrefs::totalCash() >= item.price ? UnlockType::Coin : UnlockType::Ad;
    case UnlockType::Ad:
      return UnlockType::Ad;
    case UnlockType::ComingSoon:
      return UnlockType::ComingSoon;
    case UnlockType::Free:
      break;
  }
  return UnlockType::Free;
}

// Settles ownership first and asks for a way to pay only when the item is Locked. Pressing a worn
// Free item therefore selects and announces it again, while pressing a worn Coin or Ad item
// returns Nothing.
CustomizationManager::ClickResult CustomizationManager::OnItemClicked(const CustomizationItemSO& item,
                                                                      engine::Vec3 startPos,
                                                                      engine::Transform* target) {
  // A Free item counts as owned here even when it is already worn: it is selected again.
  const ItemState shown = UnlockTypeOf(item) == UnlockType::Free ? ItemState::Unlocked : ShownState(item);
  switch (shown) {
    case ItemState::Selected:
      return ClickResult::Nothing;
    case ItemState::Unlocked:
      SelectItem(&item);
      return ClickResult::Selected;
    case ItemState::Locked:
      switch (UnlockPath(item)) {
        case UnlockType::Coin:
          return TryUnlockWithCoins(item, startPos, target) ? ClickResult::Bought : ClickResult::OutOfCash;
        case UnlockType::Ad:
          UnlockItemWithAd(item);
          return ClickResult::AdAsked;
        default:
          return ClickResult::Nothing;
      }
    // Not a state a tile can act on, so it leaves the switch and is logged.
    case ItemState::Default:
      break;
  }
  engine::LogError("CustomizationManager: item {} is in a state the screen cannot take", item.itemId);
  return ClickResult::Nothing;
}

// Wears the item only if it is free or owned. For a locked one just the name label changes, so the
// screen can name an item the player does not have. Nothing happens without a current category, so
// SetCurrentCategory has to come first.
void CustomizationManager::SelectItem(const CustomizationItemSO* item) {
  if (item == nullptr || currentCategory == nullptr) return;
  const ItemState stored = UtilityClass::GetItemState(item->itemId);
  // The Free test is needed beside the stored states, because a free item that was never worn may
  // still be stored as Locked.
  if (UnlockTypeOf(*item) == UnlockType::Free || stored == ItemState::Selected || stored == ItemState::Unlocked) {
    Wear(*item, currentCategory);
    RefreshActiveItemUIs();
    Announce(*item);
  }
  selectedName.Raise(item->displayName);
}

void CustomizationManager::DeselectPrevious() {
  if (currentCategory == nullptr) return;
  for (const CustomizationItemSO* other : currentCategory->items)
    if (other && UtilityClass::GetItemState(other->itemId) == ItemState::Selected)
      UtilityClass::SetItemState(other->itemId, ItemState::Unlocked);
}

// Returns true only when the price was covered and the item is now worn. A short balance raises no
// cash event and leaves the save alone, but the tiles are still redrawn.
bool CustomizationManager::TryUnlockWithCoins(const CustomizationItemSO& item, engine::Vec3 startPos,
                                              engine::Transform* target) {
  if (item.unlockType != UnlockType::Coin) return false;
  bool bought = false;
  if (UserPrefs::totalCash() >= item.price) {
    LogDesign("Gameplay:Customization:Purchase:", item.itemType);
    EventManager::Economy::ConsumeCash.Raise(item.price, startPos, target, CanvasType::ScreenSpace);
    // Uses the item's own category instead of the current one, so the right neighbours lose their
    // Selected state whatever tab is open.
    Wear(item, CategoryOf(item));
    selectedName.Raise(item.displayName);
    Announce(item);
    ServiceLinks::LogResourceEvent.Raise(false, "Coin", item.price, "Customization", item.displayName);
    bought = true;
  }
  // Every coin tile re-reads its path against the new balance.
  RefreshActiveItemUIs();
  return bought;
}

void CustomizationManager::UnlockItemWithAd(const CustomizationItemSO& item) {
  // The ad's callbacks run later, when the scene may have dropped this manager, so they hold a Ref
  // and test it instead of capturing this. The item is kept as a plain pointer and must outlive
  // the ad, as a catalogue asset does.
  engine::Ref<CustomizationManager> self(this);
  const CustomizationItemSO* granted = &item;
  RequestRewardedVideo(
      [self, granted] {
        CustomizationManager* manager = self.get();
        if (manager == nullptr) return;
        manager->Wear(*granted, manager->CategoryOf(*granted));
        manager->RefreshActiveItemUIs();
        manager->selectedName.Raise(granted->displayName);
        manager->Announce(*granted);
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 0.5f);
        LogDesign("Gameplay:Customization:Ad:", granted->itemType);
      },
      kAdPlacement,
      [self] {
        // The screen runs paused; the ad gave back the time scale it found, or a panel of its own resumed it.
        if (self) EventManager::Game::PauseTimeScale.Raise();
      });
}

// Picks the first Selected item in list order, else the first item of the list. If that first item
// is locked, SelectItem only raises its name and nothing is worn.
void CustomizationManager::SetDefaultSelection() {
  if (currentCategory == nullptr || currentCategory->items.empty()) return;
  for (const CustomizationItemSO* item : currentCategory->items)
    if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Selected) return SelectItem(item);
  SelectItem(currentCategory->items.front());
}

void CustomizationManager::RefreshActiveItemUIs() { itemsChanged.Raise(); }

const CharacterCustomizationSO* CustomizationManager::CharacterOf(CharacterType type) const {
  for (const CharacterCustomizationSO* character : allCharacters)
    if (character && character->characterType == type) return character;
  return nullptr;
}

// A failed search leaves the previous category in place, so callers should look at the result
// before using currentCategory.
bool CustomizationManager::SetCurrentCategory(CategoryType type) {
  if (currentCharacter == nullptr) return false;
  for (const CustomizationCategorySO* category : currentCharacter->categories)
    if (category && category->categoryType == type) {
      currentCategory = category;
      return true;
    }
  return false;
}

void CustomizationManager::SetItemAsSelected(std::string_view id) {
  // A reward makes the item the worn one of its category.
  const CustomizationItemSO* item = FindItem(id);
  if (item == nullptr) {
    // An id outside the catalogue has no category whose worn item could be replaced, so its state
    // is stored alone.
    UtilityClass::SetItemState(id, ItemState::Selected);
    UtilityClass::SaveData();
    return;
  }
  Wear(*item, CategoryOf(*item));
  RefreshActiveItemUIs();
}

// Makes the item owned without wearing it, and writes at once. The id is not looked up, so one
// outside the catalogue is stored too.
void CustomizationManager::SaveItem(std::string_view id) {
  UtilityClass::SetItemState(id, ItemState::Unlocked);
  UtilityClass::SaveData();
}

// Walks characters, categories and items in list order, skipping null entries; if an id occurs
// twice, the first one found wins.
const CustomizationItemSO* CustomizationManager::FindItem(std::string_view id) const {
  for (const CharacterCustomizationSO* character : allCharacters) {
    if (character == nullptr) continue;
    for (const CustomizationCategorySO* category : character->categories) {
      if (category == nullptr) continue;
      for (const CustomizationItemSO* item : category->items)
        if (item && item->itemId == id) return item;
    }
  }
  return nullptr;
}

// An item that no character's categories hold falls back to the current category, which may be
// null; Wear accepts that and then demotes nothing.
const CustomizationCategorySO* CustomizationManager::CategoryOf(const CustomizationItemSO& item) const {
  for (const CharacterCustomizationSO* character : allCharacters)
    if (character)
      if (const CustomizationCategorySO* category = CustomizationCategorySO::Holding(character->categories, item))
        return category;
  return currentCategory;
}

// Demotes every other Selected item, not just the first, so a save with several is repaired here.
// With nails_plain worn, wearing nails_blue makes nails_plain Unlocked and nails_blue Selected,
// and both changes go out in one write.
void CustomizationManager::Wear(const CustomizationItemSO& item, const CustomizationCategorySO* category) {
  if (category)
    for (const CustomizationItemSO* other : category->items)
      if (other && other != &item && UtilityClass::GetItemState(other->itemId) == ItemState::Selected)
        UtilityClass::SetItemState(other->itemId, ItemState::Unlocked);
  UtilityClass::SetItemState(item.itemId, ItemState::Selected);
  UtilityClass::SaveData();
}

// Call it after Wear, as the callers here do. The pet events go out for every item, nails and
// clothes included, so their listeners receive ids that are not pets.
void CustomizationManager::Announce(const CustomizationItemSO& item) {
  EventManager::Customization::ApplyCustomization.Raise();
  EventManager::Pet::InstantiateCustomizationPet.Raise(item.itemId);
  EventManager::Pet::InstantiateGameplayPet.Raise(item.itemId);
}

// --- The screen's 3D preview

CustomizationManager* CustomizationManager::SyncWithUI() {
  if (engine::GameObject* mom = momCharacter.get()) {
    // Her scale and parent are recorded only on the first bind. A repeated call would otherwise
    // record the stand and scale 1 as her home, and OnClose would put her back there.
    if (!bound_) {
      _momScale = mom->transform().localScale();
      engine::Transform* home = mom->transform().parent();
      momHome_ = home ? engine::Ref<engine::GameObject>(&home->gameObject()) : engine::Ref<engine::GameObject>();
    }
    if (engine::GameObject* stand = momCharacterPosition.get()) mom->transform().SetParent(&stand->transform(), false);
    mom->transform().SetLocalPosition({});
    mom->transform().SetLocalRotation(engine::Quat::Identity());
    mom->transform().SetLocalScale({1, 1, 1});
    mom->SetActive(true);
    if (auto* animator = mom->GetComponentInChildren<engine::Animator>()) {
      animator->SetEnabled(true);
      animator->CrossFadeInFixedTime("Idle", 0.05f);
    }
  }
  // Made on the first bind and reused by later ones. Both cameras draw into this one texture,
  // which is why ShowCamera leaves at most one of them enabled.
  if (!previewTexture_)
    previewTexture_ = std::make_shared<engine::RenderTexture>(kPreviewWidth, kPreviewHeight, "customizationPreview");
  for (engine::Camera* camera : {momPreviewCamera.get(), petPreviewCamera.get()})
    if (camera) camera->targetTexture = previewTexture_;
  bound_ = true;
  return this;
}

// Passing null turns both cameras off, and so does any call while the screen is not bound.
void CustomizationManager::ShowCamera(engine::Camera* shown) {
  for (engine::Camera* camera : {momPreviewCamera.get(), petPreviewCamera.get()})
    if (camera) camera->SetEnabled(bound_ && camera == shown);
}

void CustomizationManager::DisableAll() {
  engine::SetActive(momCharacter, false);
  engine::SetActive(momHands, false);
  engine::SetActive(petParent, false);
}

void CustomizationManager::CharacterMeshEnabler(CharacterType type) {
  // Null when the catalogue has no such character. currentCategory is not touched and may still
  // belong to the previous character until SetCurrentCategory succeeds.
  currentCharacter = CharacterOf(type);
  DisableAll();
  // Only the pet parent is shown here; the mother's model or hands stay hidden until
  // ShowMotherFor.
  if (type == CharacterType::Pet) engine::SetActive(petParent, true);
  ShowCamera(type == CharacterType::Pet ? petPreviewCamera.get() : momPreviewCamera.get());
}

void CustomizationManager::ShowMotherFor(CategoryType category, engine::Vec3 at) {
  if (!bound_ || currentCharacter == nullptr || currentCharacter->characterType != CharacterType::Teacher) return;
  // With the default list, Skin shows the whole model and Nails shows the hands.
  const bool whole = std::ranges::find(wholeBodyCategories, category) != wholeBodyCategories.end();
  engine::SetActive(momCharacter, whole);
  engine::SetActive(momHands, !whole);
  if (engine::GameObject* hands = momHands.get(); hands && !whole) hands->transform().SetPosition(at);
}

void CustomizationManager::OnClose() {
  // Testing bound_ makes a second close harmless: momHome_ and _momScale hold her real place only
  // after a bind.
  if (engine::GameObject* mom = momCharacter.get(); mom && bound_) {
    engine::GameObject* home = momHome_.get();
    mom->transform().SetParent(home ? &home->transform() : nullptr, true);
    mom->transform().SetLocalScale(_momScale);
  }
  DisableAll();
  // Cleared before the cameras are switched, since ShowCamera reads it.
  bound_ = false;
  ShowCamera(nullptr);
}

}  // namespace Game
