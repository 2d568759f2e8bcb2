// An outfit's tint on a library model: only the dressing's clothes parts take the colour, and a placement
// whose tint changed is another placement, so the static batch bakes the new colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/static_batch.h"

namespace engine {
namespace {

GpuModel::Part Part(std::string material) {
  GpuModel::Part part;
  part.color[0] = 0.8f;
  part.color[1] = 0.6f;
  part.color[2] = 0.4f;
  part.material = std::move(material);
  return part;
}

TEST(ModelTint, OnlyTheClothesPartsTakeTheOutfitsColour) {
  const std::vector<std::string> clothes{"RL_Upper", "RL_Lower"};
  ModelPlacement at;
  at.tintParts = &clothes;
  at.tint = Color(0.5f, 1.0f, 0.0f);
  EXPECT_EQ(at.PartColor(Part("RL_Upper.001")), (std::array<float, 4>{0.4f, 0.6f, 0.0f, 1.0f}));
  EXPECT_EQ(at.PartColor(Part("RL_Lower.002")), (std::array<float, 4>{0.4f, 0.6f, 0.0f, 1.0f}));
  EXPECT_EQ(at.PartColor(Part("RL_Skin.001")), (std::array<float, 4>{0.8f, 0.6f, 0.4f, 1.0f}));
  EXPECT_EQ(at.PartColor(Part("")), (std::array<float, 4>{0.8f, 0.6f, 0.4f, 1.0f})) << "a part without a material";

  ModelPlacement plain;
  EXPECT_EQ(plain.PartColor(Part("RL_Upper.001")), (std::array<float, 4>{0.8f, 0.6f, 0.4f, 1.0f}))
      << "a dressing without tinted parts";
  ModelPlacement retinted = at;
  EXPECT_TRUE(retinted == at);
  retinted.tint = Color(1.0f, 0.0f, 0.0f);
  EXPECT_FALSE(retinted == at) << "a new outfit colour is a new placement";
}

}  // namespace
}  // namespace engine
