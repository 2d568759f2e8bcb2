/*
 * Drives an AudioSource through engine frames of 1/60 s and checks its clock, its playing and
 * paused flags and its one-shots. Tests on SourcePlayback begin with a stopped source that holds a
 * two-second clip, so the frames run, divided by 60, give the expected time. Calls such as Play,
 * Pause and SetTime change the state between runs of frames, and the clock is read back
 * afterwards. ClipEnd plays a half-second clip through a table of cases, and SourceAwake builds
 * its own engine because it sets the clip's name before the source wakes.
 */
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/core/log.h"

namespace engine::audio_test {
namespace {

// Absorbs the rounding of many added 1/60 s steps, yet is far below one frame (about 0.0167 s), so
// a frame too many or too few still fails.
constexpr float kTolerance = 1e-4f;

class SourcePlayback : public AudioFixture {
 protected:
  // Two seconds leave room: the furthest run, 6 frames from 1.5 s, ends at 1.6 s, so the clip's
  // end cannot interfere.
  void SetUp() override { source.SetClip(ConstantClip("tune", 0.5f, 2.0f)); }
};

TEST_F(SourcePlayback, TimeRunsOnUnscaledFramesAlsoAtTimeScaleZero) {
  source.Play();
  engine.RunFrames(30);
  EXPECT_NEAR(source.time(), 0.5f, kTolerance);

  engine.SetTimeScale(0.0f);
  engine.RunFrames(30);
  EXPECT_NEAR(source.time(), 1.0f, kTolerance);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SourcePlayback, PauseHoldsTheClockAndBothUnPauseAndPlayResume) {
  source.Play();
  engine.RunFrames(30);
  source.Pause();
  engine.RunFrames(30);
  EXPECT_NEAR(source.time(), 0.5f, kTolerance);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());

  source.UnPause();
  engine.RunFrames(15);
  EXPECT_NEAR(source.time(), 0.75f, kTolerance);

  // The clock goes from 0.75 s to 1.0 s in these 15 frames; a restart would read 0.25 s.
  source.Pause();
  source.Play();  // resumes, does not restart
  engine.RunFrames(15);
  EXPECT_NEAR(source.time(), 1.0f, kTolerance);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SourcePlayback, StopRewindsAndHoldsStill) {
  source.Play();
  engine.RunFrames(30);
  source.Stop();
  engine.RunFrames(10);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(SourcePlayback, PlayWhilePlayingRestarts) {
  source.Play();
  engine.RunFrames(30);
  // A second Play without a Pause between goes back to zero: 6 frames give 0.1 s, where carrying
  // on would give 0.6 s.
  source.Play();
  engine.RunFrames(6);
  EXPECT_NEAR(source.time(), 0.1f, kTolerance);
}

TEST_F(SourcePlayback, TimeSetWhileStoppedIsWherePlayStarts) {
  source.SetTime(1.5f);
  source.Play();
  engine.RunFrames(6);
  EXPECT_NEAR(source.time(), 1.6f, kTolerance);
}

TEST_F(SourcePlayback, TimeSetWhilePlayingSeeks) {
  source.Play();
  engine.RunFrames(6);
  source.SetTime(1.25f);
  EXPECT_NEAR(source.time(), 1.25f, kTolerance);
  engine.RunFrames(15);
  EXPECT_NEAR(source.time(), 1.5f, kTolerance);
}

TEST_F(SourcePlayback, TimeIsClampedToTheClip) {
  source.SetTime(-3.0f);
  EXPECT_EQ(source.time(), 0.0f);
  // Past the end, the time stays at the clip's length; wrapping 9 s round a 2 s clip would give 1
  // s.
  source.SetTime(9.0f);
  EXPECT_NEAR(source.time(), 2.0f, kTolerance);
}

TEST_F(SourcePlayback, PitchScalesTheClock) {
  source.pitch = 2.0f;
  source.Play();
  engine.RunFrames(15);
  EXPECT_NEAR(source.time(), 0.5f, kTolerance);
}

// ---- the clip's end ----

struct EndCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  bool loop;
  int frames;  // of 1/60 s, on a 0.5 s clip
  bool playing;
  float time;
};

class ClipEnd : public AudioFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEnd, LoopWrapsAndOtherwiseStopsAtTheEnd) {
  const EndCase& c = GetParam();
  source.SetClip(ConstantClip("blip", 0.5f, 0.5f));
  source.loop = c.loop;
  source.Play();
  engine.RunFrames(c.frames);
  EXPECT_EQ(source.isPlaying(), c.playing);
  EXPECT_NEAR(source.time(), c.time, kTolerance);
}

