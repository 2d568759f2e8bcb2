#pragma once
// Text layout for the UI painter: rich-text runs (text.h) broken into lines
// that fit a box (word wrap; a word longer than the box gets a line of its
// own), then placed in the box by the text's alignment. Text may overflow the
// box downwards, as a label with vertical overflow does.
//
// Coordinates are the window's: from the box's top-left corner, y down.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_enums.h"

namespace engine {

// The style a piece of text is drawn in.
struct TextStyle {
  float pixelSize = 0;
  bool bold = false;
  bool italic = false;
  Color color;
  bool operator==(const TextStyle&) const = default;
};

// One stretch of one line in one style, ready to draw.
struct PlacedText {
  std::string text;
  TextStyle style;
  Vec2 position;  // its top-left corner, from the box's top-left corner
  float width = 0;
};

// Width in pixels of `text` drawn in `style` (no line breaks inside).
using MeasureTextWidth = std::function<float(std::string_view text, const TextStyle& style)>;

struct TextBox {
  Vec2 size;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  float pixelsPerUnit = 1;    // a run's fontSize (canvas units) times this is its pixel size
  float lineSpacing = 1.15f;  // line height as a multiple of the line's largest pixel size
};

std::vector<PlacedText> LayoutText(const std::vector<TextRun>& runs, const TextBox& box,
                                   const MeasureTextWidth& measure);

}  // namespace engine
