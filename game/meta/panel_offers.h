#pragma once
// The rewarded offers strip of the pause and level-complete panels, and the
// services layer's calls those panels make.
//
// PanelServices: the SDK layer (game_sdk) builds on the modules the panels
// live in, so the panels cannot call OrvCoreWrapper, OrvCoreSDK or
// AggressiveAdsManager directly. They ask these slots instead, and the owner
// of each service attaches to its slot when enabled (slot.h rules):
//
//   Listen(PanelServices::ShowInterstitial, &MyAdapter::ShowInterstitialFor);
//
// With nothing attached the panels read the services as absent: an
// interstitial is "not shown" and its continuation runs at once
// (RequestInterstitial), a rewarded video pays nothing, the aggressive-ad
// timer is not ready, consent did not come from the consent platform. Each
// unanswered question or untaken call is recorded as a miss (slot.h).
//
// PanelOffers: a record authored inside a panel. SetOffers fills its tiles
// with the still-locked catalogue items (a 300-cash tile after the last item,
// spare tiles hidden); SetListeners makes every tile a rewarded-video button
// that grants its item or cash, wired until the owner is disabled.
//
// The parts that need the bus and the field codecs are in panel_offers.cpp, so the
// panels including this header compile neither.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/tween/tween_handle.h"
#include "game/core/service_links.h"
#include "game/core/slot.h"
#include "game/meta/customization_catalogue.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

using PanelCallback = std::function<void()>;

struct PanelServices {
  PanelServices() = delete;

  // Ads. The answer true: the ad layer took the request and runs the callback
  // (interstitial: the continuation, exactly once; rewarded: on reward only,
  // then its second callback once the attempt is over, shown or not).
  static constinit inline QuerySlot<bool(const PanelCallback&, std::string_view)>
      ShowInterstitial{"PanelServices", "ShowInterstitial"};
  static constinit inline QuerySlot<bool(const PanelCallback&, const PanelCallback&, std::string_view)>
      ShowRewardedVideo{"PanelServices", "ShowRewardedVideo"};
  static constinit inline CallSlot<> HideBannerAd{"PanelServices", "HideBannerAd"};
  static constinit inline CallSlot<> UnHideBannerAd{"PanelServices", "UnHideBannerAd"};
  // The aggressive-interstitial pacing timer has run out.
  static constinit inline QuerySlot<bool()> IsAggressiveAdReady{"PanelServices", "IsAggressiveAdReady"};

  // Consent and privacy.
  static constinit inline QuerySlot<bool()> HasObtainedConsentByUMP{"PanelServices", "HasObtainedConsentByUMP"};
  static constinit inline CallSlot<> UpdateGDPRConsent{"PanelServices", "UpdateGDPRConsent"};
  static constinit inline CallSlot<> SkipAppOpenAdForOneTime{"PanelServices", "SkipAppOpenAdForOneTime"};
  static constinit inline QuerySlot<std::string()> PrivacyPolicyLink{"PanelServices", "PrivacyPolicyLink"};
};

// An interstitial by placement; with no ad layer to take it, `then` runs at once.
inline void RequestInterstitial(const PanelCallback& then, std::string_view placement) {
  if (!PanelServices::ShowInterstitial.Ask(then, placement).value_or(false)) then();
}

// A rewarded video by placement; false when no ad layer took it (nothing is paid).
// `onAttemptOver` runs once the attempt ends, whether or not an ad was shown (at once without an ad layer).
inline bool RequestRewardedVideo(const PanelCallback& onReward, std::string_view placement,
                                 const PanelCallback& onAttemptOver = {}) {
  if (PanelServices::ShowRewardedVideo.Ask(onReward, onAttemptOver, placement).value_or(false)) return true;
  engine::LogWarning("No rewarded video for \"{}\"", placement);
  if (onAttemptOver) onAttemptOver();
  return false;
}

// One offer candidate: a catalogue item (its state decides whether it is
// offered; its picture and price are shown) and the title its slot shows.
struct PopupOfferItem {
  const CustomizationItemSO* data = nullptr;  // "cz_<itemId>" in data; an unknown id fails the load
  std::string title;

