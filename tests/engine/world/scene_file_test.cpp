/*
 * Builds scenes from JSON text and checks that the values in the file reach the live components.
 * Component and asset types are registered first, then assets are loaded, and the loader uses both
 * to build objects into an engine's active scene. A result converts to false on failure and
 * carries the error text, which the second test reads.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "engine/world/render_world.h"
#include "engine/world/world_types.h"

namespace engine {
namespace {

TEST(WorldSceneFiles, ComponentsAndMaterialsComeFromFiles) {
  ComponentRegistry registry;
  RegisterWorldComponents(registry);
  AssetDatabase assets;
  RegisterWorldAssetTypes(assets);
  // The asset is loaded before the scene is built, because the table's renderer refers to it by
  // the id "wood". Its display name, "Wood", is a separate value.
  ASSERT_TRUE(assets.LoadAssetText("assets/materials.json",
                                   R"({"type": "Material", "id": "wood", "fields": {"name": "Wood", "color": [0.6, 0.4, 0.2, 1]}})"));
  SceneLoader loader(registry, assets);
  Engine engine;
  LoadResult built = loader.BuildText("scenes/room.json", R"({"objects": [
    {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 70, "projection": "Perspective", "clearFlags": "SolidColor"}},
      {"type": "PointerRaycaster3D", "fields": {"eventMask": 8}}]},
    {"id": "table", "name": "Table", "position": [0, 0.5, 2], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box", "material": "wood",
                                          "outline": {"enabled": true, "width": 6}}}]},
    {"id": "fx", "name": "Sparkles", "components": [
      {"type": "ParticleEffect", "fields": {"effectName": "Sparkles", "burstCount": 30, "playOnAwake": false}}]},
    {"id": "line", "name": "Line", "components": [
      {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 1, 1]], "startWidth": 0.2}}]}
  ]})", engine.activeScene());
  // Stops the test here on failure, since the lines below dereference what they find by name.
  ASSERT_TRUE(built) << built.error();

  // Found through the "MainCamera" tag in the file, so this also shows that tags are loaded.
  Camera* camera = MainCamera(engine);
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  MeshRenderer* table = engine.Find("Table")->GetComponent<MeshRenderer>();
  ASSERT_NE(table->sharedMaterial(), nullptr);
  EXPECT_EQ(table->sharedMaterial()->name(), "Wood");
  EXPECT_EQ(table->drawnMaterial().color, (Color{0.6f, 0.4f, 0.2f, 1}));
  EXPECT_TRUE(table->outline.enabled);
  // Asking for material() gives the table its own copy, so painting it black must not reach the
  // asset that other objects could share.
  table->material().color = Color::Black();
  EXPECT_EQ(assets.Get<Material>("wood")->color, (Color{0.6f, 0.4f, 0.2f, 1})) << "the asset stays as loaded";
  ParticleEffect* fx = engine.Find("Sparkles")->GetComponent<ParticleEffect>();
  EXPECT_EQ(fx->burstCount, 30);
  // Checks playOnAwake: an effect otherwise starts by itself when enabled.
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(engine.Find("Line")->GetComponent<LineRenderer>()->positionCount(), 2);
  // The camera, effect and line are not counted here. The table has the one mesh renderer.
  EXPECT_EQ(RenderWorld::Of(engine).meshRenderers().size(), 1u);
}

// "Fisheye" is text, as the field expects, but no known projection, so it must fail the build and
// not fall back to a default. The error has to give both the file and the field, so that the
// mistake can be found in a large scene.
TEST(WorldSceneFiles, AWrongFieldNamesTheFieldAndTheFile) {
  ComponentRegistry registry;
  RegisterWorldComponents(registry);
  AssetDatabase assets;
  RegisterWorldAssetTypes(assets);
  SceneLoader loader(registry, assets);
  Engine engine;
  LoadResult built = loader.BuildText("scenes/bad.json", R"({"objects": [
    {"id": "cam", "name": "Cam", "components": [{"type": "Camera", "fields": {"projection": "Fisheye"}}]}]})",
                                      engine.activeScene());
  ASSERT_FALSE(built);
  EXPECT_NE(built.error().find("scenes/bad.json"), std::string::npos) << built.error();
  EXPECT_NE(built.error().find("projection"), std::string::npos) << built.error();
}

}  // namespace
}  // namespace engine
