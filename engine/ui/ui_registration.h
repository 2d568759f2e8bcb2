#pragma once
// The UI components for scene and template files: RectTransform, SafeArea,
// RectMask2D, Canvas, GraphicRaycaster, CanvasGroup, Image, Text, Button,
// Slider, Toggle, ToggleGroup, ScrollRect, HorizontalLayoutGroup,
// VerticalLayoutGroup, GridLayoutGroup, LayoutElement, ContentSizeFitter and
// UIParticleFlight, each under its class name. Their fields are their
// authored settings (the Describe functions in ui_registration.cpp); run-time
// state and listeners are not fields.
//
//   {"type": "Button", "fields": {"interactable": true, "transition": "ColorTint",
//                                 "colors": {"pressedColor": "#c8c8c8"}, "targetGraphic": "playBg"}}

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