  std::string_view itemId() const { return data ? std::string_view(data->itemId) : std::string_view(); }
  std::string_view previewImage() const {
    return data ? std::string_view(data->previewImage) : std::string_view();
  }
  int price() const { return data ? data->price : 0; }
  // Still to be had: a catalogue item the save holds as Locked.
  bool IsLocked() const;

  static void Describe(engine::FieldSet<PopupOfferItem>& f);
};

// One tile of the strip.
class OfferItem : public engine::Component {
  HOUSE_COMPONENT(OfferItem)

 public:
  static constexpr std::string_view kCashRewardId = "Cash_Reward";
  static constexpr int kCashReward = 300;

  // Scene references.
  engine::Ref<engine::Button> rewardedBtn;  // requests the rewarded video
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> _center;  // optional: where the tile flies in from
  float _animDelay = 0.0f;                  // seconds (real time) before the entry animation

  // What the tile offers (set by SetOffers).
  std::string itemId;
  std::string sprite;
  int price = 0;                            // cash tiles: the cash paid

  static void Describe(engine::FieldSet<OfferItem>& f);

  void Show(std::string_view id, std::string_view title, std::string_view picture, int cash) {
    itemId = id;
    sprite = picture;
    price = cash;
    if (engine::Text* text = titleText.get()) text->text = title;
    if (engine::Image* image = icon.get()) image->sprite = picture;
    if (engine::Button* button = rewardedBtn.get()) button->interactable = true;
    gameObject().SetActive(true);
  }
  bool isCash() const { return itemId == kCashRewardId; }

  // The entry animation: from 92 % of the way toward _center, scaled from 0,
  // back into place (real time, so a paused panel animates too).
  void Animate();

 protected:
  void OnDisable() override;

 private:
  engine::SequenceHandle animation_;
};

struct PanelOffers {
  static constexpr double kSecondCallbackDelay = 3.0;  // real time
  static constexpr float kPreviewScale = 2.25f;

  // Authored.
  std::string LOGSTRING;                                 // analytics label and rewarded placement
  std::string cashSprite;                                // the cash tile's icon
  std::vector<PopupOfferItem> customizationItems;        // candidates
  std::vector<engine::Ref<OfferItem>> customizationOffers;  // tiles
  engine::Ref<engine::GameObject> rewardParent;          // shown while a won item is previewed
  engine::Ref<engine::GameObject> rewardPreview;         // grows and shrinks
  engine::Ref<engine::Image> rewardIcon;                 // the won item's picture

  // State.
  bool isRewarded = false;                               // an offer of this strip was claimed
  engine::Ref<engine::Button> lastClicked;               // the tile button last pressed

  static void Describe(engine::FieldSet<PanelOffers>& f);

  // The locked items, shuffled by `seed`, then one cash tile; spare tiles
  // hidden; every shown tile plays its entry animation.
  void SetOffers(const std::vector<PopupOfferItem>& items, const std::vector<engine::Ref<OfferItem>>& tiles,
                 std::uint64_t seed);

  // Every tile's button asks for the rewarded video; a reward grants the tile
  // (an item is selected and worn, cash credited on the overlay counter),
  // disables that tile's own button, runs callbacks[0] at once and
  // callbacks[1] 3 s later (real time, while `owner` lives). The tiles stay
  // wired while `owner` is enabled.
  void SetListeners(engine::Component& owner, std::vector<PanelCallback> callbacks);

 private:
  void OnClickRAd(engine::Ref<OfferItem> tile, engine::Ref<engine::Button> button, engine::Component& owner,
                  const std::vector<PanelCallback>& callbacks);
  void RewardCash(const OfferItem& tile, engine::Component& owner, const engine::Ref<engine::Button>& button);
  void RewardItem(const OfferItem& tile, engine::Component& owner, const engine::Ref<engine::Button>& button);
};

}  // namespace Game
