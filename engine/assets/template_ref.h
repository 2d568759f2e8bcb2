#pragma once
// TemplateRef: a template (prefab) named by id in a described field, apart from the
// field codecs so a component's header can hold one without the JSON library.

#include <string>

namespace engine {

// A template (prefab) named by id, checked to exist when the field is read.
struct TemplateRef {
  std::string id;
  bool empty() const { return id.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine
