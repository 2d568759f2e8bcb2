/*
 * Builds the store link from the application's identifier and spaces out joined words.
 */
#include "game/core/constants.h"

#include "engine/world/application.h"

namespace Game {

std::string CONSTANTS::ANDROID_RATEUS_LINK(engine::Engine& engine) {
  return "market://details?id=" + engine::ApplicationInfo::Of(engine).identifier();
}

std::string CONSTANTS::AddSpacesBeforeCapitals(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Each capital is split off singly, so "UIShop" becomes "U I Shop".
    if (i > 0 && c >= 'A' && c <= 'Z') out += ' ';
    out += c;
  }
  return out;
}

}  // namespace Game
