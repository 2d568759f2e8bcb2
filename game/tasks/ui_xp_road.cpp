/*
 * Builds one tile per authored reward up a scrolling road and animates the road to the player's
 * experience. Init places the tiles, empties the fills and starts FillRoutine; RewardUser starts
 * it again after a rewarded video. The routine takes its progress numbers up front, then every
 * step moves the level bar, the scroll and the road fill together and unlocks the tiles it passes.
 * Tile thresholds and road segments both add up RequiredFor level by level, so the fill reaches a
 * tile's end of segment at the experience that unlocks it; a change to one sum has to be made in
 * the other.
 */
#include "game/tasks/ui_xp_road.h"

#include <algorithm>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_flight.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/experience_controller.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/tasks/meta_panel_screen.h"
#include "game/tasks/xp_reward_item.h"

namespace Game {

namespace {

// The experience controller's answers; a query nobody answers counts as 1.
struct Progress {
  int total = 1, level = 1, current = 1, target = 1;
};

// Each query falls back on its own. With nobody answering at all the result is level 1 with 1/1,
// which FillRoutine treats as a pending level-up: it waits, asks again and shows a full bar.
Progress AskProgress() {
  using Xp = EventManager::Experience;
  return {Xp::GetTotalXP.Ask().value_or(1), Xp::GetCurrentLvl.Ask().value_or(1), Xp::GetCurrentXP.Ask().value_or(1),
          Xp::GetTargetXP.Ask().value_or(1)};
}

}  // namespace

void XpRewardData::Describe(engine::FieldSet<XpRewardData>& f) {
  f.Field("title", &XpRewardData::title);
  f.Field("data", &XpRewardData::data);
  f.Field("character", &XpRewardData::character);
  f.Field("category", &XpRewardData::category);
}

// The strings are the keys used under "fields" in the data files, so renaming one here means
// changing the data as well. allItems is left out because Init fills it.
void UI_XpRoad::Describe(engine::FieldSet<UI_XpRoad>& f) {
  f.Field("data", &UI_XpRoad::data);
  f.Field("stars", &UI_XpRoad::stars);
  f.Field("particles", &UI_XpRoad::particles);
  f.Field("rewardsList", &UI_XpRoad::rewardsList);
  f.Field("itemsParent", &UI_XpRoad::itemsParent);
  f.Field("tileTemplate", &UI_XpRoad::tileTemplate);
  f.Field("xpLvlTxt", &UI_XpRoad::xpLvlTxt);
  f.Field("xpFillTxt", &UI_XpRoad::xpFillTxt);
  f.Field("lvlFill", &UI_XpRoad::lvlFill);
  f.Field("roadFill", &UI_XpRoad::roadFill);
  f.Field("scroll", &UI_XpRoad::scroll);
  f.Field("homeBtn", &UI_XpRoad::homeBtn);
  f.Field("closeBtn", &UI_XpRoad::closeBtn);
  f.Field("xpRewardBtn", &UI_XpRoad::xpRewardBtn);
}

// --- Lifecycle

void UI_XpRoad::OnEnable() {
  TakeScreenForPanel();
  if (engine::Button* button = xpRewardBtn.get()) Listen(button->onClick, [this] { OnClickXpReward(); });
  if (engine::Button* button = closeBtn.get()) Listen(button->onClick, [this] { OnClickClose(); });
  if (engine::Button* button = homeBtn.get()) Listen(button->onClick, [this] { OnClickClose(); });
}

// Counterpart of TakeScreenForPanel in OnEnable; the two have to stay paired.
void UI_XpRoad::OnDisable() { GiveScreenBack(); }

void UI_XpRoad::Start() {
  Init();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:XpRoad:Open");
}

// Levels are one-based here, so callers pass the list index plus one.
int UI_XpRoad::RequiredFor(int level) const {
  // A level the table lacks needs what the experience controller asks of it (25 x L + 100).
  return data ? data->RequiredExpForLevel(level) : ExperienceData{}.RequiredExpForLevel(level);
}

void UI_XpRoad::Init() {
  engine::AssetSystem* assets = engine().GetSystem<engine::AssetSystem>();
  engine::GameObject* parent = itemsParent.get();
  // Reported once, before the loop, which then stops at its first entry. An empty list needs no
  // tiles and logs nothing.
  if (!rewardsList.empty() && (!assets || !parent || tileTemplate.empty()))
    engine::LogError("UI_XpRoad: no tile template or road to build {} tiles on", rewardsList.size());
  int sum = 0;
  for (size_t i = 0; i < rewardsList.size(); ++i) {
    const XpRewardData& entry = rewardsList[i];
    // The sum grows before the tile is attempted, so a tile that fails to build still counts for
    // the ones after it. With needs of 125, 150 and 175 the thresholds are 125, 275 and 450, and
    // the third stays 450 even if the second tile is missing. Negative needs count as 0, which
    // keeps the thresholds from falling.
    sum += std::max(0, RequiredFor(static_cast<int>(i) + 1));
    if (!assets || !parent || tileTemplate.empty()) break;
    engine::GameObject* object = assets->Instantiate(tileTemplate.id, &parent->transform());
    XpRewardItem* tile = object ? object->GetComponent<XpRewardItem>() : nullptr;
    if (tile == nullptr) {
      engine::LogError("UI_XpRoad: template '{}' gives no XpRewardItem", tileTemplate.id);
      // The copy already hangs on the road's parent, so it has to be removed or it would stay
      // there as a tile nobody updates.
      if (object) engine().DestroyImmediate(*object);
      continue;
    }
    if (entry.data) object->SetName(entry.data->itemId);  // a script presses a tile by its item
    // Tile k stands k steps up the road, left and right of it in turn.
    if (auto* rect = object->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {(i % 2 == 0 ? -kTileSide : kTileSide), kTileStep * static_cast<float>(i + 1)};
    tile->Init(entry.data, entry.title, sum);
    if (engine::Button* button = tile->btn.get()) {
      // Copied into the handler by value, so a later click does not depend on the list entry still
      // being in place.
      const CustomizationCharacter character = entry.character;
      const CategoryType category = entry.category;
      Listen(button->onClick, [this, character, category] { OnClickReward(character, category); });
    }
    // Skipped entries leave no gap, so an index into allItems need not match the one in
    // rewardsList.
    allItems.emplace_back(tile);
  }
  // Both fills must be emptied before the routine starts: it takes the level bar's present fill as
  // its starting point, and UpdateRoadFill never lowers the road, so an authored fill would
  // remain.
  if (engine::Image* fill = lvlFill.get()) fill->fillAmount = 0;
  if (engine::Image* fill = roadFill.get()) fill->fillAmount = 0;
  SetScroll(0);
  StartRoutine(FillRoutine(1.0f));
}

// --- The animation

engine::Routine UI_XpRoad::FillRoutine(float t) {
  SetRewardButton(false);
  Progress p = AskProgress();
  if (p.current >= p.target) {
    // A level-up the controller has not applied yet: it waits 2 s of game time, which the road holds at 0.
    co_await engine::WaitRealtime(kPendingLevelUpWait);
    p = AskProgress();  // still pending: the bar shows full below
  }
  // Experience beyond the last tile is cut off, so the road fills over the whole animation instead
  // of being full early: with a last threshold of 450 and a total of 600 it runs to 450. Without
  // tiles it runs to 0.
  const int lastTarget = allItems.empty() || !allItems.back() ? 0 : allItems.back()->targetXp;
  const float total = static_cast<float>(std::min(p.total, lastTarget));
  // A target of 0 or less counts as full, which also avoids dividing by zero.
  const float targetFill = p.target > 0 ? std::clamp(static_cast<float>(p.current) / p.target, 0.0f, 1.0f) : 1.0f;
  const float startFill = lvlFill ? lvlFill->fillAmount : 0.0f;
  const float startScroll = ScrollValue();
  const float tiles = static_cast<float>(std::max<size_t>(1, allItems.size()));
  const float fillDelta = targetFill - startFill;
  // Finished levels plus the share of the current one, over the number of tiles, less a small
  // lead. Level 3 at half with 10 tiles gives (0.5 + 3 - 1) / 10 - 0.05 = 0.20. Early in level 1
  // the result is below 0 and SetScroll holds it there.
  const float scrollDelta = (targetFill + static_cast<float>(p.level) - 1) / tiles - kScrollLead - startScroll;
  if (engine::Text* text = xpLvlTxt.get()) text->text = std::to_string(p.level);
  if (engine::Text* text = xpFillTxt.get()) text->text = std::to_string(p.current) + "/" + std::to_string(p.target);

  float transition = 0;
  while (true) {
    transition += engine().time().unscaledDeltaTime * t;
    // Catches the last thousandth as well as any overshoot, so the final step lands exactly on the
    // targets. A tile whose threshold equals the total depends on this to unlock.
    if (1 - transition < 0.001f) transition = 1;
    if (engine::Image* fill = lvlFill.get()) fill->fillAmount = startFill + fillDelta * transition;
    SetScroll(startScroll + scrollDelta * transition);
    UpdateRoadFill(total * transition);
    for (size_t i = 0; i < allItems.size(); ++i) {
      XpRewardItem* tile = allItems[i].get();
      // Tiles the save already holds are passed without a pause. With a total of 300 and a later
      // last tile, thresholds of 125 and 275 unlock at about 0.42 and 0.92 of the animation.
      if (!tile || tile->isUnlocked || static_cast<float>(tile->targetXp) > total * transition) continue;
      t = kUnlockSpeed;
      tile->Unlock();
      const std::string_view type = tile->data ? engine::EnumName(tile->data->itemType) : std::string_view{};
      ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:XpRoad:Unlock:" + std::string(type));
      UserPrefs::SetValue(ExperienceController::PendingRewardKey, 0);
      // Waiting inside the loop holds the transition still, so two tiles passed in the same frame
      // still unlock one after the other.
      co_await engine::WaitRealtime(kUnlockPause);
    }
    co_await engine::NextFrame();
    if (transition >= 1) break;
  }
  SetRewardButton(true);
}

// Gives each level an equal share of the road, whatever experience it needs. With needs of 125,
// 150 and 175, 200 experience lies halfway through the second segment: (1 + 75 / 150) / 3 = 0.5.
void UI_XpRoad::UpdateRoadFill(float xp) {
  engine::Image* fill = roadFill.get();
  const size_t n = rewardsList.size();
  if (fill == nullptr || n == 0) return;
  float value = 1.0f;  // beyond the last tile
  float below = 0;
  for (size_t k = 1; k <= n; ++k) {
    const float width = static_cast<float>(std::max(0, RequiredFor(static_cast<int>(k))));
    if (xp <= below + width) {
      // A segment without width (a level that needs nothing) is reached as soon as it starts.
      const float share = width > 0 ? (xp - below) / width : 1.0f;
      value = (static_cast<float>(k - 1) + share) / static_cast<float>(n);
      break;
    }
    below += width;
  }
  value = std::clamp(value, 0.0f, 1.0f);
  if (value > fill->fillAmount) fill->fillAmount = value;  // the road only grows
}

float UI_XpRoad::ScrollValue() const {
  const engine::ScrollRect* road = scroll.get();
  return road ? road->normalizedPosition().y : 0.0f;
}

void UI_XpRoad::SetScroll(float value) {
  if (engine::ScrollRect* road = scroll.get()) road->SetNormalizedPosition({0, std::clamp(value, 0.0f, 1.0f)});
}

void UI_XpRoad::SetRewardButton(bool interactable) {
  if (engine::Button* button = xpRewardBtn.get()) button->interactable = interactable;
}

// --- Buttons

void UI_XpRoad::OnClickXpReward() {
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:XpRoad:Rewarded:Click");
  // The video can end after the road has gone, so the callback holds a Ref and checks it instead
  // of capturing this.
  engine::Ref<UI_XpRoad> self(this);
  RequestRewardedVideo(
      [self] {
        if (UI_XpRoad* road = self.get()) road->RewardUser();
      },
      "XpRoad");
}

void UI_XpRoad::RewardUser() {
  if (engine::UIParticleFlight* effect = stars.get()) effect->Play();
  // The delayed call gets its own Ref to the effect and so does not need the road when it runs.
  engine::Ref<engine::ParticleEffect> burst = particles;
  DelayRealtime(kParticlesDelay, [burst] {
    if (engine::ParticleEffect* effect = burst.get()) effect->Play();
  });
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:XpRoad:Rewarded:Claim");
  // Raised before the routine starts, because the routine asks for the progress it animates to.
  EventManager::Experience::AddExperience.Raise(kRewardExperience);
  StartRoutine(FillRoutine(1.0f));
}

// If the panel does not open or has no UI_Customization, the Ref is empty and the delayed call
// does nothing. The Ref is checked again when the delay ends, as the screen may have closed by
// then.
void UI_XpRoad::OnClickReward(CustomizationCharacter character, CategoryType category) {
  engine::GameObject* opened =
      EventManager::UI::OpenPanel.Ask(UIPanels::UI_Customization, CanvasType::ScreenSpace).value_or(nullptr);
  engine::Ref<UI_Customization> screen(opened ? opened->GetComponent<UI_Customization>() : nullptr);
  DelayRealtime(kOpenAtCategoryDelay, [screen, character, category] {
    if (UI_Customization* customization = screen.get()) customization->OpenAtCategory(character, category);
  });
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:XpRoad:Shop:Click");
}

void UI_XpRoad::OnClickClose() {
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:XpRoad:Close:Click");
  Close();  // the tiles' handlers are the road's own connections and go with it
}

}  // namespace Game
