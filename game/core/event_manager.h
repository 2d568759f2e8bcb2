#pragma once
// EventManager: the one channel through which the game's components reach each
// other without holding references. It is a set of named static slots in 25
// groups; it holds no logic, queue or state beyond the connected handlers
// (each slot is an engine signal: see engine/core/signal.h for the rules of
// connecting, raising and asking).
//
//   void DayManager::OnEnable() {
//     Listen(EventManager::Day::StartDay, &DayManager::SetCurrentDay);
//   }                                   // no OnDisable: the engine drops the connection
//   EventManager::Day::StartDay.Raise();
//   EventManager::UI::OpenPanel.Ask(UIPanels::UI_PausePanel, CanvasType::ScreenSpace);
//
// Conventions:
//   - A component connects its handlers with Listen when it is enabled; the
//     engine drops them when it is disabled or destroyed. The bus never clears
//     a slot, not even when a scene loads.
//   - Handlers filter by their arguments (each cash manager acts only for its
//     canvas, each power-up only for its type).
//   - Text arguments are identifiers of the customization catalogue (pets,
//     items) or, for Interactions::ShowItemName, a display name; they are only
//     valid during the call (copy to keep).
//   - Tests check that a scene left nothing connected with SlotsWithHandlers().
//
// Slots carry types of subsystems that are declared elsewhere (tasks, days,
// pickable and interactable objects, students, the ads SDK's banner position);
// only their declarations are needed here.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/core/callback.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
enum class AdPosition : int;  // the ads SDK's screen position of a banner
}  // namespace engine

namespace Game {

class Task;                 // a task asset (its play state is the run's: TaskCompletionHost)
class TaskData;             // one step of a task
class DayData;              // one day's tasks
class BasePickableObject;   // base of every carried item
class BaseInteractable;     // base of every usable object
class InteractableStudent;  // a school student or staff member

class EventManager {
 public:
  EventManager() = delete;

  // Diagnostics: "Group.Slot: n" for every slot that still holds handlers, sorted (empty when none is connected).
  static std::vector<std::string> SlotsWithHandlers();

  struct Pet {
    // The owned pet is to appear in the house.
    static constinit inline ActionSlot<std::string_view>
        InstantiateGameplayPet{"Pet", "InstantiateGameplayPet"};
    // A pet won by a rewarded ad is placed at the transform.
    static constinit inline ActionSlot<std::string_view, engine::Transform*>
        InstantiateGameplayrAdPet{"Pet", "InstantiateGameplayrAdPet"};
    // Show the pet in the customization preview.
    static constinit inline ActionSlot<std::string_view>
        InstantiateCustomizationPet{"Pet", "InstantiateCustomizationPet"};
  };

  struct BuildMode {
    // A build-mode variant was bought or selected.
    static constinit inline ActionSlot<BuildItemType> OnPurchase{"BuildMode", "OnPurchase"};
  };

  struct Experience {
    // Award experience points.
    static constinit inline ActionSlot<int> AddExperience{"Experience", "AddExperience"};
    // An item was picked up.
    static constinit inline ActionSlot<ItemType> AddPickUpExperience{"Experience", "AddPickUpExperience"};
    // An item was dropped.
    static constinit inline ActionSlot<ItemType> AddDropUpExperience{"Experience", "AddDropUpExperience"};
    // An object was used without an item.
    static constinit inline ActionSlot<InteractionTarget>
        AddInteractExperience{"Experience", "AddInteractExperience"};
    // Points within the current level.
    static constinit inline QuerySlot<int()> GetCurrentXP{"Experience", "GetCurrentXP"};
    // Points needed for the next level.
    static constinit inline QuerySlot<int()> GetTargetXP{"Experience", "GetTargetXP"};
    // Current level.
    static constinit inline QuerySlot<int()> GetCurrentLvl{"Experience", "GetCurrentLvl"};
    // Points earned in all.
    static constinit inline QuerySlot<int()> GetTotalXP{"Experience", "GetTotalXP"};
  };

  struct Save {
    // Reload the customization save after a reward changed it.
    static constinit inline ActionSlot<> UpdateSaveSystem{"Save", "UpdateSaveSystem"};
  };

  struct Camera {
    // Resume first-person look.
    static constinit inline ActionSlot<> EnableCamera{"Camera", "EnableCamera"};
    // Freeze first-person look.
    static constinit inline ActionSlot<> DisableCamera{"Camera", "DisableCamera"};
  };

  struct Economy {
    // Credit cash with a coin-flight effect.
    static constinit inline ActionSlot<int, engine::Vec3, engine::Transform*, CanvasType>
        AddCash{"Economy", "AddCash"};
    // Spend cash.
    static constinit inline ActionSlot<int, engine::Vec3, engine::Transform*, CanvasType>
        ConsumeCash{"Economy", "ConsumeCash"};
  };

  struct AdEvents {
    // An interstitial or rewarded ad was shown.
    static constinit inline ActionSlot<> OnAdShown{"AdEvents", "OnAdShown"};
    // Show the square banner; the task engine asks for bottom, the popups for bottom-left.
    static constinit inline ActionSlot<engine::AdPosition> ShowSquareBanner{"AdEvents", "ShowSquareBanner"};
    // Hide the square banner.
    static constinit inline ActionSlot<> HideSquareBanner{"AdEvents", "HideSquareBanner"};
    // Release the square banner (low memory).
    static constinit inline ActionSlot<> DestroySquareBanner{"AdEvents", "DestroySquareBanner"};
    // Is a square banner ready.
    static constinit inline QuerySlot<bool()> IsSquareBannerLoaded{"AdEvents", "IsSquareBannerLoaded"};
  };

  struct Customization {
    // Re-apply all saved costume selections to the characters.
    static constinit inline ActionSlot<> ApplyCustomization{"Customization", "ApplyCustomization"};
    // Mark a customization item as selected.
    static constinit inline ActionSlot<std::string_view> SelectItem{"Customization", "SelectItem"};
    // State of a customization item.
    static constinit inline QuerySlot<ItemState(std::string_view)>
        GetItemState{"Customization", "GetItemState"};
    // Unlock and save a customization item; nothing raises it yet.
    static constinit inline ActionSlot<std::string_view> SaveItemEvent{"Customization", "SaveItemEvent"};
  };

  struct TutorialOnboarding {
    // Has the onboarding tutorial been finished.
    static constinit inline QuerySlot<bool()> IsTutorialCompleted{"TutorialOnboarding", "IsTutorialCompleted"};
    // Onboarding begins.
    static constinit inline ActionSlot<>
        StartOnboardingTutorial{"TutorialOnboarding", "StartOnboardingTutorial"};
    // Onboarding is finished.
    static constinit inline ActionSlot<>
        CompleteOnboardingTutorial{"TutorialOnboarding", "CompleteOnboardingTutorial"};
    // Start the selfie-mode tutorial on the HUD.
    static constinit inline ActionSlot<> StartSelfieTutorial{"TutorialOnboarding", "StartSelfieTutorial"};
    // Show the tutorial hand on a UI element.
    static constinit inline ActionSlot<engine::Transform*> ShowPointer{"TutorialOnboarding", "ShowPointer"};
    // Show the tutorial hand at a screen point.
    static constinit inline ActionSlot<engine::Vec2> ShowPointer3D{"TutorialOnboarding", "ShowPointer3D"};
    // Show a swiping tutorial hand.
    static constinit inline ActionSlot<engine::Vec2, engine::Vec2, float>
        ShowPointerSwipe3D{"TutorialOnboarding", "ShowPointerSwipe3D"};
    // Hide the tutorial hand.
    static constinit inline ActionSlot<> HidePointer{"TutorialOnboarding", "HidePointer"};
    // Start the build-mode tutorial on the HUD.
    static constinit inline ActionSlot<> StartBuildModeTut{"TutorialOnboarding", "StartBuildModeTut"};
    // Finish the build-mode tutorial on the HUD.
    static constinit inline ActionSlot<> CompleteBuildModeTut{"TutorialOnboarding", "CompleteBuildModeTut"};
  };

  struct UI {
    // Hide the HUD's bottom button row.
    static constinit inline ActionSlot<> HideBottomButtons{"UI", "HideBottomButtons"};
    // Show the bottom button row again.
    static constinit inline ActionSlot<> ShowBottomButtons{"UI", "ShowBottomButtons"};
    // Hide the whole HUD while something takes over the screen.
    static constinit inline ActionSlot<> HideHUD{"UI", "HideHUD"};
    // Show the HUD again.
    static constinit inline ActionSlot<> ShowHUD{"UI", "ShowHUD"};
    // Full-screen fade to black and back.
    static constinit inline ActionSlot<float> DoFadeAnim{"UI", "DoFadeAnim"};
    // Hide the interact, drop and throw buttons while a scripted use plays.
    static constinit inline ActionSlot<> HideInteractionUI{"UI", "HideInteractionUI"};
    // Show those buttons again.
    static constinit inline ActionSlot<> ShowInteractionUI{"UI", "ShowInteractionUI"};
    // A panel opened through `OpenPanel` has closed.
    static constinit inline ActionSlot<> OnUIClose{"UI", "OnUIClose"};
    // Hide a whole canvas.
    static constinit inline ActionSlot<CanvasType> HideCanvas{"UI", "HideCanvas"};
    // Show a whole canvas again.
    static constinit inline ActionSlot<CanvasType> ShowCanvas{"UI", "ShowCanvas"};
    // The cash total changed.
    static constinit inline ActionSlot<int> UpdateCashText{"UI", "UpdateCashText"};
    // The cash counter, target of coin flights.
    static constinit inline QuerySlot<engine::Transform*()> GetCashTransform{"UI", "GetCashTransform"};
    // Create a panel by name on a canvas and return it.
    static constinit inline QuerySlot<engine::GameObject*(UIPanels, CanvasType)> OpenPanel{"UI", "OpenPanel"};
    // The same for a panel the scene names by its template ("ui/UI_Popup_DayStartDeals") rather than by UIPanels.
    static constinit inline QuerySlot<engine::GameObject*(std::string_view, CanvasType)> OpenPanelTemplate{
        "UI", "OpenPanelTemplate"};
    // Show a filling progress bar over an object.
    static constinit inline ActionSlot<engine::Vec3, float> ShowProcessUI{"UI", "ShowProcessUI"};
    // Show or hide the HUD cash counter; panels with a cash display of their own pass false when they open and
    // true when they close.
    static constinit inline ActionSlot<bool> SetCashUI{"UI", "SetCashUI"};
    // A selfie was taken.
    static constinit inline ActionSlot<> OnSelfieCapture{"UI", "OnSelfieCapture"};
    // The camera of the UI canvases.
    static constinit inline QuerySlot<engine::Camera*()> GetUICamera{"UI", "GetUICamera"};
  };

  struct InputEvents {
    // Give the player control back: interaction, look, movement, and the popup timers resume.
    static constinit inline ActionSlot<> EnableInput{"InputEvents", "EnableInput"};
    // Take control away for a scripted use, a mini-game, a cut scene or a panel.
    static constinit inline ActionSlot<> DisableInput{"InputEvents", "DisableInput"};
    // Allow walking and looking again; interaction stays as it was.
    static constinit inline ActionSlot<> EnableMovement{"InputEvents", "EnableMovement"};
    // Stop walking and looking; interaction stays.
    static constinit inline ActionSlot<> DisableMovement{"InputEvents", "DisableMovement"};
  };

  struct Items {
    // Put every registered item of this type back at its home place.
    static constinit inline ActionSlot<ItemType> RespawnItem{"Items", "RespawnItem"};
    // The item in the player's hand.
    static constinit inline QuerySlot<BasePickableObject*()> GetCurrentHeldItem{"Items", "GetCurrentHeldItem"};
  };

