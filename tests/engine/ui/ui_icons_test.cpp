#include "engine/ui/ui_icons.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) {
    std::optional<char32_t> want = c.icon ? IconCodePoint(c.icon) : std::nullopt;
    if (c.icon) {
      ASSERT_TRUE(want) << c.icon;
    }
    EXPECT_EQ(IconForSpriteName(c.sprite), want) << c.sprite;
  }
}

TEST(UiIcons, GlyphsAreUtf8InTheFontsPrivateArea) {
  EXPECT_EQ(IconUtf8(*IconCodePoint("pause")), "\xEF\x81\x8C");  // U+F04C
  EXPECT_FALSE(IconCodePoint("no_such_icon"));
}

}  // namespace
}  // namespace engine
