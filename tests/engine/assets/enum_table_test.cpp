/*
 * Checks the tables that HOUSE_ENUM and HOUSE_NESTED_ENUM build from a list of names and numbers:
 * lookups from value to name and back, iteration, and formatting. The lists differ in what they
 * strain, such as gaps, aliases, a small underlying type, nesting in a class and sheer size.
 * Several checks are static_asserts, so a lookup that gives a wrong answer or stops being
 * constexpr breaks the build and not just a test run.
 */
#include "engine/assets/enum_table.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_types.h"

namespace engine::test {
namespace {

// Declared out of value order, with a gap, an alias and a small underlying type.
#define TEST_SIGNAL_LIST(X) X(Red, 30) X(Green, 2) X(Amber, 17) X(Stop, 30) X(Off, 0)
HOUSE_ENUM(Signal, uint8_t, TEST_SIGNAL_LIST)

struct Panel {
#define TEST_PANEL_LIST(X) X(Hud, 1) X(Pause, 4)
  HOUSE_NESTED_ENUM(Kind, int, TEST_PANEL_LIST)
};

TEST(EnumTable, NamesAndNumbersGoBothWays) {
  for (const auto& [value, name] : EnumEntries<Fruit>()) {
    // This holds for each entry only while Fruit has no aliases. An entry like Signal's Stop would
    // fail here, because its value is named after the first entry, Red.
    EXPECT_EQ(EnumName(value), name);
    EXPECT_EQ(EnumFromName<Fruit>(name), value);
    EXPECT_EQ(EnumFromNumber<Fruit>(static_cast<int>(value)), value);
  }
  EXPECT_EQ(EnumName(Fruit::Plum), "Plum");
  EXPECT_EQ(EnumFromName<Fruit>("Pear"), Fruit::Pear);
  EXPECT_EQ(EnumFromNumber<Fruit>(12), Fruit::Plum);
}

TEST(EnumTable, UndeclaredValuesAndNamesAreRejected) {
  EXPECT_EQ(EnumName(static_cast<Fruit>(4)), "");
  // Where EnumName has no name to give, EnumToString falls back to the number, so an undeclared
  // value can still be printed.
  EXPECT_EQ(EnumToString(static_cast<Fruit>(4)), "4");
  EXPECT_FALSE(IsDeclared(static_cast<Fruit>(4)));
  EXPECT_EQ(EnumFromNumber<Fruit>(4), std::nullopt);
  EXPECT_EQ(EnumFromNumber<Fruit>(-3), std::nullopt);
  EXPECT_EQ(EnumFromName<Fruit>("pear"), std::nullopt);  // names are case-sensitive
  EXPECT_EQ(EnumFromName<Fruit>(""), std::nullopt);
  // 286 wraps to 30 in a uint8_t; it must not pass for Red.
  EXPECT_EQ(EnumFromNumber<Signal>(286), std::nullopt);
  // 286 is 256 + 30, so the number has to be checked before it is narrowed to the underlying type.
  // The plain 30 must still be accepted.
  EXPECT_EQ(EnumFromNumber<Signal>(30), Signal::Red);
}

TEST(EnumTable, IteratesInDeclarationOrderAndAliasesNameTheFirst) {
  std::vector<std::string> names;
  for (const auto& entry : EnumEntries<Signal>()) names.emplace_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Red", "Green", "Amber", "Stop", "Off"}));
  EXPECT_EQ(EnumValues<Signal>().front(), Signal::Red);
  // Entries are counted, not different values: Red and Stop share 30, so five entries cover four
  // values.
  EXPECT_EQ(EnumCount<Signal>(), 5u);
  EXPECT_EQ(EnumName(Signal::Stop), "Red");  // Stop == Red: the first declared name wins
  // An alias can be looked up by its own name, but turning the value back into text gives "Red",
  // so a round trip does not keep "Stop".
  EXPECT_EQ(EnumFromName<Signal>("Stop"), Signal::Red);
  EXPECT_EQ(EnumTypeName<Signal>(), "Signal");
}

TEST(EnumTable, WorksInsideClassesAndAtCompileTime) {
  static_assert(EnumName(Panel::Kind::Pause) == "Pause");
  static_assert(EnumFromNumber<Panel::Kind>(1) == Panel::Kind::Hud);
  static_assert(!EnumFromName<Panel::Kind>("Menu").has_value());
  EXPECT_EQ(EnumTypeName<Panel::Kind>(), "Kind");
}

TEST(EnumTable, FormatsByName) {
  // The undeclared 99 is formatted as its number and does not throw.
  EXPECT_EQ(fmt::format("{} {} {}", Fruit::Apple, Panel::Kind::Hud, static_cast<Fruit>(99)), "Apple Hud 99");
}

// As large as the game's biggest lists, declared against value order.
#define TEST_BIG_LIST(X) \
  X(Member0, 1000) X(Member1, 993) X(Member2, 986) X(Member3, 979) X(Member4, 972) X(Member5, 965) X(Member6, 958) X(Member7, 951) \
  X(Member8, 944) X(Member9, 937) X(Member10, 930) X(Member11, 923) X(Member12, 916) X(Member13, 909) X(Member14, 902) X(Member15, 895) \
  X(Member16, 888) X(Member17, 881) X(Member18, 874) X(Member19, 867) X(Member20, 860) X(Member21, 853) X(Member22, 846) X(Member23, 839) \
  X(Member24, 832) X(Member25, 825) X(Member26, 818) X(Member27, 811) X(Member28, 804) X(Member29, 797) X(Member30, 790) X(Member31, 783) \
  X(Member32, 776) X(Member33, 769) X(Member34, 762) X(Member35, 755) X(Member36, 748) X(Member37, 741) X(Member38, 734) X(Member39, 727) \
  X(Member40, 720) X(Member41, 713) X(Member42, 706) X(Member43, 699) X(Member44, 692) X(Member45, 685) X(Member46, 678) X(Member47, 671) \
  X(Member48, 664) X(Member49, 657) X(Member50, 650) X(Member51, 643) X(Member52, 636) X(Member53, 629) X(Member54, 622) X(Member55, 615) \
  X(Member56, 608) X(Member57, 601) X(Member58, 594) X(Member59, 587) X(Member60, 580) X(Member61, 573) X(Member62, 566) X(Member63, 559) \
  X(Member64, 552) X(Member65, 545) X(Member66, 538) X(Member67, 531) X(Member68, 524) X(Member69, 517) X(Member70, 510) X(Member71, 503) \
  X(Member72, 496) X(Member73, 489) X(Member74, 482) X(Member75, 475) X(Member76, 468) X(Member77, 461) X(Member78, 454) X(Member79, 447) \
  X(Member80, 440) X(Member81, 433) X(Member82, 426) X(Member83, 419) X(Member84, 412) X(Member85, 405) X(Member86, 398) X(Member87, 391) \
  X(Member88, 384) X(Member89, 377) X(Member90, 370) X(Member91, 363) X(Member92, 356) X(Member93, 349) X(Member94, 342) X(Member95, 335) \
  X(Member96, 328) X(Member97, 321) X(Member98, 314) X(Member99, 307) X(Member100, 300) X(Member101, 293) X(Member102, 286) X(Member103, 279) \
  X(Member104, 272) X(Member105, 265) X(Member106, 258) X(Member107, 251) X(Member108, 244) X(Member109, 237) X(Member110, 230) X(Member111, 223) \
  X(Member112, 216) X(Member113, 209) X(Member114, 202) X(Member115, 195) X(Member116, 188) X(Member117, 181) X(Member118, 174) X(Member119, 167) \
  X(Member120, 160) X(Member121, 153) X(Member122, 146) X(Member123, 139) X(Member124, 132) X(Member125, 125) X(Member126, 118) X(Member127, 111) \
  X(Member128, 104) X(Member129, 97) X(Member130, 90) X(Member131, 83) X(Member132, 76) X(Member133, 69) X(Member134, 62) X(Member135, 55) \
  X(Member136, 48) X(Member137, 41) X(Member138, 34) X(Member139, 27) X(Member140, 20) X(Member141, 13) X(Member142, 6) X(Member143, -1) \
  X(Member144, -8) X(Member145, -15) X(Member146, -22) X(Member147, -29) X(Member148, -36) X(Member149, -43)
// Member i has the value 1000 - 7 * i, from 1000 down to -43. Declaration order is thus the exact
// reverse of value order, and the range crosses zero.
HOUSE_ENUM(Big, int, TEST_BIG_LIST)

TEST(EnumTable, LargeListsSortAtCompileTime) {
  static_assert(EnumCount<Big>() == 150);
  // 1000 - 7 * 149 is -43, the last and lowest entry.
  static_assert(EnumName(static_cast<Big>(1000 - 7 * 149)) == "Member149");
  // 1000 - 7 * 73 is 489, from the middle of the list.
  static_assert(EnumFromName<Big>("Member73") == static_cast<Big>(1000 - 7 * 73));
  for (const auto& [value, name] : EnumEntries<Big>()) {
    // Goes through all 150 entries in both directions, where the static_asserts above try only
    // single ones.
    EXPECT_EQ(EnumFromName<Big>(name), value);
    EXPECT_EQ(EnumName(value), name);
  }
  // 999 lies between the neighbours 993 and 1000, so a search that ends next to a declared value
  // must not return it.
  EXPECT_EQ(EnumFromNumber<Big>(999), std::nullopt);
}

}  // namespace
}  // namespace engine::test
