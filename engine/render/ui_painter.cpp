#include "engine/render/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_icons.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world/render_texture.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/world/render_texture.h"

namespace engine {

namespace {

ImU32 ToImColor(Color c) {
  auto channel = [](float v) { return static_cast<ImU32>(std::lround(Clamp01(v) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Buttons, toggles, sliders and other pressables draw with rounded corners (a share of their smaller side).
constexpr float kControlRounding = 0.22f;
// An icon label fills this share of its label's rect.
constexpr float kIconShare = 0.55f;

bool IsPressable(const GameObject& object) {
  return object.GetComponent<Selectable>() || object.GetComponent<IPointerDownHandler>();
}

// A control's own image, or the face image right under it (a clear button with a coloured face).
bool IsControl(const UIDrawItem& item) {
  if (!item.object) return false;
  const Transform* parent = item.object->transform().parent();
  return IsPressable(*item.object) || (parent && IsPressable(parent->gameObject()));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A screen rect (origin bottom left) as the window sees it: x, y are its top-left corner.
Rect ToWindow(const Rect& r, float screenHeight) { return {r.x, screenHeight - r.yMax(), r.width, r.height}; }

// Textured triangles with one colour: positions in window pixels, uv in the texture.
struct Shape {
  std::vector<ImVec2> positions;
  std::vector<ImVec2> uvs;
  std::vector<ImDrawIdx> indices;
};

void Emit(ImDrawList& out, const Shape& shape, ImTextureID texture, ImU32 colour) {
  if (shape.indices.empty()) return;
  if (texture) out.PushTextureID(texture);
  out.PrimReserve(int(shape.indices.size()), int(shape.positions.size()));
  const ImDrawIdx base = static_cast<ImDrawIdx>(out._VtxCurrentIdx);
  for (size_t i = 0; i < shape.positions.size(); ++i) out.PrimWriteVtx(shape.positions[i], shape.uvs[i], colour);
  for (ImDrawIdx index : shape.indices) out.PrimWriteIdx(static_cast<ImDrawIdx>(base + index));
  if (texture) out.PopTextureID();
}

// Where a point of the full rect falls in the sprite (v = 0 at the top); the white
// pixel of the font atlas when there is no sprite.
struct UvMap {
  Rect full;  // window coordinates
  bool textured = false;
  ImVec2 white;
  ImVec2 At(ImVec2 p) const {
    if (!textured) return white;
    return {full.width > 0 ? (p.x - full.x) / full.width : 0, full.height > 0 ? (p.y - full.y) / full.height : 0};
  }
};

// Turns a point about `centre` by `degrees` counter-clockwise as seen on screen.
ImVec2 Turn(ImVec2 p, ImVec2 centre, float degrees) {
  if (degrees == 0) return p;
  float a = -degrees * kDeg2Rad;  // the window's y runs down
  float c = std::cos(a), s = std::sin(a);
  float dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

Shape Quad(const Rect& part, const UvMap& uv, ImVec2 centre, float degrees) {
  Shape shape;
  const ImVec2 corners[4] = {
      {part.x, part.y}, {part.xMax(), part.y}, {part.xMax(), part.yMax()}, {part.x, part.yMax()}};
  for (const ImVec2& corner : corners) {
    shape.uvs.push_back(uv.At(corner));  // from the unturned corner
    shape.positions.push_back(Turn(corner, centre, degrees));
  }
  shape.indices = {0, 1, 2, 0, 2, 3};
  return shape;
}

// A pie slice over the rect, clipped to it by the caller: from `start` through `sweep`
// degrees, counter-clockwise from +x on screen (negative sweep: clockwise).
Shape Pie(const Rect& full, const UvMap& uv, float startDegrees, float sweepDegrees) {
  Shape shape;
  const ImVec2 centre{full.x + full.width * 0.5f, full.y + full.height * 0.5f};
  const float radius = 0.5f * std::sqrt(full.width * full.width + full.height * full.height) + 1.0f;
  const int steps = std::max(2, int(std::ceil(std::fabs(sweepDegrees) / 4.0f)));
  shape.positions.push_back(centre);
  shape.uvs.push_back(uv.At(centre));
  for (int i = 0; i <= steps; ++i) {
    float a = (startDegrees + sweepDegrees * float(i) / float(steps)) * kDeg2Rad;
    ImVec2 p{centre.x + std::cos(a) * radius, centre.y - std::sin(a) * radius};
    shape.positions.push_back(p);
    shape.uvs.push_back(uv.At(p));
    if (i > 0) shape.indices.insert(shape.indices.end(), {0, ImDrawIdx(i), ImDrawIdx(i + 1)});
  }
  return shape;
}

class ClipScope {
 public:
  ClipScope(ImDrawList& out, const UIDrawItem& item, float screenHeight) : out_(out), active_(item.clipped) {
    if (!active_) return;
    Rect w = ToWindow(item.clip, screenHeight);
    out_.PushClipRect({w.x, w.y}, {w.xMax(), w.yMax()}, true);
  }
  ~ClipScope() {
    if (active_) out_.PopClipRect();
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  ImDrawList& out_;
  bool active_;
};

}  // namespace

void UiPainter::Paint(const UIDrawList& list, float screenHeight, ImDrawList& out) const {
  for (const UIDrawItem& item : list.items) {
    if (item.rect.width <= 0 || item.rect.height <= 0) continue;
    ClipScope clip(out, item, screenHeight);
    if (item.image) {
      PaintImage(item, screenHeight, out);
    } else if (item.text) {
      PaintText(item, screenHeight, out);
    } else {
      Rect w = ToWindow(item.rect, screenHeight);  // another kind of graphic: its colour
      out.AddRectFilled({w.x, w.y}, {w.xMax(), w.yMax()}, ToImColor(item.color));
    }
  }
}

void UiPainter::PaintImage(const UIDrawItem& item, float screenHeight, ImDrawList& out) const {
  const Image& image = *item.image;
  const float fill = image.clampedFill();
  if (fill <= 0 || item.color.a <= 0) return;
  const Rect full = ToWindow(item.rect, screenHeight);
  if (image.texture && sprites_) {
    // A render texture keeps its bottom row first: v runs up the picture.
    const GpuTexture picture = sprites_->Upload(image.texture);
    out.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture.id)), {full.x, full.y},
                 {full.xMax(), full.yMax()}, {0, 1}, {1, 0}, ToImColor(item.color));
    return;
  }
  const GpuTexture* sprite = sprites_ ? sprites_->Sprite(image.sprite) : nullptr;
  const ImVec2 centre{full.x + full.width * 0.5f, full.y + full.height * 0.5f};
  UvMap uv{full, sprite != nullptr, ImGui::GetFontTexUvWhitePixel()};
  const ImTextureID texture = sprite ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(sprite->id)) : nullptr;
  const ImU32 colour = ToImColor(item.color);
  // A missing picture never shows its name: the icon its name suggests, else the colour.
  if (!sprite && !image.sprite.empty() && PaintMissingSprite(item, screenHeight, out)) return;

  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
    Image::RadialFill radial = image.Radial();
    out.PushClipRect({full.x, full.y}, {full.xMax(), full.yMax()}, true);
    Emit(out, Pie(full, uv, radial.startDegrees, radial.sweepDegrees), texture, colour);
    out.PopClipRect();
  } else {
    Rect part = image.type == ImageType::Filled ? ToWindow(image.FilledRect(item.rect), screenHeight) : full;
    // Controls and the stand-ins for missing pictures are rounded; art with a file keeps its own shape.
    const bool rounded = !sprite && part.width == full.width && part.height == full.height &&
                         item.rotationDegrees == 0 && (IsControl(item) || !image.sprite.empty());
    if (rounded) {
      out.AddRectFilled({full.x, full.y}, {full.xMax(), full.yMax()}, colour,
                        kControlRounding * std::min(full.width, full.height));
    } else {
      Emit(out, Quad(part, uv, centre, item.rotationDegrees), texture, colour);
    }
  }
}

bool UiPainter::PaintMissingSprite(const UIDrawItem& item, float screenHeight, ImDrawList& out) const {
  const std::string& name = item.image->sprite;
  if (missingSprites_.insert(name).second) LogWarning("ui: sprite '{}' has no file", name);
  // A picture with elements on it (a label on a badge) is their backdrop: its colour, not an icon under them.
  if (!fonts_.icons || (item.object && item.object->transform().childCount() > 0)) return false;
  std::optional<char32_t> icon = IconForSpriteName(name);
  if (!icon) return false;
  const Image& image = *item.image;
  const Rect box = ToWindow(item.rect, screenHeight);
  // A filled picture (a badge filling up) shows its covered part of the icon.
  const bool partly = image.type == ImageType::Filled && image.fillMethod != FillMethod::Radial360;
  if (partly) {
    const Rect part = ToWindow(image.FilledRect(item.rect), screenHeight);
    out.PushClipRect({part.x, part.y}, {part.xMax(), part.yMax()}, true);
  }
  // A colour the name says (a blue nail polish) tints the icon; the picture's own alpha still fades it.
  Color tint = item.color;
  if (std::optional<Color> named = ColourForSpriteName(name)) tint = {named->r, named->g, named->b, item.color.a};
  PaintGlyph(*icon, box, 0.8f, ToImColor(tint), out);
  if (partly) out.PopClipRect();
  return true;
}

void UiPainter::PaintGlyph(char32_t codePoint, const Rect& box, float share, ImU32 colour, ImDrawList& out) const {
  ImFont* font = fonts_.regular ? fonts_.regular : ImGui::GetFont();
  const std::string glyph = IconUtf8(codePoint);
  const float size = share * std::min(box.width, box.height);
  if (size <= 0) return;
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, glyph.data(), glyph.data() + glyph.size());
  const ImVec2 at{box.x + (box.width - extent.x) * 0.5f, box.y + (box.height - extent.y) * 0.5f};
  out.AddText(font, size, at, colour, glyph.data(), glyph.data() + glyph.size());
}

ImFont* UiPainter::FontFor(const TextStyle& style) const {
  if (style.bold && fonts_.bold) return fonts_.bold;
  if (style.italic && fonts_.italic) return fonts_.italic;
  return fonts_.regular ? fonts_.regular : ImGui::GetFont();
}

float UiPainter::MeasureWidth(std::string_view text, const TextStyle& style) const {
  ImFont* font = FontFor(style);
  float width = font->CalcTextSizeA(style.pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  if (style.bold && !fonts_.bold) width += 1.0f;  // the doubled stroke
  return width;
}

void UiPainter::PaintText(const UIDrawItem& item, float screenHeight, ImDrawList& out) const {
  const Text& text = *item.text;
  if (item.modulate.a <= 0) return;
  const Rect box = ToWindow(item.rect, screenHeight);
  if (std::optional<char32_t> icon = fonts_.icons ? IconCodePoint(text.icon) : std::nullopt) {
    PaintGlyph(*icon, box, kIconShare, ToImColor(Multiply(text.color, item.modulate)), out);
    return;
  }
  TextBox layout{{box.width, box.height}, text.alignment, item.scaleFactor};
  layout.lineSpacing *= text.lineSpacing;
  auto placed = LayoutText(text.runs(), layout, [this](std::string_view piece, const TextStyle& style) {
    return MeasureWidth(piece, style);
  });
  for (const PlacedText& piece : placed) {
    if (piece.style.pixelSize <= 0) continue;
    ImFont* font = FontFor(piece.style);
    ImU32 colour = ToImColor(Multiply(piece.style.color, item.modulate));
    ImVec2 at{box.x + piece.position.x, box.y + piece.position.y};
    const char* begin = piece.text.data();
    const char* end = begin + piece.text.size();
    out.AddText(font, piece.style.pixelSize, at, colour, begin, end);
    if (piece.style.bold && !fonts_.bold)
      out.AddText(font, piece.style.pixelSize, {at.x + 1, at.y}, colour, begin, end);
  }
}

}  // namespace engine
