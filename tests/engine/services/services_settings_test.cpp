/*
 * Checks how the services settings are read from JSON text or from a file. Parsing gives a
 * settings object together with an error text, and ok() tells whether the load succeeded. The good
 * cases compare the fields read with the JSON, while the failing ones expect an error that names
 * the place and settings that are back at their defaults. No path at all is a valid choice, but a
 * path that can't be read is an error.
 */
#include "engine/services/services_settings.h"

#include <gtest/gtest.h>

#include "services_test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;
using testing::WriteFile;

// Shared by the tests without a file and with a bad one, so both must end in the same state. The
// format name in each message tells which pass of the loop failed.
void ExpectDefaults(const ServicesSettings& settings) {
  EXPECT_TRUE(settings.remote.empty());
  EXPECT_EQ(settings.remoteLatency, 0.0);
  for (AdFormat format : kAdFormats) {
    const AdScript& script = settings.ad(format);
    EXPECT_TRUE(script.fill) << AdFormatName(format);
    EXPECT_EQ(script.latency, 0.5) << AdFormatName(format);
    EXPECT_TRUE(script.rewarded) << AdFormatName(format);
    EXPECT_EQ(script.showSeconds, 1.0) << AdFormatName(format);
  }
}

TEST(ServicesSettings, ReadsRemoteValuesAndAdScripts) {
  // Remote values are strings even when they look like numbers, since they stand for what a server
  // sends. Numbers elsewhere may be whole or not: a latency of 2 is read as 2.0.
  const ServicesSettingsLoad loaded = ParseServicesSettings(R"({
    // Comments are allowed, as in the data files.
    "remote": {"squareBanner": "1", "popupInterval": "120"}, /* seconds */
    "remoteLatency": 0.25,
    "ads": {
      "interstitial": {"fill": false, "latency": 2},
      "rewarded": {"rewarded": false, "showSeconds": 5, "revenue": 0.2},
      "appOpen": {"fillRate": 0.7, "showFailRate": 0.1, "rewardRate": 0}
    },
    "adsSeed": 42
  })",
                                                            "services.json");
  // Stops here on a failed parse and prints its error; the checks below would otherwise just
  // report default values.
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const ServicesSettings& s = loaded.settings;
  EXPECT_EQ(s.remote.at("squareBanner"), "1");
  EXPECT_EQ(s.remote.at("popupInterval"), "120");
  EXPECT_EQ(s.remoteLatency, 0.25);
  EXPECT_FALSE(s.ad(AdFormat::Interstitial).fill);
  EXPECT_EQ(s.ad(AdFormat::Interstitial).latency, 2.0);
  EXPECT_FALSE(s.ad(AdFormat::Rewarded).rewarded);
  EXPECT_EQ(s.ad(AdFormat::Rewarded).showSeconds, 5.0);
  EXPECT_EQ(s.ad(AdFormat::Rewarded).revenue, 0.2);
  EXPECT_EQ(s.ad(AdFormat::AppOpen).fillRate, 0.7);
  EXPECT_EQ(s.ad(AdFormat::AppOpen).showFailRate, 0.1);
  EXPECT_EQ(s.ad(AdFormat::AppOpen).rewardRate, 0.0);
  // The seed is unsigned, hence 42u.
  EXPECT_EQ(s.adsSeed, 42u);
  // Formats and fields left out keep their defaults.
  EXPECT_TRUE(s.ad(AdFormat::Banner).fill);
  EXPECT_EQ(s.ad(AdFormat::Banner).fillRate, 1.0);
  // The interstitial has an entry in the JSON but no showSeconds, so defaults are filled in field
  // by field and not just for formats left out.
  EXPECT_EQ(s.ad(AdFormat::Interstitial).showSeconds, 1.0);
}

TEST(ServicesSettings, ReadsTheConsentPlatformNetworkAndDevice) {
  const ServicesSettingsLoad loaded = ParseServicesSettings(R"({
    "consent": {"region": "inside", "stored": "obtained", "latency": 0.5, "silent": true, "infoError": "Internal",
                "formError": "No form", "dismissError": "Odd", "answer": "decline", "answerAfter": 2},
    "offlineSeconds": 12,
    "device": {"memoryMb": 1536, "lowMemoryAt": [30, 12.5]},
    "eventAnalytics": "missing"
  })", "services.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const ConsentScript& consent = loaded.settings.consent;
  // The JSON words become flags: "inside" sets inRegion and "obtained" sets storedConsent.
  EXPECT_TRUE(consent.inRegion && consent.storedConsent && consent.silent);
  EXPECT_EQ(consent.latency, 0.5);
  EXPECT_EQ(consent.infoError, "Internal");
  EXPECT_EQ(consent.formError, "No form");
  EXPECT_EQ(consent.dismissError, "Odd");
  EXPECT_EQ(consent.answer, ConsentAnswer::Decline);
  EXPECT_EQ(consent.answerAfter, 2.0);
  EXPECT_EQ(loaded.settings.offlineSeconds, 12.0);
  // memoryMb is optional, so the comparison also proves that a value was set.
  EXPECT_EQ(loaded.settings.device.memoryMb, std::optional<int>(1536));
  // The times keep the order of the file, 30 before 12.5; the reader doesn't sort them.
  EXPECT_EQ(loaded.settings.device.lowMemoryAt, (std::vector<double>{30, 12.5}));
  EXPECT_EQ(loaded.settings.eventAnalytics, engine::EventAnalyticsScript::Missing);
}

