/*
 * Checks how LayoutText breaks styled runs into lines and places the pieces in a box. HalfEm
 * stands in for a real font, so widths follow from character counts and the expected positions can
 * be worked out by hand. Positions count from the box's upper-left corner with y downwards.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character is half its pixel size wide: 10 px at size 20.
float HalfEm(std::string_view text, const TextStyle& style) { return float(text.size()) * style.pixelSize * 0.5f; }

std::vector<TextRun> Plain(const std::string& text, float size = 20) {
  return {{text, false, false, Color::White(), size}};
}

TEST(TextLayout, WrapsAtWordsAndDropsTheSpacesAtBreaks) {
  TextBox box{{100, 200}, TextAnchor::UpperLeft, 1.0f, 1.0f};
  auto placed = LayoutText(Plain("aaaa bbbb cccc"), box, HalfEm);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].text, "aaaa bbbb");  // 90 px fits in 100
  EXPECT_EQ(placed[1].text, "cccc");
  // The width leaves out the space at the break; with it the line would measure 100.
  EXPECT_FLOAT_EQ(placed[0].width, 90);
  EXPECT_EQ(placed[1].position, (Vec2{0, 20}));  // next line, one line height down
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
  struct Case {
    TextAnchor anchor;
    Vec2 first;  // top-left of "ab" (20 x 20) in a 100 x 60 box
  } cases[] = {
      {TextAnchor::UpperLeft, {0, 0}},   {TextAnchor::MiddleCenter, {40, 20}}, {TextAnchor::LowerRight, {80, 40}},
      {TextAnchor::UpperRight, {80, 0}}, {TextAnchor::LowerLeft, {0, 40}},
  };
  // The block leaves 80 x 40 pixels free: upper or left anchors use none of it, the centre half
  // (40, 20), lower or right all of it.
  for (const Case& c : cases) {
    TextBox box{{100, 60}, c.anchor, 1.0f, 1.0f};
    auto placed = LayoutText(Plain("ab"), box, HalfEm);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].position, c.first) << EnumName(c.anchor);
  }
}

TEST(TextLayout, LineBreaksAndLongWordsGetLinesOfTheirOwn) {
  TextBox box{{50, 100}, TextAnchor::UpperCenter, 1.0f, 1.0f};
  auto placed = LayoutText(Plain("ab\nabcdefghij x"), box, HalfEm);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].text, "ab");
  EXPECT_EQ(placed[1].text, "abcdefghij");  // 100 px: wider than the box, alone on its line
  EXPECT_EQ(placed[2].text, "x");
  // Each line is centred by itself: (50 - 20) / 2 = 15. The long word gets (50 - 100) / 2 = -25,
  // so it overhangs both sides equally instead of being cut or split.
  EXPECT_FLOAT_EQ(placed[0].position.x, 15);  // centred
  EXPECT_FLOAT_EQ(placed[1].position.x, -25);
  EXPECT_FLOAT_EQ(placed[2].position.y, 40);
}

TEST(TextLayout, RunsKeepTheirStyleAndScaleWithTheCanvas) {
  std::vector<TextRun> runs = ParseRichText("Day <color=#ff0000>1</color> <b>now</b>", Color::White(), 10);
  // Size 10 becomes 20 pixels at this scale, so HalfEm again gives 10 pixels a character.
  TextBox box{{500, 100}, TextAnchor::UpperLeft, 2.0f, 1.0f};  // two pixels per canvas unit
  auto placed = LayoutText(runs, box, HalfEm);
  // One line, yet four pieces: each change of style starts a new one, and the space between the
  // two tags is kept as its own piece.
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[0].text, "Day ");
  EXPECT_EQ(placed[1].text, "1");
  EXPECT_EQ(placed[1].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(placed[2].text, " ");
  EXPECT_EQ(placed[3].text, "now");
  EXPECT_TRUE(placed[3].style.bold);
  EXPECT_FLOAT_EQ(placed[3].style.pixelSize, 20);
  EXPECT_FLOAT_EQ(placed[3].position.x, 60);  // "Day 1 " is six characters of 10 px
}

TEST(TextLayout, MixedSizesShareTheLinesBottom) {
  std::vector<TextRun> runs = {{"A", false, false, Color::White(), 40}, {"b", false, false, Color::White(), 20}};
  TextBox box{{500, 100}, TextAnchor::UpperLeft, 1.0f, 1.0f};
  auto placed = LayoutText(runs, box, HalfEm);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_FLOAT_EQ(placed[0].position.y, 0);
  // The line is as tall as its largest run, 40, so the run of 20 starts 40 - 20 = 20 down.
  EXPECT_FLOAT_EQ(placed[1].position.y, 20);
}

}  // namespace
}  // namespace engine
