// Reading the campaign file and building its links: what a downloaded value may do and
// what it never may.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/prefs/prefs_system.h"
#include "engine/world/application.h"
#include "game/sdk/common_utils.h"
#include "game/sdk/cross_promotion/campaign_downloader.h"
#include "game/sdk/cross_promotion/cross_promotion_panels.h"
#include "game/sdk/orv_core_prefs.h"

namespace {

using namespace OrvCore::CrossPromotion;
using OrvCore::Utilities::CommonUtils;
using OrvCore::Utilities::OrvCorePrefs;
using OrvCore::Utilities::PublishingStores;

// Builds a complete ad entry whose title, link and bundle id depend on n, so Game(2) is titled
// "Game 2" with the id "com.g2". The description, icon and promo values are the same for each ad.
nlohmann::json Game(int n) {
  return {{"title", "Game " + std::to_string(n)}, {"desc", "d"},     {"url", "https://s.example/" + std::to_string(n)},
          {"bundleid", "com.g" + std::to_string(n)}, {"icon", "i"}, {"promo1", "p"}};
}

class CampaignFile : public ::testing::Test {
 protected:
  // The parser member is built before this body runs, when the engine has no systems yet. It can
  // therefore look up the preferences only later, during a read.
  CampaignFile() {
    engine.AddSystem<engine::PrefsSystem>();
    engine.AddSystem<engine::ApplicationInfo>();
  }
  // Goes through text rather than handing over the JSON tree, so a test covers the parsing too.
  // The store is fixed to Google Play, which is why the cases put their ads under "playstore".
  std::shared_ptr<Api::CPCampaignInfo> Read(const nlohmann::json& file) {
    return parser.ExtractCampaignData(PublishingStores::GooglePlayStore, file.dump());
  }
  // Dereferences the campaign unchecked, so a caller has to assert that it is not null first. The
  // order of the ads is kept.
  std::vector<std::string> Types(const std::shared_ptr<Api::CPCampaignInfo>& campaign) {
    std::vector<std::string> out;
    for (const auto& ad : campaign->cp_game_ads) out.push_back(ad->cpType);
    return out;
  }
  OrvCorePrefs& prefs() { return OrvCorePrefs::Of(engine); }

