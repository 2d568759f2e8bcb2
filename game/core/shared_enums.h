#pragma once
// The shared enumerations of the game: what travels on the event bus and what
// the data assets store. Data files hold these as their numbers, so every
// number is fixed for good: a member is never renumbered and the gaps stay.
// Each list is one X-macro, from which engine/assets/enum_table.h builds the
// name tables (names are used as texts: panel resource names, preference keys,
// ad placements), e.g. engine::EnumName(UIPanels::UI_Shop) == "UI_Shop".
//
// Namespaces: the game lives in `Game`; power-ups and cut scenes keep their
// own namespaces (`Game::Powerups::PowerupType`, `Game::CutScenes::CutScene`).

#include <cstdint>

#include "engine/assets/enum_table.h"

namespace Game {

// ItemType: what a carried item is; a few members are action codes objects report in place of an item.
#define GAME_ITEM_TYPE_LIST(X) X(None, 0) X(Baby, 1) X(MilkEmptyBottle, 2) X(MilkFilledBottle, 3) X(Pacifier, 4) \
  X(Horse, 5) X(Swing, 6) X(Powder, 7) X(MilkHeater, 8) X(Jelly, 9) X(MilkBox, 10) X(DogBowl, 21) X(DogFood, 22) \
  X(Cookie, 40) X(Pizza, 41) X(Cake, 42) X(FilledMug, 199) X(EmptyMug, 200) X(Calculator, 201) X(Gift, 202) \
  X(Laptop, 203) X(Comb, 204) X(Basketball, 205) X(Torch, 206) X(Book, 207) X(Schoolbag, 208) \
  X(ShoppingBag, 209) X(Egg, 210) X(TShirt, 211) X(Sponge, 212) X(Gamepad, 213) X(Perfume, 214) X(WaterCan, 215) \
  X(FoodPlate, 216) X(TrashBag, 217) X(Detergent, 218) X(BeachBall, 219) X(Extinguisher, 220) X(Mop, 221) \
  X(MobileShop, 222) X(DeliveryBox, 223) X(PurchaseItems, 224) X(Apple, 225) X(JuiceGlass, 226) X(Tablet, 227) \
  X(TabletCheck, 228) X(BabySponge, 229) X(Sushi, 230) X(CookedSushi, 231) X(WakeUp, 232) X(OpenFridge, 233) \
  X(PlainBread, 234) X(Toast, 235) X(EmptyMilkGlass, 236) X(FilledMilkGlass, 237) X(Blocks, 238) \
  X(PaintBrush, 239) X(BabySwing, 240) X(DirtyDishes, 241) X(CleanDishes, 242) X(WrinkledTShirt, 243) \
  X(PressedTShirt, 244) X(Pliers, 245) X(Screwdriver, 246) X(Tape, 247) X(MeasuringTape, 248) X(Cutter, 249) \
  X(VaccumCleaner, 250) X(WaterFilledFeeder, 251) X(WashedFeeder, 252) X(DirtyFeeder, 253) \
  X(FilledGroceryBag, 254) X(EmptyGroceryBag, 255) X(Letter, 266) X(Shovel, 267) X(Seeds, 268) X(Teddy, 269) \
  X(Shoes, 270) X(WaterBottle, 271) X(FilledWaterBottle, 272) X(RingLight, 273) X(Lunchbox, 275) \
  X(EmptyBox, 276) X(PositionForSelfie, 277) X(TakeSelfie, 278) X(Burger, 279) X(Piano, 280) X(FriedEgg, 281) \
  X(SpinWheel, 282) X(FruitsBucket, 283) X(FilledFruitBucket, 284) X(PluckFruits, 285) X(WaterGun, 290) \
  X(Vape, 291) X(MobilePhone, 292) X(HandCuffs, 293) X(SmartPhone, 294) X(Guitar, 295) X(FoodTray, 300) \
  X(Pencil, 301) X(Duster, 302) X(Flyer, 303)
HOUSE_ENUM(ItemType, std::int32_t, GAME_ITEM_TYPE_LIST)

// InteractionTarget: what an interactable object, character or task end point is.
#define GAME_INTERACTION_TARGET_LIST(X) X(None, 0) X(Baby, 1) X(Dad, 2) X(Son, 3) X(Daughter, 4) X(Mom, 5) \
  X(Guest, 6) X(Player, 7) X(Pet, 8) X(BabyChair, 21) X(Horse, 22) X(BabyBed, 23) X(ChangingStation, 24) \
  X(BathTub, 25) X(DogBowl, 41) X(CoffeeMachine, 42) X(ChatSpot, 43) X(FilledMug, 44) X(Pizza, 45) \
  X(GroceryShelf, 46) X(BabyStroller, 47) X(HotPan, 48) X(ClothesBasket, 49) X(ClothesHanger, 50) \
  X(DiningTable, 51) X(BottleWarmer, 52) X(LivingRoomSofa, 53) X(Plant, 54) X(DustBin, 55) X(TableOnFire, 56) \
  X(ShelfOnFire, 57) X(WetSpot1, 58) X(WetSpot2, 59) X(WetSpot3, 60) X(MobileShop, 61) X(DeliveryShelf, 62) \
  X(Juicer, 63) X(Tablet, 64) X(SushiPan, 65) X(Fridge, 66) X(BasketBallHoop, 67) X(Toaster, 68) \
  X(EmptyGlass, 69) X(ToyBox, 70) X(PaintCanvas, 71) X(Swing, 72) X(Dishwasher, 73) X(IronTable, 74) \
  X(DirtyCarpet, 75) X(WaterKettle, 76) X(KitchenSink, 77) X(EmptyGroceryBag, 78) X(PlantField, 79) \
  X(ShoeRack, 80) X(Microwave, 81) X(WaterTap, 82) X(WaterDispenser, 83) X(Lunchbox, 90) X(RingLight, 91) \
  X(Piano, 95) X(SelfieZone, 96) X(BuildMode, 97) X(DeliveryZone, 98) X(SpinWheel, 99) X(AppleTree, 100) \
  X(Receptionist, 119) X(Self, 120) X(Student1, 121) X(Student2, 122) X(Student3, 123) X(Student4, 124) \
  X(Student5, 125) X(Student6, 126) X(Principal, 127) X(QNA_Start, 128) X(QNA_End, 129) \
  X(DrawNCheck1_Start, 130) X(DrawNCheck_End, 131) X(PaperDistribution_Start, 132) X(PaperDistribution_End, 133) \
  X(CheatCatch_Start, 134) X(CheatCatch_End, 135) X(PencilSharp, 136) X(ArtRoom, 137) X(CafeChair, 138) \
  X(ScienceRoom, 140) X(DrawNCheck2_Start, 141) X(NoticeBoard1, 142) X(NoticeBoard2, 143) X(ScienceLab, 144) \
  X(RoomInspection_Start, 145) X(RoomInspection_End, 146) X(BooksOrganization_Start, 147) \
  X(BooksOrganization_End, 148) X(PaperSorting1_Start, 149) X(PaperSorting1_End, 150) \
  X(BrushSorting1_Start, 151) X(BrushSorting1_End, 152) X(JigSawPuzzle1, 153) X(PaperShredder, 154) \
  X(HallMonitor_Start, 155) X(HallMonitor_End, 156) X(NoisePatrol_Start, 157) X(NoisePatrol_End, 158) \
  X(BlackBoard_Start, 159) X(BlackBoard_End, 160) X(Nursing_Start, 161) X(Nursing_End, 162) \
  X(TrashCollection_Start, 163) X(TrashCollection_End, 164)
HOUSE_ENUM(InteractionTarget, std::int32_t, GAME_INTERACTION_TARGET_LIST)

// TaskCharacter: who or what a task belongs to (0 is Baby: there is no empty member).
#define GAME_TASK_CHARACTER_LIST(X) X(Baby, 0) X(Dad, 1) X(Son, 2) X(Daughter, 3) X(Mom, 4) X(Guest, 5) \
  X(Player, 6) X(Dog, 7) X(Chores, 8) X(DiningTable, 9) X(Sofa, 10) X(Fire, 11) X(Floor, 12) X(Phone, 13) \
  X(Pet, 14) X(Receptionist, 19) X(Self, 20) X(Student1, 21) X(Student2, 22) X(Student3, 23) X(Student4, 24) \
  X(Student5, 25) X(Student6, 26) X(Principal, 27) X(Teacher, 28)
HOUSE_ENUM(TaskCharacter, std::int32_t, GAME_TASK_CHARACTER_LIST)

// TaskType: the kind of a task step.
#define GAME_TASK_TYPE_LIST(X) X(PickUp, 0) X(Interact, 1) X(MoveTo, 2) X(Talk, 3) X(Self, 4)
HOUSE_ENUM(TaskType, std::int32_t, GAME_TASK_TYPE_LIST)

// TaskMiniGameType: which school or emergency mini-game a task opens.
#define GAME_TASK_MINI_GAME_TYPE_LIST(X) X(None, 0) X(QNA_Test1, 1) X(DrawNCheck1, 2) X(PaperDistribution, 3) \
  X(CheatCatch, 4) X(PencilSharp, 5) X(BoardErase, 6) X(DrawNCheck2, 7) X(HallMonitor, 8) X(NoisePatrol, 9) \
  X(Nursing_Stitch, 10) X(Nursing_Spray, 11) X(Nursing_GlassShard, 12) X(FireExtinguisher, 13)
HOUSE_ENUM(TaskMiniGameType, std::int32_t, GAME_TASK_MINI_GAME_TYPE_LIST)

// PowerupType: the power-ups and mini-games; the name fills the ad placement "Powerup_{0}".
#define GAME_POWERUP_TYPE_LIST(X) X(None, 0) X(Sprint, 1) X(CleanerRobo, 2) X(CottonCandy, 3) X(MassageChair, 4) \
  X(Dog, 5) X(Dartboard, 6) X(Yoga, 7) X(Television, 8) X(PunchingBag, 9) X(PizzaDelivery, 10) X(WhackAToy, 11) \
  X(BaloonShooter, 12) X(Cat, 13) X(Pet, 14) X(FridgeRestoking, 15) X(BaseballGame, 16) X(PinataMiniGame, 17) \
  X(BowlingArena, 18) X(TableTennis, 19) X(GarbageToss, 25)
namespace Powerups {
HOUSE_ENUM(PowerupType, std::int32_t, GAME_POWERUP_TYPE_LIST)
}  // namespace Powerups

// AreaName: the house areas that unlock by day; the name makes the key "{0}_isUnlocked".
#define GAME_AREA_NAME_LIST(X) X(LivingRoom_1, 0) X(LivingRoom_2, 1) X(LivingRoom_3, 2) X(BathRoom, 3) \
  X(BabyRoom, 4) X(BedRoom1_Area1, 5) X(BedRoom_2, 6) X(Bakyard, 7) X(Stairs, 8) X(Kitchen_Area1, 9) \
  X(Kitchen_Area2, 10) X(BedRoom1_Area2, 11)
HOUSE_ENUM(AreaName, std::int32_t, GAME_AREA_NAME_LIST)

// CutScene: the cut scenes; None (999) is a day without a closing cut scene.
#define GAME_CUT_SCENE_LIST(X) X(Intro, 0) X(Cooking, 1) X(FamilyYoga, 2) X(MomTired, 3) X(PizzaDelivery, 4) \
  X(MomReading, 5) X(MomRelax, 6) X(LunchTime, 7) X(UsingLaptop, 8) X(None, 999)
namespace CutScenes {
HOUSE_ENUM(CutScene, std::int32_t, GAME_CUT_SCENE_LIST)
}  // namespace CutScenes

// BuildModeCategoryType: the build-mode furniture categories.
#define GAME_BUILD_MODE_CATEGORY_TYPE_LIST(X) X(None, 0) X(BabyCot, 1) X(BabyChair, 2) X(BabyBath, 3) \
  X(Toilet, 11) X(Fridge, 16) X(CoffeeMachine, 17) X(Piano, 18) X(Microwave, 19) X(Sofa, 31) X(BedSmall, 34) \
  X(Bed, 35) X(Table, 36)
HOUSE_ENUM(BuildModeCategoryType, std::int32_t, GAME_BUILD_MODE_CATEGORY_TYPE_LIST)

// UIPanels: the panels opened by name; the name is the panel's resource name (11 and 18 are unused).
#define GAME_UIPANELS_LIST(X) X(UI_LevelComplete, 0) X(UI_LevelFail, 1) X(UI_PausePanel, 2) \
  X(UI_SettingsPanel, 3) X(UI_RelaxPanel, 4) X(UI_DailyRewards, 5) X(UI_MobilePhone, 6) X(UI_TestCheck, 7) \
  X(UI_Customization, 8) X(UI_Livestream, 9) X(UI_Shop, 10) X(UI_Dartboard, 12) X(UI_Popup_QuickTask, 13) \
  X(UI_Popup_SpecialDeals, 14) X(UI_Popup_SpecialOutfits, 15) X(UI_PunchBag, 16) X(UI_BuildMode, 17) \
  X(UI_SelfieMode, 19) X(UI_Piano, 20) X(UI_BalloonGame, 21) X(UI_WhackAToy, 22) X(UI_Popup_RateUs, 23) \
  X(UI_Popup_Recommended, 24) X(UI_FruitsPlucking, 25) X(UI_FridgeRestocking, 26) X(UI_BaseBallGame, 27) \
  X(UI_PaperPlane, 28) X(UI_PinataSmashing, 29) X(UI_BowlingArena, 30) X(UI_TableTennis, 31) X(UI_XpRoad, 32) \
  X(UI_Test_QNA, 33) X(UI_DrawNCheck, 34) X(UI_PaperDistribution, 35) X(UI_CheatCatch, 36) X(UI_PencilSharp, 37) \
  X(UI_EraseBoard, 38) X(UI_ScienceLab, 39) X(UI_CheatingNotes, 40) X(UI_BooksOrganization, 41) \
  X(UI_PaperSorting, 42) X(UI_BrushSorting, 43) X(UI_JigsawPuzzle, 44) X(UI_PaperShredding, 45) \
  X(UI_InternetConnectivity, 46) X(UI_PopupWhack, 47) X(UI_PopupSpinWheel, 48) X(UI_HallMonitor, 49) \
  X(UI_NoisePatrol, 50) X(UI_EmergencyNursing, 51) X(UI_EmergencyTask, 52) X(UI_CompletionBanner, 53) \
  X(UI_TrashCollector, 54) X(UI_EmergencyTaskPopUp, 55) X(UI_TutorialCustomization, 56)
HOUSE_ENUM(UIPanels, std::int32_t, GAME_UIPANELS_LIST)

// CanvasType: the two UI canvases; Overlay is drawn on top.
#define GAME_CANVAS_TYPE_LIST(X) X(ScreenSpace, 0) X(Overlay, 1)
HOUSE_ENUM(CanvasType, std::int32_t, GAME_CANVAS_TYPE_LIST)

// SoundEffect: named sound effects; None is 999.
#define GAME_SOUND_EFFECT_LIST(X) X(UI_Click, 0) X(ItemPick, 1) X(NewTask, 2) X(TaskDone, 3) \
  X(ActionPerformed, 4) X(GemsCollect, 5) X(LevelComplete, 6) X(GemsButtonClick, 7) X(CoffeeMachine, 8) \
  X(Drink, 9) X(DoorOpen, 10) X(DoorClose, 11) X(RelaxUI, 12) X(ItemDrop, 13) X(BabyGiggle, 14) \
  X(BabyGiggle2, 15) X(BabyGiggle3, 16) X(ReminderBell, 17) X(PhoneDial, 18) X(OvenBeep, 19) X(OvenBell, 20) \
  X(SwitchToggle, 21) X(TableScrub, 22) X(Spray, 23) X(WaterSplash, 24) X(Swoosh, 25) X(PowderShake, 26) \
  X(Doorbell, 27) X(Juicer, 28) X(Purchase, 29) X(BallScore, 30) X(Frying, 31) X(PourWater, 32) X(Shovel, 33) \
  X(Gears, 34) X(Notification, 35) X(Perfect, 36) X(SoftHit, 37) X(Dog, 38) X(Camera, 39) X(Fill, 40) \
  X(CookieCrunch, 41) X(LaserGun, 42) X(Success3, 43) X(Success1, 44) X(XpLevelUp, 45) X(Click, 46) \
  X(SchoolBell, 47) X(Success2, 48) X(ItemUnlock, 200) X(WrongTap, 201) X(Hint, 202) X(Fire, 203) \
  X(Surprise_M, 204) X(Surprise_F, 205) X(Locker_Open, 206) X(Locker_Close, 207) X(Whistle, 208) X(Bomb, 209) \
  X(SmallError, 210) X(PaperFlip, 211) X(CrowdCheer, 212) X(Write, 213) X(Shredder, 214) X(TapWater, 215) \
  X(ToiletFlush, 216) X(PopupOpen, 217) X(SpecialOffer, 218) X(Spinwheel, 219) X(WhackAToy, 220) X(LootBox, 221) \
  X(EmergencyTask, 222) X(Ping1, 223) X(Ping2, 224) X(Poof, 225) X(None, 999)
HOUSE_ENUM(SoundEffect, std::int32_t, GAME_SOUND_EFFECT_LIST)

// GameHaptic: named haptic patterns.
#define GAME_GAME_HAPTIC_LIST(X) X(Selection, 0) X(Success, 1) X(Warning, 2) X(Failure, 3) X(LightImpact, 4) \
  X(MediumImpact, 5) X(HeavyImpact, 6) X(RigidImpact, 7) X(SoftImpact, 8)
HOUSE_ENUM(GameHaptic, std::int32_t, GAME_GAME_HAPTIC_LIST)

// ParticleType: named particle effects; None plays nothing.
#define GAME_PARTICLE_TYPE_LIST(X) X(None, 0) X(ConfettiCircle, 1) X(CookieCrumbs, 2) X(Powder, 3) \
  X(PizzaCrumbs, 4) X(Sparks, 5) X(Sushi, 6)
HOUSE_ENUM(ParticleType, std::int32_t, GAME_PARTICLE_TYPE_LIST)

// ItemState: the state of a customization or build-mode item (0..2 are also build-mode variant states).
#define GAME_ITEM_STATE_LIST(X) X(Selected, 0) X(Unlocked, 1) X(Locked, 2) X(Default, 3)
HOUSE_ENUM(ItemState, std::int32_t, GAME_ITEM_STATE_LIST)

// ExperienceType: when an item or object pays experience.
#define GAME_EXPERIENCE_TYPE_LIST(X) X(None, 0) X(OnPickup, 1) X(OnDrop, 2) X(SimpleInteraction, 3) \
  X(RewardedInteraction, 4)
HOUSE_ENUM(ExperienceType, std::int32_t, GAME_EXPERIENCE_TYPE_LIST)

// Expression: character facial expressions.
#define GAME_EXPRESSION_LIST(X) X(None, 0) X(Anger, 1) X(Surprise, 2) X(Smile, 3) X(Laugh, 4) X(Sad, 5) \
  X(Blink, 6) X(Sleep, 7)
HOUSE_ENUM(Expression, std::int32_t, GAME_EXPRESSION_LIST)

// BuildItemType: the build-mode variants.
#define GAME_BUILD_ITEM_TYPE_LIST(X) X(NONE, 0) X(BabyChair1, 1) X(BabyChair2, 2) X(BabyChair3, 3) \
  X(BabyBath1, 5) X(BabyBath2, 6) X(BabyBath3, 7) X(BabyCot1, 8) X(BabyCot2, 9) X(BabyCot3, 10) X(Commode1, 31) \
  X(Commode2, 32) X(Commode3, 33) X(Microwave1, 41) X(Microwave2, 42) X(Microwave3, 43) X(Fridge1, 44) \
  X(Fridge2, 45) X(Fridge3, 46) X(CoffeeMachine1, 47) X(CoffeeMachine2, 48) X(CoffeeMachine3, 49) X(Table1, 81) \
  X(Table2, 82) X(Piano1, 83) X(Piano2, 84) X(Piano3, 85) X(Bed1, 86) X(Bed2, 87) X(Bed3, 88) X(Bed4, 89) \
  X(Sofa1, 90) X(Sofa2, 91) X(Sofa3, 92) X(Sofa4, 93)
HOUSE_ENUM(BuildItemType, std::int32_t, GAME_BUILD_ITEM_TYPE_LIST)

// CategoryType: customization categories.
#define GAME_CATEGORY_TYPE_LIST(X) X(NONE, 0) X(Hair, 1) X(Nails, 2) X(Watches, 3) X(Rings, 4) X(Hat, 5) \
  X(Clothes, 6) X(Glasses, 7) X(Skin, 8) X(Pets, 9) X(All, 10)
HOUSE_ENUM(CategoryType, std::int32_t, GAME_CATEGORY_TYPE_LIST)

// CustomizationItems: customization item identifiers.
#define GAME_CUSTOMIZATION_ITEMS_LIST(X) X(Default, 0) X(Nail_Blue, 1) X(Nail_Pink, 2) X(Nail_Red, 3) \
  X(Nail_Green, 4) X(Ring_Diamond, 5) X(Ring_Heart, 6) X(Costume_Pink, 7) X(Costume_Dark, 8) X(Watch_Blue, 9) \
  X(Watch_Brown, 10) X(Watch_Skin, 11) X(Baby_Hair_Black, 12) X(Baby_Hair_Orange, 13) X(Baby_Hair_Yellow, 14) \
  X(Baby_Glasses_Dollar, 15) X(Baby_Glasses_Heart, 16) X(Baby_Hat_Pink, 17) X(Baby_Hat_Stripped, 18) \
  X(Baby_Costume_Cowboy, 19) X(ComingSoon, 20) X(CowBoyHat, 21) X(Mom_Santa, 30) X(Teacher_Purple, 31) \
  X(DaughterBlack, 41) X(DaughterChristmas, 42) X(FatherChristmas, 51) X(Son1, 61) X(Son2, 62) \
  X(BabyCostume1, 71) X(BabySanta, 72) X(DogA, 101) X(DogB, 102) X(CatA, 103) X(Pig, 104) X(TigerA, 105) \
  X(WolfA, 106) X(ChickA, 107) X(RingPink, 120) X(RingWhite, 121) X(RingRed, 122) X(WatchBrown, 123) \
  X(WatchBlue, 124) X(WatchPink, 125) X(TeacherYellow, 126)
HOUSE_ENUM(CustomizationItems, std::int32_t, GAME_CUSTOMIZATION_ITEMS_LIST)

// ExpressionSounds: character voice reactions; None is 999.
#define GAME_EXPRESSION_SOUNDS_LIST(X) X(Surprise, 0) X(Celebrate, 1) X(Thinking, 2) X(Failure, 3) X(Scold, 4) \
  X(Injured, 5) X(Yeah, 20) X(Cool, 21) X(Gotit, 22) X(Perfect, 23) X(None, 999)
HOUSE_ENUM(ExpressionSounds, std::int32_t, GAME_EXPRESSION_SOUNDS_LIST)

// InjuryType: the injuries of the nursing task.
#define GAME_INJURY_TYPE_LIST(X) X(Stitch, 0) X(Spray, 1) X(GlassShard, 2)
HOUSE_ENUM(InjuryType, std::int32_t, GAME_INJURY_TYPE_LIST)

// Shopitem: the groceries of the phone shop and its delivery box.
#define GAME_SHOPITEM_LIST(X) X(Honey, 0) X(Milk, 1) X(Eggs, 2) X(Cereal, 3) X(Bread, 4) X(MilkBottle, 5) \
  X(Apple, 6) X(Juice, 7)
HOUSE_ENUM(Shopitem, std::int32_t, GAME_SHOPITEM_LIST)
}  // namespace Game
