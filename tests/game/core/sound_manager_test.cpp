/*
 * Checks how volume levels become mixer decibels and how sound events reach the two audio sources.
 * The conversion is tested directly with a table of levels. The other tests add a SoundManager to
 * a scene, drive it by raised events or by its own methods, and read the result from the mixer,
 * the sources and the stored preferences. Stored levels reach the mixer on the manager's first
 * frame, so tests that read the mixer run a frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_system.h"
#include "game/core/sound_manager.h"
#include "game_test_support.h"

namespace Game {
namespace {

// One level with the decibels expected under the music ceiling (BG_NORMAL_DB) and under the
// effects ceiling (NORMAL_DB).
struct LevelCase {
  float level;
  float musicDb;
  float effectsDb;
};
class VolumeToDecibels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(VolumeToDecibels, MutesAtOrBelowTheThresholdAndRisesLinearlyAbove) {
  EXPECT_NEAR(SoundManager::ToDecibels(GetParam().level, SoundManager::BG_NORMAL_DB), GetParam().musicDb, 1e-4);
  EXPECT_NEAR(SoundManager::ToDecibels(GetParam().level, SoundManager::NORMAL_DB), GetParam().effectsDb, 1e-4);
}
// Above the threshold the values lie on a line from -80 at level 0 to the ceiling at level 1: for
// music, 0.9 gives -80 + 0.9 * 70 = -17. At 0.72 that line would give -29.6, but the level is
// still muted, so the output jumps between 0.72 and 0.73. Levels over 1 count as 1. NaN compares
// false with everything, so it has a row of its own to show that it mutes.
INSTANTIATE_TEST_SUITE_P(Levels, VolumeToDecibels,
                         ::testing::Values(LevelCase{0.0f, -80.0f, -80.0f}, LevelCase{0.5f, -80.0f, -80.0f},
                                           LevelCase{0.72f, -80.0f, -80.0f}, LevelCase{0.73f, -28.9f, -17.95f},
                                           LevelCase{0.9f, -17.0f, -3.5f}, LevelCase{1.0f, -10.0f, 5.0f},
                                           LevelCase{3.0f, -10.0f, 5.0f},
                                           LevelCase{std::numeric_limits<float>::quiet_NaN(), -80.0f, -80.0f}));

class SoundManagerTest : public testing::GameScene {
 protected:
  // The manager gets the address of the fixture's own table, so sounds_ has to stay in place while
  // the manager is in use. Preferences meant for the first frame must be stored before that frame
  // runs.
  SoundManager& AddSoundManager() {
    auto& manager = services().AddComponent<SoundManager>();
    manager.soundsData = &sounds_;
    return manager;
  }
  float Mixer(std::string_view parameter) {
    // No test expects 999, so a parameter that is not found cannot pass for a real level.
    float db = 999.0f;
    EXPECT_TRUE(engine::AudioSystem::Of(engine()).mixer().GetFloat(parameter, db)) << parameter;
    return db;
  }
  // Both accessors go through Instance, so they need AddSoundManager() first.
  engine::AudioSource& effects() { return *SoundManager::Instance->_effectSource; }
  engine::AudioSource& music() { return *SoundManager::Instance->_bgSource; }

  SoundData sounds_{{{SoundEffect::UI_Click, "ui_click"}, {SoundEffect::TaskDone, "task_done"}}};
};

TEST_F(SoundManagerTest, AppliesTheStoredLevelsOnItsFirstFrame) {
  UserPrefs::SetMusicVolume(0.9f);
  UserPrefs::SetSoundVolume(1.0f);
  AddSoundManager();
  engine().RunFrames(1);
  EXPECT_NEAR(Mixer("bgVolume"), -17.0f, 1e-4);
  // The one stored sound level drives both the 3D and the effects parameter.
  EXPECT_NEAR(Mixer("3dVolume"), 5.0f, 1e-4);
  EXPECT_NEAR(Mixer("effectsVolume"), 5.0f, 1e-4);
}

TEST_F(SoundManagerTest, NamedEffectsPlayOnceThroughTheBus) {
  AddSoundManager();
  engine().RunFrames(1);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 0.5f);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::None, 1.0f);  // not in the table: silent
  EXPECT_EQ(effects().oneShotCount(), 2u) << "one-shots overlap";
  // A clip raised directly needs no entry in the table.
  EventManager::Sounds::PlaySoundOneShotClip.Raise(engine::MakeToneClip("beep", 880.0f, 0.2f), 1.0f);
  EXPECT_EQ(effects().oneShotCount(), 3u);
}

TEST_F(SoundManagerTest, ASoundLevelOfZeroPlaysNothingWhileAMutedLevelStillPlays) {
  AddSoundManager();
  engine().RunFrames(1);
  SoundManager::Instance->SetGameSound(0.0f);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  EventManager::Sounds::PlaySoundOneShotClip.Raise(engine::MakeToneClip("beep", 880.0f, 0.2f), 1.0f);
  EXPECT_EQ(effects().oneShotCount(), 0u);

  // 0.5 is under the mute threshold but not zero, so the one-shot starts and is counted while the
  // mixer stands at -80.
  SoundManager::Instance->SetGameSound(0.5f);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  EXPECT_EQ(effects().oneShotCount(), 1u);
  EXPECT_EQ(Mixer("effectsVolume"), -80.0f);
  EXPECT_EQ(store().GetFloat("soundVolume"), 0.5);
}

TEST_F(SoundManagerTest, TheSameMusicTrackKeepsPlayingWhenAskedAgain) {
  AddSoundManager();
  auto track = engine::MakeToneClip("theme", 220.0f, 10.0f);
  EventManager::Sounds::ChangeAndPlayMusic.Raise(track, 0.75f, 2.0f);
  EXPECT_FLOAT_EQ(music().time(), 2.0f);
  RunSeconds(1.0);
  const float position = music().time();
  EXPECT_GT(position, 2.9f);
  // The new volume and start time are ignored along with the repeated track.
  EventManager::Sounds::ChangeAndPlayMusic.Raise(track, 0.2f, 0.0f);
  EXPECT_FLOAT_EQ(music().time(), position) << "not restarted";
  EXPECT_FLOAT_EQ(music().volume, 0.75f) << "volume unchanged";

  auto other = engine::MakeToneClip("menu", 330.0f, 10.0f);
  EventManager::Sounds::ChangeAndPlayMusic.Raise(other, 0.8f, 0.0f);
  EXPECT_EQ(music().clip(), other);
  EXPECT_FLOAT_EQ(music().time(), 0.0f);
}

TEST_F(SoundManagerTest, PausedMusicResumesWhereItStopped) {
  AddSoundManager();
  EventManager::Sounds::ChangeAndPlayMusic.Raise(engine::MakeToneClip("theme", 220.0f, 10.0f), 1.0f, 0.0f);
  RunSeconds(1.0);
  EventManager::Sounds::PauseMusic.Raise();
  const float position = music().time();
  RunSeconds(1.0);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().time(), position);
  EventManager::Sounds::ResumeMusic.Raise();
  RunSeconds(0.5);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_NEAR(music().time(), position + 0.5f, 0.05f);
}

TEST_F(SoundManagerTest, TheSliderStoresTheLevelButATemporaryMuteDoesNot) {
  AddSoundManager();
  engine().RunFrames(1);
  SoundManager& sound = *SoundManager::Instance;
  sound.SetBGMusic(0.9f);
  // The expected value is 0.9f because the stored float, widened to double, differs from 0.9.
  EXPECT_DOUBLE_EQ(store().GetFloat("musicVolume"), 0.9f);
  sound.MuteBGMusic();  // a cut scene begins
  EXPECT_EQ(Mixer("bgVolume"), -80.0f);
  EXPECT_DOUBLE_EQ(store().GetFloat("musicVolume"), 0.9f);
  sound.RestoreBGMusic();  // and ends
  EXPECT_NEAR(Mixer("bgVolume"), -17.0f, 1e-4);
}

// Mutes are counted, so two need two restores. The last restore applies the level set meanwhile,
// 1.0 or -10 dB, and not the one from before the mute.
TEST_F(SoundManagerTest, NestedMutesEndWithTheLastRestore) {
  AddSoundManager();
  engine().RunFrames(1);
  SoundManager& sound = *SoundManager::Instance;
  sound.MuteBGMusic();
  sound.MuteBGMusic();
  sound.SetBGMusic(1.0f);  // the player moves the slider meanwhile: stored, still muted
  EXPECT_EQ(Mixer("bgVolume"), -80.0f);
  sound.RestoreBGMusic();
  EXPECT_EQ(Mixer("bgVolume"), -80.0f);
  sound.RestoreBGMusic();
  EXPECT_NEAR(Mixer("bgVolume"), -10.0f, 1e-4);
}

TEST_F(SoundManagerTest, TheMusicLevelSurvivesAMuteThatIsNeverUndone) {
  // Both engine runs use this profile's path, which is how the level carries over from one to the
  // other.
  testing::TempProfile profile;
  StopEngine();
  StartEngine(profile.path());
  AddSoundManager();
  engine().RunFrames(1);
  SoundManager::Instance->SetBGMusic(0.9f);
  SoundManager::Instance->MuteBGMusic();  // the piano starts ...
  engine().RunFrames(2);
  StopEngine();                           // ... and the game is killed mid-tune

  StartEngine(profile.path());
  EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.9f);
  AddSoundManager();
  engine().RunFrames(1);
  EXPECT_NEAR(Mixer("bgVolume"), -17.0f, 1e-4) << "the next run plays at the player's level";
}

TEST_F(SoundManagerTest, ASecondSoundManagerDestroysItself) {
  AddSoundManager();
  // The second manager sits on an object of its own, because the whole object goes away with it.
  engine::GameObject& other = engine().CreateObject("OtherSound");
  other.AddComponent<SoundManager>();
  engine::Ref<engine::GameObject> otherRef(&other);
  engine().RunFrames(1);
  EXPECT_FALSE(otherRef);
  // A second handler would play each effect twice.
  EXPECT_EQ(EventManager::Sounds::PlaySoundOneShotEnum.HandlerCount(), 1u);
}

}  // namespace
}  // namespace Game
