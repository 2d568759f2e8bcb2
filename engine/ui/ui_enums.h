#pragma once
// Enumerations of the UI model. Each is a HOUSE_ENUM (engine/assets/enum_table.h),
// so scene files name members by name or number and log lines print names:
//   EnumName(FillMethod::Horizontal)          -> "Horizontal"
//   EnumFromName<FillMethod>("Horizontal")    -> FillMethod::Horizontal
// Numbers run 0, 1, 2 ... in the order listed.

#include <cstdint>

#include "engine/assets/enum_table.h"

namespace engine {

// How a canvas is placed on the screen. Overlay canvases draw above camera canvases.
#define HOUSE_CANVAS_RENDER_MODES(X) X(ScreenSpaceOverlay, 0) X(ScreenSpaceCamera, 1)
HOUSE_ENUM(CanvasRenderMode, uint8_t, HOUSE_CANVAS_RENDER_MODES)

// How a canvas turns canvas units into pixels.
#define HOUSE_CANVAS_SCALE_MODES(X) X(ConstantPixelSize, 0) X(ScaleWithScreenSize, 1)
HOUSE_ENUM(CanvasScaleMode, uint8_t, HOUSE_CANVAS_SCALE_MODES)

// How ScaleWithScreenSize meets a screen of another shape: blend the two sides'
// ratios, or take the smaller (the whole reference stays on screen) or the larger.
#define HOUSE_SCREEN_MATCH_MODES(X) X(MatchWidthOrHeight, 0) X(Expand, 1) X(Shrink, 2)
HOUSE_ENUM(ScreenMatchMode, uint8_t, HOUSE_SCREEN_MATCH_MODES)

// Nine places in a box: text alignment, a layout group's child alignment.
// Row by row from the top, so value % 3 is the column and value / 3 the row.
#define HOUSE_TEXT_ANCHORS(X)                                                   \
  X(UpperLeft, 0) X(UpperCenter, 1) X(UpperRight, 2) X(MiddleLeft, 3) X(MiddleCenter, 4) \
  X(MiddleRight, 5) X(LowerLeft, 6) X(LowerCenter, 7) X(LowerRight, 8)
HOUSE_ENUM(TextAnchor, uint8_t, HOUSE_TEXT_ANCHORS)

#define HOUSE_IMAGE_TYPES(X) X(Simple, 0) X(Filled, 1)
HOUSE_ENUM(ImageType, uint8_t, HOUSE_IMAGE_TYPES)

#define HOUSE_FILL_METHODS(X) X(Horizontal, 0) X(Vertical, 1) X(Radial360, 2)
HOUSE_ENUM(FillMethod, uint8_t, HOUSE_FILL_METHODS)

#define HOUSE_SELECTABLE_TRANSITIONS(X) X(None, 0) X(ColorTint, 1)
HOUSE_ENUM(SelectableTransition, uint8_t, HOUSE_SELECTABLE_TRANSITIONS)

#define HOUSE_SLIDER_DIRECTIONS(X) X(LeftToRight, 0) X(RightToLeft, 1) X(BottomToTop, 2) X(TopToBottom, 3)
HOUSE_ENUM(SliderDirection, uint8_t, HOUSE_SLIDER_DIRECTIONS)

#define HOUSE_SCROLL_MOVEMENT_TYPES(X) X(Unrestricted, 0) X(Clamped, 1)
HOUSE_ENUM(ScrollMovementType, uint8_t, HOUSE_SCROLL_MOVEMENT_TYPES)

#define HOUSE_GRID_CORNERS(X) X(UpperLeft, 0) X(UpperRight, 1) X(LowerLeft, 2) X(LowerRight, 3)
HOUSE_ENUM(GridCorner, uint8_t, HOUSE_GRID_CORNERS)

#define HOUSE_GRID_AXES(X) X(Horizontal, 0) X(Vertical, 1)
HOUSE_ENUM(GridAxis, uint8_t, HOUSE_GRID_AXES)

#define HOUSE_GRID_CONSTRAINTS(X) X(Flexible, 0) X(FixedColumnCount, 1) X(FixedRowCount, 2)
HOUSE_ENUM(GridConstraint, uint8_t, HOUSE_GRID_CONSTRAINTS)

#define HOUSE_FIT_MODES(X) X(Unconstrained, 0) X(PreferredSize, 1)
HOUSE_ENUM(FitMode, uint8_t, HOUSE_FIT_MODES)

// Fractions of a box for a TextAnchor: x 0 left .. 1 right, y 0 bottom .. 1 top.
float AnchorFractionX(TextAnchor anchor);
float AnchorFractionY(TextAnchor anchor);

}  // namespace engine
