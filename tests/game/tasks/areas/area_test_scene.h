#pragma once
// A house with one area behind a locked door, on a real Engine with a
// preferences store (in memory, or in a profile folder that outlives the
// engine), the bus and a player whose camera and hands the unlock sequence
// takes away and gives back.
//
// The kitchen (Kitchen_Area1) opens on day 3: once "CurrentDay" (days
// finished) is 2. Its door is a door instance named by its root (doorObjects),
// its blocker a barrier object, its unlock camera optional.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/player/door.h"
#include "game/player/pickable_generic.h"
#include "game/player/player_interaction_handler.h"
#include "game/tasks/area.h"
#include "game/tasks/area_manager.h"
#include "tests/game/core/bus_recorder.h"
#include "tests/game/core/game_test_support.h"

namespace Game::test {

constexpr AreaName kKitchen = AreaName::Kitchen_Area1;
constexpr int kKitchenDay = 3;

// Starts the day the way the day manager does: on StartDay it raises OnDayStart.
class DayStarter : public engine::Component {
 public:
  DayData day;
  void StartCurrentDay() { EventManager::Day::OnDayStart.Raise(day); }

 protected:
  void OnEnable() override { Listen(EventManager::Day::StartDay, &DayStarter::StartCurrentDay); }
};

class AreaScene : public testing::GameScene {
 public:  // the case tables act on the scene
  struct House {
    testing::BusRecorder* bus = nullptr;
    PlayerInteractionHandler* player = nullptr;
    engine::Camera* playerCamera = nullptr;
    engine::GameObject* hands = nullptr;
    Interactable_SingleDoor* door = nullptr;
    engine::GameObject* blocker = nullptr;
    engine::GameObject* unlockCamera = nullptr;  // null without one
    Area* area = nullptr;
    AreaManager* manager = nullptr;

    bool LooksLocked() const { return !door->isUnlocked && blocker->activeSelf(); }
    bool LooksUnlocked() const { return door->isUnlocked && !blocker->activeSelf(); }
  };

  // Builds the house asleep and wakes it at once, as a scene load does.
  House BuildHouse(bool withUnlockCamera) {
    House h;
    engine::GameObject& root = engine().CreateObject("House");
    root.SetActive(false);
    auto child = [&](const char* name) -> engine::GameObject& { return engine().CreateObject(name, &root.transform()); };

    h.bus = &child("Bus").AddComponent<testing::BusRecorder>();
    engine::GameObject& body = child("Player");
    engine::GameObject& eye = engine().CreateObject("FirstPersonCamera", &body.transform());
    h.playerCamera = &eye.AddComponent<engine::Camera>();
    h.hands = &engine().CreateObject("Hands", &eye.transform());
    h.player = &body.AddComponent<PlayerInteractionHandler>();
    h.player->camera = h.playerCamera;
    h.player->bothHands = h.hands;

    engine::GameObject& doorRoot = child("KitchenDoor");
    h.door = &engine().CreateObject("Leaf", &doorRoot.transform()).AddComponent<Interactable_SingleDoor>();
    h.door->isUnlocked = false;
    h.blocker = &child("KitchenBarrier");
    if (withUnlockCamera) {
      h.unlockCamera = &child("KitchenUnlockCamera");
      h.unlockCamera->AddComponent<engine::Camera>();
      h.unlockCamera->SetActive(false);
    }

    h.area = &child("Kitchen").AddComponent<Area>();
    h.area->areaName = kKitchen;
    h.area->unlockDay = kKitchenDay;
    h.area->doorObjects = {&doorRoot};
    h.area->lockedItems = {h.blocker};
    h.area->unlockCamera = h.unlockCamera;
    h.manager = &child("AreaManager").AddComponent<AreaManager>();  // finds the scene's areas

    root.SetActive(true);
    engine().RunFrames(1);  // Start
    return h;
  }

  static void SetFinishedDays(int days) { UserPrefs::SetValue(AreaManager::kCurrentDayKey, days); }
};

}  // namespace Game::test
