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
    {"baby", 0xF1AE},          // child
    {"back", 0xF053},          // chevron-left
    {"badge", 0xF0A3},         // certificate
    {"bag", 0xF290},           // shopping-bag
    {"bolt", 0xF0E7},
    {"box", 0xF1B2},           // cube
    {"build", 0xF0AD},         // wrench
    {"camera", 0xF030},
    {"cart", 0xF07A},
    {"cash", 0xF0D6},          // money
    {"check", 0xF00C},
    {"close", 0xF00D},         // times
    {"clothes", 0xF182},       // female
    {"coffee", 0xF0F4},
    {"coin", 0xF0D6},
    {"customize", 0xF1FC},     // paint-brush
    {"drop", 0xF063},          // arrow-down
    {"energy", 0xF0E7},
    {"experience", 0xF005},    // star
    {"flask", 0xF0C3},
    {"food", 0xF0F5},          // cutlery
    {"fridge", 0xF2DC},        // snowflake-o
    {"gift", 0xF06B},
    {"hand", 0xF25A},          // hand-pointer-o
    {"haptics", 0xF10B},       // mobile
    {"hat", 0xF21B},           // user-secret
    {"heart", 0xF004},
    {"hint", 0xF0EB},          // lightbulb-o
    {"home", 0xF015},
    {"interact", 0xF256},      // hand-paper-o
    {"leaf", 0xF06C},
    {"letter", 0xF0E0},        // envelope
    {"lock", 0xF023},
    {"music", 0xF001},
    {"nail", 0xF256},          // hand-paper-o
    {"next", 0xF054},          // chevron-right
    {"paint", 0xF1FC},         // paint-brush
    {"pause", 0xF04C},
    {"pet", 0xF1B0},           // paw
    {"phone", 0xF10B},         // mobile
    {"pin", 0xF041},           // map-marker
    {"play", 0xF04B},
    {"privacy", 0xF132},       // shield
    {"retry", 0xF01E},         // repeat
    {"ring", 0xF219},          // diamond
    {"selfie", 0xF030},
    {"settings", 0xF013},      // cog
    {"shop", 0xF07A},          // shopping-cart
    {"skin", 0xF043},          // tint
    {"sound", 0xF028},         // volume-up
    {"spinner", 0xF110},       // waiting for an ad
    {"star", 0xF005},
    {"tablet", 0xF10A},
    {"talk", 0xF086},          // comments
    {"tasks", 0xF0AE},
    {"tick", 0xF00C},
    {"tool", 0xF0AD},          // wrench
    {"trash", 0xF1F8},
    {"trophy", 0xF091},
    {"truck", 0xF0D1},
    {"unlock", 0xF09C},
    {"use", 0xF0A6},           // hand-o-up
    {"video", 0xF03D},         // video-camera: a rewarded ad
    {"watch", 0xF017},         // clock-o
    {"water", 0xF043},         // tint
    {"wifi", 0xF1EB},
};

static_assert(std::is_sorted(std::begin(kIcons), std::end(kIcons),
                             [](const IconName& a, const IconName& b) { return a.name < b.name; }));

struct SpriteWord {
  std::string_view word;
  std::string_view icon;
};

// Words of sprite names with an obvious picture, the more telling first; the rest stay colour only.
constexpr SpriteWord kSpriteWords[] = {
    {"close", "close"},   {"tick", "tick"},   {"check", "check"},     {"cash", "cash"},      {"coin", "coin"},
    {"unlock", "unlock"}, {"lock", "lock"},   {"star", "star"},       {"heart", "heart"},    {"hand", "hand"},
    {"badge", "badge"},   {"nail", "nail"},   {"nails", "nail"},      {"ring", "ring"},      {"rings", "ring"},
    {"watch", "watch"},   {"hat", "hat"},     {"skin", "skin"},       {"dog", "pet"},        {"cat", "pet"},
    {"pig", "pet"},       {"chick", "pet"},   {"tiger", "pet"},       {"baby", "baby"},      {"costume", "clothes"},
    {"clothes", "clothes"},
    // Household items without a model of their own (their task cards draw these).
    {"delivery", "truck"}, {"purchase", "cart"},  {"shop", "shop"},         {"mobile", "phone"},   {"tablet", "tablet"},
    {"piano", "music"},    {"fridge", "fridge"},  {"letter", "letter"},     {"trash", "trash"},    {"pliers", "tool"},
    {"paint", "paint"},    {"brush", "paint"},    {"seeds", "leaf"},        {"pacifier", "baby"},  {"feeder", "baby"},
    {"mug", "coffee"},     {"milk", "water"},     {"bottle", "water"},      {"detergent", "flask"}, {"powder", "flask"},
    {"water", "water"},    {"can", "water"},      {"mop", "water"},         {"apple", "food"},     {"cookie", "food"},
    {"bread", "food"},     {"egg", "food"},       {"bag", "bag"},           {"box", "box"},        {"shirt", "clothes"},
    // Task cards whose task opens with a talk or a walk.
    {"talk", "talk"},      {"move", "pin"},
};

