#include "app/game_setup.h"

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/prefs/prefs_system.h"

namespace house {

engine::LoadResult SetUpGame(engine::Engine& engine, const GameSetup& setup) {
  engine.AddSystem<engine::PrefsSystem>(setup.profileDir);
  auto& audio = engine.AddSystem<engine::AudioSystem>(setup.window ? engine::OpenDeviceAudioBackend() : nullptr);
  audio.clips().SetFolder(setup.dataDir / "audio");

  auto& data = engine.AddSystem<engine::AssetSystem>(engine);
  engine::LoadResult loaded = data.Load(setup.dataDir);
  if (!loaded) return loaded;
  if (data.scenes().size() > 0 && !engine.LoadSceneNow(0))
    return engine::LoadResult::Fail("scene 0 did not load (see the log)");
  return engine::LoadResult::Ok();
}

}  // namespace house
