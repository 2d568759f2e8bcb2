#pragma once
// Canvas: the root of a UI tree (or a nested canvas inside one). A root
// canvas covers the whole screen (its safe area with a SafeArea beside it);
// the projection is the full screen for both render modes.
//
// Draw and hit order: overlay canvases above camera canvases; then by
// sortingOrder (higher on top); then hierarchy order. A nested canvas draws
// inside its parent's order unless it overrides sorting. Only elements whose
// nearest canvas carries an enabled GraphicRaycaster receive pointer events.
//
// Besides: GraphicRaycaster (the canvas's touch receiver) and CanvasGroup.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class GameObject;

// How canvas units become pixels.
struct CanvasScaler {
  CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};   // portrait
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;        // MatchWidthOrHeight: 0 follows the width, 1 the height, between: a blend
  float constantScaleFactor = 1.0f;       // ConstantPixelSize
  float ScaleFactorFor(Vec2 screenSize) const;
  static void Describe(FieldSet<CanvasScaler>& f);
};

class Canvas : public UIComponent {
 public:
  static void Describe(FieldSet<Canvas>& f);  // scene-file fields

  // Placement.
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<GameObject> worldCamera;            // ScreenSpaceCamera: the camera that draws it (opaque here)
  float planeDistance = 100.0f;           // ScreenSpaceCamera: distance in front of that camera

  // Order.
  int sortingOrder = 0;
  bool overrideSorting = false;           // nested canvases: sort by own sortingOrder

  // Scale (root canvases; nested canvases use their root's).
  CanvasScaler scaler;

  // Derived.
  bool isRootCanvas() const;              // no enabled canvas above
  const Canvas& rootCanvas() const;
  bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
  int effectiveSortingOrder() const;      // what this canvas's elements sort by
  float scaleFactor() const;              // pixels per canvas unit (the root's scaler on this screen)
  bool isOverlay() const { return rootCanvas().renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

  UIRole uiRole() const override { return UIRole::Canvas; }
  HOUSE_COMPONENT(Canvas)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The canvas's touch receiver: without an enabled one beside it, the canvas's
// elements neither receive nor block pointer events.
class GraphicRaycaster : public UIComponent {
 public:
  UIRole uiRole() const override { return UIRole::GraphicRaycaster; }
  HOUSE_COMPONENT(GraphicRaycaster)
};

// Alpha and pointer behaviour of a subtree. Effective values combine every
// enabled group from an element up (alpha multiplies, the flags AND) and stop
// after a group that ignores its parent groups. Pointer blocking also stops at
// a canvas that sorts on its own.
class CanvasGroup : public UIComponent {
 public:
  CanvasGroup() { ++made_; }
  ~CanvasGroup() override { ++made_; }
  static void Describe(FieldSet<CanvasGroup>& f);  // scene-file fields

  float alpha = 1.0f;
  bool interactable = true;              // false: controls below ignore presses (the presses still stop here)
  bool blocksRaycasts = true;            // false: pointers go through to whatever lies below
  bool ignoreParentGroups = false;

  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);

  UIRole uiRole() const override { return UIRole::CanvasGroup; }
  HOUSE_COMPONENT(CanvasGroup)

 private:
  friend class CanvasGroupChain;
  static inline uint64_t made_ = 0;      // groups made or destroyed, anywhere
};

// The canvas groups from one object up, found once and kept until a group is made or destroyed or
// a transform changes parent; their fields and enabled flags are read afresh on every question, so
// the answers are those of CanvasGroup's own walk. For controls that ask every frame.
class CanvasGroupChain {
 public:
  bool AllowsInteraction(const GameObject& object);

 private:
  struct Link {
    Ref<CanvasGroup> group;
    size_t level;                        // 0: on the object itself, 1: its parent, ...
  };
  std::vector<Link> links_;
  uint64_t madeSeen_ = 0;
  uint64_t parentsSeen_ = 0;
  bool filled_ = false;
};

}  // namespace engine
