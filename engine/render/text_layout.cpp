/*
 * Breaks styled runs into lines and places them in a box without drawing anything. SplitRuns cuts
 * the runs into measured words, spaces and breaks; LayoutText fills lines with these greedily,
 * adds up the heights to find the starting y, then emits the stretches line by line. Placement
 * needs a second walk because alignment depends on the final width of each line and the height of
 * them all.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

enum class PieceKind { Word, Space, Break };

struct Piece {
  PieceKind kind;
  std::string text;
  TextStyle style;
  float width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0;
  float height = 0;
};

// "ab  cd\n" becomes the word "ab", one space piece of two characters, the word "cd" and a break.
// The end of a run also ends a piece, so a piece has a single style.
std::vector<Piece> SplitRuns(const std::vector<TextRun>& runs, float pixelsPerUnit, const MeasureTextWidth& measure) {
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    TextStyle style{run.fontSize * pixelsPerUnit, run.bold, run.italic, run.color};
    size_t i = 0;
    while (i < run.text.size()) {
      char c = run.text[i];
      if (c == '\n') {
        pieces.push_back({PieceKind::Break, {}, style});
        ++i;
        continue;
      }
      bool space = c == ' ' || c == '\t';
      size_t end = i;
      while (end < run.text.size() && run.text[end] != '\n' &&
             ((run.text[end] == ' ' || run.text[end] == '\t') == space))
        ++end;
      Piece piece{space ? PieceKind::Space : PieceKind::Word, run.text.substr(i, end - i), style};
      piece.width = measure(piece.text, style);
      pieces.push_back(std::move(piece));
      i = end;
    }
  }
  return pieces;
}

void TrimTrailingSpaces(Line& line) {
  // Loops because neighbouring runs can each leave a space piece at the end.
  while (!line.pieces.empty() && line.pieces.back().kind == PieceKind::Space) {
    line.width -= line.pieces.back().width;
    line.pieces.pop_back();
  }
}

}  // namespace

std::vector<PlacedText> LayoutText(const std::vector<TextRun>& runs, const TextBox& box,
                                   const MeasureTextWidth& measure) {
  std::vector<Piece> pieces = SplitRuns(runs, box.pixelsPerUnit, measure);

  // Lines: a word that does not fit moves to the next line; spaces at a break are dropped.
  std::vector<Line> lines(1);
  float lastSize = runs.empty() ? 0.0f : runs.front().fontSize * box.pixelsPerUnit;
  for (Piece& piece : pieces) {
    Line* line = &lines.back();
    lastSize = piece.style.pixelSize;
    if (piece.kind == PieceKind::Break) {
      TrimTrailingSpaces(*line);
      // Gives a blank line its height: in "a\n\nb" the middle line has no pieces to take one from.
      line->height = std::max(line->height, piece.style.pixelSize);
      lines.emplace_back();
      continue;
    }
    // The small tolerance keeps rounding in the summed widths from wrapping text that just fits.
    // In a box of 100, a line at 65 with its trailing space cannot take a word of 40, so the space
    // is trimmed and the word starts a new line.
    if (piece.kind == PieceKind::Word && line->width + piece.width > box.size.x + 0.01f) {
      TrimTrailingSpaces(*line);
      // On an empty line the word stays, however wide, or it would leave a blank line behind.
      if (!line->pieces.empty()) {
        lines.emplace_back();
        // Adding a line may move the vector's storage, so the pointer is fetched again.
        line = &lines.back();
      }
    }
    if (piece.kind == PieceKind::Space && line->pieces.empty() && lines.size() > 1) continue;  // wrapped line start
    line->width += piece.width;
    line->height = std::max(line->height, piece.style.pixelSize);
    line->pieces.push_back(std::move(piece));
  }
  TrimTrailingSpaces(lines.back());
  // Applies to empty input or text ending in a break, where the last line has no piece.
  if (lines.back().height == 0) lines.back().height = lastSize;

  float total = 0;
  for (const Line& line : lines) total += line.height * box.lineSpacing;
  const float fx = AnchorFractionX(box.alignment), fy = AnchorFractionY(box.alignment);
  // y runs down while fy counts up from the bottom. With a box of 100 and 40 of text, fy = 1
  // starts at 0, 0.5 at 30 and 0 at 60.
  float y = (box.size.y - total) * (1.0f - fy);

  // Neighbouring pieces of one style become one stretch.
  std::vector<PlacedText> placed;
  for (const Line& line : lines) {
    const float lineHeight = line.height * box.lineSpacing;
    float x = (box.size.x - line.width) * fx;
    size_t lineStart = placed.size();
    for (const Piece& piece : line.pieces) {
      // Smaller text sits on the line's baseline, roughly: its bottom meets the line's bottom.
      float top = y + (lineHeight - piece.style.pixelSize * box.lineSpacing);
      // The lineStart test stops a line from extending the last stretch of the line above.
      if (placed.size() > lineStart && placed.back().style == piece.style) {
        placed.back().text += piece.text;
        placed.back().width += piece.width;
      } else {
        placed.push_back({piece.text, piece.style, {x, top}, piece.width});
      }
      x += piece.width;
    }
    y += lineHeight;
  }
  return placed;
}

}  // namespace engine