  struct Interactions {
    // Show the name prompt of the aimed-at object.
    static constinit inline ActionSlot<std::string_view> ShowItemName{"Interactions", "ShowItemName"};
    // Hide the name prompt.
    static constinit inline ActionSlot<> HideItemName{"Interactions", "HideItemName"};
    // Switch the crosshair between highlight and default.
    static constinit inline ActionSlot<bool> HighlightCrossHair{"Interactions", "HighlightCrossHair"};
    // The held item was used up; clear the hand.
    static constinit inline ActionSlot<> EmptyHand{"Interactions", "EmptyHand"};
    // Force the player to drop what is held.
    static constinit inline ActionSlot<> DropCurrentPickedItem{"Interactions", "DropCurrentPickedItem"};
    // The item type already held when a task becomes active.
    static constinit inline ActionSlot<ItemType>
        ItemAlreadyPickedEvent{"Interactions", "ItemAlreadyPickedEvent"};
    // An item of this type was picked up (also when a held item changes type).
    static constinit inline ActionSlot<ItemType> ItemPickUpEvent{"Interactions", "ItemPickUpEvent"};
    // An item of this type was dropped.
    static constinit inline ActionSlot<ItemType> ItemDropEvent{"Interactions", "ItemDropEvent"};
    // An item (or `None` for an empty hand) was used on a target: the signal that completes interact steps.
    static constinit inline ActionSlot<ItemType, InteractionTarget>
        ItemUseEvent{"Interactions", "ItemUseEvent"};
    // The player walked into the place of a target (a task's move-to place): completes move-to steps.
    static constinit inline ActionSlot<InteractionTarget> PlaceReachedEvent{"Interactions", "PlaceReachedEvent"};
    // Enter an item into the item registry under a type.
    static constinit inline ActionSlot<ItemType, BasePickableObject&>
        PickUpItemRegister{"Interactions", "PickUpItemRegister"};
    // Remove an item from the registry under a type.
    static constinit inline ActionSlot<ItemType, BasePickableObject&>
        PickUpItemUnRegister{"Interactions", "PickUpItemUnRegister"};
    // Enter an object into the interactable registry.
    static constinit inline ActionSlot<InteractionTarget, BaseInteractable&>
        InteractableRegister{"Interactions", "InteractableRegister"};
  };

  struct PlayerAnimations {
    // The player walks or stands.
    static constinit inline ActionSlot<bool> IsMoving{"PlayerAnimations", "IsMoving"};
    // Play the hand's pick-up animation.
    static constinit inline ActionSlot<> PickTrigger{"PlayerAnimations", "PickTrigger"};
  };

  struct Tasks {
    // A task is finished.
    static constinit inline ActionSlot<const Task&> OnTaskCompleted{"Tasks", "OnTaskCompleted"};
    // Send the task's character to its task position.
    static constinit inline ActionSlot<const Task&> AIMoveToTaskPos{"Tasks", "AIMoveToTaskPos"};
    // A task that needs a character was queued.
    static constinit inline ActionSlot<const Task&> AIAddTask{"Tasks", "AIAddTask"};
    // A character is in place and asks for its task to be activated.
    static constinit inline ActionSlot<const Task&> AIActivateTask{"Tasks", "AIActivateTask"};
    // A task became active; every object and character named by its steps arms itself.
    static constinit inline ActionSlot<const Task&> OnTaskActivated{"Tasks", "OnTaskActivated"};
    // Start a task as a timed emergency.
    static constinit inline ActionSlot<const Task&> ActivateTaskAsEmergency{"Tasks", "ActivateTaskAsEmergency"};
    // An emergency task was completed.
    static constinit inline ActionSlot<const Task&> OnEmergencyTaskComplete{"Tasks", "OnEmergencyTaskComplete"};
    // An emergency task was given up.
    static constinit inline ActionSlot<const Task&> DeActivateEmergencyTask{"Tasks", "DeActivateEmergencyTask"};
    // Complete a task without its remaining steps.
    static constinit inline ActionSlot<const Task&> CompleteTaskForcefully{"Tasks", "CompleteTaskForcefully"};
    // A school task's mini-game starts; its character takes position.
    static constinit inline ActionSlot<const Task&> StartTaskMiniGame{"Tasks", "StartTaskMiniGame"};
    // One step of a task was done.
    static constinit inline ActionSlot<const Task&, const TaskData&>
        OnTaskStepCompleted{"Tasks", "OnTaskStepCompleted"};
    // A done step was undone.
    static constinit inline ActionSlot<const Task&, const TaskData&>
        OnTaskStepReset{"Tasks", "OnTaskStepReset"};
    // The day's task count changed.
    static constinit inline ActionSlot<int, int> CompletedTasksNum{"Tasks", "CompletedTasksNum"};
    // Number of active tasks.
    static constinit inline QuerySlot<int()> GetActiveTaskCount{"Tasks", "GetActiveTaskCount"};
    // The current active task.
    static constinit inline QuerySlot<const Task*()> GetCurrentActiveTask{"Tasks", "GetCurrentActiveTask"};
    // Pause the task reminder while a mini-game or school task runs.
    static constinit inline ActionSlot<> DisableReminder{"Tasks", "DisableReminder"};
    // Resume the task reminder.
    static constinit inline ActionSlot<> EnableReminder{"Tasks", "EnableReminder"};
    // The task bar's reminder ran out.
    static constinit inline ActionSlot<> TaskCompletionReminder{"Tasks", "TaskCompletionReminder"};
  };