// The end lies at frame 30; 29 and 31 keep a frame's distance so rounding cannot decide the
// result. Looping, 45 frames are 0.75 s, one wrap and 0.25 s left, while 75 are 1.25 s, two wraps
// and the same 0.25 s.
INSTANTIATE_TEST_SUITE_P(Cases, ClipEnd,
                         ::testing::Values(EndCase{"OnceBeforeTheEnd", false, 29, true, 29.0f / 60.0f},
                                           EndCase{"OncePastTheEnd", false, 31, false, 0.0f},
                                           EndCase{"LoopPastTheEnd", true, 45, true, 0.25f},
                                           EndCase{"LoopTwiceRound", true, 75, true, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one-shots ----

TEST_F(SourcePlayback, OneShotsOverlapAndEachEndsOnItsOwn) {
  // A quarter second is 15 frames. The first shot starts at frame 0 and the second at 6, so at
  // frame 16 they are 16 and 10 frames old, and at 26 the second is 20 frames old.
  AudioClipPtr pop = ConstantClip("pop", 0.2f, 0.25f);
  source.PlayOneShot(pop, 1.0f);
  engine.RunFrames(6);
  source.PlayOneShot(pop, 0.5f);
  EXPECT_EQ(source.oneShotCount(), 2u);
  EXPECT_TRUE(source.isPlaying());

  engine.RunFrames(10);  // the first is past its end, the second not
  EXPECT_EQ(source.oneShotCount(), 1u);
  engine.RunFrames(10);
  EXPECT_EQ(source.oneShotCount(), 0u);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourcePlayback, StopEndsOneShotsToo) {
  source.PlayOneShot(ConstantClip("pop", 0.2f, 1.0f));
  source.Stop();
  EXPECT_EQ(source.oneShotCount(), 0u);
}

TEST_F(SourcePlayback, TheBackendHearsEverySoundingVoice) {
  source.Play();
  source.PlayOneShot(ConstantClip("pop", 0.2f, 1.0f));
  source.PlayOneShot(ConstantClip("pip", 0.2f, 1.0f));
  engine.Frame(1 / 60.0f);
  auto& silent = dynamic_cast<SilentAudioBackend&>(audio.backend());
  EXPECT_EQ(silent.submittedVoices(), 3u);

  // Pausing silences the one-shots along with the clip, so the count drops from three to zero.
  source.Pause();
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(silent.submittedVoices(), 0u);
}

// ---- clip changes and lifecycle ----

TEST_F(SourcePlayback, ADifferentClipStopsTheCurrentOne) {
  source.Play();
  engine.RunFrames(30);
  source.SetClip(ConstantClip("other", 0.5f, 2.0f));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(SourcePlayback, TheSameClipAgainKeepsPlaying) {
  source.Play();
  engine.RunFrames(30);
  source.SetClip(source.clip());
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, kTolerance);
}

TEST_F(SourcePlayback, ADisabledSourceDoesNotPlay) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot(ConstantClip("pop", 0.2f, 1.0f));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "speaker"));
}

TEST_F(SourcePlayback, DisablingStops) {
  source.Play();
  engine.RunFrames(3);
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST(SourceAwake, PlaysItsNamedClipWhenEnabled) {
  Engine engine;
  AudioSystem::Of(engine).clips().Add(ConstantClip("theme", 0.3f, 1.0f));
  GameObject& object = engine.CreateObject("music");
  // Kept inactive while the component is added, so that clipName and loop are set before the
  // source wakes.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clipName = "theme";
  source.loop = true;

  object.SetActive(true);
  // 90 frames are 1.5 s; on the looping one-second clip that leaves the clock at 0.5 s.
  engine.RunFrames(90);

  ASSERT_TRUE(source.clip());
  EXPECT_EQ(source.clip()->name(), "theme");
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, kTolerance);
}

TEST_F(SourcePlayback, ADestroyedSourceLeavesTheSystem) {
  source.Play();
  engine.RunFrames(2);
  ASSERT_EQ(audio.sourceCount(), 1u);
  engine.Destroy(object);
  engine.RunFrames(2);
  EXPECT_EQ(audio.sourceCount(), 0u);
  EXPECT_TRUE(audio.CollectVoices().empty());
}

}  // namespace
}  // namespace engine::audio_test
