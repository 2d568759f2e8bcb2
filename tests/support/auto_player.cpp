#include "tests/support/auto_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

#include "engine/assets/enum_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/scene_effects.h"
#include "game/core/task_assets.h"
#include "game/player/base_pickable_object.h"
#include "game/player/camera_look.h"
#include "game/player/door.h"
#include "game/player/player_data.h"
#include "game/player/player_interaction_handler.h"

namespace autoplay {

namespace {

constexpr float kReach = 1.5f;           // metres (flat) from the thing: near enough to stop and aim
constexpr float kStandReach = 0.3f;     // metres from a place to stand on
constexpr float kWalkPitch = 10.0f;      // degrees down while walking: the floor ahead in view
constexpr float kTurnBeforeWalk = 60.0f; // degrees off the way: turn before stepping on
constexpr double kReplanSeconds = 2.0;   // the thing may move (a character walking to its place)
constexpr double kBlockedSeconds = 1.5;  // this long without moving while walking: step aside
constexpr float kTapAimError = 4.0f;     // degrees: aimed well enough to tap
constexpr double kTapPause = 0.8;        // seconds between taps: the hand's animation, the step's check
constexpr double kCloserAfter = 2.5;     // seconds of aiming without a highlight: walk closer

constexpr float kDegrees = 57.29578f;

float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// Yaw (degrees, turning +z towards +x) and pitch (degrees, down positive) of a direction.
float YawOf(engine::Vec3 d) { return std::atan2(d.x, d.z) * kDegrees; }
float PitchOf(engine::Vec3 d) { return std::atan2(-d.y, std::hypot(d.x, d.z)) * kDegrees; }

std::string Where(engine::Vec3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine) : engine_(engine), lookup_(engine), route_(engine) {
  engine::Input::Of(engine).AddFeeder(engine::Ref<engine::InputFeeder>(this));
}

void AutoPlayer::FeedInput(engine::Engine& engine, engine::Input& input) {
  const double now = engine.time().unscaledTime;
  if (!driver_) {
    engine::GameObject* player = engine.FindWithTag("Player");
    const Game::CameraLook* look = player ? player->GetComponent<Game::CameraLook>() : nullptr;
    if (!look) return;  // the menu, the splash
    const engine::Vec2 screen = engine::Screen::Of(engine).size();
    const Game::CameraData data = look->cameraData ? *look->cameraData : Game::CameraData{};
    // The look turns by delta x sensitivity x dt per frame and the delta halves each frame: two frames' worth in all.
    const float frame = 1.0f / 60.0f;
    LookGain gain{2.0f * frame * data.m_Sensitivity.x / (screen.x / Game::CameraLook::kBaseResolution.x),
                  2.0f * frame * data.m_Sensitivity.y / (screen.y / Game::CameraLook::kBaseResolution.y),
                  data.m_InvertX, data.m_InvertY};
    driver_ = std::make_unique<InputDriver>(screen, gain);
    progressAt_ = now;
  }
  if (failed()) {
    driver_->Release();
  } else if (panels_.Act(engine, now, *driver_)) {
    driver_->Release();
    progressAt_ = now;  // a panel answered is a step on the way
    heading_ = nullptr;
  } else {
    Decide(now);
  }
  driver_->Flush(input);
}

void AutoPlayer::Visit(engine::GameObject& thing) {
  errand_ = &thing;
  errandSince_ = engine_.time().unscaledTime;
  heading_ = nullptr;  // a fresh route from where the player stands
}

void AutoPlayer::Decide(double now) {
  engine::GameObject* player = engine_.FindWithTag("Player");
  auto* hand = player ? player->GetComponent<Game::PlayerInteractionHandler>() : nullptr;
  engine::Camera* camera = hand ? hand->CameraRefrence() : nullptr;
  const std::optional<Goal> goal = tasks_.Current();
  const Game::BasePickableObject* held = hand ? hand->HeldObject() : nullptr;
  if (tasks_.progress() != lastProgress_ || held != lastHeld_) {
    lastProgress_ = tasks_.progress();
    lastHeld_ = held;
    progressAt_ = now;
  }
  if (!camera) {
    driver_->Release();
    return;
  }
  if (errand_.get()) {
    progressAt_ = now;  // the tasks wait while the errand lasts
    stoodAt_ = player->transform().position();
    if (visited() || held) {
      driver_->Release();
      // Used empty-handed, as a ride is: what is held goes down first.
      if (!visited() && now >= nextTapAt_) {
        driver_->Tap("q");
        nextTapAt_ = now + kTapPause;
      }
    } else {
      Approach(Place{errand_.get(), SceneLookup::AimPoint(*errand_)}, true, now);
    }
    return;
  }
  // The onboarding's guide line leads a first-day player through the homework corner: follow it first.
  for (const Game::LineToPoint* line : engine_.FindObjectsOfType<Game::LineToPoint>())
    if (engine::GameObject* end = line->fixedPoint.get();
        end && end->activeInHierarchy() &&
        Game::EventManager::TutorialOnboarding::IsTutorialCompleted.Ask() == std::optional<bool>(false)) {
      stoodAt_ = player->transform().position();
      Approach(Place{end, end->transform().position()}, false, now);
      return;
    }
  if (!goal) {
    driver_->Release();
    progressAt_ = now;  // waiting for a task is no one's fault here; the test bounds the day
    return;
  }
  stoodAt_ = player->transform().position();
  if (now - progressAt_ > kStuckSeconds) {
    Fail(fmt::format("no progress for {:.0f} s", kStuckSeconds));
    return;
  }

  const Game::TaskData& step = *goal->step;
  if (steps_.Act(engine_, step, held, now, *driver_)) return;
  const Game::ItemType item = step.GetItemType();
  const Game::TaskType type = step.GetTaskType();
  const bool holdsIt = held && held->GetItemType() == item;
  const std::optional<Place> lying =
      item == Game::ItemType::None || holdsIt ? std::nullopt : lookup_.Item(item, stoodAt_, held);
  const bool carried = type == Game::TaskType::PickUp || type == Game::TaskType::Self;
  std::optional<Place> place;
  if (carried || lying) {
    // Fetch the item first; a step that only needs it in hand is done once it is there.
    if (holdsIt) {
      driver_->Release();
      return;
    }
    place = lying;
    if (!place) aimedAt_ = fmt::format("no {} in the house", engine::EnumToString(item));
  } else {
    place = lookup_.Target(step.GetInteractionTarget(), stoodAt_);
    if (!place) aimedAt_ = fmt::format("no {} in the house", engine::EnumToString(step.GetInteractionTarget()));
  }
  if (!place) {
    driver_->Release();
    return;
  }
  Approach(*place, !StepActions::StandsOn(step), now);
}

void AutoPlayer::Approach(const Place& place, bool use, double now) {
  engine::GameObject* player = engine_.FindWithTag("Player");
  engine::Transform& body = player->transform();
  const engine::Vec3 at = body.position();
  if (heading_.get() != place.object || now >= replanAt_) {
    if (heading_.get() != place.object) {
      aimingSince_ = -1;
      blocked_.reset();
    }
    heading_ = place.object;
    const bool around = blocked_ && route_.PlanAround(at, place.aim, *blocked_);
    if (blocked_ && std::getenv("AUTOPLAYER_TRACE"))
      engine::LogInfo("AutoPlayer: round {}: {}", Where(*blocked_), around ? "found" : "none");
    if (!around) route_.Plan(at, place.aim);
    replanAt_ = now + kReplanSeconds;
  }
  aimedAt_ = place.object->name();
  const Game::PlayerInteractionHandler* hand = player->GetComponent<Game::PlayerInteractionHandler>();
  const engine::Vec3 eye = hand->CameraRefrence()->transform().position();

  bool near = Flat(at, place.aim) < (use ? kReach : kStandReach);
  if (use && !near && engine::Distance(eye, place.aim) < hand->pickupRange - 0.3f) {
    // Within the hand's reach and in plain view: no need to walk up to it (a hoop over a table).
    const engine::Vec3 to = place.aim - eye;
    const std::optional<engine::RaycastHit> view = engine::PhysicsWorld::Of(engine_).Raycast(
        eye, to * (1.0f / to.Length()), hand->pickupRange, hand->interactableLayer);
    const engine::GameObject* seen = view ? view->gameObject.get() : nullptr;
    near = seen && (IsWithin(*seen, *place.object) || IsWithin(*place.object, *seen));
    if (std::getenv("AUTOPLAYER_TRACE") && now >= traceAt_)
      engine::LogInfo("AutoPlayer: in reach of {}, sees {}", place.object->name(), seen ? seen->name() : "nothing");
  }
  std::optional<engine::Vec3> corner = near ? std::nullopt : route_.Next(at);
  if (corner && std::getenv("AUTOPLAYER_TRACE") && now >= traceAt_) {
    traceAt_ = now + 0.5;
    engine::LogInfo("AutoPlayer: at {} yaw {:.0f} to {} {} corner {} route end {}", Where(at), YawOf(body.forward()),
                    place.object->name(), Where(place.aim), corner ? Where(*corner) : "none",
                    route_.end() ? Where(*route_.end()) : "none");
  }
  if (!near && !corner && Flat(at, place.aim) > 2.5f) corner = place.aim;  // off the mesh's reach: straight on
  if (!corner) {
    if (use) Aim(place, eye, now);
    else driver_->Release();
    return;
  }
  aimingSince_ = -1;

  // Walking: face the way, step with the keys of its direction, and step aside when blocked.
  const engine::Vec3 way = *corner - at;
  const float yawError = Wrap(YawOf(way) - YawOf(body.forward()));
  const float pitchError = kWalkPitch - PitchOf(hand->CameraRefrence()->transform().forward());
  driver_->Turn(yawError, pitchError);
  engine::Vec3 local = body.InverseTransformDirection(way);
  engine::Vec2 walk{local.x, local.z};
  if (std::abs(yawError) > kTurnBeforeWalk) walk = {};
  if (now < sidestepUntil_) walk = {sidestep_, -0.5f};
  driver_->Walk(walk);
  OpenDoorAhead(*hand, now);
  if (now >= movedCheckAt_) {
    if (walk.Length() > 0 && Flat(at, movedFrom_) < 0.15f && now >= sidestepUntil_) {
      // Blocked where the mesh says there is room: a second time there, go round that spot.
      if (lastBlock_ && Flat(*lastBlock_, at) < 0.5f) {
        const float length = std::max(Flat(*corner, at), 1e-3f);
        blocked_ = at + engine::Vec3{way.x, 0, way.z} * (0.5f / length);  // just ahead, where the body stuck
        replanAt_ = now + 0.6;
      } else {
        route_.SkipNear(at, 1.0f);
        replanAt_ = now + 2.0;
      }
      lastBlock_ = at;
      sidestepUntil_ = now + 0.6;
      sidestep_ = -sidestep_;
    }
    movedFrom_ = at;
    movedCheckAt_ = now + kBlockedSeconds;
  }
}

void AutoPlayer::OpenDoorAhead(const Game::PlayerInteractionHandler& hand, double now) {
  // A closed door across the way is opened as a person opens it: it is under the crosshair, tap E.
  const engine::Ray ray = hand.CameraRefrence()->ViewportPointToRay({0.5f, 0.5f});
  const std::optional<engine::RaycastHit> hit =
      engine::PhysicsWorld::Of(engine_).Raycast(ray.origin, ray.direction, hand.pickupRange, hand.interactableLayer);
  engine::GameObject* seen = hit ? hit->gameObject.get() : nullptr;
  const auto* door = seen ? seen->GetComponent<Game::Interactable_SingleDoor>() : nullptr;
  if (!door || door->isOpen || door->isSwinging() || !door->isUnlocked || now < nextTapAt_) return;
  if (std::getenv("AUTOPLAYER_TRACE")) engine::LogInfo("AutoPlayer: opens {}", seen->name());
  driver_->Tap("e");
  nextTapAt_ = now + kTapPause;
}

void AutoPlayer::Aim(const Place& place, engine::Vec3 eye, double now) {
  engine::GameObject* player = engine_.FindWithTag("Player");
  auto* hand = player->GetComponent<Game::PlayerInteractionHandler>();
  const engine::Vec3 view = hand->CameraRefrence()->transform().forward();
  const engine::Vec3 to = place.aim - eye;
  const float yawError = Wrap(YawOf(to) - YawOf(view));
  const float pitchError = PitchOf(to) - PitchOf(view);
  driver_->Turn(yawError, pitchError);
  driver_->Walk({});
  if (aimingSince_ < 0) aimingSince_ = now;

  // The same ray the interaction handler casts through the screen centre: what a person sees under the crosshair.
  const engine::Ray ray = hand->CameraRefrence()->ViewportPointToRay({0.5f, 0.5f});
  const std::optional<engine::RaycastHit> hit =
      engine::PhysicsWorld::Of(engine_).Raycast(ray.origin, ray.direction, hand->pickupRange, hand->interactableLayer);
  const engine::GameObject* seen = hit ? hit->gameObject.get() : nullptr;
  const bool onIt = seen && (IsWithin(*seen, *place.object) || IsWithin(*place.object, *seen));
  if (std::getenv("AUTOPLAYER_TRACE") && now >= traceAt_) {
    traceAt_ = now + 0.5;
    engine::LogInfo("AutoPlayer: aiming at {}: yaw error {:.1f}, pitch error {:.1f} (view pitch {:.1f}), lit {}",
                    place.object->name(), yawError, pitchError, PitchOf(view),
                    seen ? seen->name() : "nothing");
  }
  if (onIt && std::abs(yawError) < kTapAimError * 2 && now >= nextTapAt_) {
    driver_->Tap("e");
    nextTapAt_ = now + kTapPause;
    tappedAt_ = now;
    return;
  }
  if (!onIt && now - aimingSince_ > kCloserAfter) {
    // Something stands in the way, or the thing is out of the ray's reach: a step towards it.
    const engine::Vec3 local = player->transform().InverseTransformDirection(to);
    driver_->Walk(engine::Vec2{local.x, local.z});
    if (now - aimingSince_ > kCloserAfter + 0.5) aimingSince_ = now;
  }
}

void AutoPlayer::Fail(const std::string& why) {
  failure_ = why + ": " + Describe();
  engine::LogError("AutoPlayer: {}", failure_);
}

std::string AutoPlayer::Describe() const {
  const int day = Game::EventManager::Day::GetDayNum.Ask().value_or(0);
  const std::optional<Goal> goal = tasks_.Current();
  std::string text = fmt::format("day {}", day);
  if (goal)
    text += fmt::format(", task \"{}\", step {} \"{}\"", goal->task->taskTitle, goal->stepIndex,
                        goal->step->GetTaskString());
  text += fmt::format(", stood at {}, aimed at {}", Where(stoodAt_), aimedAt_.empty() ? "nothing" : aimedAt_);
  if (!panels_.lastPressed().empty()) text += ", last pressed " + panels_.lastPressed();
  if (!steps_.lastAction().empty()) text += ", last step action " + steps_.lastAction();
  return text;
}

}  // namespace autoplay
