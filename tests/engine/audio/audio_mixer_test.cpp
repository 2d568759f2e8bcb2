/*
 * Checks the sound levels and timing that reach the output buffer, without an audio device.
 * Parameter tests set decibel values on a mixer alone; the level tests arrange a source, mix a
 * block offline and compare the samples with a gain worked out by hand. Constant clips make a
 * sample show gain alone, while ramp clips make it show the position being played. The last tests
 * drive the voice mixer directly: Submit hands it the game's list of voices, and MixInto moves its
 * own cursors forward.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "audio_test_support.h"
#include "engine/core/log.h"

namespace engine::audio_test {
namespace {

// Decibels turn into a factor by 10^(dB / 20), so this value gives 0.5.
constexpr float kHalfDb = -6.0206f;  // 20 log10(0.5)

// ---- exposed parameters ----

struct ParameterCase {
  const char* name;
  const char* parameter;
  float set;
  float expected;
};

// Values are held between -80 and 20 dB, and a NaN counts as the lowest, so GetFloat may return
// something other than what was set.
class MixerParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(MixerParameters, SetThenGetRoundTrips) {
  AudioMixer mixer;
  // This name must be exposed before it can be set; the other names in the cases work on a fresh
  // mixer.
  mixer.ExposeParameter("uiVolume", "UI");
  const ParameterCase& c = GetParam();
  ASSERT_TRUE(mixer.SetFloat(c.parameter, c.set));
  // A starting value that no case expects, so a GetFloat that returns true without writing is
  // noticed.
  float value = 123.0f;
  ASSERT_TRUE(mixer.GetFloat(c.parameter, value));
  EXPECT_FLOAT_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerParameters,
                         ::testing::Values(ParameterCase{"MusicAtFullSetting", "bgVolume", -10.0f, -10.0f},
                                           ParameterCase{"EffectsAboveUnity", "effectsVolume", 5.0f, 5.0f},
                                           ParameterCase{"ThreeDLow", "3dVolume", -28.9f, -28.9f},
                                           ParameterCase{"DeclaredByTheGame", "uiVolume", -3.0f, -3.0f},
                                           ParameterCase{"BelowSilenceHoldsAtSilence", "bgVolume", -120.0f, -80.0f},
                                           ParameterCase{"AboveTheTopHoldsAtTheTop", "bgVolume", 40.0f, 20.0f},
                                           ParameterCase{"NotANumberIsSilence", "bgVolume",
                                                         std::numeric_limits<float>::quiet_NaN(), -80.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerParameters, UnknownNamesAnswerFalse) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  AudioMixer mixer;
  // A failed GetFloat must leave the caller's variable alone, so the 7 has to survive.
  float value = 7.0f;
  EXPECT_FALSE(mixer.SetFloat("masterVolume", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("masterVolume", value));
  EXPECT_EQ(value, 7.0f);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "masterVolume"));
}

// ---- levels in the offline mix ----

struct LevelCase {
  const char* name;
  std::function<void(AudioSystem&, AudioSource&)> arrange;  // the source is in Effects, volume 1
  float left;
  float right;
};

class MixLevels : public AudioFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixLevels, EveryFrameHasTheExpectedLevel) {
  // Set before arrange runs, so that a case can still choose another group.
  source.outputGroup = std::string(kEffectsGroup);
  GetParam().arrange(audio, source);
  // The fill of -9 lies outside the output range. It shows frames left unwritten, and also a mix
  // that adds to the buffer instead of replacing it.
  std::vector<float> out(512 * 2, -9.0f);
  audio.MixInto(out.data(), 512);
  // Starts at frame 0, so a new voice must have its full gain at once rather than fade in.
  for (size_t i = 0; i < 512; ++i) {
    ASSERT_NEAR(out[2 * i], GetParam().left, 1e-4f) << "frame " << i;
    ASSERT_NEAR(out[2 * i + 1], GetParam().right, 1e-4f) << "frame " << i;
  }
}

// The clip lasts one second, far longer than the 512 frames mixed, so its end cannot affect a
// level.
void PlayConstant(AudioSource& source, float value) {
  source.SetClip(ConstantClip("level", value, 1.0f));
  source.Play();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixLevels,
    ::testing::Values(LevelCase{"UnityGain", [](AudioSystem&, AudioSource& s) { PlayConstant(s, 0.4f); }, 0.4f, 0.4f},
                      LevelCase{"MinusSixDecibelsHalves",
                                [](AudioSystem& a, AudioSource& s) {
                                  a.mixer().SetFloat("effectsVolume", kHalfDb);
                                  PlayConstant(s, 0.4f);
                                },
                                0.2f, 0.2f},
                      LevelCase{"MinusEightyDecibelsSilences",
                                [](AudioSystem& a, AudioSource& s) {
                                  // At -80 dB the factor is 0.0001, so 0.4 would come out as
                                  // 0.00004, which the tolerance of 0.0001 accepts as silence.
                                  a.mixer().SetFloat("effectsVolume", -80.0f);
                                  PlayConstant(s, 0.4f);
                                },
                                0.0f, 0.0f},
                      LevelCase{"OtherGroupsLeaveItAlone",
                                [](AudioSystem& a, AudioSource& s) {
                                  a.mixer().SetFloat("bgVolume", -80.0f);
                                  a.mixer().SetFloat("3dVolume", -80.0f);
                                  PlayConstant(s, 0.4f);
                                },
                                0.4f, 0.4f},
                      LevelCase{"MasterScalesItsChildren",
                                [](AudioSystem& a, AudioSource& s) {
                                  // Gains multiply down the group tree: 0.4 * 0.5 for Effects *
                                  // 0.5 for Master = 0.1. The master parameter has to be exposed
                                  // first, since a fresh mixer does not know the name.
                                  a.mixer().ExposeParameter("masterVolume", kMasterGroup);
                                  a.mixer().SetFloat("masterVolume", kHalfDb);
                                  a.mixer().SetFloat("effectsVolume", kHalfDb);
                                  PlayConstant(s, 0.4f);
                                },
                                0.1f, 0.1f},
                      LevelCase{"SourceVolumeScales",
                                [](AudioSystem&, AudioSource& s) {
                                  s.volume = 0.5f;
                                  PlayConstant(s, 0.4f);
                                },
                                0.2f, 0.2f},
                      LevelCase{"OneShotsAdd",
                                [](AudioSystem&, AudioSource& s) {
                                  // The same clip played twice must sound as two voices, each with
                                  // its own volume: 0.2 * 1 + 0.2 * 0.5 + 0.1 = 0.4.
                                  AudioClipPtr pop = ConstantClip("pop", 0.2f, 1.0f);
                                  s.PlayOneShot(pop, 1.0f);
                                  s.PlayOneShot(pop, 0.5f);
                                  s.PlayOneShot(ConstantClip("pip", 0.1f, 1.0f), 1.0f);
                                },
                                0.4f, 0.4f},
                      LevelCase{"ClipAndOneShotsAdd",
                                [](AudioSystem&, AudioSource& s) {
                                  // A one-shot must not replace the clip the source is already
                                  // playing: 0.3 + 0.2 = 0.5.
                                  PlayConstant(s, 0.3f);
                                  s.PlayOneShot(ConstantClip("pop", 0.2f, 1.0f), 1.0f);
                                },
                                0.5f, 0.5f},
                      LevelCase{"StereoKeepsItsSides",
                                [](AudioSystem&, AudioSource& s) {
                                  std::vector<float> samples;
                                  // 1000 stereo frames, enough to cover the 512 that are mixed;
                                  // the differing signs would reveal swapped or blended sides.
                                  for (int i = 0; i < 1000; ++i) samples.insert(samples.end(), {0.3f, -0.2f});
                                  s.SetClip(std::make_shared<const AudioClip>("wide", 44100, 2, samples));
                                  s.Play();
                                },
                                0.3f, -0.2f},
                      LevelCase{"LoudSumsClipAtFullScale",
                                [](AudioSystem& a, AudioSource& s) {
                                  // 20 dB is a factor of 10, so the sum would reach 4.0 and must
                                  // be held at 1.0.
                                  a.mixer().SetFloat("effectsVolume", 20.0f);
                                  PlayConstant(s, 0.4f);
                                },
                                1.0f, 1.0f},
                      LevelCase{"PausedIsSilent",
                                [](AudioSystem&, AudioSource& s) {
                                  PlayConstant(s, 0.4f);
                                  s.Pause();
                                },
                                0.0f, 0.0f},
                      LevelCase{"UnknownGroupPlaysIntoMaster",
                                [](AudioSystem&, AudioSource& s) {
                                  // A misspelled group must stay audible: the voice goes through
                                  // Master alone, at unity gain here.
                                  s.outputGroup = "NoSuchGroup";
                                  PlayConstant(s, 0.4f);
                                },
                                0.4f, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- where voices play from and where they end ----

TEST_F(AudioFixture, TheMixStartsWhereTheSourceIs) {
  // The ramp is one second long and reads t at t seconds, so starting at 0.5 s and running 0.1 s
  // must give 0.6. The tolerance of 0.001 equals about 44 frames.
  source.SetClip(RampClip("ramp", 44100));
  source.SetTime(0.5f);
  source.Play();
  engine.RunFrames(6);  // 0.1 s on
  std::vector<float> out(2 * 4);
  audio.MixInto(out.data(), 4);
  EXPECT_NEAR(out[0], 0.6f, 1e-3f);
}

struct EndOfVoiceCase {
  const char* name;
  int clipRate;
  float pitch;
  // Follows from 100 * 44100 / clipRate / pitch, so half the rate gives 200 and double pitch gives
  // 50.
  int expectedFrames;  // output frames of a 100-frame clip
};

class VoiceEnd : public AudioFixture, public ::testing::WithParamInterface<EndOfVoiceCase> {};

TEST_P(VoiceEnd, ANonLoopingVoiceFallsSilentAtItsClipsEnd) {
  const EndOfVoiceCase& c = GetParam();
  source.pitch = c.pitch;
  source.PlayOneShot(std::make_shared<const AudioClip>("tick", c.clipRate, 1, std::vector<float>(100, 0.5f)));
  std::vector<float> out(2 * 400);
  audio.MixInto(out.data(), 400);
  // The last frame must still have the full level. At half rate, output frame 199 reads clip
  // position 99.5, past the last sample, so that sample has to hold instead of fading towards
  // zero.
  EXPECT_NEAR(out[2 * size_t(c.expectedFrames - 1)], 0.5f, 1e-4f);
  // Compared exactly, because after its end a voice must add nothing at all.
  EXPECT_EQ(out[2 * size_t(c.expectedFrames)], 0.0f);
  EXPECT_EQ(out[2 * 399], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceEnd,
                         ::testing::Values(EndOfVoiceCase{"SameRate", 44100, 1.0f, 100},
                                           EndOfVoiceCase{"HalfRateLastsTwiceAsLong", 22050, 1.0f, 200},
                                           EndOfVoiceCase{"DoublePitchEndsTwiceAsSoon", 44100, 2.0f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFixture, ALoopingVoiceSoundsOnAcrossTheWrap) {
  source.loop = true;
  source.SetClip(std::make_shared<const AudioClip>("hum", 44100, 1, std::vector<float>(100, 0.5f)));
  source.Play();
  // 350 frames cross the end of the 100-frame clip three times, and a gap or dip at any of those
  // seams would break the constant level.
  std::vector<float> out(2 * 350);
  audio.MixInto(out.data(), 350);
  for (size_t i = 0; i < 350; ++i) ASSERT_NEAR(out[2 * i], 0.5f, 1e-4f) << "frame " << i;
}

// ---- the device's cursor against the game's clock ----

float FirstLeft(VoiceMixer& mixer) {
  float out[2];
  mixer.MixInto(out, 1);
  return out[0];
}

TEST(VoiceMixerSync, KeepsItsOwnCursorUntilTheGameMovesTheVoice) {
  AudioClipPtr ramp = RampClip("ramp", 2 * 44100);  // sample at t seconds reads t / 2
  VoiceMixer mixer(44100);
  std::vector<float> block(2 * 4410);

  mixer.Submit({VoiceState{1, ramp, 0.0, 1.0f, 1.0f, false}});
  mixer.MixInto(block.data(), 4410);  // the device runs 0.1 s ahead of the game
  // The cursor stands at 0.1 s and the game says 0.02 s. Keeping the cursor reads 0.1 / 2 = 0.05,
  // while jumping back would read 0.01 and be heard as a repeat.
  mixer.Submit({VoiceState{1, ramp, 0.02, 1.0f, 1.0f, false}});
  EXPECT_NEAR(FirstLeft(mixer), 0.05f, 1e-4f) << "small drift: no jump";

  // The game is now about 0.9 s ahead, as after a seek, so the cursor must jump: 1.0 / 2 = 0.5.
  mixer.Submit({VoiceState{1, ramp, 1.0, 1.0f, 1.0f, false}});
  EXPECT_NEAR(FirstLeft(mixer), 0.5f, 1e-4f) << "large drift: follows the game";

  // Submit passes the whole list of voices: id 1 is no longer in it and must be gone, which the
  // count of 1 checks.
  mixer.Submit({VoiceState{2, ramp, 0.4, 1.0f, 1.0f, false}});
  EXPECT_NEAR(FirstLeft(mixer), 0.2f, 1e-4f) << "a new id starts where the game says";
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(VoiceMixerSync, GainChangesRampOverABlock) {
  AudioClipPtr level = ConstantClip("level", 1.0f, 1.0f);
  VoiceMixer mixer(44100);
  std::vector<float> out(2 * 100);
  mixer.Submit({VoiceState{1, level, 0.0, 1.0f, 1.0f, true}});
  mixer.MixInto(out.data(), 100);
  // Only the gain changes, from 1 to 0, under the same id. It must fall evenly over the next
  // block, since a sudden step would click.
  mixer.Submit({VoiceState{1, level, 0.0, 1.0f, 0.0f, true}});
  mixer.MixInto(out.data(), 100);
  EXPECT_GT(out[0], 0.9f);
  // The gain at frame i is about 1 - (i + 1) / 100, so frame 50 reads 0.49 and the block's last
  // frame arrives exactly at the new gain.
  EXPECT_NEAR(out[2 * 50], 0.49f, 0.02f);
  EXPECT_NEAR(out[2 * 99], 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::audio_test
