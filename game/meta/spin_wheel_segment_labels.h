#pragma once
// SpinWheelSegmentLabels: each segment's prize drawn on the wheel while it is
// open: an icon of the prize's kind and its amount (cash) or name, placed over
// the segment's model through the wheel camera every frame, so the labels turn
// with the disc and follow a segment that became cash. The wheel shows the
// labels' canvas as it opens (SpinWheelManager::segmentLabels); once the wheel
// camera is off again the labels hide themselves, and cost nothing in the house.
//
//   {"type": "SpinWheelSegmentLabels", "fields": {"wheelManager": "spinWheel",
//     "labels": [...8 label ids...], "icons": [...8 text ids...], "amounts": [...8 text ids...]}}

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/meta/spin_wheel_types.h"

namespace engine {
template <typename T>
class FieldSet;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class SpinWheelManager;

class SpinWheelSegmentLabels : public engine::Component {
  HOUSE_COMPONENT(SpinWheelSegmentLabels)

 public:
  // Authored (one entry per segment, segment 0 first).
  engine::Ref<SpinWheelManager> wheelManager;
  std::vector<engine::Ref<engine::RectTransform>> labels;  // moved over the segments
  std::vector<engine::Ref<engine::Text>> icons;            // the prize's kind, as an icon
  std::vector<engine::Ref<engine::Text>> amounts;          // "100" for cash, else the prize's name

  static void Describe(engine::FieldSet<SpinWheelSegmentLabels>& f);

  static std::string_view IconOf(SpinWheelRewardType type);
  static std::string TextOf(const SpinWheelRewardData& reward);

  // Fills and places the labels; false (nothing done) while the wheel camera is off.
  bool Refresh();

 protected:
  void LateUpdate() override;
};

}  // namespace Game
