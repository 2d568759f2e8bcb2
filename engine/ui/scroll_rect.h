#pragma once
// ScrollRect: a viewport over a larger content rect that a pointer drag
// scrolls (horizontally, vertically or both). With Clamped movement the
// content never leaves the viewport's edges. A drag that begins on a button
// inside the content scrolls, and that button's press is cancelled.

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static void Describe(FieldSet<ScrollRect>& f);  // scene-file fields

  // Parts.
  Ref<RectTransform> content;             // what moves
  Ref<RectTransform> viewport;            // what it is seen through; empty: this element

  // Movement.
  bool horizontal = true;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Clamped;

  // Position: 0 shows the content's left / bottom edge, 1 its right / top edge.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Signal<void(Vec2)> onValueChanged;
  bool isDragging() const { return dragging_; }

  // Scrolls by `pixels` (screen pixels), as a drag would.
  void ScrollBy(Vec2 pixels);

  // Pointer.
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

  HOUSE_COMPONENT(ScrollRect)

 private:
  RectTransform* ResolveViewport() const;
  void MoveContent(Vec2 pixels);          // moves and clamps, in screen pixels

  bool dragging_ = false;
};

}  // namespace engine
