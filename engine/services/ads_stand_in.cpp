/*
 * Takes ad formats through load, show and close, with one slot per format holding the state of its
 * ad. A request schedules its next step in calls_, and BeginFrame runs the steps that are due, so
 * nothing advances without it. Listener calls are made from those steps, except onPaid, which runs
 * on a thread of its own that BeginFrame or the destructor joins. The slot remembers the id of the
 * step under way, which lets Close and Destroy cancel it.
 */
#include "engine/services/ads_stand_in.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-9;
constexpr std::string_view kNetworkName = "StandInMediationAdapter";

// Calls a listener through a copy: the callback may replace the listener that holds it.
template <typename Fn, typename... Args>
void Report(const Fn& listener, Args&&... args) {
  if (!listener) return;
  Fn call = listener;
  call(std::forward<Args>(args)...);
}

}  // namespace

AdsStandIn::AdsStandIn(const AdScripts& scripts, bool headless, uint32_t seed) : random_(seed), headless_(headless) {
  for (AdFormat format : kAdFormats) slot(format).script = scripts[static_cast<size_t>(format)];
}

// Scheduled steps are dropped first, as they capture this. The paid threads must then be joined,
// because destroying a joinable std::thread terminates the program.
AdsStandIn::~AdsStandIn() {
  calls_.Clear();
  ReapPaidReports(/*all=*/true);
}

std::vector<AdapterStatus> AdsStandIn::DefaultAdapters() {
  // The mediation's own adapter and one adapter for each of the networks it mediates.
  return {{"StandInMediationAdapter", true, "Ready"},
          {"mediation.aurora.AuroraMediationAdapter", true, "Ready"},
          {"mediation.birch.BirchMediationAdapter", true, "Ready"},
          {"mediation.cobalt.CobaltMediationAdapter", true, "Ready"},
          {"mediation.dune.DuneMediationAdapter", true, "Ready"},
          {"mediation.ember.EmberMediationAdapter", true, "Ready"},
          {"mediation.fjord.FjordMediationAdapter", true, "Ready"},
          {"mediation.glacier.GlacierMediationAdapter", true, "Ready"},
          {"mediation.harbor.HarborMediationAdapter", true, "Ready"}};
}

void AdsStandIn::Initialize(std::function<void()> onInitialized) {
  Initialize([call = std::move(onInitialized)](const std::vector<AdapterStatus>&) {
    if (call) call();
  });
}

void AdsStandIn::Initialize(OnInitialized onInitialized) {
  if (initialized_ || initializing_) {
    // Answered like a first call, on a later frame, so callers need no special case.
    calls_.Schedule(0.0, [this, call = std::move(onInitialized)] {
      if (call) call(adapters_);
    });
    return;
  }
  initializing_ = true;
  calls_.Schedule(0.0, [this, call = std::move(onInitialized)] {
    initialized_ = true;
    initializing_ = false;
    LogDebug("ads: mediation initialised");
    if (call) call(adapters_);
  });
}

