// The two outline modes (the aim highlight only where the object shows, the
// waypoint outline also through walls) and the baby, whose interactable and
// carried sides share one outline and so one highlight.

#include <functional>

#include "game/core/game_manager.h"
#include "game/player/base_interactable.h"
#include "game/player/pickable_generic.h"
#include "game/player/player_reference_manager.h"
#include "items_test_scene.h"

namespace Game::test {
namespace {

// Hands both highlight calls on to BaseInteractable, so the tests run that class's own outline
// code without a particular piece of furniture.
class Use : public BaseInteractable, public IHighlight {
 public:
  HOUSE_COMPONENT(Use)
  void OnHighlightStart() override { BaseInteractable::OnHighlightStart(); }
  void OnHighlightEnd() override { BaseInteractable::OnHighlightEnd(); }
};

// A marked object 2 units ahead of the player: its waypoint outline is due.
class Outlines : public ItemScene {
 public:
  // ItemScene's constructor has already run here, so the player exists. The two managers go in
  // before a test creates its marked objects.
  Outlines() {
    engine.CreateObject("GameManager").AddComponent<GameManager>();
    player.AddComponent<PlayerReferenceManager>();
  }
  // The component's object must carry a MeshRenderer, since the pointer is used unchecked. Item
  // adds one; objects made by hand in the tests need their own.
  const engine::OutlineStyle& OutlineOf(engine::Component& c) {
    return c.gameObject().GetComponent<engine::MeshRenderer>()->outline;
  }
  // At kDt, a sixtieth of a second, this is about 15 frames.
  static constexpr double kCheck = 0.25;  // a little over two distance checks
};

TEST_F(Outlines, TheAimHighlightShowsOnlyWhereVisibleAndTheWaypointOutlineThroughWalls) {
  engine::GameObject& sofaObject = engine.CreateObject("Sofa");
  sofaObject.transform().SetPosition({3, 0.5f, 0});
  sofaObject.AddComponent<engine::MeshRenderer>();
  Use& sofa = sofaObject.AddComponent<Use>();
  // Cup and sofa stand 3 units to either side while the camera looks along +Z, so the handler's
  // own aim rests on neither and the direct calls below decide the highlight.
  GenericBasePickable& cup = Item<GenericBasePickable>("Cup", ItemType{}, {-3, 0.5f, 0});
  engine.RunFrames(2, kDt);
  // The two classes are driven through the same steps, so the calls are wrapped in functions and
  // the outline is found through the common Component base.
  struct Side {
    const char* name;
    engine::Component& component;
    std::function<void()> mark, aim;
  };
  Side sides[] = {
      {"interactable", sofa, [&] { sofa.EnableWaypoint(); }, [&] { sofa.OnHighlightStart(); }},
      {"carried item", cup, [&] { cup.EnableWaypoint(); }, [&] { cup.OnHighlightStart(); }},
  };
  for (Side& side : sides) {
    SCOPED_TRACE(side.name);
    side.mark();
    // The waypoint outline comes from a repeated distance check, so time has to pass before it can
    // be expected.
    engine.RunSeconds(kCheck, kDt);
    ASSERT_TRUE(OutlineOf(side.component).enabled);
    EXPECT_EQ(OutlineOf(side.component).mode, engine::OutlineMode::ThroughWalls);
    // No frame runs between this call and the next two checks: the highlight must switch the mode
    // at once.
    side.aim();
    EXPECT_TRUE(OutlineOf(side.component).enabled);
    EXPECT_EQ(OutlineOf(side.component).mode, engine::OutlineMode::VisibleOnly);
    // The waypoint is still enabled, so its checks go on during this time and must leave the aim's
    // mode alone.
    engine.RunSeconds(kCheck, kDt);
    EXPECT_EQ(OutlineOf(side.component).mode, engine::OutlineMode::VisibleOnly) << "the aim wins over the waypoint";
  }
}

TEST_F(Outlines, TheBabysTwoSidesSuppressEachOthersWaypointOutlineWhileEitherIsAimedAt) {
  engine::GameObject& baby = engine.CreateObject("Baby");
  baby.SetActive(false);  // both sides look each other up when the object wakes
  baby.transform().SetPosition({0, 0.5f, 2});
  baby.AddComponent<engine::MeshRenderer>();
  Use& asUse = baby.AddComponent<Use>();
  // Both flags are set while the object sleeps, so they already hold when the two sides wake and
  // look for each other.
  asUse.isBaby = true;
  auto& asItem = baby.AddComponent<GenericBasePickable>();
  asItem.isBaby = true;
  baby.SetActive(true);
  engine.RunFrames(2, kDt);
  // Both sides draw on this one renderer, so its outline shows which of them had the last word.
  engine::MeshRenderer& renderer = *baby.GetComponent<engine::MeshRenderer>();

  struct Case {
    const char* aimed;
    std::function<void()> start, end;
  };
  const Case cases[] = {
      {"as a use target", [&] { asUse.OnHighlightStart(); }, [&] { asUse.OnHighlightEnd(); }},
      {"as a carried item", [&] { asItem.OnHighlightStart(); }, [&] { asItem.OnHighlightEnd(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aimed);
    // Both waypoints are on, so two routines could each turn the shared outline back to
    // ThroughWalls during the highlight.
    asUse.EnableWaypoint();
    asItem.EnableWaypoint();
    c.start();
    // The highlight starts on one side only, yet both must report it; that shared state is what
    // holds the other side's routine back.
    EXPECT_TRUE(asUse.isShowingMainOutline());
    EXPECT_TRUE(asItem.isShowingMainOutline());
    engine.RunSeconds(Outlines::kCheck, kDt);
    EXPECT_TRUE(renderer.outline.enabled);
    EXPECT_EQ(renderer.outline.mode, engine::OutlineMode::VisibleOnly) << "neither waypoint routine took it over";
    c.end();
    EXPECT_FALSE(asUse.isShowingMainOutline());
    EXPECT_FALSE(asItem.isShowingMainOutline());
    // Ending the highlight only clears the way; the outline is checked after the waypoint routines
    // have had time to run again.
    engine.RunSeconds(Outlines::kCheck, kDt);
    EXPECT_EQ(renderer.outline.mode, engine::OutlineMode::ThroughWalls) << "the slight outline comes back";
    // Both waypoints are switched off so that the second case starts without one left over from
    // the first.
    asUse.DisableWaypoint();
    asItem.DisableWaypoint();
  }
}

}  // namespace
}  // namespace Game::test