TEST(ServicesSettings, NoFileMeansTheDefaults) {
  // The empty path means that no settings file was chosen, which isn't an error.
  const ServicesSettingsLoad loaded = LoadServicesSettings({});
  EXPECT_TRUE(loaded.ok());
  ExpectDefaults(loaded.settings);
}

// One text that must be refused, with a part of the message it must cause.
struct BrokenCase {
  const char* text;
  const char* field;  // what the error must name
};

class BrokenSettings : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, NameTheFileAndFieldAndGiveTheDefaults) {
  // Has to exist before the load, so that it catches the error logged while loading.
  LogCapture log;
  TempDir dir;
  // The test picks its own file name, so the error can only contain it by taking it from the path.
  const auto file = dir.path() / "my-services.json";
  WriteFile(file, GetParam().text);

  const ServicesSettingsLoad loaded = LoadServicesSettings(file);

  EXPECT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error.find(file.string()), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find(GetParam().field), std::string::npos) << loaded.error;
  // The error goes to the log as well as into the result, so it can be seen even if the caller
  // just carries on with the defaults.
  EXPECT_TRUE(log.sink->Contains(LogLevel::Error, GetParam().field));
  // One bad field discards the whole file. In the first case popupInterval is valid, yet the
  // remote values must be empty.
  ExpectDefaults(loaded.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettings,
    ::testing::Values(BrokenCase{R"({"remote": {"popupInterval": "90", "squareBanner": 1}})", "\"remote.squareBanner\""},
                      BrokenCase{R"({"remote": ["squareBanner"]})", "\"remote\""},
                      BrokenCase{R"({"ads": {"rewarded": {"latency": -1}}})", "\"ads.rewarded.latency\""},
                      BrokenCase{R"({"ads": {"interstitial": {"fill": "yes"}}})", "\"ads.interstitial.fill\""},
                      BrokenCase{R"({"ads": {"interstitial": {"fil": true}}})", "\"ads.interstitial.fil\""},
                      BrokenCase{R"({"ads": {"popup": {"fill": true}}})", "\"ads.popup\""},
                      BrokenCase{R"({"ads": {"banner": {"fillRate": 1.5}}})", "\"ads.banner.fillRate\""},
                      BrokenCase{R"({"remoteLatency": "soon"})", "\"remoteLatency\""},
                      BrokenCase{R"({"consent": {"region": "EU"}})", "\"consent.region\""},
                      BrokenCase{R"({"consent": {"answer": "maybe"}})", "\"consent.answer\""},
                      BrokenCase{R"({"consent": {"latency": -2}})", "\"consent.latency\""},
                      BrokenCase{R"({"consent": {"formError": 3}})", "\"consent.formError\""},
                      BrokenCase{R"({"device": {"memoryMb": 0}})", "\"device.memoryMb\""},
                      BrokenCase{R"({"device": {"memoryMb": 1.5}})", "\"device.memoryMb\""},
                      BrokenCase{R"({"device": {"lowMemoryAt": [3, "later"]}})", "\"device.lowMemoryAt[1]\""},
                      BrokenCase{R"({"offlineSeconds": -1})", "\"offlineSeconds\""},
                      BrokenCase{R"({"eventAnalytics": "broken"})", "\"eventAnalytics\""},
                      BrokenCase{R"({"remotes": {}})", "\"remotes\""},
                      BrokenCase{R"({"remote": {"a": "1"},)", "not valid JSON"},
                      BrokenCase{"{\n  \"remote\": {\"a\": \"1\"}}}", "not valid JSON at line 2, column 24"},
                      BrokenCase{"{\"remote\": {},\n \"remote\": {\"a\": \"1\"}}", "duplicate key \"remote\" at line 2, column 2"},
                      BrokenCase{R"({"ads": {"banner": {"fill": true, "fill": false}}})", "duplicate key \"fill\" at line 1"},
                      BrokenCase{R"([1, 2])", "must be a JSON object"}));

TEST(ServicesSettings, AFileThatCannotBeReadIsAnError) {
  TempDir dir;
  // The folder exists but the file was never written. Unlike the empty path, a path that was given
  // has to be readable.
  const auto file = dir.path() / "absent.json";
  const ServicesSettingsLoad loaded = LoadServicesSettings(file);
  EXPECT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error.find(file.string()), std::string::npos) << loaded.error;
  // Even then the caller gets usable settings, the same ones as without a file.
  ExpectDefaults(loaded.settings);
}

}  // namespace
}  // namespace engine
