/*
 * Checks how the device backend opens, with SDL's driver chosen through an environment variable:
 * an unknown driver must yield the silent backend and one warning, and the dummy driver must carry
 * a playing source through frames and a pause. The variable has to be set before the backend is
 * opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio_test_support.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"

namespace engine::audio_test {
namespace {

// Chooses SDL's audio driver for one test and puts the old choice back.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    // Copied into a string, since the pointer from getenv may not survive the setenv that follows.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    ::setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    if (previous_) {
      ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  // Empty when the variable was not set, in which case the destructor removes it instead of
  // leaving an empty value.
  std::optional<std::string> previous_;
};

TEST(DeviceBackend, WithoutADeviceTheGamePlaysSilently) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  ScopedAudioDriver driver("no-such-driver");

  std::unique_ptr<AudioBackend> backend = OpenDeviceAudioBackend();

  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->name(), "silent");
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "playing silently"));
  EXPECT_EQ(log->Lines().size(), 1u) << "one line says why and that the game goes on silently";
}

TEST(DeviceBackend, OpensMixesAndClosesOnADevice) {
  ScopedAudioDriver driver("dummy");  // SDL's null device: a real callback thread, no sound card
  std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open();
  if (!backend) GTEST_SKIP() << "this SDL has no dummy audio driver";
  EXPECT_GT(backend->outputRate(), 0);

  Engine engine;
  // The system takes over the backend here, so later checks go through audio.backend().
  AudioSystem& audio = engine.AddSystem<AudioSystem>(std::move(backend));
  AudioSource& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
  source.loop = true;
  source.SetClip(ConstantClip("hum", 0.1f, 0.5f));
  source.Play();
  source.PlayOneShot(ConstantClip("pop", 0.1f, 0.05f));
  engine.RunFrames(10);
  audio.OnApplicationPause(engine, true);
  audio.OnApplicationPause(engine, false);

  EXPECT_EQ(audio.backend().name(), "sdl");
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine::audio_test
