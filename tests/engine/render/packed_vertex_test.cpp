#include "engine/render/packed_vertex.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// A packed normal comes back within one step of 10 bits, each axis with its sign, the axes in their own bits.
TEST(PackedVertex, NormalsKeepTheirDirectionAndSign) {
  const float kStep = 1.0f / 511.0f;
  const UnpackedNormal cases[] = {{0, 1, 0},   {0, -1, 0},       {1, 0, 0},          {-1, 0, 0},
                                  {0, 0, -1},  {0.6f, 0, -0.8f}, {-0.577f, 0.577f, -0.577f},
                                  {2, -3, 0.5f}};  // outside the unit cube: clamped, not wrapped into the next axis
  for (const UnpackedNormal& c : cases) {
    const UnpackedNormal back = UnpackNormal(PackNormal(c.x, c.y, c.z));
    const auto clamp = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
    EXPECT_NEAR(back.x, clamp(c.x), kStep) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(back.y, clamp(c.y), kStep) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(back.z, clamp(c.z), kStep) << c.x << " " << c.y << " " << c.z;
  }
  EXPECT_EQ(PackNormal(0, 0, 0) >> 30, 0u) << "the unused two bits stay clear";
}

// 16-bit indices up to 65536 vertices (index 65535 the last), 32-bit beyond; the values are kept either way.
TEST(PackedVertex, IndicesAreNarrowWhereTheyFit) {
  struct Case {
    size_t vertices;
    GLenum type;
    size_t size;
  } cases[] = {{3, GL_UNSIGNED_SHORT, 2}, {65536, GL_UNSIGNED_SHORT, 2}, {65537, GL_UNSIGNED_INT, 4}};
  for (const Case& c : cases) {
    GpuIndices indices(c.vertices);
    const uint32_t last = uint32_t(c.vertices - 1);
    for (uint32_t i : {0u, 1u, last}) indices.Append(i);
    EXPECT_EQ(indices.type(), c.type) << c.vertices;
    ASSERT_EQ(indices.size(), c.size) << c.vertices;
    ASSERT_EQ(indices.count(), 3u);
    ASSERT_EQ(indices.bytes().size(), 3 * c.size);
    uint32_t back = 0;
    std::memcpy(&back, indices.bytes().data() + 2 * c.size, c.size);
    EXPECT_EQ(back, last) << c.vertices;
  }
}

}  // namespace
}  // namespace engine
