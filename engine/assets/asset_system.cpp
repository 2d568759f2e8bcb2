#include "engine/assets/asset_system.h"

#include "engine/assets/data_check_stamp.h"
#include "engine/assets/json_text.h"
#include "engine/core/log.h"

namespace engine {

AssetSystem::AssetSystem(Engine& engine) : engine_(engine), loader_(components_, assets_) {}

LoadResult AssetSystem::Load(const std::filesystem::path& dataDir) {
  std::error_code ec;
  if (std::filesystem::exists(dataDir / "layers.json", ec)) {
    LayerNames layers;
    if (LoadResult result = layers.Load(dataDir / "layers.json"); !result) {
      LogError("{}", result.error());
      return result;
    }
    loader_.SetLayerNames(std::move(layers));
  }
  if (std::filesystem::exists(dataDir / "scenes" / "scenes.json", ec)) {
    if (LoadResult result = scenes_.Load(dataDir / "scenes" / "scenes.json"); !result) {
      LogError("{}", result.error());
      return result;
    }
  }
  if (LoadResult result = assets_.LoadFolder(dataDir); !result) return result;  // logged there
  loader_.SetDataFolder(dataDir);
  // Files nothing has built yet are checked now, so a broken one ends the start-up instead of a later scene load.
  // Data this program has checked before, unchanged since, would pass again: its stamp stands for the checks.
  const std::optional<uint64_t> key = cacheFolder_.empty() ? std::nullopt : DataCheckKey(dataDir);
  const std::filesystem::path stamp = cacheFolder_ / "data-checked.stamp";
  const uint64_t keyValue = key.value_or(0);  // GCC 12 takes *key after the check for maybe unset
  const bool stamped = key && DataCheckStamped(stamp, keyValue);
  if (!stamped) {
    LoadResult checked = loader_.CheckTemplates(engine_);
    if (checked) checked = loader_.CheckScenes(scenes_, engine_);
    if (!checked) {  // logged there
      assets_.Unload();
      return checked;
    }
    if (key) StampDataCheck(stamp, keyValue);
  }
  engine_.SetSceneSource(loader_.SourceFor(scenes_));
  LogInfo("data: {} assets, {} templates, {} scenes from {}{}", assets_.size(), assets_.templates().size(),
          scenes_.size(), FileLabel(dataDir), stamped ? " (checked before, unchanged)" : "");
  return LoadResult::Ok();
}

GameObject* AssetSystem::Instantiate(std::string_view templateId, Transform* parent) {
  if (parent) return loader_.Instantiate(templateId, *parent);
  return loader_.Instantiate(templateId, engine_.activeScene());
}

}  // namespace engine