  // Has to stay above the parser, which is constructed with a reference to it and must be
  // destroyed first.
  engine::Engine engine;
  Api::CampaignParser parser{engine, nullptr};
};

TEST_F(CampaignFile, AdsAreReadUpToTheSectionsMemberCountWithGapsSkipped) {
  struct Case {
    const char* name;
    nlohmann::json section;
    std::vector<std::string> types;
  };
  // The number of members in the section, keys included, is the highest ad number tried. In "a
  // gap" the members are game_ad1, game_ad3 and cp_overall, so 1 to 3 are tried, 2 is skipped and
  // 3 is still found. Without extra keys the bound must be inclusive, or the third ad would be
  // lost.
  const std::vector<Case> cases = {
      {"three ads and the keys", {{"game_ad1", Game(1)}, {"game_ad2", Game(2)}, {"game_ad3", Game(3)},
                                  {"cp_overall", "game_ad1"}, {"cp_category", "game_ad2"}, {"cp_backfill", "game_ad3"}},
       {"game_ad1", "game_ad2", "game_ad3"}},
      {"three ads, no keys: the last one too", {{"game_ad1", Game(1)}, {"game_ad2", Game(2)}, {"game_ad3", Game(3)}},
       {"game_ad1", "game_ad2", "game_ad3"}},
      {"a gap", {{"game_ad1", Game(1)}, {"game_ad3", Game(3)}, {"cp_overall", "game_ad3"}}, {"game_ad1", "game_ad3"}},
      {"an ad that is no object, one without a title",
       {{"game_ad1", "game"}, {"game_ad2", Game(2)}, {"game_ad3", {{"desc", "d"}}}}, {"game_ad2"}},
  };
  for (const Case& c : cases) {
    const auto campaign = Read({{"refresh_rate", 24}, {"playstore", c.section}});
    ASSERT_NE(campaign, nullptr) << c.name;
    EXPECT_EQ(Types(campaign), c.types) << c.name;
  }
}

TEST_F(CampaignFile, RefreshRateIsKeptOnlyWhenItIsANumber) {
  // A stored rate that differs from the values in the files makes a refused value visible as an
  // unchanged 6.
  prefs().SetFloat("cp_ref_rate", 6.0f);
  // The -3 is a number, yet it is refused like the word and the object. The campaign itself must
  // still be read in each case.
  for (const nlohmann::json& bad : {nlohmann::json("soon"), nlohmann::json(-3), nlohmann::json::object()}) {
    ASSERT_NE(Read({{"refresh_rate", bad}, {"playstore", {{"game_ad1", Game(1)}}}}), nullptr);
    EXPECT_EQ(prefs().GetFloat("cp_ref_rate", 0), 6.0f) << bad.dump();
  }
  ASSERT_NE(Read({{"playstore", {{"game_ad1", Game(1)}}}}), nullptr);  // absent: the stored rate too
  EXPECT_EQ(prefs().GetFloat("cp_ref_rate", 0), 6.0f);
  // A number written as text is accepted. Both 6 and 12.5 are exact in binary, so comparing the
  // floats for equality is sound.
  ASSERT_NE(Read({{"refresh_rate", "12.5"}, {"playstore", {{"game_ad1", Game(1)}}}}), nullptr);
  EXPECT_EQ(prefs().GetFloat("cp_ref_rate", 0), 12.5f);
}

TEST_F(CampaignFile, WhatIsNoCampaignIsNotReadyAndNeverThrows) {
  // Starts with a stamp that is not empty, so that the failed read below can be seen to clear it.
  prefs().SetString("cp_campaign_downloadtime", "-8584000000000000000");
  EXPECT_EQ(parser.ExtractCampaignData(PublishingStores::GooglePlayStore, "<html>"), nullptr);
  // The fallback "none" tells a cleared key from a removed one: the key must still exist and hold
  // an empty string.
  EXPECT_EQ(prefs().GetString("cp_campaign_downloadtime", "none"), "") << "a cached file that does not read is stale";
  EXPECT_EQ(parser.ExtractCampaignData(PublishingStores::GooglePlayStore, ""), nullptr);
  EXPECT_EQ(Read({{"refresh_rate", 1}, {"appstore", {{"game_ad1", Game(1)}}}}), nullptr);  // no section for the store
  EXPECT_EQ(Read({{"refresh_rate", 1}, {"playstore", "game_ad1"}}), nullptr);
  EXPECT_EQ(Read(nlohmann::json::array({1, 2})), nullptr);
}

TEST_F(CampaignFile, TheDownloadStampIsTicksMarkedLocalAndReadsBack) {
  const auto now = std::chrono::system_clock::now();
  const std::int64_t stamp = Api::CampaignDownloader::EncodeStamp(now);
  EXPECT_LT(stamp, 0);  // the two top bits 10
  // The tolerance leaves room for rounding the clock's time to whole ticks.
  EXPECT_LT(std::chrono::abs(Api::CampaignDownloader::DecodeStamp(stamp) - now), std::chrono::microseconds(1));
}

TEST(CampaignLinks, OnlyHttpsAndStoreLinksOpen) {
  for (const char* ok : {"https://play.example/store/apps/details?id=a", "market://details?id=a", "HTTPS://x.example"})
    EXPECT_TRUE(UI::IsSafeCampaignLink(ok)) << ok;
  for (const char* refused : {"javascript:alert(1)", "http://plain.example", "file:///etc/passwd", "https://",
                              "https://x.example/a b", "https://x.example/\nSet-Cookie", "intent://scan#Intent;end"})
    EXPECT_FALSE(UI::IsSafeCampaignLink(refused)) << refused;
}

TEST(CampaignLinks, TheCampaignTypeCannotAddParameters) {
  EXPECT_EQ(CommonUtils::GetTrackingParams("game_ad2"),
            "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3Dgame_ad2CP");
  // The type is escaped twice: "&" becomes %26 and then %2526. After the referrer value is decoded
  // once, the type still holds %26 and stays inside utm_campaign instead of starting an "id"
  // parameter.
  EXPECT_EQ(CommonUtils::GetTrackingParams("x&id=evil y"),
            "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3Dx%2526id%253Devil%2520yCP");
}

}  // namespace
