#pragma once
// An engine with the test types registered and the test data folder loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "test_types.h"

namespace engine::test {

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Door::awakeCount = 0;
    WriteTestData(dir);
    RegisterTestTypes(data);
    LoadResult loaded = data.Load(dir.path() / "data");
    ASSERT_TRUE(loaded) << loaded.error();
  }

  // Builds a one-object scene text into the active scene; the object, or null.
  GameObject* BuildObject(const std::string& objectJson, LoadResult* result = nullptr) {
    LoadResult built = data.loader().BuildText("inline.json", R"({"objects": [)" + objectJson + "]}",
                                               engine.activeScene());
    if (result) *result = built;
    if (!built) return nullptr;
    return engine.activeScene().roots().back();
  }

  std::string Label(const std::string& relative) const { return FileLabel(dir.path() / relative); }

  TempDir dir;
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  ScopedLogSink logGuard{log};
  Engine engine;
  AssetSystem& data = engine.AddSystem<AssetSystem>(engine);
};

}  // namespace engine::test
