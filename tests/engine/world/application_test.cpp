/*
 * Tests ApplicationInfo, the per-engine system for version, quality, frame rate, memory and
 * application events. Each test reaches it through Of on its own engine, so settings and listeners
 * don't carry over between tests. Listeners live as long as their connection, or end earlier with
 * the component that owns them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/world/application.h"

namespace engine {
namespace {

TEST(ApplicationInfo, SettingsAndQuality) {
  Engine engine;
  ApplicationInfo& app = ApplicationInfo::Of(engine);
  EXPECT_EQ(app.version(), "1.0.0");
  EXPECT_EQ(app.qualityName(), "High");
  app.SetQualityLevel(0);
  EXPECT_EQ(app.qualityName(), "Low");
  // A level beyond the last one is brought down to 2 and not rejected.
  app.SetQualityLevel(9);
  EXPECT_EQ(app.qualityLevel(), 2);
  app.SetTargetFrameRate(30);
  EXPECT_EQ(app.targetFrameRate(), 30);
  // Zero is stored as -1.
  app.SetTargetFrameRate(0);
  EXPECT_EQ(app.targetFrameRate(), -1);

  Engine other;
  // Added before the first Of on this engine, so that Of finds this instance with its settings.
  ApplicationInfo& set = other.AddSystem<ApplicationInfo>(ApplicationSettings{.version = "2.3.4", .systemMemoryMb = 1024});
  EXPECT_EQ(&ApplicationInfo::Of(other), &set);
  EXPECT_EQ(set.version(), "2.3.4");
  EXPECT_EQ(set.systemMemorySize(), 1024);
}

TEST(ApplicationInfo, MemorySizeComesFromMeminfo) {
  // Kilobytes to megabytes: 16384000 / 1024 = 16000. A missing or unreadable number gives 0.
  EXPECT_EQ(ParseMemTotalMb("MemTotal:       16384000 kB\nMemFree: 1 kB\n"), 16000);
  EXPECT_EQ(ParseMemTotalMb("MemFree: 1 kB\n"), 0);
  EXPECT_EQ(ParseMemTotalMb("MemTotal: lots"), 0);
  Engine engine;
  EXPECT_GT(ApplicationInfo::Of(engine).systemMemorySize(), 0) << "this machine's /proc/meminfo";
}

class Owner : public Component {};

TEST(ApplicationInfo, LowMemoryListenersGoWithTheirTokenOrOwner) {
  Engine engine;
  ApplicationInfo& app = ApplicationInfo::Of(engine);
  int scoped = 0, owned = 0;
  Connection token = app.AddLowMemoryListener([&] { ++scoped; });
  GameObject& object = engine.CreateObject("Manager");
  Connection forOwner = app.AddLowMemoryListener(object.AddComponent<Owner>(), [&] { ++owned; });

  app.RaiseLowMemory();
  EXPECT_EQ(scoped, 1);
  EXPECT_EQ(owned, 1);

  token.Reset();
  // The forOwner token is still held here, so it is the owner's destruction that ends the second
  // listener.
  engine.Destroy(object);
  engine.Frame(1 / 60.f);
  app.RaiseLowMemory();
  EXPECT_EQ(scoped, 1);
  EXPECT_EQ(owned, 1);

  {
    Connection shortLived = app.AddLowMemoryListener([&] { ++scoped; });
  }
  app.RaiseLowMemory();
  EXPECT_EQ(scoped, 1) << "a token that went out of scope took its listener along";
}

TEST(ApplicationInfo, PauseIsForwardedAndUrlsAreOnlyLogged) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink sink(capture);
  Engine engine;
  ApplicationInfo& app = ApplicationInfo::Of(engine);
  std::vector<bool> seen;
  Connection token = app.AddPauseListener([&](bool paused) { seen.push_back(paused); });
  engine.SetPaused(true);
  EXPECT_TRUE(app.isPaused());
  engine.SetPaused(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  app.OpenURL("https://example.com/privacy; rm -rf ~");
  // The text is recorded unchanged, including everything after the address.
  EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.com/privacy; rm -rf ~"}));
  EXPECT_TRUE(capture->Contains("open URL: https://example.com/privacy"));
}

}  // namespace
}  // namespace engine