  struct Character {
    // The character object for a task character.
    static constinit inline QuerySlot<InteractableStudent*(TaskCharacter)>
        GetAIByName{"Character", "GetAIByName"};
    // An object used an item on a character.
    static constinit inline ActionSlot<InteractionTarget> OnCharacterItemUse{"Character", "OnCharacterItemUse"};
    // Move the task's character into place at once.
    static constinit inline ActionSlot<const Task&> ForceMoveCharacter{"Character", "ForceMoveCharacter"};
    // Hide the props that characters hold.
    static constinit inline ActionSlot<> DisableNPCItems{"Character", "DisableNPCItems"};
    // Hold a character's state machine still and let it go again: cut scenes raise them,
    // every BaseStateMachine (game_characters) listens and filters by its character.
    static constinit inline ActionSlot<TaskCharacter> DisableMovement{"BaseStateMachine", "DisableMovement"};
    static constinit inline ActionSlot<TaskCharacter> EnableMovement{"BaseStateMachine", "EnableMovement"};
  };

  struct Day {
    // Every task of the day is done.
    static constinit inline ActionSlot<> DayCompleted{"Day", "DayCompleted"};
    // A day has started.
    static constinit inline ActionSlot<const DayData&> OnDayStart{"Day", "OnDayStart"};
    // Command: start the current day.
    static constinit inline ActionSlot<> StartDay{"Day", "StartDay"};
    // The current day number.
    static constinit inline QuerySlot<int()> GetDayNum{"Day", "GetDayNum"};
    // The current day's data.
    static constinit inline QuerySlot<const DayData*()> GetCurrentDay{"Day", "GetCurrentDay"};
  };

  struct Waypoints {
    // Show the waypoint over an item of this type.
    static constinit inline ActionSlot<ItemType> ShowPickUpWaypoint{"Waypoints", "ShowPickUpWaypoint"};
    // The same, recorded against a task.
    static constinit inline ActionSlot<const Task&, ItemType>
        ShowPickUpWaypointTaskBased{"Waypoints", "ShowPickUpWaypointTaskBased"};
    // Hide the waypoint of an item type.
    static constinit inline ActionSlot<ItemType> HidePickUpWaypoint{"Waypoints", "HidePickUpWaypoint"};
    // The same, recorded against a task.
    static constinit inline ActionSlot<const Task&, ItemType>
        HidePickUpWaypointTaskBased{"Waypoints", "HidePickUpWaypointTaskBased"};
    // Show the waypoint over an object.
    static constinit inline ActionSlot<InteractionTarget>
        ShowInteractionTargetWaypoint{"Waypoints", "ShowInteractionTargetWaypoint"};
    // The same, recorded against a task.
    static constinit inline ActionSlot<const Task&, InteractionTarget>
        ShowInteractionTargetWaypointTaskBased{"Waypoints", "ShowInteractionTargetWaypointTaskBased"};
    // Hide the waypoint of an object.
    static constinit inline ActionSlot<InteractionTarget>
        HideInteractionTargetWaypoint{"Waypoints", "HideInteractionTargetWaypoint"};
    // The same, recorded against a task.
    static constinit inline ActionSlot<const Task&, InteractionTarget>
        HideInteractionTargetWaypointTaskBased{"Waypoints", "HideInteractionTargetWaypointTaskBased"};
  };

