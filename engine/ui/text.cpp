/*
 * Parses rich-text markup into styled runs, or strips its tags. Both uses share one walker, so
 * they agree on what counts as a tag: it collects literal characters and hands them to a callback
 * whenever a known tag or the end of the markup is reached. Open tags live in counters and stacks
 * from which the style of each stretch is read. Text caches the resulting runs along with the
 * inputs they came from.
 */
#include "engine/ui/text.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Takes a lower-case colour name or # with 6 or 8 hex digits, optionally in matching quotes. An
// empty result makes the caller leave the tag as literal text.
std::optional<Color> ParseHexColor(std::string_view s) {
  if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
    if (s.size() < 2 || s.back() != s.front()) return std::nullopt;
    s = s.substr(1, s.size() - 2);
  }
  if (s.empty()) return std::nullopt;
  if (s.front() != '#') {
    // The named colours rich text knows, as their usual hex values.
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"aqua", "#00ffff"},  {"black", "#000000"},   {"blue", "#0000ff"},   {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},  {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},  {"lightblue", "#add8e6"}, {"lime", "#00ff00"},  {"magenta", "#ff00ff"},
        {"maroon", "#800000"}, {"navy", "#000080"},   {"olive", "#808000"},  {"orange", "#ffa500"},
        {"purple", "#800080"}, {"red", "#ff0000"},    {"silver", "#c0c0c0"}, {"teal", "#008080"},
        {"white", "#ffffff"}, {"yellow", "#ffff00"}};
    // The recursion goes one level deep, because every hex value in the table starts with '#'.
    for (const auto& [name, hex] : kNamed)
      if (s == name) return ParseHexColor(hex);
    return std::nullopt;
  }
  s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, value, 16);
    // Checking the end rejects a pair such as "1g", where from_chars succeeds after one digit.
    if (ec != std::errc() || end != s.data() + i * 2 + 2) return std::nullopt;
    channels[i] = float(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseSize(std::string_view s) {
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole string must be a positive number: "40" passes, while "40px", "0" and "-5" do not.
  if (ec != std::errc() || end != s.data() + s.size() || value <= 0) return std::nullopt;
  return value;
}

// Walks the markup, calling onText for literal stretches with the style then in force.
struct RichTextWalker {
  RichTextWalker(Color color, float size) : baseColor(color), baseSize(size) {}
  Color baseColor;
  float baseSize;
  // Depths rather than flags, so in nested bold tags the text stays bold until the outermost one
  // closes.
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;

  template <typename OnText>
  void Walk(std::string_view markup, OnText onText) {
    size_t i = 0;
    std::string literal;
    // Has to run before a tag changes the style, because the callback reads the style in force
    // from the walker itself.
    auto flush = [&] {
      if (!literal.empty()) onText(literal, *this);
      literal.clear();
    };
    while (i < markup.size()) {
      if (markup[i] == '<') {
        size_t close = markup.find('>', i + 1);
        if (close != std::string_view::npos && Apply(markup.substr(i + 1, close - i - 1), flush)) {
          i = close + 1;
          continue;
        }
      }
      // When no known tag starts here, only this one character becomes literal and scanning
      // resumes right after it. In "<<b>" the first '<' is kept and "<b>" still applies.
      literal += markup[i++];
    }
    flush();
  }

  // Applies one tag's body ("b", "/color", "size=40"); false when it is not a tag we know.
  template <typename Flush>
  bool Apply(std::string_view tag, Flush flush) {
    if (tag == "b" || tag == "i") {
      flush();
      ++(tag == "b" ? bold : italic);
      return true;
    }
    if (tag == "/b" || tag == "/i") {
      int& depth = tag == "/b" ? bold : italic;
      // Rejected before flushing, so an unmatched closing tag stays within the surrounding
      // stretch. Each kind of tag has its own depth or stack, so tags of different kinds may close
      // in any order.
      if (depth == 0) return false;
      flush();
      --depth;
      return true;
    }
    if (tag.starts_with("color=")) {
      auto color = ParseHexColor(tag.substr(6));
      if (!color) return false;
      flush();
      colors.push_back(*color);
      return true;
    }
    if (tag == "/color") {
      if (colors.empty()) return false;
      flush();
      colors.pop_back();
      return true;
    }
    if (tag.starts_with("size=")) {
      auto size = ParseSize(tag.substr(5));
      if (!size) return false;
      flush();
      sizes.push_back(*size);
      return true;
    }
    if (tag == "/size") {
      if (sizes.empty()) return false;
      flush();
      sizes.pop_back();
      return true;
    }
    return false;
  }

  TextRun Style(std::string text) const {
    return {std::move(text), bold > 0, italic > 0, colors.empty() ? baseColor : colors.back(),
            sizes.empty() ? baseSize : sizes.back()};
  }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, Color color, float fontSize) {
  std::vector<TextRun> runs;
  RichTextWalker walker(color, fontSize);
  walker.Walk(markup, [&](const std::string& text, const RichTextWalker& w) {
    TextRun run = w.Style(text);
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Tags can leave the style as it was: "a<b></b>c" arrives as two stretches but becomes the
      // single run "ac".
      if (last.bold == run.bold && last.italic == run.italic && last.color == run.color &&
          last.fontSize == run.fontSize) {
        last.text += run.text;
        return;
      }
    }
    runs.push_back(std::move(run));
  });
  return runs;
}

std::string StripRichText(std::string_view markup) {
  std::string out;
  // The colour and size are placeholders, as this callback ignores the style.
  RichTextWalker walker(Color::White(), 1.0f);
  walker.Walk(markup, [&](const std::string& text, const RichTextWalker&) { out += text; });
  return out;
}

const std::vector<TextRun>& Text::runs() const {
  // The fields are public and have no setters, so a change is found by comparing them with the
  // copies behind the cached runs. The returned reference shows new contents once a later call
  // rebuilds the cache.
  if (cache_.fontSize != fontSize || !(cache_.color == color) || cache_.richText != richText || cache_.text != text) {
    cache_.text = text;
    cache_.color = color;
    cache_.fontSize = fontSize;
    cache_.richText = richText;
    cache_.runs.clear();
    if (richText) {
      cache_.runs = ParseRichText(text, color, fontSize);
    } else if (!text.empty()) {
      cache_.runs.push_back(TextRun{text, false, false, color, fontSize});
    }
  }
  return cache_.runs;
}

std::string Text::plainText() const { return richText ? StripRichText(text) : text; }

}  // namespace engine
