/*
 * Checks how a clip name turns into something playable: a WAV file below the library's folder, a
 * clip added in code, or a short tone when the name cannot be loaded. The file tests write bytes
 * into a temporary folder, ask for the name without its ".wav", then look at both the clip and the
 * captured log. Small encoders turn float samples into the bytes of each sample format. A missing
 * or broken clip must still give a playable result, and its problem must be logged at the first
 * lookup and not again.
 */
#include "engine/audio/audio_clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

#include "audio_test_support.h"
#include "engine/core/log.h"

namespace engine::audio_test {
namespace {

// Takes absolute values, so a tone that swings mostly below zero still counts as audible; an empty
// clip gives 0.
float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
  return peak;
}

class ClipLibrary : public ::testing::Test {
 protected:
  // Members are built in this order: the library's initializer reads dir.path(), so the folder has
  // to come first.
  TempDir dir;
  AudioClipLibrary library{dir.path()};
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  // Declared last, so it is destroyed before the other members, while the sink and the folder
  // still exist.
  ScopedLogSink logGuard{log};
};

// ---- missing clips ----

TEST_F(ClipLibrary, MissingClipIsAShortAudibleToneAndWarnsOnce) {
  AudioClipPtr first = library.Get("door_slam");
  // The second lookup must return the very same clip and add no log line, which is why the count
  // below stays at 1.
  AudioClipPtr second = library.Get("door_slam");

  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->name(), "door_slam");
  EXPECT_NEAR(first->length(), 0.15f, 0.001f);
  EXPECT_GT(Peak(*first), 0.1f);
  EXPECT_TRUE(library.IsPlaceholder("door_slam"));
  EXPECT_EQ(log->Count("door_slam"), 1u);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "door_slam"));
}

TEST_F(ClipLibrary, DifferentMissingClipsSoundDifferent) {
  // The set keeps only distinct sample vectors. Four names must leave at least three, so one
  // chance collision between two tones is tolerated.
  std::set<std::vector<float>> tones;
  for (const char* name : {"click", "coin", "door", "splash"}) tones.insert(library.Get(name)->samples());
  EXPECT_GT(tones.size(), 2u);
}

TEST(MissingClipPlayback, PlaysTheToneToItsEnd) {
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);
  // Created after the log guard and therefore destroyed before it, so the sink is still in place
  // while the engine shuts down.
  Engine engine;
  AudioSystem& audio = AudioSystem::Of(engine);
  audio.clips().SetFolder("/nonexistent/audio");
  AudioSource& source = engine.CreateObject("speaker").AddComponent<AudioSource>();

  source.SetClip(audio.clips().Get("fanfare"));
  source.Play();
  engine.RunFrames(6);  // 0.1 s
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(6);  // 0.2 s, past the 0.15 s tone
  EXPECT_FALSE(source.isPlaying());
  // Asks for the missing name a second time; the count after it shows that playing the tone again
  // brings no second message.
  source.PlayOneShot(audio.clips().Get("fanfare"));
  EXPECT_EQ(log->Count("fanfare"), 1u);
}

// ---- WAV files ----

struct WavCase {
  // Becomes the end of the test's name, so it must be unique in its suite and hold only letters,
  // digits and underscores.
  const char* name;
  WavLayout layout;
  std::function<void(float, std::vector<uint8_t>&)> encode;  // one sample
};

// 8-bit WAV samples are unsigned with silence at 128: 0.5 becomes 192 and -1.0 becomes 0. An input
// of 1.0 would give 256 and wrap to 0, so keep test values below it.
void Pcm8(float v, std::vector<uint8_t>& out) { out.push_back(uint8_t(std::lround(v * 128.0f) + 128)); }
// Full scale is 32768, so -0.25 is stored as -8192. Here too 1.0 does not fit and would wrap to
// the lowest value.
void Pcm16(float v, std::vector<uint8_t>& out) { PutU16(out, uint16_t(int16_t(std::lround(v * 32768.0f)))); }
// Writes the low three bytes of the two's complement value, lowest first: -1.0 is 0xFF800000 and
// goes out as 00 00 80.
void Pcm24(float v, std::vector<uint8_t>& out) {
  const uint32_t raw = uint32_t(int32_t(std::lround(v * 8388608.0f)));
  for (int i = 0; i < 3; ++i) out.push_back(uint8_t(raw >> (8 * i)));
}
void Float32(float v, std::vector<uint8_t>& out) {
  uint32_t raw;
  std::memcpy(&raw, &v, sizeof raw);
  PutU32(out, raw);
}

// Adds only the parameter interface, because ClipLibrary already brings in testing::Test;
// TestWithParam would bring in a second copy of that base.
class WavFormats : public ClipLibrary, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavFormats, LoadsSamplesRateAndChannels) {
  const WavCase& c = GetParam();
  // Values every format holds exactly, as left/right frames.
  const std::vector<float> values = {0.5f, -0.25f, 0.0f, -1.0f, 0.25f, 0.75f};
  std::vector<uint8_t> data;
  for (float v : values) c.encode(v, data);
  WriteFile(dir.path() / "chime.wav", WavBytes(c.layout, data));

  AudioClipPtr clip = library.Get("chime");