struct ColourWord {
  std::string_view word;
  Color colour;
};

constexpr Color kBareSkin{0.94f, 0.76f, 0.62f};

// Colour words of sprite names ("Nail_Blue", "WatchPink"); the first one found wins.
constexpr ColourWord kColourWords[] = {
    {"blue", {0.30f, 0.55f, 0.95f}},  {"green", {0.35f, 0.78f, 0.40f}}, {"pink", {0.98f, 0.52f, 0.74f}},
    {"red", {0.90f, 0.24f, 0.22f}},   {"brown", {0.62f, 0.40f, 0.24f}}, {"yellow", {0.98f, 0.84f, 0.25f}},
    {"purple", {0.62f, 0.38f, 0.88f}}, {"black", {0.22f, 0.22f, 0.26f}}, {"dark", {0.22f, 0.22f, 0.26f}},
    {"white", {0.97f, 0.97f, 0.97f}}, {"skin", kBareSkin},  {"diamond", {0.70f, 0.90f, 1.00f}},
    {"heart", {0.92f, 0.28f, 0.42f}}, {"default", kBareSkin},  // the plain look
};

// The words of a sprite name, lower case: split at anything that is not a letter and where a
// capital follows a small letter ("btn_close", "badge_1_outline", "WatchPink", "CowBoyHat").
template <typename Fn>
void ForEachWord(std::string_view name, Fn&& fn) {
  auto letter = [&](size_t at) { return std::isalpha(static_cast<unsigned char>(name[at])) != 0; };
  auto upper = [&](size_t at) { return std::isupper(static_cast<unsigned char>(name[at])) != 0; };
  size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && !letter(i)) ++i;
    size_t end = i;
    while (end < name.size() && letter(end) && !(end > i && upper(end) && !upper(end - 1))) ++end;
    if (end == i) break;
    std::string word(name.substr(i, end - i));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    fn(word);
    i = end;
  }
}

}  // namespace

std::optional<char32_t> IconCodePoint(std::string_view name) {
  auto it = std::lower_bound(std::begin(kIcons), std::end(kIcons), name,
                             [](const IconName& icon, std::string_view n) { return icon.name < n; });
  if (it == std::end(kIcons) || it->name != name) return std::nullopt;
  return it->codePoint;
}

std::vector<char32_t> IconCodePoints() {
  // A sprite's word names one of these icons too, so they are all there is to draw.
  std::vector<char32_t> points;
  for (const IconName& icon : kIcons) points.push_back(icon.codePoint);
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

std::optional<char32_t> IconForSpriteName(std::string_view spriteName) {
  // The word listed first wins: "badge_cash" is cash.
  size_t best = std::size(kSpriteWords);
  ForEachWord(spriteName, [&](const std::string& word) {
    for (size_t at = 0; at < best; ++at)
      if (kSpriteWords[at].word == word) best = at;
  });
  if (best == std::size(kSpriteWords)) return std::nullopt;
  return IconCodePoint(kSpriteWords[best].icon);
}

std::optional<Color> ColourForSpriteName(std::string_view spriteName) {
  std::optional<Color> found;
  ForEachWord(spriteName, [&](const std::string& word) {
    if (found) return;
    for (const ColourWord& colour : kColourWords)
      if (colour.word == word) found = colour.colour;
  });
  return found;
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
