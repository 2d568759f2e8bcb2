#pragma once
// The UI's icon names: glyphs of the icon font (Font Awesome 4.7, merged into
// the UI's regular face by the renderer). A Text with an `icon` draws the glyph
// in place of its words when the font is there; an Image whose sprite file is
// missing draws the glyph its name suggests ("tick", "btn_close", "cash", ...).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The glyph of an icon name ("pause", "tasks", "close", ...); none for an unknown name.
std::optional<char32_t> IconCodePoint(std::string_view name);

// The icon a sprite's name reads as, by the words in it ("badge_1_outline" is a badge,
// "tick" a tick); none when no word of the name has an obvious icon.
std::optional<char32_t> IconForSpriteName(std::string_view spriteName);

// The colour a sprite's name says ("Nail_Blue", "WatchPink"), for the icon drawn in its place.
std::optional<Color> ColourForSpriteName(std::string_view spriteName);

// The glyph as UTF-8 text.
std::string IconUtf8(char32_t codePoint);

// Every glyph an icon name or a sprite's name can draw, ascending, each once: the font atlas bakes
// these alone, not the icon font's whole range.
std::vector<char32_t> IconCodePoints();

// The range of code points the icon font brings.
inline constexpr char32_t kIconFirst = 0xF000, kIconLast = 0xF2E0;

}  // namespace engine