  struct Game {
    // Stop game time while a panel or popup is open.
    static constinit inline ActionSlot<> PauseTimeScale{"Game", "PauseTimeScale"};
    // Restart game time unless a panel is still open.
    static constinit inline ActionSlot<> ResumeTimeScale{"Game", "ResumeTimeScale"};
    // Restart game time in any case.
    static constinit inline ActionSlot<> ResumeTimeScaleForceFully{"Game", "ResumeTimeScaleForceFully"};
  };

  struct Timer {
    // One second of game time has passed.
    static constinit inline ActionSlot<> OnTickGameTime{"Timer", "OnTickGameTime"};
    // One second of real time has passed.
    static constinit inline ActionSlot<> OnTickRealTime{"Timer", "OnTickRealTime"};
  };

  struct Sounds {
    // Play a named sound effect once.
    static constinit inline ActionSlot<SoundEffect, float>
        PlaySoundOneShotEnum{"Sounds", "PlaySoundOneShotEnum"};
    // Play a given clip once.
    static constinit inline ActionSlot<const engine::AudioClipPtr&, float>
        PlaySoundOneShotClip{"Sounds", "PlaySoundOneShotClip"};
    // Switch the background music.
    static constinit inline ActionSlot<const engine::AudioClipPtr&, float, float>
        ChangeAndPlayMusic{"Sounds", "ChangeAndPlayMusic"};
    // Pause the background music.
    static constinit inline ActionSlot<> PauseMusic{"Sounds", "PauseMusic"};
    // Resume the background music.
    static constinit inline ActionSlot<> ResumeMusic{"Sounds", "ResumeMusic"};
  };

  struct Haptics {
    // Play a haptic pattern.
    static constinit inline ActionSlot<GameHaptic> PlayHaptic{"Haptics", "PlayHaptic"};
  };

  struct Powerups {
    // Start the power-up or mini-game of this type.
    static constinit inline ActionSlot<::Game::Powerups::PowerupType>
        OnPowerupStart{"Powerups", "OnPowerupStart"};
    // Show the HUD's power-up countdown and call the callback when it runs out.
    static constinit inline ActionSlot<const Callback&> StartCountdown{"Powerups", "StartCountdown"};
    // Stop the HUD's power-up countdown.
    static constinit inline ActionSlot<> StopCountdown{"Powerups", "StopCountdown"};
    // Stop the power-up of this type; power-ups listen, nothing raises it yet.
    static constinit inline ActionSlot<::Game::Powerups::PowerupType> OnPowerupEnd{"Powerups", "OnPowerupEnd"};
  };

  struct Hints {
    // The object the hint points at.
    static constinit inline ActionSlot<engine::Transform*> AssignHintTarget{"Hints", "AssignHintTarget"};
    // Show the hint.
    static constinit inline ActionSlot<> ShowHint{"Hints", "ShowHint"};
    // Show the hint again if it was showing before.
    static constinit inline ActionSlot<> ShowHintIfAlreadyActive{"Hints", "ShowHintIfAlreadyActive"};
    // Hide the hint.
    static constinit inline ActionSlot<> HideHint{"Hints", "HideHint"};
  };

  struct CutScene {
    // Play a cut scene, then call the callback.
    static constinit inline ActionSlot<::Game::CutScenes::CutScene, const Callback&>
        StartCutScene{"CutScene", "StartCutScene"};
    // A cut scene has ended.
    static constinit inline ActionSlot<> OnCutSceneComplete{"CutScene", "OnCutSceneComplete"};
  };
};

}  // namespace Game
