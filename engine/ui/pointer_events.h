#pragma once
// Pointer events of the UI and the interfaces that receive them. A component
// implements the interfaces it cares about; the event system hands each event
// to the hit element or its nearest parent that has an enabled component
// implementing the interface (drags and presses keep their receiver until the
// pointer is released; a click goes to the receiver of the press when the
// release is over it, and not at all once a different receiver took the drag).

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;                      // the touch's finger id
  Vec2 position;                          // screen pixels
  Vec2 delta;                             // movement since the last frame
  Vec2 pressPosition;                     // where the press began
  GameObject* hit = nullptr;              // the element under the pointer now (this frame only)
  GameObject* pressed = nullptr;          // the receiver of the press (this frame only)
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};

}  // namespace engine
