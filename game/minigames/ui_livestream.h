#pragma once
// UI_Livestream: the ring light's livestream (UIPanels::UI_Livestream). Init
// resets the comments, the viewers ("0") and the pose switches, picks a random
// start pose and has the host show it, and from 3 s on adds viewers at an
// interval drawn once between 3 and 5 s. The pose button switches to another
// pose; the end button logs "Gameplay:UI:Livestream:End:Click", reports the
// panel closed, has the host end the stream, plays UI_Click and destroys the
// panel.
//
// The host is the ring light (game/household), reached through
// ILivestreamHost so the panel needs nothing above the mini-games.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class ILivestreamHost {
 public:
  virtual ~ILivestreamHost() = default;
  virtual void SwitchPose(std::string_view animation) = 0;
  virtual void EndLivestream() = 0;
};

class UI_Livestream : public UIPanel {
  HOUSE_COMPONENT(UI_Livestream)

 public:
  static void Describe(engine::FieldSet<UI_Livestream>& f);
  static constexpr double kFirstViewers = 3.0;

  std::vector<std::string> animationStates;   // the poses
  std::vector<std::string> comments;          // shown one by one with each viewer increase
  engine::Ref<engine::Text> viewersText, commentText;
  engine::Ref<engine::Button> poseBtn, endBtn;
  engine::Ref<engine::GameObject> poseAdIcon;

  void Init(ILivestreamHost& host);
  void SwitchPose();
  void End();

  int viewers() const { return viewers_; }
  const std::string& pose() const { return pose_; }

 protected:
  void OnEnable() override;

 private:
  void AddViewers();
  engine::Ref<ILivestreamHost> host_;
  std::string pose_;
  size_t commentIndex_ = 0;
  int viewers_ = 0;
  int poseSwitches_ = 0;
  bool ended_ = false;
};

}  // namespace Game
