// The navigation mesh kept in the profile: taken when built from the same geometry, built again
// (and the file written anew) when it is stale or damaged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "tests/support/temp_dir.h"

namespace engine::test {
namespace {

// A floor with a wall across it, built in a fresh engine as a launch would.
struct House {
  explicit House(const std::filesystem::path& cache, float wallX = 0) {
    auto box = [&](Vec3 position, Vec3 size) {
      GameObject& o = engine.CreateObject("box");
      o.transform().SetPosition(position);
      o.AddComponent<BoxCollider>().SetSize(size);
    };
    box({0, -0.5f, 0}, {20, 1, 20});
    box({wallX, 1, 0}, {12, 2, 0.5f});
    nav.SetCacheFolder(cache);
  }
  NavPath Around() const { return nav.CalculatePath({0, 0, -5}, {0, 0, 5}); }
  Engine engine;
  NavMeshSystem& nav = NavMeshSystem::Of(engine);
};

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(NavMeshCache, ASecondLaunchTakesTheKeptMeshAndFindsTheSamePaths) {
  engine::testing::TempDir profile;
  NavPath built;
  {
    House first(profile.path());
    ASSERT_TRUE(first.nav.Build());
    EXPECT_FALSE(first.nav.builtFromCache());
    built = first.Around();
  }
  House second(profile.path());
  ASSERT_TRUE(second.nav.Build());
  EXPECT_TRUE(second.nav.builtFromCache());
  const NavPath kept = second.Around();
  ASSERT_EQ(kept.corners.size(), built.corners.size());
  for (size_t i = 0; i < kept.corners.size(); ++i) EXPECT_EQ(kept.corners[i], built.corners[i]);

  // Another house (the wall moved) is built afresh and kept in its place.
  House moved(profile.path(), 3);
  ASSERT_TRUE(moved.nav.Build());
  EXPECT_FALSE(moved.nav.builtFromCache());
  House again(profile.path(), 3);
  ASSERT_TRUE(again.nav.Build());
  EXPECT_TRUE(again.nav.builtFromCache());
}

TEST(NavMeshCache, ADamagedFileIsBuiltAgainNeverTrusted) {
  engine::testing::TempDir profile;
  std::filesystem::path file;
  NavPath built;
  {
    House first(profile.path());
    ASSERT_TRUE(first.nav.Build());
    built = first.Around();
    for (const auto& entry : std::filesystem::directory_iterator(profile.path())) file = entry.path();
  }
  ASSERT_FALSE(file.empty());
  const std::string good = Read(file);
  ASSERT_GT(good.size(), 64u);
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  const Damage cases[] = {
      {"empty", [](std::string) { return std::string(); }},
      {"header only", [](std::string s) { return s.substr(0, 32); }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"one byte more", [](std::string s) { return s + std::string(1, '\0'); }},
      {"a flipped byte in the mesh", [](std::string s) { s[s.size() - 7] ^= 0x20; return s; }},
      {"another format", [](std::string s) { s[4] ^= 1; return s; }},
      {"garbage", [](std::string s) { return std::string(s.size(), 'x'); }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    Write(file, d.apply(good));
    House launch(profile.path());
    ASSERT_TRUE(launch.nav.Build());
    EXPECT_FALSE(launch.nav.builtFromCache());
    EXPECT_EQ(launch.Around().corners.size(), built.corners.size());
    EXPECT_EQ(Read(file), good) << "written anew";
  }
  // A folder where the file should be: built, and the game goes on.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  House launch(profile.path());
  EXPECT_TRUE(launch.nav.Build());
}

}  // namespace
}  // namespace engine::test
