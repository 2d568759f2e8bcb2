/*
 * Compares shared enumerations, as the engine lists them, with tables typed by hand, so a change
 * on one side alone shows up as a failure. Each row of Cases() ties an enum type to its expected
 * text through function pointers, which lets one parameterized test handle many unrelated types.
 * That test parses the text, checks the parse against a separate count, compares the lists in
 * order and then tries the engine's lookups by name and by number. A second test pins the storage
 * type and the printed form.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/core/shared_enums.h"

// The stored numbers and names of the shared enumerations, written out as the
// data files and the design tables know them. A renumbered, renamed, missing or
// extra member fails here.
namespace Game {
namespace {

using Members = std::vector<std::pair<std::string, long long>>;

// Keeps the order in which the engine lists the entries, because the test compares whole vectors
// and a swapped pair counts as a difference. Copying names to std::string and widening values to
// long long gives the same result type for every E, so one function pointer type fits them all.
template <typename E>
Members EntriesOf() {
  Members out;
  for (const auto& entry : engine::EnumEntries<E>())
    out.emplace_back(std::string(entry.name), static_cast<long long>(entry.value));
  return out;
}

// "A = 0, B = 7, 11 (reserved: no panel)" -> {{"A", 0}, {"B", 7}}; reserved numbers are collected apart.
Members ParseMembers(const std::string& text, std::vector<long long>& reserved) {
  // Reserved numbers are appended without clearing the vector, so the caller has to pass an empty
  // one. Text that matches neither pattern is skipped silently, which is why the test also checks
  // the total against EnumCase::numbers.
  Members out;
  // A member needs a name, " = " and a number, so "11 (reserved: no panel)" does not match for
  // lack of an equals sign. Being static, both patterns are compiled once and outlive the
  // iterators, which only point at them.
  static const std::regex member(R"(([A-Za-z0-9_]+) = (-?\d+))");
  // The number has to stand at the start of the text or right after ", ". In "UI_Shop = 10, 11
  // (reserved: no panel)" the 10 is passed over, while ", 11 (reserved" matches and yields 11.
  static const std::regex unused(R"((?:^|, )(\d+) \(reserved)");
  // The default-constructed iterator marks the end of the matches. The pattern lets only digits
  // through after an optional minus sign, so std::stoll can fail only on a number outside the
  // range of long long.
  for (std::sregex_iterator it(text.begin(), text.end(), member), end; it != end; ++it)
    out.emplace_back((*it)[1].str(), std::stoll((*it)[2].str()));
  for (std::sregex_iterator it(text.begin(), text.end(), unused), end; it != end; ++it)
    reserved.push_back(std::stoll((*it)[1].str()));
  return out;
}

// Reduces the lookup's result to a bool, so that E is absent from the signature and the address
// fits EnumCase::isDeclared.
template <typename E>
bool NumberIsDeclared(long long number) {
  return engine::EnumFromNumber<E>(number).has_value();
}
template <typename E>
std::string NameRoundTrip(const std::string& name) {
  auto value = engine::EnumFromName<E>(name);
  return value ? std::string(engine::EnumName(*value)) : std::string("<none>");
}

// One row of the table. The enum type survives only inside the three function pointers, so rows
// for different enums can share a vector. The texts are string literals that last for the whole
// run, so copying a row copies just pointers and a count.
struct EnumCase {
  // Also becomes the last part of the test's name, so it has to be unique among the rows and free
  // of "::". The row for Powerups::PowerupType therefore says just "PowerupType".
  const char* type;
  // Typed by hand and not computed from the text, so that it can reveal an entry the parser
  // missed. UIPanels has 55 members and 2 reserved numbers, hence 57.
  int numbers;                       // members plus reserved numbers
  Members (*declared)();             // what the code declares, in order
  const char* expected;              // name = number, in order
  // The test calls this and roundTrip without a null check, so a row built without Case() must set
  // both.
  bool (*isDeclared)(long long) = nullptr;
  std::string (*roundTrip)(const std::string&) = nullptr;
};

// Takes all three pointers from the one type argument, so a row cannot mix the helpers of two
// enums. The type text is not compared with E; a wrong one would mislabel the test and its
// failures.
template <typename E>
EnumCase Case(const char* type, int numbers, const char* expected) {
  return {type, numbers, &EntriesOf<E>, expected, &NumberIsDeclared<E>, &NameRoundTrip<E>};
}

// The table is a local static, built on the first call, so it is ready whenever gtest asks for the
// parameters, whatever the order of static initialization.
const std::vector<EnumCase>& Cases() {
  // A new member needs both its text and a higher count in its row. Names repeat across types with
  // different numbers: Dog is 7 in TaskCharacter, 5 in PowerupType and 38 in SoundEffect, and None
  // is 0 in ItemType but 999 in CutScene. A plain gap, such as 11 to 20 in ItemType, is left out
  // of the text; writing a number as reserved adds it to the count and to the check that it is not
  // declared.
  static const std::vector<EnumCase> cases = {
      Case<ItemType>("ItemType", 102,
           "None = 0, Baby = 1, MilkEmptyBottle = 2, MilkFilledBottle = 3, Pacifier = 4, Horse = 5, "
           "Swing = 6, Powder = 7, MilkHeater = 8, Jelly = 9, MilkBox = 10, DogBowl = 21, "
           "DogFood = 22, Cookie = 40, Pizza = 41, Cake = 42, FilledMug = 199, EmptyMug = 200, "
           "Calculator = 201, Gift = 202, Laptop = 203, Comb = 204, Basketball = 205, Torch = 206, "
           "Book = 207, Schoolbag = 208, ShoppingBag = 209, Egg = 210, TShirt = 211, Sponge = 212, "
           "Gamepad = 213, Perfume = 214, WaterCan = 215, FoodPlate = 216, TrashBag = 217, "
           "Detergent = 218, BeachBall = 219, Extinguisher = 220, Mop = 221, MobileShop = 222, "
           "DeliveryBox = 223, PurchaseItems = 224, Apple = 225, JuiceGlass = 226, Tablet = 227, "
           "TabletCheck = 228, BabySponge = 229, Sushi = 230, CookedSushi = 231, WakeUp = 232, "
           "OpenFridge = 233, PlainBread = 234, Toast = 235, EmptyMilkGlass = 236, "
           "FilledMilkGlass = 237, Blocks = 238, PaintBrush = 239, BabySwing = 240, "
           "DirtyDishes = 241, CleanDishes = 242, WrinkledTShirt = 243, PressedTShirt = 244, "
           "Pliers = 245, Screwdriver = 246, Tape = 247, MeasuringTape = 248, Cutter = 249, "
           "VaccumCleaner = 250, WaterFilledFeeder = 251, WashedFeeder = 252, DirtyFeeder = 253, "
           "FilledGroceryBag = 254, EmptyGroceryBag = 255, Letter = 266, Shovel = 267, Seeds = 268, "
           "Teddy = 269, Shoes = 270, WaterBottle = 271, FilledWaterBottle = 272, RingLight = 273, "
           "Lunchbox = 275, EmptyBox = 276, PositionForSelfie = 277, TakeSelfie = 278, "
           "Burger = 279, Piano = 280, FriedEgg = 281, SpinWheel = 282, FruitsBucket = 283, "
           "FilledFruitBucket = 284, PluckFruits = 285, WaterGun = 290, Vape = 291, "
           "MobilePhone = 292, HandCuffs = 293, SmartPhone = 294, Guitar = 295, FoodTray = 300, "
           "Pencil = 301, Duster = 302, Flyer = 303"),
      Case<InteractionTarget>("InteractionTarget", 110,
           "None = 0, Baby = 1, Dad = 2, Son = 3, Daughter = 4, Mom = 5, Guest = 6, Player = 7, "
           "Pet = 8, BabyChair = 21, Horse = 22, BabyBed = 23, ChangingStation = 24, BathTub = 25, "
           "DogBowl = 41, CoffeeMachine = 42, ChatSpot = 43, FilledMug = 44, Pizza = 45, "
           "GroceryShelf = 46, BabyStroller = 47, HotPan = 48, ClothesBasket = 49, "
           "ClothesHanger = 50, DiningTable = 51, BottleWarmer = 52, LivingRoomSofa = 53, "
           "Plant = 54, DustBin = 55, TableOnFire = 56, ShelfOnFire = 57, WetSpot1 = 58, "
           "WetSpot2 = 59, WetSpot3 = 60, MobileShop = 61, DeliveryShelf = 62, Juicer = 63, "
           "Tablet = 64, SushiPan = 65, Fridge = 66, BasketBallHoop = 67, Toaster = 68, "
           "EmptyGlass = 69, ToyBox = 70, PaintCanvas = 71, Swing = 72, Dishwasher = 73, "
           "IronTable = 74, DirtyCarpet = 75, WaterKettle = 76, KitchenSink = 77, "
           "EmptyGroceryBag = 78, PlantField = 79, ShoeRack = 80, Microwave = 81, WaterTap = 82, "
           "WaterDispenser = 83, Lunchbox = 90, RingLight = 91, Piano = 95, SelfieZone = 96, "
           "BuildMode = 97, DeliveryZone = 98, SpinWheel = 99, AppleTree = 100, Receptionist = 119, "
           "Self = 120, Student1 = 121, Student2 = 122, Student3 = 123, Student4 = 124, "
           "Student5 = 125, Student6 = 126, Principal = 127, QNA_Start = 128, QNA_End = 129, "
           "DrawNCheck1_Start = 130, DrawNCheck_End = 131, PaperDistribution_Start = 132, "
           "PaperDistribution_End = 133, CheatCatch_Start = 134, CheatCatch_End = 135, "
           "PencilSharp = 136, ArtRoom = 137, CafeChair = 138, ScienceRoom = 140, "
           "DrawNCheck2_Start = 141, NoticeBoard1 = 142, NoticeBoard2 = 143, ScienceLab = 144, "
           "RoomInspection_Start = 145, RoomInspection_End = 146, BooksOrganization_Start = 147, "
           "BooksOrganization_End = 148, PaperSorting1_Start = 149, PaperSorting1_End = 150, "
           "BrushSorting1_Start = 151, BrushSorting1_End = 152, JigSawPuzzle1 = 153, "
           "PaperShredder = 154, HallMonitor_Start = 155, HallMonitor_End = 156, "
           "NoisePatrol_Start = 157, NoisePatrol_End = 158, BlackBoard_Start = 159, "
           "BlackBoard_End = 160, Nursing_Start = 161, Nursing_End = 162, "
           "TrashCollection_Start = 163, TrashCollection_End = 164"),
      Case<TaskCharacter>("TaskCharacter", 25,
           "Baby = 0, Dad = 1, Son = 2, Daughter = 3, Mom = 4, Guest = 5, Player = 6, Dog = 7, "
           "Chores = 8, DiningTable = 9, Sofa = 10, Fire = 11, Floor = 12, Phone = 13, Pet = 14, "
           "Receptionist = 19, Self = 20, Student1 = 21, Student2 = 22, Student3 = 23, "
           "Student4 = 24, Student5 = 25, Student6 = 26, Principal = 27, Teacher = 28"),
      Case<TaskType>("TaskType", 5,
           "PickUp = 0, Interact = 1, MoveTo = 2, Talk = 3, Self = 4"),
      Case<TaskMiniGameType>("TaskMiniGameType", 14,
           "None = 0, QNA_Test1 = 1, DrawNCheck1 = 2, PaperDistribution = 3, CheatCatch = 4, "
           "PencilSharp = 5, BoardErase = 6, DrawNCheck2 = 7, HallMonitor = 8, NoisePatrol = 9, "
           "Nursing_Stitch = 10, Nursing_Spray = 11, Nursing_GlassShard = 12, "
           "FireExtinguisher = 13"),
      Case<Powerups::PowerupType>("PowerupType", 21,
           "None = 0, Sprint = 1, CleanerRobo = 2, CottonCandy = 3, MassageChair = 4, Dog = 5, "
           "Dartboard = 6, Yoga = 7, Television = 8, PunchingBag = 9, PizzaDelivery = 10, "
           "WhackAToy = 11, BaloonShooter = 12, Cat = 13, Pet = 14, FridgeRestoking = 15, "
           "BaseballGame = 16, PinataMiniGame = 17, BowlingArena = 18, TableTennis = 19, "
           "GarbageToss = 25"),
      Case<AreaName>("AreaName", 12,
           "LivingRoom_1 = 0, LivingRoom_2 = 1, LivingRoom_3 = 2, BathRoom = 3, BabyRoom = 4, "
           "BedRoom1_Area1 = 5, BedRoom_2 = 6, Bakyard = 7, Stairs = 8, Kitchen_Area1 = 9, "
           "Kitchen_Area2 = 10, BedRoom1_Area2 = 11"),
      Case<CutScenes::CutScene>("CutScene", 10,
           "Intro = 0, Cooking = 1, FamilyYoga = 2, MomTired = 3, PizzaDelivery = 4, "
           "MomReading = 5, MomRelax = 6, LunchTime = 7, UsingLaptop = 8, None = 999"),
      Case<BuildModeCategoryType>("BuildModeCategoryType", 13,
           "None = 0, BabyCot = 1, BabyChair = 2, BabyBath = 3, Toilet = 11, Fridge = 16, "
           "CoffeeMachine = 17, Piano = 18, Microwave = 19, Sofa = 31, BedSmall = 34, Bed = 35, "
           "Table = 36"),
      Case<UIPanels>("UIPanels", 57,
           "UI_LevelComplete = 0, UI_LevelFail = 1, UI_PausePanel = 2, UI_SettingsPanel = 3, "
           "UI_RelaxPanel = 4, UI_DailyRewards = 5, UI_MobilePhone = 6, UI_TestCheck = 7, "
           "UI_Customization = 8, UI_Livestream = 9, UI_Shop = 10, 11 (reserved: no panel), "
           "UI_Dartboard = 12, UI_Popup_QuickTask = 13, UI_Popup_SpecialDeals = 14, "
           "UI_Popup_SpecialOutfits = 15, UI_PunchBag = 16, UI_BuildMode = 17, "
           "18 (reserved: no panel), UI_SelfieMode = 19, UI_Piano = 20, UI_BalloonGame = 21, "
           "UI_WhackAToy = 22, UI_Popup_RateUs = 23, UI_Popup_Recommended = 24, "
           "UI_FruitsPlucking = 25, UI_FridgeRestocking = 26, UI_BaseBallGame = 27, "
           "UI_PaperPlane = 28, UI_PinataSmashing = 29, UI_BowlingArena = 30, UI_TableTennis = 31, "
           "UI_XpRoad = 32, UI_Test_QNA = 33, UI_DrawNCheck = 34, UI_PaperDistribution = 35, "
           "UI_CheatCatch = 36, UI_PencilSharp = 37, UI_EraseBoard = 38, UI_ScienceLab = 39, "
           "UI_CheatingNotes = 40, UI_BooksOrganization = 41, UI_PaperSorting = 42, "
           "UI_BrushSorting = 43, UI_JigsawPuzzle = 44, UI_PaperShredding = 45, "
           "UI_InternetConnectivity = 46, UI_PopupWhack = 47, UI_PopupSpinWheel = 48, "
           "UI_HallMonitor = 49, UI_NoisePatrol = 50, UI_EmergencyNursing = 51, "
           "UI_EmergencyTask = 52, UI_CompletionBanner = 53, UI_TrashCollector = 54, "
           "UI_EmergencyTaskPopUp = 55, UI_TutorialCustomization = 56"),
      Case<CanvasType>("CanvasType", 2,
           "ScreenSpace = 0, Overlay = 1"),
      Case<SoundEffect>("SoundEffect", 76,
           "UI_Click = 0, ItemPick = 1, NewTask = 2, TaskDone = 3, ActionPerformed = 4, "
           "GemsCollect = 5, LevelComplete = 6, GemsButtonClick = 7, CoffeeMachine = 8, Drink = 9, "
           "DoorOpen = 10, DoorClose = 11, RelaxUI = 12, ItemDrop = 13, BabyGiggle = 14, "
           "BabyGiggle2 = 15, BabyGiggle3 = 16, ReminderBell = 17, PhoneDial = 18, OvenBeep = 19, "
           "OvenBell = 20, SwitchToggle = 21, TableScrub = 22, Spray = 23, WaterSplash = 24, "
           "Swoosh = 25, PowderShake = 26, Doorbell = 27, Juicer = 28, Purchase = 29, "
           "BallScore = 30, Frying = 31, PourWater = 32, Shovel = 33, Gears = 34, "
           "Notification = 35, Perfect = 36, SoftHit = 37, Dog = 38, Camera = 39, Fill = 40, "
           "CookieCrunch = 41, LaserGun = 42, Success3 = 43, Success1 = 44, XpLevelUp = 45, "
           "Click = 46, SchoolBell = 47, Success2 = 48, ItemUnlock = 200, WrongTap = 201, "
           "Hint = 202, Fire = 203, Surprise_M = 204, Surprise_F = 205, Locker_Open = 206, "
           "Locker_Close = 207, Whistle = 208, Bomb = 209, SmallError = 210, PaperFlip = 211, "
           "CrowdCheer = 212, Write = 213, Shredder = 214, TapWater = 215, ToiletFlush = 216, "
           "PopupOpen = 217, SpecialOffer = 218, Spinwheel = 219, WhackAToy = 220, LootBox = 221, "
           "EmergencyTask = 222, Ping1 = 223, Ping2 = 224, Poof = 225, None = 999"),
      Case<GameHaptic>("GameHaptic", 9,
           "Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, "
           "MediumImpact = 5, HeavyImpact = 6, RigidImpact = 7, SoftImpact = 8"),
      Case<ParticleType>("ParticleType", 7,
           "None = 0, ConfettiCircle = 1, CookieCrumbs = 2, Powder = 3, PizzaCrumbs = 4, "
           "Sparks = 5, Sushi = 6"),
      Case<ItemState>("ItemState", 4,
           "Selected = 0, Unlocked = 1, Locked = 2, Default = 3"),
      Case<ExperienceType>("ExperienceType", 5,
           "None = 0, OnPickup = 1, OnDrop = 2, SimpleInteraction = 3, RewardedInteraction = 4"),
      Case<Expression>("Expression", 8,
           "None = 0, Anger = 1, Surprise = 2, Smile = 3, Laugh = 4, Sad = 5, Blink = 6, Sleep = 7"),
      Case<BuildItemType>("BuildItemType", 35,
           "NONE = 0, BabyChair1 = 1, BabyChair2 = 2, BabyChair3 = 3, BabyBath1 = 5, BabyBath2 = 6, "
           "BabyBath3 = 7, BabyCot1 = 8, BabyCot2 = 9, BabyCot3 = 10, Commode1 = 31, Commode2 = 32, "
           "Commode3 = 33, Microwave1 = 41, Microwave2 = 42, Microwave3 = 43, Fridge1 = 44, "
           "Fridge2 = 45, Fridge3 = 46, CoffeeMachine1 = 47, CoffeeMachine2 = 48, "
           "CoffeeMachine3 = 49, Table1 = 81, Table2 = 82, Piano1 = 83, Piano2 = 84, Piano3 = 85, "
           "Bed1 = 86, Bed2 = 87, Bed3 = 88, Bed4 = 89, Sofa1 = 90, Sofa2 = 91, Sofa3 = 92, "
           "Sofa4 = 93"),
      Case<CategoryType>("CategoryType", 11,
           "NONE = 0, Hair = 1, Nails = 2, Watches = 3, Rings = 4, Hat = 5, Clothes = 6, "
           "Glasses = 7, Skin = 8, Pets = 9, All = 10"),
      Case<CustomizationItems>("CustomizationItems", 45,
           "Default = 0, Nail_Blue = 1, Nail_Pink = 2, Nail_Red = 3, Nail_Green = 4, "
           "Ring_Diamond = 5, Ring_Heart = 6, Costume_Pink = 7, Costume_Dark = 8, Watch_Blue = 9, "
           "Watch_Brown = 10, Watch_Skin = 11, Baby_Hair_Black = 12, Baby_Hair_Orange = 13, "
           "Baby_Hair_Yellow = 14, Baby_Glasses_Dollar = 15, Baby_Glasses_Heart = 16, "
           "Baby_Hat_Pink = 17, Baby_Hat_Stripped = 18, Baby_Costume_Cowboy = 19, ComingSoon = 20, "
           "CowBoyHat = 21, Mom_Santa = 30, Teacher_Purple = 31, DaughterBlack = 41, "
           "DaughterChristmas = 42, FatherChristmas = 51, Son1 = 61, Son2 = 62, BabyCostume1 = 71, "
           "BabySanta = 72, DogA = 101, DogB = 102, CatA = 103, Pig = 104, TigerA = 105, "
           "WolfA = 106, ChickA = 107, RingPink = 120, RingWhite = 121, RingRed = 122, "
           "WatchBrown = 123, WatchBlue = 124, WatchPink = 125, TeacherYellow = 126"),
      Case<ExpressionSounds>("ExpressionSounds", 11,
           "Surprise = 0, Celebrate = 1, Thinking = 2, Failure = 3, Scold = 4, Injured = 5, "
           "Yeah = 20, Cool = 21, Gotit = 22, Perfect = 23, None = 999"),
      Case<InjuryType>("InjuryType", 3,
           "Stitch = 0, Spray = 1, GlassShard = 2"),
      Case<Shopitem>("Shopitem", 8,
           "Honey = 0, Milk = 1, Eggs = 2, Cereal = 3, Bread = 4, MilkBottle = 5, Apple = 6, "
           "Juice = 7"),
  };
  return cases;
}

class SharedEnumTable : public ::testing::TestWithParam<EnumCase> {};

// Runs once per row. The checks are EXPECT and not ASSERT, so one run reports all the differences
// of an enum and not just the first.
TEST_P(SharedEnumTable, MembersKeepTheirNamesAndNumbers) {
  const EnumCase& c = GetParam();
  std::vector<long long> reserved;
  const Members expected = ParseMembers(c.expected, reserved);
  // Checks the table itself before it is used as the yardstick. An entry typed as "Baby 1" would
  // be skipped by the parser and leave the sum one short of the count.
  EXPECT_EQ(static_cast<int>(expected.size() + reserved.size()), c.numbers) << "table of " << c.type;
  // Vector equality covers length, order, names and numbers at once, so a member added in code
  // fails here although no table entry mentions it.
  EXPECT_EQ(c.declared(), expected) << c.type;
  for (const auto& [name, number] : expected) {
    // This also fails when two names share one number: the value can print only one of them, so
    // the other does not come back.
    EXPECT_EQ(c.roundTrip(name), name) << c.type;
    // The list comparison above does not touch the lookup by number, so it gets its own check.
    EXPECT_TRUE(c.isDeclared(number)) << c.type << " " << number;
  }
  // For UIPanels this tries 11 and 18. The other rows reserve nothing and skip the loop.
  for (long long number : reserved) EXPECT_FALSE(c.isDeclared(number)) << c.type << " " << number;
}

// The lambda replaces the default index with the type name, giving
// "All/SharedEnumTable.MembersKeepTheirNamesAndNumbers/ItemType". gtest accepts only letters,
// digits and underscores in that last part and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(All, SharedEnumTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(SharedEnums, AreStoredAsThirtyTwoBitSignedNumbers) {
  // These three are decided by the compiler, so a changed underlying type stops the build before a
  // test can run. The match is exact: an unsigned or a 16-bit type is refused too.
  static_assert(std::is_same_v<std::underlying_type_t<ItemType>, std::int32_t>);
  static_assert(std::is_same_v<std::underlying_type_t<Powerups::PowerupType>, std::int32_t>);
  static_assert(std::is_same_v<std::underlying_type_t<CutScenes::CutScene>, std::int32_t>);
  // Formatting gives the bare member name, without the enum type in front.
  EXPECT_EQ(fmt::format("{}", UIPanels::UI_InternetConnectivity), "UI_InternetConnectivity");
  // 11 lies between MilkBox = 10 and DogBowl = 21. The braces compile because the enum has a fixed
  // underlying type, which lets it hold numbers that have no member.
  EXPECT_EQ(engine::EnumToString(ItemType{11}), "11");  // a gap prints as its number
}

}  // namespace
}  // namespace Game
