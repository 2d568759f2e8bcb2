#include "engine/ui/ui_icons.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace engine {

namespace {

struct IconName {
  std::string_view name;
  char32_t codePoint;
};

// Sorted by name (looked up by binary search).
constexpr IconName kIcons[] = {
    {"back", 0xF053},          // chevron-left
    {"badge", 0xF0A3},         // certificate
    {"bolt", 0xF0E7},
    {"build", 0xF0AD},         // wrench
    {"camera", 0xF030},
    {"cart", 0xF07A},
    {"cash", 0xF0D6},          // money
    {"check", 0xF00C},
    {"close", 0xF00D},         // times
    {"coin", 0xF0D6},
    {"customize", 0xF1FC},     // paint-brush
    {"drop", 0xF063},          // arrow-down
    {"energy", 0xF0E7},
    {"experience", 0xF005},    // star
    {"gift", 0xF06B},
    {"hand", 0xF25A},          // hand-pointer-o
    {"haptics", 0xF10B},       // mobile
    {"heart", 0xF004},
    {"hint", 0xF0EB},          // lightbulb-o
    {"home", 0xF015},
    {"interact", 0xF256},      // hand-paper-o
    {"lock", 0xF023},
    {"music", 0xF001},
    {"next", 0xF054},          // chevron-right
    {"pause", 0xF04C},
    {"play", 0xF04B},
    {"privacy", 0xF132},       // shield
    {"retry", 0xF01E},         // repeat
    {"selfie", 0xF030},
    {"settings", 0xF013},      // cog
    {"shop", 0xF07A},          // shopping-cart
    {"sound", 0xF028},         // volume-up
    {"star", 0xF005},
    {"tasks", 0xF0AE},
    {"tick", 0xF00C},
    {"trophy", 0xF091},
    {"use", 0xF0A6},           // hand-o-up
    {"video", 0xF03D},         // video-camera: a rewarded ad
    {"wifi", 0xF1EB},
};

static_assert(std::is_sorted(std::begin(kIcons), std::end(kIcons),
                             [](const IconName& a, const IconName& b) { return a.name < b.name; }));

// Words of sprite names with an obvious picture, the more telling first; the rest stay colour only.
constexpr std::string_view kSpriteWords[] = {"close", "tick", "check", "cash", "coin", "lock", "star", "heart", "hand", "badge"};

}  // namespace

std::optional<char32_t> IconCodePoint(std::string_view name) {
  auto it = std::lower_bound(std::begin(kIcons), std::end(kIcons), name,
                             [](const IconName& icon, std::string_view n) { return icon.name < n; });
  if (it == std::end(kIcons) || it->name != name) return std::nullopt;
  return it->codePoint;
}

std::optional<char32_t> IconForSpriteName(std::string_view spriteName) {
  // Words are split at anything that is not a letter: "btn_close", "tutorial/tick", "badge_1_outline".
  // The word listed first wins: "badge_cash" is cash.
  size_t best = std::size(kSpriteWords);
  size_t i = 0;
  while (i < spriteName.size()) {
    while (i < spriteName.size() && !std::isalpha(static_cast<unsigned char>(spriteName[i]))) ++i;
    size_t end = i;
    while (end < spriteName.size() && std::isalpha(static_cast<unsigned char>(spriteName[end]))) ++end;
    std::string word(spriteName.substr(i, end - i));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const size_t at = size_t(std::find(std::begin(kSpriteWords), std::end(kSpriteWords), word) - std::begin(kSpriteWords));
    best = std::min(best, at);
    i = end;
  }
  if (best == std::size(kSpriteWords)) return std::nullopt;
  return IconCodePoint(kSpriteWords[best]);
}

std::string IconUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace engine
