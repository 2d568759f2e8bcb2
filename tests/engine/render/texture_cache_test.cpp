#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

void Write(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "png";
}

// The sprite's name comes from a data file: only files inside the sprite folder are found, and a
// name that leads out is refused with a reason, however it is spelt.
TEST(TextureCacheSprite, FindsOnlyFilesInsideTheSpriteFolder) {
  TempDir dir;
  const fs::path sprites = dir / "sprites";
  Write(sprites / "joystick" / "knob.png");
  Write(dir / "outside.png");
  fs::create_symlink(dir / "outside.png", sprites / "link.png");

  std::string refused;
  std::optional<fs::path> knob = TextureCache::SpriteFile(sprites, "joystick/knob", refused);
  ASSERT_TRUE(knob) << refused;
  EXPECT_EQ(*knob, fs::weakly_canonical(sprites / "joystick" / "knob.png"));

  // Missing, or no folder to look in: nothing found, nothing refused.
  EXPECT_FALSE(TextureCache::SpriteFile(sprites, "joystick/ring", refused));
  EXPECT_EQ(refused, "");
  EXPECT_FALSE(TextureCache::SpriteFile({}, "joystick/knob", refused));
  EXPECT_EQ(refused, "");

  for (const std::string& name : {std::string("../outside"), (dir / "outside").string(), std::string("link"),
                                  std::string("joystick/knob\0../../outside", 27), std::string("joystick/../knob")}) {
    EXPECT_FALSE(TextureCache::SpriteFile(sprites, name, refused)) << name;
    EXPECT_NE(refused, "") << name;
  }
}

}  // namespace
}  // namespace engine