  EXPECT_FALSE(library.IsPlaceholder("chime"));
  // A good file must load without any message about it, not merely end up with the right samples.
  EXPECT_FALSE(log->Contains("chime"));
  EXPECT_EQ(clip->sampleRate(), c.layout.sampleRate);
  EXPECT_EQ(clip->channels(), 2);
  ASSERT_EQ(clip->frameCount(), 3u);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / float(c.layout.sampleRate));
  for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(clip->samples()[i], values[i]) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, WavFormats,
                         ::testing::Values(WavCase{"Pcm16", {1, 2, 22050, 16, false}, Pcm16},
                                           WavCase{"Pcm8", {1, 2, 11025, 8, false}, Pcm8},
                                           WavCase{"Pcm24", {1, 2, 48000, 24, false}, Pcm24},
                                           WavCase{"Float32", {3, 2, 44100, 32, false}, Float32},
                                           WavCase{"ExtensiblePcm16", {1, 2, 44100, 16, true}, Pcm16}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two samples have opposite signs so that a second channel cannot be confused with a second
// frame: Sample(0, 1) must repeat the single channel's 0.5, not read on to -0.5. The slash in the
// name leads to a subfolder.
TEST_F(ClipLibrary, MonoFileStaysMonoAndPlaysOnBothSides) {
  std::vector<uint8_t> data;
  for (float v : {0.5f, -0.5f}) Pcm16(v, data);
  WriteFile(dir.path() / "ui" / "tap.wav", WavBytes({1, 1, 44100, 16, false}, data));

  AudioClipPtr clip = library.Get("ui/tap");

  EXPECT_EQ(clip->channels(), 1);
  EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(clip->Sample(0, 1), 0.5f);
}

// A clip name from a data file once opened files outside the audio folder; a NUL cut off the ".wav" as well.
TEST_F(ClipLibrary, ANameLeadingOutsideTheFolderPlaysTheToneUnread) {
  // The file outside is a valid WAV of two frames, so reading it by mistake would give a far
  // shorter clip than the 0.15 s tone. The explicit length 15 keeps the NUL after the 14 visible
  // characters, and the absolute case matters because joining a folder with an absolute path drops
  // the folder.
  std::vector<uint8_t> data;
  for (float v : {0.5f, -0.5f}) Pcm16(v, data);
  WriteFile(dir.path() / "outside.wav", WavBytes({1, 1, 44100, 16, false}, data));
  WriteFile(dir.path() / "audio" / "ok.wav", WavBytes({1, 1, 44100, 16, false}, data));
  AudioClipLibrary inner{dir.path() / "audio"};
  struct Case {
    std::string name;
    const char* reason;
  };
  for (const Case& c : {Case{"../outside", "plain folder and file names"},
                        Case{std::string("../outside.wav\0", 15), "no NUL"},
                        Case{(dir.path() / "outside").string(), "not an absolute one"}}) {
    AudioClipPtr clip = inner.Get(c.name);
    EXPECT_TRUE(inner.IsPlaceholder(c.name)) << c.name;
    EXPECT_NEAR(clip->length(), 0.15f, 0.001f);
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.reason)) << c.name;
  }
  EXPECT_FALSE(inner.IsPlaceholder("ok")) << "a plain name still loads";
  inner.Get("ok");
  EXPECT_FALSE(inner.IsPlaceholder("ok"));
}

// No theme.wav exists in either folder, so losing the added clip would show as a 0.15 s tone
// instead of 1 s.
TEST_F(ClipLibrary, AddedClipsWinOverFilesAndSurviveAFolderChange) {
  library.Add(ConstantClip("theme", 0.1f, 1.0f));
  library.SetFolder(dir.path() / "elsewhere");
  EXPECT_EQ(library.Get("theme")->length(), 1.0f);
  EXPECT_FALSE(log->Contains("theme"));
}

// ---- broken files ----

struct BrokenCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  const char* reason;  // a fragment of the logged error
};

std::vector<uint8_t> ValidPcm16() {
  std::vector<uint8_t> data;
  for (float v : {0.1f, 0.2f}) Pcm16(v, data);
  return WavBytes({1, 1, 44100, 16, false}, data);
}

class BrokenWav : public ClipLibrary, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenWav, LogsAnErrorNamingTheFileAndPlaysTheTone) {
  const std::filesystem::path path = dir.path() / "broken.wav";
  WriteFile(path, GetParam().bytes());

  AudioClipPtr clip = library.Get("broken");
  // A repeated lookup of the broken file must not log its error again.
  library.Get("broken");

  EXPECT_TRUE(library.IsPlaceholder("broken"));
  EXPECT_NEAR(clip->length(), 0.15f, 0.001f);
  EXPECT_TRUE(log->Contains(LogLevel::Error, path.string()));
  EXPECT_TRUE(log->Contains(LogLevel::Error, GetParam().reason));
  EXPECT_EQ(log->Count("broken"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWav,
    ::testing::Values(BrokenCase{"NotAWav",
                                 [] { return std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}; },
                                 "not a RIFF/WAVE"},
                      BrokenCase{"CutInsideTheFormat",
                                 [] {
                                   auto bytes = ValidPcm16();
                                   // 12 bytes of RIFF header and 8 of chunk header leave only 4
                                   // bytes of the format, which needs at least 16.
                                   return std::vector<uint8_t>(bytes.begin(), bytes.begin() + 24);
                                 },
                                 "fmt chunk is too short"},
                      BrokenCase{"TwelveBitPcm",
                                 [] {
                                   return WavBytes({1, 1, 44100, 12, false}, {0, 0, 0});
                                 },
                                 "unsupported sample format"},
                      BrokenCase{"NoDataChunk",
                                 [] {
                                   auto bytes = ValidPcm16();  // without the data chunk and its samples
                                   // The 12 bytes cut off are the data chunk's 8-byte header and
                                   // two 16-bit samples.
                                   return std::vector<uint8_t>(bytes.begin(), bytes.end() - 12);
                                 },
                                 "no data chunk"},
                      BrokenCase{"EmptyData",
                                 [] {
                                   // Here the data chunk is present but has length zero, which
                                   // must be told apart from having no such chunk.
                                   return WavBytes({1, 1, 44100, 16, false}, {});
                                 },
                                 "holds no samples"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::audio_test
