#pragma once
// CustomizationManager: the rules of the customization catalogue (one in the
// menu and one in the gameplay scene). It decides which item of a category is
// worn, which items are taken free, bought with cash or unlocked by one
// rewarded ad, and announces every selection on the bus so the characters
// re-dress and the chosen pet appears (ApplyCustomization, then the preview
// and the house pet by the item's id).
//
//   {"type": "CustomizationManager",
//    "fields": {"allCharacters": ["customization_mom", "customization_pet"]}}
//
// Item states live in the customization save (UtilityClass, customization_save.h).
// An item without an entry is Locked; a Free item never shows as locked. Items
// never return to Locked. Whatever selects an item (the screen, a reward on
// the bus) makes it the only Selected item of its category, the others
// becoming Unlocked, before the save is written; an old save holding several
// Selected items in one category still wears the first in catalogue order.
//
// The screen binds to it (customization screen): the tiles redraw on
// itemsChanged and the name label follows selectedName. It also keeps the
// screen's 3D preview, a stage of the scene (customization/PreviewStage): the
// mother (whole for the categories of wholeBodyCategories, else her hands) or
// the pet parent PetManager fills, each seen by its own camera, which draws
// into previewTexture() while the screen is bound (headless it stays blank).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/core/slot.h"
#include "game/meta/customization_catalogue.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CustomizationManager : public engine::Component {
  HOUSE_COMPONENT(CustomizationManager)

 public:
  static void Describe(engine::FieldSet<CustomizationManager>& f);

  static constexpr std::string_view SaveKey = "CustomizationSave";
  static constexpr std::string_view kAdPlacement = "Customization";

  // The scene's manager, for the customization screen that binds to it.
  static constinit inline QuerySlot<CustomizationManager*()> GetCustomizationManager{"Customization",
                                                                                     "GetCustomizationManager"};

  // Authored catalogue.
  std::vector<const CharacterCustomizationSO*> allCharacters;

  // Authored preview stage (all optional).
  engine::Ref<engine::GameObject> momCharacter;          // the mother's preview model
  engine::Ref<engine::GameObject> momCharacterPosition;  // the stand she is put on while bound
  engine::Ref<engine::GameObject> momHands;              // the hands preview
  engine::Ref<engine::GameObject> petParent;             // PetManager's customizationPetParent
  engine::Ref<engine::Camera> momPreviewCamera, petPreviewCamera;
  // Categories the whole mother previews; every other category of hers shows the hands.
  std::vector<CategoryType> wholeBodyCategories{CategoryType::Skin};

  static constexpr int kPreviewWidth = 290, kPreviewHeight = 300;  // the picture, in pixels

  // What the screen shows.
  const CharacterCustomizationSO* currentCharacter = nullptr;
  const CustomizationCategorySO* currentCategory = nullptr;

  // The screen's hooks: tiles redraw, the label names the chosen item.
  engine::Signal<void()> itemsChanged;
  engine::Signal<void(std::string_view)> selectedName;

  // The item's unlock type for this run: Free once the customization tutorial has made it free
  // (it stays free until the app ends), else the authored one.
  static UnlockType UnlockTypeOf(const CustomizationItemSO& item);
  static void MakeFreeForTutorial(const CustomizationItemSO& item);

  // Shown state: Selected when stored so; else Unlocked for a Free item; else the stored state.
  static ItemState ShownState(const CustomizationItemSO& item);
  // How a Locked item is obtained now: Coin while the balance covers the price, else Ad;
  // Ad for Ad items; ComingSoon for items that cannot be had.
  static UnlockType UnlockPath(const CustomizationItemSO& item);

  // A tile's press (`startPos`, `target`: the cash flight of a purchase), and what came of it.
  enum class ClickResult { Nothing, Selected, Bought, OutOfCash, AdAsked };
  ClickResult OnItemClicked(const CustomizationItemSO& item, engine::Vec3 startPos, engine::Transform* target);

  void SelectItem(const CustomizationItemSO* item);
  void DeselectPrevious();  // the current category's Selected items become Unlocked (not written)
  bool TryUnlockWithCoins(const CustomizationItemSO& item, engine::Vec3 startPos, engine::Transform* target);
  void UnlockItemWithAd(const CustomizationItemSO& item);
  void SetDefaultSelection();
  void RefreshActiveItemUIs();

  // Screen navigation over the catalogue.
  const CharacterCustomizationSO* CharacterOf(CharacterType type) const;  // the first of that type
  // Makes the category current (the first of the current character with that type); false when it has none.
  bool SetCurrentCategory(CategoryType type);

  // The preview. SyncWithUI binds the screen: the mother goes on her stand (local zero, scale 1) and idles.
  CustomizationManager* SyncWithUI();
  // The current character becomes the first of `type`; every preview model is hidden, then the pet parent shown
  // for the pet, and that character's camera draws the picture.
  void CharacterMeshEnabler(CharacterType type);
  // The mother: the whole model for a whole-body category, else the hands at `at`.
  void ShowMotherFor(CategoryType category, engine::Vec3 at);
  // The mother back off her stand with her scale, every preview hidden, the cameras off.
  void OnClose();
  void DisableAll();
  const std::shared_ptr<engine::RenderTexture>& previewTexture() const { return previewTexture_; }
  bool isBound() const { return bound_; }

  // Bus handlers.
  void SetItemAsSelected(std::string_view id);
  void SaveItem(std::string_view id);

  // The catalogue entry of an id, and the category that holds it.
  const CustomizationItemSO* FindItem(std::string_view id) const;
  const CustomizationCategorySO* CategoryOf(const CustomizationItemSO& item) const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Wear(const CustomizationItemSO& item, const CustomizationCategorySO* category);
  void Announce(const CustomizationItemSO& item);
  void ShowCamera(engine::Camera* shown);

  engine::Vec3 _momScale{1, 1, 1};
  engine::Ref<engine::GameObject> momHome_;  // the mother's parent before binding (empty: a root)
  std::shared_ptr<engine::RenderTexture> previewTexture_;
  bool bound_ = false;
};

}  // namespace Game
