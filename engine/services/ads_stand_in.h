#pragma once
// AdsStandIn: the stand-in of the ads mediation network. It loads and shows
// interstitial, rewarded, banner, native and app-open ads as each format's
// script says (fill or not, after what latency, whether a rewarded ad pays,
// how long a full-screen ad stays up), and reports back as the real SDK does:
//   - loaded, failed to load, shown, failed to show, reward earned and closed
//     arrive on the main thread, on a later frame than the request;
//   - paid revenue arrives on a background thread (one short-lived thread per
//     impression that only calls the listener: whoever needs the main thread
//     posts there itself). Headless, the next frame waits for that thread, so
//     what it posts runs on a known frame and runs repeat exactly.
// One ad per format at a time; at most one full-screen ad on screen (of any format).
//
// Full-screen ads: headless, one shows on the frame after Show and ends on the
// frame after that; in the window it stays up for the script's showSeconds
// (the window draws a panel from IsFullScreenAdShowing, SecondsLeft and Close).
// A rewarded ad grants its reward (onRewardEarned, just before onClosed) when
// its script says so and it ran to its end.
//
//   ads.SetListener(AdFormat::Interstitial, {.onLoaded = ..., .onClosed = ...});
//   ads.Load(AdFormat::Interstitial);      // onLoaded 0.5 s later (default script)
//   ads.Show(AdFormat::Interstitial, "TaskCompletion");

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/ad_types.h"
#include "engine/services/later_frame_calls.h"

namespace engine {

// What the ads SDK reports for one format; any member may be empty.
struct AdListener {
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onShown;                         // full-screen content opened; a banner or native ad on screen
  std::function<void(const std::string& error)> onFailedToShow;
  std::function<void()> onRewardEarned;                  // rewarded ads, just before onClosed
  std::function<void()> onClosed;                        // full-screen content dismissed
  std::function<void(const AdPaidValue&)> onPaid;        // on a background thread, once per impression
  std::function<void()> onClicked;                       // the player tapped the ad
};

class AdsStandIn final : public EngineSystem {
 public:
  explicit AdsStandIn(const AdScripts& scripts = {}, bool headless = true, uint32_t seed = 1);
  ~AdsStandIn() override;  // waits for paid-revenue reports still running; nothing pending is delivered
  AdsStandIn(const AdsStandIn&) = delete;
  AdsStandIn& operator=(const AdsStandIn&) = delete;

  // Mediation: ready on the next frame, with the status of every adapter.
  using OnInitialized = std::function<void(const std::vector<AdapterStatus>& adapters)>;
  void Initialize(OnInitialized onInitialized);
  void Initialize(std::function<void()> onInitialized);
  bool isInitialized() const { return initialized_; }
  // The adapters the mediation carries (a test may replace them before it initialises).
  const std::vector<AdapterStatus>& adapters() const { return adapters_; }
  void SetAdapters(std::vector<AdapterStatus> adapters) { adapters_ = std::move(adapters); }
  void SetAdapterReady(size_t index, bool ready) { adapters_.at(index).ready = ready; }
  static std::vector<AdapterStatus> DefaultAdapters();

  // What one adapter was told of the consent (every call kept, in order).
  struct AdapterConsent {
    std::string adapter;  // its class name
    std::string key;      // "gdpr", "do_not_sell", ...
    std::string value;
    bool operator==(const AdapterConsent&) const = default;
  };
  void SetAdapterConsent(std::string adapter, std::string key, std::string value) {
    adapterConsents_.push_back({std::move(adapter), std::move(key), std::move(value)});
  }
  const std::vector<AdapterConsent>& adapterConsents() const { return adapterConsents_; }

  // The class name of the adapter that served the format's loaded (or showing) ad; "" without one.
  std::string ResponseAdapter(AdFormat format) const;
  bool headless() const { return headless_; }

