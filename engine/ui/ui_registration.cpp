/*
 * Lists the settings of the UI components by name and registers the component types. Each Describe
 * pairs a field name with a member, and Include brings in the fields of a base class, so shared
 * settings are written once. RegisterUiComponents then hands the component types to the registry.
 * A new setting needs a line in its type's Describe, and a new component needs a line in the
 * registration list as well.
 */
#include "engine/ui/ui_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_particle_flight.h"

namespace engine {

// ---- place ----
// SafeArea, RectMask2D and GraphicRaycaster have no settings: their presence is what counts.

void RectTransform::Describe(FieldSet<RectTransform>& f) {
  // The quoted names are what scene files use, separate from the C++ names: a member can be
  // renamed freely, but changing the string stops existing files from matching.
  f.Field("anchorMin", &RectTransform::anchorMin);
  f.Field("anchorMax", &RectTransform::anchorMax);
  // A fraction of the rect, as ChildNode applies it: 0.5, 0.5 is the centre. The transform scale
  // also works about this point.
  f.Field("pivot", &RectTransform::pivot);
  f.Field("sizeDelta", &RectTransform::sizeDelta);
  f.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

// ---- canvases ----

void CanvasScaler::Describe(FieldSet<CanvasScaler>& f) {
  // These settings feed ScaleFactorFor, whose result RootCanvasNode stores as the scale factor
  // passed down to the canvas's descendants.
  f.Field("mode", &CanvasScaler::mode);
  f.Field("referenceResolution", &CanvasScaler::referenceResolution);
  f.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
  f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  f.Field("constantScaleFactor", &CanvasScaler::constantScaleFactor);
}

void Canvas::Describe(FieldSet<Canvas>& f) {
  f.Field("renderMode", &Canvas::renderMode);
  f.Field("worldCamera", &Canvas::worldCamera);
  f.Field("planeDistance", &Canvas::planeDistance);
  f.Field("sortingOrder", &Canvas::sortingOrder);
  f.Field("overrideSorting", &Canvas::overrideSorting);
  // The scaler is a member of the canvas, not a component beside it, so it appears here as a field
  // and has no line in the registration list.
  f.Field("scaler", &Canvas::scaler);
}

// An object may carry several of these; UIParts::Collect gathers them in a vector instead of
// keeping the first.
void CanvasGroup::Describe(FieldSet<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha);
  f.Field("interactable", &CanvasGroup::interactable);
  f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// ---- graphics ----
// The run-time tint is not a field: controls set it.

void Graphic::Describe(FieldSet<Graphic>& f) {
  // Shared by Image and Text through Include; a field added here reaches both.
  f.Field("color", &Graphic::color);
  f.Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(FieldSet<Image>& f) {
  f.Include<Graphic>();
  // Launch in the particle flight sets sprite, color and raycastTarget directly on a new Image, so
  // a change to the type or meaning of these must be carried over there.
  f.Field("sprite", &Image::sprite);
  f.Field("preserveAspect", &Image::preserveAspect);
  f.Field("type", &Image::type);
  f.Field("fillAmount", &Image::fillAmount);
  f.Field("fillMethod", &Image::fillMethod);
  f.Field("fillOrigin", &Image::fillOrigin);
  f.Field("fillClockwise", &Image::fillClockwise);
}

void Text::Describe(FieldSet<Text>& f) {
  f.Include<Graphic>();
  f.Field("text", &Text::text);
  f.Field("richText", &Text::richText);
  // A name such as "pause", not a code point. The words in text are still worth filling in, since
  // they are drawn when the icon font is absent.
  f.Field("icon", &Text::icon);
  f.Field("font", &Text::font);
  f.Field("fontSize", &Text::fontSize);
  f.Field("alignment", &Text::alignment);
  f.Field("lineSpacing", &Text::lineSpacing);
}

// ---- controls ----
// Listeners (onClick, onValueChanged ...) are wired in code, not in files.

void ColorBlock::Describe(FieldSet<ColorBlock>& f) {
  // ColorBlock is a plain group of values, used by the colors field of Selectable, and is not
  // registered on its own.
  f.Field("normalColor", &ColorBlock::normalColor);
  f.Field("highlightedColor", &ColorBlock::highlightedColor);
  f.Field("pressedColor", &ColorBlock::pressedColor);
  f.Field("disabledColor", &ColorBlock::disabledColor);
  f.Field("colorMultiplier", &ColorBlock::colorMultiplier);
  f.Field("fadeDuration", &ColorBlock::fadeDuration);
}

// The common part of Button, Slider and Toggle, each of which includes it before adding its own
// fields.
void Selectable::Describe(FieldSet<Selectable>& f) {
  f.Field("interactable", &Selectable::interactable);
  f.Field("transition", &Selectable::transition);
  f.Field("colors", &Selectable::colors);
  f.Field("targetGraphic", &Selectable::targetGraphic);
}

// Adds no settings, but is still needed: the inherited Describe takes a FieldSet<Selectable>, not
// a FieldSet<Button>.
void Button::Describe(FieldSet<Button>& f) { f.Include<Selectable>(); }

void Slider::Describe(FieldSet<Slider>& f) {
  f.Include<Selectable>();
  f.Field("minValue", &Slider::minValue);
  f.Field("maxValue", &Slider::maxValue);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  f.Field("direction", &Slider::direction);
  // Bound to the stored member, so a value outside the range stays in the member as it was read.
  // With a range of 0 to 1, a stored 3 is clamped only when value() is asked.
  f.Field("value", &Slider::value_);  // kept as written; value() clamps it, so field order does not matter
  f.Field("fillRect", &Slider::fillRect);
  f.Field("handleRect", &Slider::handleRect);
}

void Toggle::Describe(FieldSet<Toggle>& f) {
  f.Include<Selectable>();
  // The flag is bound directly and listed before graphic and group, which may not be filled in yet
  // at this point; that is why nothing can react to it here.
  f.Field("isOn", &Toggle::isOn_);  // the check mark and the group follow in OnEnable
  f.Field("graphic", &Toggle::graphic);
  f.Field("group", &Toggle::group);
}

// Toggles point to the group through their own group field; the group lists no members here.
void ToggleGroup::Describe(FieldSet<ToggleGroup>& f) { f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ScrollRect::Describe(FieldSet<ScrollRect>& f) {
  // Unlike the controls above, a ScrollRect does not include Selectable, so it has no
  // interactable, transition or colour settings.
  f.Field("content", &ScrollRect::content);
  f.Field("viewport", &ScrollRect::viewport);
  f.Field("horizontal", &ScrollRect::horizontal);
  f.Field("vertical", &ScrollRect::vertical);
  f.Field("movementType", &ScrollRect::movementType);
}

// ---- layout ----

void RectOffset::Describe(FieldSet<RectOffset>& f) {
  // Another plain group of values, used for the padding of LayoutGroup.
  f.Field("left", &RectOffset::left);
  f.Field("right", &RectOffset::right);
  f.Field("top", &RectOffset::top);
  f.Field("bottom", &RectOffset::bottom);
}

// The base of the grid and of the row and column groups. UIParts keeps a single layout group per
// object, so a second one on the same object is ignored by Collect.
void LayoutGroup::Describe(FieldSet<LayoutGroup>& f) {
  f.Field("padding", &LayoutGroup::padding);
  f.Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Describe(FieldSet<HorizontalOrVerticalLayoutGroup>& f) {
  using G = HorizontalOrVerticalLayoutGroup;
  // Includes chain: a HorizontalLayoutGroup gets the two fields of LayoutGroup through this step
  // plus the six below, eight in total.
  f.Include<LayoutGroup>();
  f.Field("spacing", &G::spacing);
  f.Field("childControlWidth", &G::childControlWidth);
  f.Field("childControlHeight", &G::childControlHeight);
  f.Field("childForceExpandWidth", &G::childForceExpandWidth);
  f.Field("childForceExpandHeight", &G::childForceExpandHeight);
  f.Field("reverseArrangement", &G::reverseArrangement);
}

// Has the same settings as the vertical group; the two types differ in their arrangement, not in
// their fields.
void HorizontalLayoutGroup::Describe(FieldSet<HorizontalLayoutGroup>& f) {
  f.Include<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(FieldSet<VerticalLayoutGroup>& f) { f.Include<HorizontalOrVerticalLayoutGroup>(); }

void GridLayoutGroup::Describe(FieldSet<GridLayoutGroup>& f) {
  // Includes LayoutGroup directly and not the row and column base, so its spacing is a separate
  // member and the childControl and childForceExpand settings do not exist for a grid.
  f.Include<LayoutGroup>();
  f.Field("cellSize", &GridLayoutGroup::cellSize);
  f.Field("spacing", &GridLayoutGroup::spacing);
  f.Field("startCorner", &GridLayoutGroup::startCorner);
  f.Field("startAxis", &GridLayoutGroup::startAxis);
  f.Field("constraint", &GridLayoutGroup::constraint);
  f.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// UIParts::Collect keeps only the first LayoutElement of an object, so settings split over two of
// them do not combine.
void LayoutElement::Describe(FieldSet<LayoutElement>& f) {
  f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  f.Field("preferredWidth", &LayoutElement::preferredWidth);
  f.Field("preferredHeight", &LayoutElement::preferredHeight);
}

void ContentSizeFitter::Describe(FieldSet<ContentSizeFitter>& f) {
  f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
  f.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// ---- effects ----

void UIParticleFlight::Describe(FieldSet<UIParticleFlight>& f) {
  // The numbers are bound without checks and dealt with at use: PlayFrom treats a negative count
  // as zero, and Update treats a negative stagger as zero and a duration of zero or less as an
  // immediate arrival.
  f.Field("count", &UIParticleFlight::count);
  f.Field("duration", &UIParticleFlight::duration);
  f.Field("stagger", &UIParticleFlight::stagger);
  f.Field("spread", &UIParticleFlight::spread);
  f.Field("sprite", &UIParticleFlight::sprite);
  f.Field("particleSize", &UIParticleFlight::particleSize);
  f.Field("color", &UIParticleFlight::color);
  f.Field("realtime", &UIParticleFlight::realtime);
  f.Field("target", &UIParticleFlight::target);
}

// ---- registration ----

void RegisterUiComponents(ComponentRegistry& r) {
  // Types that serve only as bases here (Graphic, Selectable, LayoutGroup,
  // HorizontalOrVerticalLayoutGroup) are left out, as are the value groups CanvasScaler,
  // ColorBlock and RectOffset. They reach the files through the types that include or contain
  // them.
  r.Register<RectTransform>();
  r.Register<SafeArea>();
  r.Register<RectMask2D>();
  r.Register<Canvas>();
  r.Register<GraphicRaycaster>();
  r.Register<CanvasGroup>();
  r.Register<Image>();
  r.Register<Text>();
  r.Register<Button>();
  r.Register<Slider>();
  r.Register<Toggle>();
  r.Register<ToggleGroup>();
  r.Register<ScrollRect>();
  r.Register<HorizontalLayoutGroup>();
  r.Register<VerticalLayoutGroup>();
  r.Register<GridLayoutGroup>();
  r.Register<LayoutElement>();
  r.Register<ContentSizeFitter>();
  r.Register<UIParticleFlight>();
}

}  // namespace engine
