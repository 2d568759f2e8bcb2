/*
 * Defines the values that pass between the ads manager, its providers and the analytics side:
 * enumerations built from X-macro lists, a callback type with a caller that tolerates empty ones,
 * two event records and two layout records. Apart from the public miscTag, the records take their
 * values in the constructor and offer getters only, so a change means building a new one. The ads
 * manager keeps the layout records and hands their values to providers that become ready later.
 */
#pragma once
// The names and records of the SDK's ads layer. The member names of the
// enumerations build the ads layer's design-event paths
// ("OrvCore:GoogleMobileAds:Interstitial:Show:TaskCompletion"), so they are
// part of the analytics the game sends.

#include <functional>
#include <string>

#include "engine/assets/enum_table.h"

namespace OrvCore::Utilities {

// Each X(name, value) pair fixes its number explicitly, so a line inserted in the middle does not
// shift the others. None stands for no source: with None as primary, the ads manager does not look
// at the backfill setting either.
#define ORV_SUPPORTED_MEDIATIONS_LIST(X) X(None, 0) X(GoogleMobileAds, 1) X(ApplovinMax, 2) X(LevelPlay, 3)
HOUSE_ENUM(SupportedMediations, int, ORV_SUPPORTED_MEDIATIONS_LIST)

}  // namespace OrvCore::Utilities

namespace OrvCore::Advertisement::Internal {

// The type alone does not tell whether a reward is due: a failed RewardedVideo can go on as an
// Interstitial with the reward callback still attached.
#define ORV_AD_TYPE_LIST(X) X(None, 0) X(Interstitial, 1) X(RewardedVideo, 2) X(RewardedInterstitial, 3) \
  X(Banner, 4) X(AppOpen, 5) X(Immersive, 6) X(Native, 7) X(Adapters, 8) X(SquareBanner, 9)
HOUSE_ENUM(OrvAdType, int, ORV_AD_TYPE_LIST)

#define ORV_AD_ACTION_LIST(X) X(None, 0) X(Initialize, 1) X(AwaitingInit, 2) X(Initialized, 3) X(Request, 4) \
  X(AwaitingLoad, 5) X(Loaded, 6) X(Show, 7) X(WillShow, 8) X(Displaying, 9) X(UserRewarded, 10) X(Closed, 11) \
  X(FailedToOpen, 12) X(NoInventory, 13) X(TimeCapped, 14) X(FailShowAdOpen, 15) X(InternalError, 16) X(MiscTag, 17)
HOUSE_ENUM(OrvAdAction, int, ORV_AD_ACTION_LIST)

#define ORV_AD_POSITION_LIST(X) X(BottomCenter, 0) X(BottomLeft, 1) X(BottomRight, 2) X(TopCenter, 3) \
  X(TopLeft, 4) X(TopRight, 5)
HOUSE_ENUM(OrvAdPosition, int, ORV_AD_POSITION_LIST)

#define ORV_NATIVE_MEDIA_ASPECT_RATIO_LIST(X) X(Any, 0) X(Landscape, 1) X(Portrait, 2) X(Square, 3)
HOUSE_ENUM(OrvNativeMediaAspectRatio, int, ORV_NATIVE_MEDIA_ASPECT_RATIO_LIST)

#define ORV_NATIVE_TEMPLATE_STYLE_LIST(X) X(Medium, 0) X(Small, 1)
HOUSE_ENUM(OrvNativeTemplateStyle, int, ORV_NATIVE_TEMPLATE_STYLE_LIST)

// Every yes/no answer of the ads layer: shown or closed, reward earned, initialised, banner displayed.
template <typename T>
using ResponseCallback = std::function<void(T status)>;

// Answers a callback when it is given.
template <typename T>
void Answer(const ResponseCallback<T>& callback, T status) {
  // Calling an empty std::function throws std::bad_function_call. The test lets callers pass only
  // the callbacks they need, such as a plain interstitial without a reward callback.
  if (callback) callback(status);
}

// One step of an ad's life, for the analytics providers.
class CustomAdActionEventArgs {
 public:
  // miscTag leads the initialiser list because it is declared before the private fields, and C++
  // initialises members in declaration order.
  CustomAdActionEventArgs(Utilities::SupportedMediations mediation, OrvAdType adType, OrvAdAction adAction,
                          std::string placement, std::string miscTag = {})
      : miscTag(std::move(miscTag)),
        mediation_(mediation),
        adType_(adType),
        adAction_(adAction),
        placement_(std::move(placement)) {}

