#pragma once
// Pressable: a control that a script or a test can press by its object's name
// (a UI button), without going through a pointer.

namespace engine {

class Pressable {
 public:
  virtual ~Pressable() = default;
  virtual bool CanBePressed() const = 0;  // active, enabled and interactable
  virtual void Press() = 0;               // what a pointer's press and release on it would do
};

}  // namespace engine