  // Consent, as the SDK passes it to the mediation and its adapters (every call kept, in order).
  struct ConsentState {
    bool hasConsent = false;
    bool trackingAllowed = false;
    bool operator==(const ConsentState&) const = default;
  };
  void SetConsent(bool hasConsent, bool trackingAllowed) { consentUpdates_.push_back({hasConsent, trackingAllowed}); }
  const std::vector<ConsentState>& consentUpdates() const { return consentUpdates_; }

  // Scripts (a change applies from the next load, show or close).
  const AdScript& script(AdFormat format) const { return slot(format).script; }
  void SetScript(AdFormat format, const AdScript& script);

  // Listeners: one per format; a new one replaces the old.
  void SetListener(AdFormat format, AdListener listener) { slot(format).listener = std::move(listener); }

  // Loading.
  void Load(AdFormat format, std::string_view adUnitId = {});  // ignored (logged) while loading, loaded or on screen
  bool IsLoaded(AdFormat format) const;         // ready to show
  bool IsLoading(AdFormat format) const;

  // Showing.
  void Show(AdFormat format, std::string_view placement = {});  // not loaded, or another full-screen ad up: onFailedToShow
  void Hide(AdFormat format);                   // banner, native: off screen, still loaded
  void Destroy(AdFormat format);                // forgets the ad and what it had pending (no callbacks)
  bool IsVisible(AdFormat format) const;        // on screen
  void SetPosition(AdFormat format, AdPosition position) { slot(format).position = position; }  // banner views
  AdPosition position(AdFormat format) const { return slot(format).position; }
  void Click(AdFormat format);                  // the player taps the ad on screen (onClicked on the next frame)

  // The full-screen ad on screen, for the window's panel.
  bool IsFullScreenAdShowing() const;
  std::optional<AdFormat> showingFormat() const;
  std::string showingPlacement() const;         // "" when none
  double SecondsLeft() const;                   // of its countdown; 0 headless or when none
  void Close();                                 // the close button: it ends on the next frame; a rewarded ad
                                                // closed before its countdown ran out grants nothing

  // Counts, for tests and logs.
  int loadCount(AdFormat format) const { return slot(format).loads; }   // loads started
  int showCount(AdFormat format) const { return slot(format).shows; }   // impressions

  void BeginFrame(Engine& engine) override;

 private:
  enum class State { Empty, Loading, Loaded, Opening, Showing, Closing };
  struct Slot {
    AdScript script;
    AdListener listener;
    State state = State::Empty;
    bool visible = false;                 // banner and native: on screen
    AdPosition position = AdPosition::Bottom;
    LaterFrameCalls::CallId pending = 0;  // the load, open, show or end under way
    std::string placement;
    double endsAt = 0.0;                  // real time a full-screen ad's countdown runs out
    std::string adapter;                  // served the ad that is loaded or up
    std::string adUnitId;                 // the unit of the last load
    int loads = 0;
    int shows = 0;
  };
  struct PaidReport {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  Slot& slot(AdFormat format) { return slots_[static_cast<size_t>(format)]; }
  const Slot& slot(AdFormat format) const { return slots_[static_cast<size_t>(format)]; }
  const Slot* FullScreenSlotUp() const;     // Opening, Showing or Closing
  void FinishLoad(AdFormat format);
  void OpenFullScreen(AdFormat format);
  void EndFullScreen(AdFormat format, bool ranToEnd);
  void ShowBannerNow(AdFormat format);
  void FailToShow(AdFormat format, std::string error);
  void ReportPaid(AdFormat format);
  void ReapPaidReports(bool all);
  bool Draw(double chance);  // true with that chance (1: always, 0: never, no draw made)

  std::array<Slot, kAdFormatCount> slots_;
  LaterFrameCalls calls_;
  std::vector<PaidReport> paidReports_;
  std::vector<ConsentState> consentUpdates_;
  std::vector<AdapterStatus> adapters_ = DefaultAdapters();
  std::vector<AdapterConsent> adapterConsents_;
  std::mt19937 random_;
  double now_ = 0.0;  // real time of the current frame
  bool headless_;
  bool initialized_ = false;
  bool initializing_ = false;
};

}  // namespace engine