  Utilities::SupportedMediations mediation() const { return mediation_; }
  OrvAdType adType() const { return adType_; }
  OrvAdAction adAction() const { return adAction_; }
  const std::string& placement() const { return placement_; }
  // Unlike the other values it can still be changed after construction; it is empty when the
  // constructor got no tag.
  std::string miscTag;

 private:
  Utilities::SupportedMediations mediation_;
  OrvAdType adType_;
  OrvAdAction adAction_;
  std::string placement_;
};

// One impression's revenue (or a synthetic record built from a revenue sum).
class CustomAdPaidEventArgs {
 public:
  CustomAdPaidEventArgs(Utilities::SupportedMediations mediation, double revenue, std::string adUnitId,
                        std::string currencyCode, std::string precision, std::string networkName, OrvAdType adType)
      : precision_(std::move(precision)),
        revenue_(revenue),
        currencyCode_(std::move(currencyCode)),
        adUnitId_(std::move(adUnitId)),
        networkName_(std::move(networkName)),
        mediation_(mediation),
        adType_(adType) {}
  // Builds the synthetic record: the texts stay empty, mediation and type stay None, so check
  // IsRevenueThresholdEvent() before relying on them. CustomAdPaidEventArgs(0.5) has Revenue() 0.5
  // and an empty CurrencyCode(). The explicit keyword keeps a bare double from turning into a
  // record unnoticed.
  explicit CustomAdPaidEventArgs(double revenue) : revenue_(revenue), isRevenueThresholdEvent_(true) {}

  const std::string& Precision() const { return precision_; }
  double Revenue() const { return revenue_; }  // currency units
  const std::string& CurrencyCode() const { return currencyCode_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  const std::string& NetworkName() const { return networkName_; }
  Utilities::SupportedMediations Mediation() const { return mediation_; }
  OrvAdType Adtype() const { return adType_; }
  bool IsRevenueThresholdEvent() const { return isRevenueThresholdEvent_; }

 private:
  std::string precision_;
  double revenue_ = 0.0;
  std::string currencyCode_;
  std::string adUnitId_;
  std::string networkName_;
  Utilities::SupportedMediations mediation_ = Utilities::SupportedMediations::None;
  OrvAdType adType_ = OrvAdType::None;
  bool isRevenueThresholdEvent_ = false;
};

}  // namespace OrvCore::Advertisement::Internal

namespace OrvCore::Advertisement::Internal {

// The layout of the banner.
class BannerAdUtils {
 public:
  BannerAdUtils() = default;
  // The width is stored as given, with no range check; without arguments the layout is adaptive,
  // bottom centre and 320 wide.
  BannerAdUtils(bool isAdaptive, OrvAdPosition position, float width)
      : bannerWidth_(width), bannerPosition_(position), isAdaptive_(isAdaptive) {}

  float BannerWidth() const { return bannerWidth_; }
  OrvAdPosition BannerPosition() const { return bannerPosition_; }
  bool IsAdaptive() const { return isAdaptive_; }

 private:
  float bannerWidth_ = 320.0f;
  OrvAdPosition bannerPosition_ = OrvAdPosition::BottomCenter;
  bool isAdaptive_ = true;
};

// The layout of the native overlay ad.
class NativeAdUtils {
 public:
  NativeAdUtils() = default;
  // Width and height are stored unchecked; without arguments the layout is bottom centre, any
  // aspect ratio, medium template, 100 by 100.
  NativeAdUtils(OrvAdPosition position, OrvNativeMediaAspectRatio ratio, OrvNativeTemplateStyle style, int width,
                int height)
      : position_(position), ratio_(ratio), style_(style), width_(width), height_(height) {}

  OrvAdPosition NativeAdPosition() const { return position_; }
  OrvNativeMediaAspectRatio NativeAdMediaAspectRatio() const { return ratio_; }
  OrvNativeTemplateStyle NativeTemplateStyle() const { return style_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  OrvAdPosition position_ = OrvAdPosition::BottomCenter;
  OrvNativeMediaAspectRatio ratio_ = OrvNativeMediaAspectRatio::Any;
  OrvNativeTemplateStyle style_ = OrvNativeTemplateStyle::Medium;
  int width_ = 100;
  int height_ = 100;
};

}  // namespace OrvCore::Advertisement::Internal
