#pragma once
// Text: a label. Its text may carry simple rich-text tags, parsed into runs:
//   <b>..</b>  <i>..</i>  <color=#rrggbb>..</color> (or #rrggbbaa)  <size=N>..</size>
// A tag that is not one of these, or a closing tag with nothing open, stays
// as literal text. The renderer draws the runs at fontSize x the canvas scale.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

// One stretch of text in one style.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  Color color;                            // the tag's colour, else the Text's
  float fontSize = 0;                     // the tag's size, else the Text's (canvas units)
  bool operator==(const TextRun&) const = default;
};

// Splits markup into runs; colour and size default to the given ones.
std::vector<TextRun> ParseRichText(std::string_view markup, Color color, float fontSize);
// The markup without its tags.
std::string StripRichText(std::string_view markup);

class Text : public Graphic {
 public:
  static void Describe(FieldSet<Text>& f);  // scene-file fields

  // Content.
  std::string text;                       // may hold rich-text tags
  bool richText = true;                   // false: tags are plain characters
  std::string icon;                       // an icon name (ui_icons.h): drawn in place of the text when the
                                          // icon font is loaded; the text is the fallback label

  // Look.
  std::string font;                       // font name; empty: the renderer's default
  float fontSize = 36;                    // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;               // multiple of the font's own line height

  // Reading.
  const std::vector<TextRun>& runs() const;   // parsed on demand, cached until a field changes
  std::string plainText() const;              // the text without tags

  Kind kind() const override { return Kind::Text; }
  HOUSE_COMPONENT(Text)

 private:
  struct Cache {
    std::string text;
    Color color;
    float fontSize = -1;
    bool richText = true;
    std::vector<TextRun> runs;
  };
  mutable Cache cache_;
};

}  // namespace engine
