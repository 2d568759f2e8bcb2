/*
 * Turns a TextAnchor into box fractions: MiddleRight, 5, gives x 1, y 0.5.
 */
#include "engine/ui/ui_enums.h"

namespace engine {

float AnchorFractionX(TextAnchor anchor) { return float(static_cast<int>(anchor) % 3) * 0.5f; }
float AnchorFractionY(TextAnchor anchor) { return 1.0f - float(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace engine
