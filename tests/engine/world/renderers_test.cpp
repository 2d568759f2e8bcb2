/*
 * Checks the components that the renderer draws from: mesh renderers with shared and own
 * materials, lines, and blend shape weights. Each test sets up objects in a fresh engine and reads
 * back what would be drawn, such as the effective material, world bounds or world positions,
 * without drawing anything. Some also ask the engine's render world for its lists, which count the
 * components currently active.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/world/blend_shapes.h"
#include "engine/world/light.h"
#include "engine/world/line_renderer.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/render_world.h"

namespace engine {
namespace {

TEST(MeshRenderer, MaterialIsAPerObjectCopyOfTheSharedOne) {
  Engine engine;
  auto wood = std::make_shared<Material>("Wood", Color{0.6f, 0.4f, 0.2f, 1});
  MeshRenderer& chair = engine.CreateObject("Chair").AddComponent<MeshRenderer>();
  MeshRenderer& table = engine.CreateObject("Table").AddComponent<MeshRenderer>();
  chair.SetSharedMaterial(wood);
  table.SetSharedMaterial(wood);

  EXPECT_FALSE(chair.hasOwnMaterial());
  // The first call to material() makes the copy, and later calls return the same one. Reading
  // drawnMaterial() makes none, so the table still draws the shared asset.
  Material& own = chair.material();
  own.color = Color{1, 0, 0, 1};
  EXPECT_EQ(&chair.material(), &own) << "made once";
  EXPECT_EQ(own.name(), "Wood (Instance)");
  EXPECT_EQ(chair.drawnMaterial().color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(wood->color, (Color{0.6f, 0.4f, 0.2f, 1})) << "the asset is untouched";
  EXPECT_EQ(&table.drawnMaterial(), wood.get());
  EXPECT_EQ(chair.sharedMaterial(), wood.get());

  // Setting the shared material again drops the object's own copy, even when it is the same asset.
  // The reference `own` is not used after this.
  chair.SetSharedMaterial(wood);
  EXPECT_FALSE(chair.hasOwnMaterial());
  EXPECT_EQ(MeshRenderer().drawnMaterial().color, Color::White()) << "no material: plain white";
}

TEST(MeshRenderer, BoundsFollowTheTransform) {
  struct Case {
    PrimitiveKind kind;
    Vec3 position, euler, scale;
    Vec3 center, size;
  };
  // Bounds stay aligned to the world's axes, so a quarter turn swaps extents: the box scaled (2,
  // 1, 1) and turned about Y becomes (1, 1, 2). Unscaled, the capsule is 2 high and the plane 10 x
  // 10, and the quad has no depth.
  const Case cases[] = {
      {PrimitiveKind::Box, {1, 0, 0}, {0, 90, 0}, {2, 1, 1}, {1, 0, 0}, {1, 1, 2}},
      {PrimitiveKind::Capsule, {0, 1, 0}, {}, {1, 1, 1}, {0, 1, 0}, {1, 2, 1}},
      {PrimitiveKind::Plane, {}, {}, {0.5f, 1, 0.5f}, {}, {5, 0, 5}},
      {PrimitiveKind::Quad, {0, 0, 3}, {0, 0, 90}, {4, 2, 1}, {0, 0, 3}, {2, 4, 0}},
  };
  Engine engine;
  for (const Case& c : cases) {
    MeshRenderer& r = engine.CreateObject(std::string(EnumName(c.kind))).AddComponent<MeshRenderer>();
    r.primitive = c.kind;
    r.transform().SetPosition(c.position);
    r.transform().SetEulerAngles(c.euler);
    r.transform().SetLocalScale(c.scale);
    EXPECT_TRUE(ApproxEqual(r.bounds().center, c.center)) << EnumName(c.kind);
    EXPECT_TRUE(ApproxEqual(r.bounds().size(), c.size)) << EnumName(c.kind);
  }
  EXPECT_EQ(RenderWorld::Of(engine).meshRenderers().size(), 4u);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  Engine engine;
  LineRenderer& line = engine.CreateObject("Stroke").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {1, 0, 0});
  line.SetPosition(7, {9, 9, 9});  // outside: ignored
  line.useWorldSpace = false;
  line.transform().SetPosition({0, 5, 0});
  line.transform().SetLocalScale({2, 2, 2});
  // Scale applies before the offset: (1, 0, 0) becomes (2, 0, 0), then (2, 5, 0). In world space
  // the points are used as stored.
  EXPECT_EQ(line.WorldPositions(), (std::vector<Vec3>{{0, 5, 0}, {2, 5, 0}}));
  line.useWorldSpace = true;
  EXPECT_EQ(line.WorldPositions(), line.positions());
  line.gameObject().SetActive(false);
  EXPECT_TRUE(RenderWorld::Of(engine).lineRenderers().empty());
}

TEST(BlendShapes, NamedWeights) {
  Engine engine;
  BlendShapes& face = engine.CreateObject("Face").AddComponent<BlendShapes>();
  EXPECT_EQ(face.AddShape("Smile"), 0);
  EXPECT_EQ(face.AddShape("Eyelid1"), 1);
  // Adding a name that exists returns its index and makes no second shape.
  EXPECT_EQ(face.AddShape("Smile"), 0);
  face.SetWeight("Eyelid1", 100);
  EXPECT_EQ(face.GetBlendShapeWeight(1), 100);
  EXPECT_EQ(face.GetBlendShapeIndex("Anger"), -1);
  // The index lookup returns -1 for an unknown name, so passing that straight on must be harmless.
  // Reading an unknown name gives 0.
  face.SetBlendShapeWeight(-1, 50);  // ignored, warned
  EXPECT_EQ(face.GetWeight("Anger"), 0);
}

}  // namespace
}  // namespace engine
