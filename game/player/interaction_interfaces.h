#pragma once
// The interaction contract: what anything the player can aim at may offer.
// The interaction input finds these on the scene object of the collider its
// aim ray hits (GetComponent<IX>()); an object's abilities are exactly the
// interfaces its component declares.

#include <functional>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/core/shared_enums.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Game {

class CustomizationItemSO;
class IPickable;

// A usable object of the house (BaseInteractable serves it).
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual bool IsInteractionEndPoint() const = 0;         // a finished item use takes the held item over
  virtual bool HasIdleAction() const = 0;                  // usable without a fitting item
  virtual std::span<const ItemType> RequiredItems() const = 0;
  virtual bool CanInteract(const IPickable* pickable) const = 0;  // null: empty hands
  // Uses the object with the held item (or none). Returns true when the item
  // use ran (the held item fitted); only then may an end point take the item.
  virtual bool Interact(IPickable* pickable) = 0;
};

// A carried item.
class IPickable {
 public:
  virtual ~IPickable() = default;
  virtual engine::Transform& Transform() = 0;             // the item's scene transform
  virtual ItemType GetItemType() const = 0;
  virtual void OnPickUp(engine::Transform& hand) = 0;     // move into the given hand holder
};

// A carried item that an object can use up.
class IUsable {
 public:
  virtual ~IUsable() = default;
  virtual void OnUse() = 0;                                // an object has used this item
};

// Aim highlight.
class IHighlight {
 public:
  virtual ~IHighlight() = default;
  virtual void OnHighlightStart() = 0;
  virtual void OnHighlightEnd() = 0;
};

// Name prompt.
class IName {
 public:
  virtual ~IName() = default;
  virtual std::string_view Name() const = 0;
};

// Drop from the hand.
class IDropabble {
 public:
  virtual ~IDropabble() = default;
  virtual bool CanDrop() const = 0;
  virtual void SetCanDrop(bool value) = 0;
  virtual void OnDrop() = 0;
};

// Throw from the hand.
class IThrowable {
 public:
  virtual ~IThrowable() = default;
  virtual bool CanThrow() const = 0;
  virtual void OnThrow(engine::Vec3 force) = 0;
};

// An item a process of the house turns into another type.
class IChangeable {
 public:
  virtual ~IChangeable() = default;
  virtual void ChangeItemType(ItemType itemType) = 0;
};

// An item a container can park; the container's callback runs once on the next pick-up.
class IContainable {
 public:
  virtual ~IContainable() = default;
  virtual void SetOnContainedPickUp(std::function<void()> callback) = 0;
  virtual const std::function<void()>& OnContainedPickUp() const = 0;
};

// A pad that starts a power-up (or the spin wheel) after a rewarded video.
class IInteractionAd {
 public:
  virtual ~IInteractionAd() = default;
  virtual const CustomizationItemSO* Item() const = 0;    // the catalogue item the pad stands for (pet pads)
  virtual Powerups::PowerupType Type() const = 0;         // what the reward starts
  virtual bool EmptyHands() const = 0;                    // the pad needs empty hands
  virtual bool Enabled() const = 0;                       // usable now
  virtual engine::AudioClipPtr RewardClip() const = 0;    // played with the reward; may be null
  virtual void StopAdFill() = 0;                          // stop the pad's own fill countdown
  virtual bool ShowsAdIcon() const { return true; }       // the interact button's video marker (the spin wheel decides)
};

}  // namespace Game
