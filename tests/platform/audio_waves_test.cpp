/*
 * Checks the sound layer against SDL_mixer's real mixer: the conversion from hundredths to mixer
 * volume, the built-in waves as raw bytes, and loading, playing, stopping and scaling waves by
 * name. The conversion and byte checks need no device. The others share a fixture that opens the
 * device and adds the built-in waves before each test and closes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <SDL_mixer.h>

#include "platform/sdl/audio_device.h"
#include "platform/sdl/built_in_waves.h"

namespace {

// The device on SDL's dummy audio driver (the real mixer, no sound card).
class AudioDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // SDL reads this variable when audio starts, so it must be set before the open. The last
    // argument 0 keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(OpenAudioDevice());
    AddBuiltInWaves();
  }
  void TearDown() override { CloseAudioDevice(); }
};

// The mixer volume of the wave playing on the first busy wave channel, -1 when none plays.
int PlayingWaveVolume() {
  // Asking for -1 channels changes nothing and returns the current count. The volume read is that
  // of the chunk, not of the channel.
  for (int c = kWavMusicChannel + 1; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) return Mix_VolumeChunk(Mix_GetChunk(c), -1);
  return -1;
}

// Reads the rate at byte 24 and the data size at byte 40 of a plain 44-byte WAV header. Dividing
// by 2 takes the samples as 16-bit mono: 44100 data bytes at 22050 Hz give 1.0 second.
double Seconds(const TBuiltInWave& w) {
  uint32_t rate = 0, dataSize = 0;
  std::memcpy(&rate, w.Data + 24, 4);
  std::memcpy(&dataSize, w.Data + 40, 4);
  return dataSize / 2.0 / rate;
}

} // namespace

struct GainCase {
  int32_t hundredths;
  int volume;
};

void PrintTo(const GainCase& c, std::ostream* os) {
  *os << "hundredths " << c.hundredths;
}

class MixVolumeTest : public ::testing::TestWithParam<GainCase> {};

// The volume is 128 times the gain, rounded: -740 gives 128 * 10^-0.37 = 54.6, so 55. A positive
// value is capped at 128.
TEST_P(MixVolumeTest, GainIsTenToTheHundredthsOver2000) {
  EXPECT_EQ(MixVolumeFromHundredths(GetParam().hundredths), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Hundredths, MixVolumeTest,
                         ::testing::Values(GainCase{0, 128}, GainCase{100, 128}, GainCase{-740, 55},
                                           GainCase{-900, 45}, GainCase{-2000, 13},
                                           GainCase{-3700, 2}, GainCase{-4500, 1},
                                           GainCase{-10000, 0}));

TEST(BuiltInWaves, TheNineteenNamedWavesAreDistinctWavImages) {
  const std::set<std::string> expected = {
      "Jump",   "Lick", "Shpok", "Chpok", "Dam",   "Dam2",  "Clack",   "Door",  "Dong",  "Bon",
      "Finish", "Ding", "Eat",   "Exp",   "Click", "Shark", "Special", "Laser", "Camera"};
  ASSERT_EQ(kBuiltInWaveCount, 19u);
  std::set<std::string> names, images;
  for (size_t i = 0; i < kBuiltInWaveCount; ++i) {
    const TBuiltInWave& w = kBuiltInWaves[i];
    names.insert(w.Name);
    images.insert(std::string(reinterpret_cast<const char*>(w.Data), w.Size));
    // Stops the test before Seconds could read a header that is not there.
    ASSERT_GT(w.Size, 44u);
    EXPECT_EQ(std::memcmp(w.Data, "RIFF", 4), 0) << w.Name;
    // Effects are short; the shark alarm lasts until the game stops it.
    if (std::string(w.Name) == "Shark")
      EXPECT_GE(Seconds(w), 3.0);
    else
      EXPECT_LE(Seconds(w), 1.5) << w.Name;
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(images.size(), 19u);
}

TEST_F(AudioDeviceTest, EveryBuiltInWaveDecodes) {
  for (size_t i = 0; i < kBuiltInWaveCount; ++i)
    EXPECT_TRUE(AddWave(kBuiltInWaves[i].Name, kBuiltInWaves[i].Data, kBuiltInWaves[i].Size))
        << kBuiltInWaves[i].Name;
}

TEST_F(AudioDeviceTest, WavesPlayByNameWithoutCaseAndUnknownNamesAreIgnored) {
  EXPECT_TRUE(PlayWave("sHaRk"));
  EXPECT_EQ(PlayingWaveCopies("Shark"), 1);
  EXPECT_FALSE(PlayWave("Whistle"));
  EXPECT_EQ(PlayingWaveCopies("Whistle"), 0);
}

TEST_F(AudioDeviceTest, ABusyWaveOverlapsItselfBeyondTheFirstChannels) {
  for (int i = 0; i < 2; ++i) PlayWave("Shark");
  EXPECT_EQ(PlayingWaveCopies("Shark"), 2);
  // Shark lasts at least 3 seconds, so the first two copies should still be playing when these
  // make 40.
  for (int i = 0; i < 38; ++i) PlayWave("Shark");
  EXPECT_EQ(PlayingWaveCopies("Shark"), 40);
  StopWave("shark");
  EXPECT_EQ(PlayingWaveCopies("Shark"), 0);
}

TEST_F(AudioDeviceTest, AnUndecodableWaveIsRefused) {
  const unsigned char junk[] = {'R', 'I', 'F', 'F', 1, 2, 3};
  EXPECT_FALSE(AddWave("Junk", junk, sizeof junk));
  EXPECT_FALSE(PlayWave("Junk"));
}

TEST_F(AudioDeviceTest, AVolumeChangeReachesLoadedAndLaterWaves) {
  SetWaveVolume(-2000); // gain 0.1: 13 of 128
  ASSERT_TRUE(PlayWave("Jump"));
  EXPECT_EQ(PlayingWaveVolume(), 13);
  // PlayingWaveVolume takes the first busy channel, so a Jump still playing would be measured
  // instead of the next wave.
  Mix_HaltChannel(-1);
  const TBuiltInWave& w = kBuiltInWaves[0];
  ASSERT_TRUE(AddWave("Later", w.Data, w.Size));
  ASSERT_TRUE(PlayWave("Later"));
  EXPECT_EQ(PlayingWaveVolume(), 13);
  Mix_HaltChannel(-1);
  SetWaveVolume(0);
  ASSERT_TRUE(PlayWave("Jump"));
  EXPECT_EQ(PlayingWaveVolume(), 128);
}
