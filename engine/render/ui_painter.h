#pragma once
// UiPainter: draws the UI model (a UIDrawList, back to front) into an ImGui
// draw list. ImGui is only the drawing layer here: its widgets are not used.
//   Images: the colour over the rect; with a sprite file, the sprite tinted
//     by the colour; without one (logged once per name), the icon the name
//     suggests (a tick, a close cross, cash, a badge) in the colour when the
//     icon font is loaded, else the colour alone. Buttons and other controls
//     have rounded corners. Filled images draw their covered part (bars;
//     radial dials as a pie).
//   Texts that name an icon draw its glyph when the icon font is loaded.
//   Texts: rich-text runs laid out in the rect (text_layout.h) at their pixel
//     size, bold and italic faces when the fonts have them.
//   Clipping (RectMask2D) applies to both; images also turn about the screen
//   normal (texts stay level).
// Our rects count from the bottom-left corner; ImGui's from the top left: the
// painter flips them with the screen's height.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/math.h"
#include "engine/input/rect.h"
#include "engine/render/text_layout.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class TextureCache;
struct UIDrawItem;
struct UIDrawList;

// The faces a text may use; null bold or italic faces fall back to the regular one
// (bold is then drawn twice, a pixel apart).
struct UiFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  ImFont* italic = nullptr;
  bool icons = false;  // the icon font's glyphs are merged into regular (and bold)
};

class UiPainter {
 public:
  // `sprites` may be null: every image is then drawn as colour and name.
  UiPainter(TextureCache* sprites, UiFonts fonts) : sprites_(sprites), fonts_(fonts) {}

  // Draws every item of `list` onto `out`; `screenHeight` in pixels (ImGui units are pixels too).
  void Paint(const UIDrawList& list, float screenHeight, ImDrawList& out) const;

  // Pixel width of a piece of text in a style (the layout's measure).
  float MeasureWidth(std::string_view text, const TextStyle& style) const;

 private:
  void PaintImage(const UIDrawItem& item, float screenHeight, ImDrawList& out) const;
  void PaintText(const UIDrawItem& item, float screenHeight, ImDrawList& out) const;
  // A sprite without a file: logged once per name; true when an icon stood in for it.
  bool PaintMissingSprite(const UIDrawItem& item, float screenHeight, ImDrawList& out) const;
  // An icon glyph centred in the box, `share` of its smaller side high.
  void PaintGlyph(char32_t codePoint, const Rect& windowRect, float share, uint32_t colour, ImDrawList& out) const;
  ImFont* FontFor(const TextStyle& style) const;

  TextureCache* sprites_;
  UiFonts fonts_;
  mutable std::unordered_set<std::string> missingSprites_;  // logged already
};

}  // namespace engine
