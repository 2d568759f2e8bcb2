// Cross-promotion against a campaign served from 127.0.0.1: downloaded, cached, shown
// full screen at the end of the interstitial chain and as a small banner, clicked, and
// remembered in the next run; and the hostile answers a server may give.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/render_texture.h"
#include "game/sdk/cross_promotion/cp_image.h"
#include "game/sdk/cross_promotion/cross_promotion_prefs.h"
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_prefs.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace {

using namespace sdk_testing;
using OrvCore::CrossPromotion::OrvCrosspromotionsManager;
using OrvCore::CrossPromotion::UI::CrossPromotionPanel;
using OrvCore::CrossPromotion::UI::CrossPromotionPanelSmall;
using OrvCore::Utilities::CrossPromotionPrefs;
using OrvCore::Utilities::Logger::OrvCoreLog;

// Has to match what the SDK requests to the letter, since the server looks bodies up by exact path
// and answers 404 to anything else.
constexpr const char* kCampaignPath = "/storage/v1/object/public/Orv_CP_v1/cp_wul_portrait_ads.json";

// A single-colour picture. Only its size is checked later, which is how the tests tell that the
// served picture is the one in use.
std::string Png(int width, int height, engine::Color colour) {
  engine::RenderTexture picture(width, height);
  picture.Clear(colour);
  return OrvCore::CrossPromotion::Api::EncodePng(picture);
}

// The studio's storage: the campaign file and pictures by path, each request counted.
class CampaignServer {
 public:
  // The order matters: the handler is registered before listening starts, and the port is bound
  // before the thread is created, so Origin() is right as soon as the constructor returns. The
  // system picks a free port, which lets several test processes run side by side.
  CampaignServer() {
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      // Handlers run on the server's own threads while the test changes bodies and reads counts,
      // so both maps are touched only under this lock.
      const std::lock_guard lock(mutex_);
      // Counted before the lookup, so a request that ends in 404 counts too.
      ++requests_[req.path];
      const auto it = bodies_.find(req.path);
      if (it == bodies_.end()) {
        res.status = 404;
        return;
      }
      // The type follows from the path and not from the body. An HTML page served at the campaign
      // path is thus still labelled JSON, and the client has to find out from the content.
      res.set_content(it->second, req.path.ends_with(".png") ? "image/png" : "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~CampaignServer() {
    // Stop comes before join: the thread sits in the listening loop until the server is stopped,
    // and destroying a thread that was not joined would end the process.
    server_.stop();
    thread_.join();
  }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Replaces an earlier body at the same path. A test can so swap one of the pictures from SetUp
  // for a bad one.
  void Serve(const std::string& path, std::string body) {
    const std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
  }
  int Requests(const std::string& path) {
    const std::lock_guard lock(mutex_);
    return requests_[path];
  }
  // The sum over all paths. Comparing it before and after a step shows whether anything at all was
  // fetched.
  int AllRequests() {
    const std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : requests_) n += count;
    return n;
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, int> requests_;
};

// The name runs through each field: the title tells which ad is on screen, the bundle id becomes
// part of the keys of the saved pictures, and the two picture addresses point back to the test's
// server.
nlohmann::json Ad(const std::string& origin, const std::string& name, const std::string& url) {
  return {{"title", name + " Adventure"},
          {"desc", "Help the " + name + " find the way home in a hundred cosy levels."},
          {"url", url},
          {"bundleid", "com.studio." + name},
          {"icon", origin + "/img/" + name + "_icon.png"},
          {"promo1", origin + "/img/" + name + "_promo.png"}};
}

class CrossPromotionCampaign : public SdkScene {
 protected:
  // Storage on disk is chosen before an engine starts, so that a second run in the same test finds
  // what the first one saved. Each of the three games gets a 96 x 96 icon and a 360 x 480 promo
  // picture.
  void SetUp() override {
    prefsOnDisk = true;
    for (const char* name : {"puppy", "kitten", "pony"}) {
      server.Serve(std::string("/img/") + name + "_icon.png", Png(96, 96, {0.9f, 0.5f, 0.2f, 1}));
      server.Serve(std::string("/img/") + name + "_promo.png", Png(360, 480, {0.2f, 0.6f, 0.9f, 1}));
    }
  }

  // Only the link of the second ad can be changed. That ad is in the category slot, the first one
  // a full-screen request tries, so the given link is the one a click leads to. The addresses are
  // built on each call because the port is known only at run time.
  nlohmann::json Campaign(const std::string& categoryUrl = "https://play.example/store/apps/details?id=com.studio.kitten") {
    const std::string o = server.Origin();
    return {{"refresh_rate", 24},
            {"playstore",
             {{"game_ad1", Ad(o, "puppy", "https://play.example/store/apps/details?id=com.studio.puppy")},
              {"game_ad2", Ad(o, "kitten", categoryUrl)},
              {"game_ad3", Ad(o, "pony", "market://details?id=com.studio.pony")},
              {"cp_overall", "game_ad1"},
              {"cp_category", "game_ad2"},
              {"cp_backfill", "game_ad3"}}}};
  }

  // One run of the game up to the end of its cross-promotion start (ready or given up).
  void StartRun() {
    engine::ServicesSettings settings;
    settings.remote["cpGame"] = "1";
    settings.ad(engine::AdFormat::Interstitial).fill = false;  // every interstitial falls to the end of its chain
    StartEngine(settings);
    // One frame for the settings to appear. The endpoint must then be set before the start-up goes
    // on, or cross-promotion would ask another server.
    engine().RunFrames(1);
    ASSERT_NE(OrvCoreSDK::coreSettings(), nullptr);
    OrvCoreSDK::coreSettings()->crossPromotionEndpoint = server.Origin();
    RunUntilInitialised();
    RunSeconds(2.5);  // the plugin sequence starts cross-promotion 2 s after init-finished
    ASSERT_NE(manager(), nullptr);
    // The three ways a start can end: ready, a failed download that clears the sent flag, or
    // campaign data that could not be used. A failed ASSERT returns only from this helper, so the
    // tests check the manager's state themselves.
    ASSERT_TRUE(RunUntil([this] { return manager()->isCPInitialized || !manager()->isCPInitCallSent ||
                                         Has(Events("design"), "OrvCore:CrossPromotion:CampaignDataError"); }));
  }

  // Downloads take real time on other threads, so the limit is 15 s of wall clock and not a number
  // of frames. The short sleep gives those threads room to work. The condition is tested before
  // the limit, and false means it was never met.
  bool RunUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  static bool Has(const std::vector<std::string>& events, std::string_view event) {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // Keeps this feature's events in order and cuts the prefix, which is 23 characters long:
  // "OrvCore:CrossPromotion:Initialize" becomes "Initialize".
  std::vector<std::string> CrossPromotionEvents() {
    std::vector<std::string> out;
    for (std::string& e : Events("design"))
      if (e.starts_with("OrvCore:CrossPromotion:")) out.push_back(e.substr(23));
    return out;
  }

  // Looked up anew on each call, because StopEngine and StartRun replace the objects within one
  // test. The panel lookup gives null while no panel is open, which the tests use as the sign that
  // it is closed.
  OrvCrosspromotionsManager* manager() { return OrvCrosspromotionsManager::Instance(); }
  CrossPromotionPanel* panel() { return engine().FindObjectOfType<CrossPromotionPanel>(); }

  // A banner container on a canvas of its own, as a menu would have it.
  engine::GameObject& BannerSlot() {
    // The canvas fills the screen and the slot on it has a fixed size, so the banner has a
    // definite area to fill.
    engine::GameObject& canvas = engine().CreateObject("Menu");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().StretchToParent();
    engine::GameObject& slot = engine().CreateObject("BannerSlot");
    slot.transform().SetParent(&canvas.transform(), false);
    slot.AddComponent<engine::RectTransform>().sizeDelta = {360, 120};
    return slot;
  }

  // The downloaded campaign as kept between runs; its absence shows that a bad download left
  // nothing behind.
  std::filesystem::path CampaignFile() const { return profileDir() / "orv_cp_campaigns"; }
  // The saved download time, or "none" when there is none, so a test can tell that a failed
  // download was not marked as fresh.
  std::string Stamp() { return OrvCore::Utilities::OrvCorePrefs::Of(engine()).GetString("cp_campaign_downloadtime", "none"); }

  // Belongs to the fixture and not to a run: its port and counts survive StopEngine, so requests
  // can be compared across two runs.
  CampaignServer server;
};

TEST_F(CrossPromotionCampaign, ServedCampaignIsShownClickedAndRememberedInTheNextRun) {
  server.Serve(kCampaignPath, Campaign().dump());
  StartRun();
  ASSERT_TRUE(manager()->isCPInitialized);
  EXPECT_EQ(CrossPromotionEvents(), (std::vector<std::string>{"Initialize", "FetchCampaignsFromServer",
                                                              "CampaignsFileReady", "LoadCampaignData",
                                                              "CampaignDataReady"}));
  EXPECT_TRUE(std::filesystem::exists(CampaignFile()));
  {
    // A separate object opened on the file, so this checks what reached the disk and not what the
    // manager holds in memory. The width of 360 is that of the served promo picture.
    const CrossPromotionPrefs cache(profileDir() / "orvcps.data");
    EXPECT_TRUE(cache.HasKey("cpGame1_ic_tex_com.studio.kitten"));
    EXPECT_EQ(cache.GetInt("cpGame1_p1_tex_com.studio.kitten_w"), 360);
  }

  // An interstitial with nothing to fill it ends in the full-screen ad: the category ad first.
  std::vector<bool> interstitial;
  // The callback appends instead of setting a flag, so the comparison further down also fails if
  // it is called twice.
  OrvCoreSDK::ShowInterstitialAd([&](bool shown) { interstitial.push_back(shown); }, "TaskCompletion");
  // The request first goes through the interstitial chain, so the panel may open some frames
  // later.
  ASSERT_TRUE(RunUntil([this] { return panel() != nullptr; }));
  CrossPromotionPanel& shown = *panel();
  EXPECT_EQ(shown.gameTitleLbl->text, "kitten Adventure");
  ASSERT_TRUE(shown.iconImg->texture);
  EXPECT_EQ(shown.iconImg->texture->width(), 96);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_FALSE(shown.crossBtn->gameObject().activeSelf());  // not closable during the countdown
  // The time scale is zero here, so the countdown has to run on unscaled time to finish in these
  // six seconds.
  RunSeconds(6.0);
  EXPECT_TRUE(shown.bottomPanel->activeSelf());
  // The click opens the store and closes the panel as well. The game resumes at once, while the
  // object goes a little later; after that the reference above is dangling, hence the new lookup
  // below.
  shown.downloadBtn->onClick.Raise();
  EXPECT_EQ(engine().timeScale(), 1.0f);
  RunSeconds(0.5);
  EXPECT_EQ(panel(), nullptr);  // gone 0.15 s after closing
  EXPECT_EQ(interstitial, std::vector<bool>{true});  // shown and closed counts as a shown interstitial
  ASSERT_EQ(application().openedUrls().size(), 1u);
  // The link already has a query, so the referrer is added with an ampersand. Its own separators
  // are escaped, %3D for = and %26 for &, so that the store reads it as one value. The campaign
  // name is built from the ad's key, game_ad2.
  EXPECT_EQ(application().openedUrls()[0],
            "https://play.example/store/apps/details?id=com.studio.kitten"
            "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3Dgame_ad2CP");

  // The small banner: the overall ad, filling its container.
  engine::GameObject& slot = BannerSlot();
  std::vector<bool> banner;
  int bannerClicks = 0;
  OrvCoreSDK::ShowMainMenuCrossPromotionAd(&slot, [&](bool ok) { banner.push_back(ok); }, [&] { ++bannerClicks; });
  // No frame has run since the call, so the banner must answer before it returns: its pictures
  // were loaded during the start.
  EXPECT_EQ(banner, std::vector<bool>{true});
  ASSERT_EQ(slot.transform().childCount(), 1u);
  CrossPromotionPanelSmall* small = slot.transform().GetChild(0)->gameObject().GetComponent<CrossPromotionPanelSmall>();
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->titleLbl->text, "puppy Adventure");
  EXPECT_TRUE(small->parentContainer->activeSelf());
  small->downloadBtn->onClick.Raise();
  EXPECT_EQ(bannerClicks, 1);
  ASSERT_EQ(application().openedUrls().size(), 2u);
  EXPECT_TRUE(application().openedUrls()[1].starts_with("https://play.example/store/apps/details?id=com.studio.puppy&referrer="));
  const int requestsInFirstRun = server.AllRequests();
  EXPECT_EQ(requestsInFirstRun, 7);  // the file and six pictures

  // The next run: the fresh cached file and the saved pictures, no request; the clicked category
  // game is passed over for the overall one, which was clicked too, so the backfill game shows.
  StopEngine();
  StartRun();
  ASSERT_TRUE(manager()->isCPInitialized);
  EXPECT_TRUE(Has(CrossPromotionEvents(), "FetchCampaignsFromFile"));
  // The same total as before: neither the campaign file nor a picture was fetched again.
  EXPECT_EQ(server.AllRequests(), requestsInFirstRun);
  // Asks the manager directly, without the interstitial chain, so the panel is there as soon as
  // the call returns.
  manager()->ShowCrossPromotionAd([](bool) {}, nullptr, nullptr);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->gameTitleLbl->text, "pony Adventure");
  const std::vector<std::string> events = CrossPromotionEvents();
  // The last six events are the whole request: the three slots tried in order, each giving a Show
  // and then its result.
  const std::vector<std::string> chain(events.end() - 6, events.end());
  EXPECT_EQ(chain, (std::vector<std::string>{"Category:Show", "Category:NoInventory", "Overall:Show",
                                             "Overall:NoInventory", "Backfill:Show", "Backfill:Displayed"}));
}

TEST_F(CrossPromotionCampaign, TheBackKeyClosesThePanelOnlyOnceItMayClose) {
  server.Serve(kCampaignPath, Campaign().dump());
  StartRun();
  int closed = 0, clicked = 0;
  manager()->ShowCrossPromotionAd([](bool) {}, [&] { ++closed; }, [&] { ++clicked; });
  ASSERT_NE(panel(), nullptr);
  // Holds the key down for one frame and releases it in the next, so that the second use registers
  // as a new press.
  auto pressBack = [this] {
    engine::Input::Of(engine()).QueueKey("escape", true);
    engine().RunFrames(1);
    engine::Input::Of(engine()).QueueKey("escape", false);
    engine().RunFrames(1);
  };
  RunSeconds(2.0);
  pressBack();  // during the countdown: nothing
  EXPECT_NE(panel(), nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  // About 8.5 s since opening. The game already runs again at this point although the panel is
  // still up; the back key only removes it.
  RunSeconds(6.5);  // past the countdown and the 3 s after it
  EXPECT_EQ(engine().timeScale(), 1.0f);
  pressBack();
  RunSeconds(0.5);
  EXPECT_EQ(panel(), nullptr);
  // One call in all, so the early press did not count as a close, and closing by key must not be
  // taken for a click.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(clicked, 0);
}

TEST_F(CrossPromotionCampaign, HtmlInPlaceOfTheCampaignIsAFailedDownload) {
  // What a sign-in page of a network would return: status 200 and a full body, but no campaign. It
  // is 60 bytes long, the number the log line below must show.
  server.Serve(kCampaignPath, "<!DOCTYPE html><html><body>Sign in to continue</body></html>");
  LogCapture log;
  OrvCoreLog::SetAnalyticsDebugging(true);  // the SDK's ordinary lines, where "Received" is
  StartRun();
  OrvCoreLog::SetAnalyticsDebugging(false);
  EXPECT_FALSE(manager()->isCPInitialized);
  EXPECT_FALSE(manager()->isCPInitCallSent);  // a later request may try again
  EXPECT_TRUE(Has(CrossPromotionEvents(), "FetchCampaignsError"));
  // A page kept as the campaign file would be read again by the next run in place of a new
  // download.
  EXPECT_FALSE(std::filesystem::exists(CampaignFile()));
  EXPECT_EQ(Stamp(), "none");
  EXPECT_TRUE(log.sink->Contains("Received: 60 bytes: <!DOCTYPE html>")) << "the body is logged by length and head";
  // Full-screen requests are refused and schedule a retry; nothing shows.
  std::vector<bool> answers;
  manager()->ShowCrossPromotionAd([&](bool shown) { answers.push_back(shown); }, nullptr, nullptr);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(CrossPromotionCampaign, AFileThatCannotBeWrittenIsAFailedDownload) {
  server.Serve(kCampaignPath, Campaign().dump());
  // Creates a folder under the campaign file's own name, with another inside it. The download
  // itself succeeds, so the failure can come only from saving it.
  std::filesystem::create_directories(CampaignFile() / "in-the-way");  // the rename cannot replace a folder
  StartRun();
  EXPECT_FALSE(manager()->isCPInitialized);
  EXPECT_FALSE(manager()->isCPInitCallSent);
  EXPECT_TRUE(Has(CrossPromotionEvents(), "FetchCampaignsError"));
  // The stamp depends on the write: a fresh time without a file would keep the next start from
  // downloading.
  EXPECT_EQ(Stamp(), "none");  // not stamped fresh
}

TEST_F(CrossPromotionCampaign, OversizedPicturesLeaveTheGameWithoutCrossPromotion) {
  struct Case {
    const char* name;
    std::string body;
  };
  // A PNG whose header claims 5000 x 5000: refused before a byte is decoded.
  std::string claimsHuge = Png(1, 1, {1, 1, 1, 1});
  // In a PNG the width starts at byte 16 and the height at byte 20, after the 8-byte signature and
  // the length and type of the first chunk. Both are four bytes, highest first: 0x00001388 is 19 x
  // 256 + 136 = 5000.
  for (int at : {16, 20}) {
    claimsHuge[static_cast<size_t>(at)] = 0, claimsHuge[static_cast<size_t>(at) + 1] = 0;
    claimsHuge[static_cast<size_t>(at) + 2] = char(0x13), claimsHuge[static_cast<size_t>(at) + 3] = char(0x88);
  }
  // The first body breaks the limit on bytes, at 5 MB against 4; the second is a tiny file that
  // breaks only the limit on dimensions.
  const std::vector<Case> cases = {{"over the 4 MB cap", std::string(5 * 1024 * 1024, 'x')},
                                   {"over 4096 x 4096", claimsHuge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty profile, so that nothing saved by the case before can stand
    // in for a download.
    std::filesystem::remove_all(profileDir());
    std::filesystem::create_directories(profileDir());
    server.Serve(kCampaignPath, Campaign().dump());
    // Replaces one good picture of six. That alone must be enough to keep cross-promotion off.
    server.Serve("/img/kitten_promo.png", c.body);
    StartRun();
    EXPECT_FALSE(manager()->isCPInitialized);
    EXPECT_TRUE(Has(CrossPromotionEvents(), "CampaignDataError"));
    std::vector<bool> answers;
    manager()->ShowCrossPromotionAd([&](bool shown) { answers.push_back(shown); }, nullptr, nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(panel(), nullptr);
    // Stopped inside the loop, so no engine is using the profile folder when the next case deletes
    // it.
    StopEngine();
  }
}

TEST_F(CrossPromotionCampaign, AJavascriptLinkOpensNothing) {
  // The link sits in the category ad, which is shown first. The campaign still loads normally: the
  // link is judged when it is clicked.
  server.Serve(kCampaignPath, Campaign("javascript:alert(document.cookie)").dump());
  StartRun();
  ASSERT_TRUE(manager()->isCPInitialized);
  LogCapture log;
  manager()->ShowCrossPromotionAd([](bool) {}, nullptr, nullptr);
  ASSERT_NE(panel(), nullptr);
  // Waits out the countdown, as the click test above does, before using the download button.
  RunSeconds(6.0);
  panel()->downloadBtn->onClick.Raise();
  EXPECT_TRUE(application().openedUrls().empty());
  EXPECT_TRUE(log.sink->Contains("refused to open a campaign link"));
}

}  // namespace