// Certain outcomes leave the generator untouched, so formats with chances of 0 or 1 do not shift
// the random sequence of the others. A chance of 0.25 succeeds for draws below 0.25.
bool AdsStandIn::Draw(double chance) {
  if (chance >= 1.0) return true;
  if (chance <= 0.0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < chance;
}

// The slot keeps the adapter name after its ad is gone, so the state decides whether it still
// applies.
std::string AdsStandIn::ResponseAdapter(AdFormat format) const {
  const Slot& s = slot(format);
  return s.state == State::Empty || s.state == State::Loading ? std::string() : s.adapter;
}

// ---- loading ----

void AdsStandIn::Load(AdFormat format, std::string_view adUnitId) {
  Slot& s = slot(format);
  if (s.state != State::Empty) {
    LogDebug("ads: {} load ignored (already loading, loaded or on screen)", AdFormatName(format));
    return;
  }
  s.state = State::Loading;
  s.adUnitId = adUnitId.empty() ? "standin/" + std::string(AdFormatName(format)) : std::string(adUnitId);
  ++s.loads;
  s.pending = calls_.Schedule(s.script.latency, [this, format] { FinishLoad(format); });
}

void AdsStandIn::FinishLoad(AdFormat format) {
  Slot& s = slot(format);
  // A leftover id would make Show treat a loaded banner as already on its way to the screen.
  s.pending = 0;
  if (s.script.fill && Draw(s.script.fillRate)) {
    s.state = State::Loaded;
    // The ready adapters take turns serving.
    std::vector<const AdapterStatus*> ready;
    for (const AdapterStatus& adapter : adapters_)
      if (adapter.ready) ready.push_back(&adapter);
    // loads is at least 1 here, so the index starts at 0. With three ready adapters, load 4 gives
    // 3 % 3 = 0, the first again. Failed loads count too and move the turn on.
    s.adapter = ready.empty() ? std::string(kNetworkName) : ready[static_cast<size_t>(s.loads - 1) % ready.size()]->className;
    LogDebug("ads: {} loaded", AdFormatName(format));
    Report(s.listener.onLoaded);
  } else {
    // The state is settled before the listener runs, so a callback can call Load again at once; in
    // Loading it would be ignored.
    s.state = State::Empty;
    LogDebug("ads: {} failed to load: No fill", AdFormatName(format));
    Report(s.listener.onFailedToLoad, std::string("No fill"));
  }
}

bool AdsStandIn::IsLoaded(AdFormat format) const { return slot(format).state == State::Loaded; }

bool AdsStandIn::IsLoading(AdFormat format) const { return slot(format).state == State::Loading; }

// ---- showing ----

void AdsStandIn::Show(AdFormat format, std::string_view placement) {
  Slot& s = slot(format);
  // Banners, native ads and medium rectangles stay Loaded while on screen; visible tells whether
  // they are up.
  if (!IsFullScreen(format)) {
    if (s.state != State::Loaded) return FailToShow(format, "Ad not loaded");
    if (s.visible || s.pending) return;  // on screen or about to be
    s.placement = std::string(placement);
    s.pending = calls_.Schedule(0.0, [this, format] { ShowBannerNow(format); });
    return;
  }
  // This also catches a second Show of the same format, whose own ad is already opening or up.
  if (FullScreenSlotUp()) return FailToShow(format, "Another ad is showing");
  if (s.state != State::Loaded) return FailToShow(format, "Ad not ready");
  if (Draw(s.script.showFailRate)) {
    s.state = State::Empty;  // a broken ad is spent
    return FailToShow(format, "Ad failed to present");
  }
  // Opening claims the screen right away, so another full-screen Show in the same frame is
  // refused.
  s.state = State::Opening;
  s.placement = std::string(placement);
  s.pending = calls_.Schedule(0.0, [this, format] { OpenFullScreen(format); });
}

void AdsStandIn::FailToShow(AdFormat format, std::string error) {
  LogDebug("ads: {} failed to show: {}", AdFormatName(format), error);
  calls_.Schedule(0.0, [this, format, error = std::move(error)] {
    Report(slot(format).listener.onFailedToShow, error);
  });
}

void AdsStandIn::ShowBannerNow(AdFormat format) {
  Slot& s = slot(format);
  s.pending = 0;
  s.visible = true;
  // Showing again after Hide lands here too, and counts and pays as a new impression.
  ++s.shows;
  LogDebug("ads: {} on screen", AdFormatName(format));
  ReportPaid(format);
  Report(s.listener.onShown);
}

void AdsStandIn::OpenFullScreen(AdFormat format) {
  Slot& s = slot(format);
  s.state = State::Showing;
  s.visible = true;
  ++s.shows;
  const double seconds = headless_ ? 0.0 : s.script.showSeconds;
  s.endsAt = now_ + seconds;
  // Stored before the reports below, so that a Close called from onShown finds the scheduled end
  // to cancel.
  s.pending = calls_.Schedule(seconds, [this, format] { EndFullScreen(format, /*ranToEnd=*/true); });
  LogDebug("ads: {} showing ({})", AdFormatName(format), s.placement);
  ReportPaid(format);
  Report(s.listener.onShown);
}

void AdsStandIn::Close() {
  for (AdFormat format : kAdFormats) {
    Slot& s = slot(format);
    if (!IsFullScreen(format) || s.state != State::Showing) continue;
    // With a 5 s ad opened at 10.0, closing at 12.0 is early and closing at 15.0 is not; the
    // epsilon absorbs rounding. Headless, endsAt is the opening time, so a close counts as having
    // run to the end.
    const bool ranToEnd = now_ + kTimeEpsilon >= s.endsAt;
    // Without this the natural end would run as well, and could empty a slot that had been loaded
    // again.
    calls_.Cancel(s.pending);
    s.state = State::Closing;
    s.pending = calls_.Schedule(0.0, [this, format, ranToEnd] { EndFullScreen(format, ranToEnd); });
    return;
  }
}

void AdsStandIn::EndFullScreen(AdFormat format, bool ranToEnd) {
  Slot& s = slot(format);
  s.pending = 0;
  // The slot is emptied before the callbacks, so onClosed can load the next ad.
  s.state = State::Empty;
  s.visible = false;
  s.placement.clear();
  // The draw comes last, so closings that cannot earn a reward use up no random number.
  const bool granted = format == AdFormat::Rewarded && ranToEnd && s.script.rewarded && Draw(s.script.rewardRate);
  LogDebug("ads: {} closed{}", AdFormatName(format), granted ? " (reward earned)" : "");
  // A copy of both: the reward callback may set a new listener.
  const AdListener listener = s.listener;
  if (granted) Report(listener.onRewardEarned);
  Report(listener.onClosed);
}

void AdsStandIn::Hide(AdFormat format) {
  Slot& s = slot(format);
  if (IsFullScreen(format)) return;
  if (s.pending) calls_.Cancel(s.pending);
  s.pending = 0;
  s.visible = false;
}

void AdsStandIn::Destroy(AdFormat format) {
  Slot& s = slot(format);
  if (s.pending) calls_.Cancel(s.pending);
  s.pending = 0;
  s.state = State::Empty;
  s.visible = false;
  s.placement.clear();
  s.endsAt = 0.0;
}

bool AdsStandIn::IsVisible(AdFormat format) const { return slot(format).visible; }

void AdsStandIn::Click(AdFormat format) {
  if (!slot(format).visible) return;
  calls_.Schedule(0.0, [this, format] { Report(slot(format).listener.onClicked); });
}

// Counts an ad from the accepted Show on, whereas showingFormat leaves out Opening, when nothing
// is on screen yet.
const AdsStandIn::Slot* AdsStandIn::FullScreenSlotUp() const {
  for (AdFormat format : kAdFormats) {
    const Slot& s = slot(format);
    if (IsFullScreen(format) && (s.state == State::Opening || s.state == State::Showing || s.state == State::Closing))
      return &s;
  }
  return nullptr;
}

bool AdsStandIn::IsFullScreenAdShowing() const { return showingFormat().has_value(); }

std::optional<AdFormat> AdsStandIn::showingFormat() const {
  for (AdFormat format : kAdFormats) {
    const Slot& s = slot(format);
    if (IsFullScreen(format) && (s.state == State::Showing || s.state == State::Closing)) return format;
  }
  return std::nullopt;
}

std::string AdsStandIn::showingPlacement() const {
  const std::optional<AdFormat> format = showingFormat();
  return format ? slot(*format).placement : std::string();
}

double AdsStandIn::SecondsLeft() const {
  const std::optional<AdFormat> format = showingFormat();
  if (!format || slot(*format).state != State::Showing) return 0.0;
  return std::max(0.0, slot(*format).endsAt - now_);
}

// ---- paid revenue ----

void AdsStandIn::ReportPaid(AdFormat format) {
  const Slot& s = slot(format);
  if (!s.listener.onPaid) return;
  AdPaidValue value;
  value.format = format;
  // Rounds to the nearest millionth, so 0.01 becomes 10000; truncation could lose one when the
  // product falls just below a whole number.
  value.valueMicros = std::llround(s.script.revenue * 1e6);
  value.adUnitId = s.adUnitId;
  value.networkName = s.adapter.empty() ? std::string(kNetworkName) : s.adapter;
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The thread only calls the listener, as the real SDK's thread does.
  std::thread thread([onPaid = s.listener.onPaid, value = std::move(value), done] {
    onPaid(value);
    done->store(true, std::memory_order_release);
  });
  paidReports_.push_back({std::move(thread), std::move(done)});
}

void AdsStandIn::ReapPaidReports(bool all) {
  // With all set, join blocks until the remaining listeners have returned; otherwise unfinished
  // threads are kept for a later frame and this one does not wait on them.
  std::erase_if(paidReports_, [all](PaidReport& report) {
    if (!all && !report.done->load(std::memory_order_acquire)) return false;
    if (report.thread.joinable()) report.thread.join();
    return true;
  });
}

// ---- frame ----

void AdsStandIn::BeginFrame(Engine& engine) {
  // Set before Tick, since the steps it runs compute endsAt from now_.
  now_ = engine.time().unscaledTime;
  // Headless runs must repeat exactly: a report started in one frame has been
  // delivered by the start of the next (whatever its thread posts runs a frame later).
  ReapPaidReports(/*all=*/headless_);
  calls_.Tick(engine.time().frameCount, now_);
}

// Out of line: inlined into a caller, the optimiser cannot see that the format indexes the array.
void AdsStandIn::SetScript(AdFormat format, const AdScript& script) { slot(format).script = script; }

}  // namespace engine
