#include "engine/ui/ui_icons.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Which icon a missing sprite's name reads as: by its words, the more telling word first.
TEST(UiIcons, SpriteNamesReadAsTheirMostTellingWord) {
  struct Case {
    const char* sprite;
    const char* icon;  // null: no icon
  };
  const Case cases[] = {
      {"tick", "tick"},           {"tutorial/tick", "tick"},  {"BTN_Close", "close"},
      {"badge_1_outline", "badge"}, {"badge_cash", "cash"},   {"build_sofa1", nullptr},
      {"tickets", nullptr},       {"", nullptr},
      // Customization pictures: words also split where a capital follows a small letter.
      {"customization/WatchPink", "watch"}, {"customization/Baby_Hat_Pink", "hat"}, {"customization/CatA", "pet"},
      {"customization/BabyCostume1", "baby"}, {"customization/CowBoyHat", "hat"}, {"customization/Son2", nullptr},
      // Task cards of household items without a model.
      {"icon/MilkFilledBottle", "water"}, {"icon/Egg", "food"}, {"icon/MobileShop", "shop"}, {"icon/TrashBag", "trash"},
  };
  for (const Case& c : cases) {
    std::optional<char32_t> want = c.icon ? IconCodePoint(c.icon) : std::nullopt;
    if (c.icon) {
      ASSERT_TRUE(want) << c.icon;
    }
    EXPECT_EQ(IconForSpriteName(c.sprite), want) << c.sprite;
  }
}

// The font atlas bakes only these: a glyph a text's icon or a missing sprite draws that is not
// among them would draw as nothing.
TEST(UiIcons, TheAtlasGlyphsHoldEveryIconTextsAndSpritesDraw) {
  const std::vector<char32_t> points = IconCodePoints();
  ASSERT_TRUE(std::is_sorted(points.begin(), points.end()));
  EXPECT_EQ(std::adjacent_find(points.begin(), points.end()), points.end()) << "each once";
  EXPECT_GE(points.front(), kIconFirst);
  EXPECT_LE(points.back(), kIconLast);
  std::vector<std::optional<char32_t>> drawn;
  for (const char* icon : {"pause", "tasks", "hint", "drop", "interact", "use", "cash", "spinner", "wifi", "back"})
    drawn.push_back(IconCodePoint(icon));
  for (const char* sprite : {"BTN_Close", "badge_1_outline", "customization/CatA", "icon/MobileShop", "icon/Egg"})
    drawn.push_back(IconForSpriteName(sprite));
  for (const std::optional<char32_t>& point : drawn) {
    ASSERT_TRUE(point);
    EXPECT_TRUE(std::binary_search(points.begin(), points.end(), *point)) << std::hex << uint32_t(*point);
  }
}

TEST(UiIcons, ColourWordsOfASpriteNameTintItsIcon) {
  EXPECT_EQ(ColourForSpriteName("customization/WatchPink"), ColourForSpriteName("pink"));
  EXPECT_EQ(ColourForSpriteName("customization/Nail_Blue"), ColourForSpriteName("blue"));
  EXPECT_NE(ColourForSpriteName("Nail_Blue"), ColourForSpriteName("Nail_Red"));
  EXPECT_EQ(ColourForSpriteName("customization/Mom_Nails_Default"), ColourForSpriteName("skin")) << "bare";
  EXPECT_FALSE(ColourForSpriteName("customization/Son2"));
  EXPECT_FALSE(ColourForSpriteName("bluebird")) << "whole words only";
}

TEST(UiIcons, GlyphsAreUtf8InTheFontsPrivateArea) {
  EXPECT_EQ(IconUtf8(*IconCodePoint("pause")), "\xEF\x81\x8C");  // U+F04C
  EXPECT_FALSE(IconCodePoint("no_such_icon"));
}

}  // namespace
}  // namespace engine
