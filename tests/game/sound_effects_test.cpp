/*
 * Checks the game's sound calls against a headless host that records what was played, stopped and
 * set as volume. Options on the host's form gate the effects and scale the volume, so each test
 * sets them before the call it examines.
 */
#include <gtest/gtest.h>

#include "game/sound.h"
#include "support/host.h"

TEST(SoundEffects, PlayOnlyWhenSoundsAreOn) {
  THeadlessHost host;
  PlaySound(host.Form(), "Jump");
  PlayClick(host.Form());
  EXPECT_EQ(host.Sounds, (std::vector<std::string>{"Jump", "Click"}));

  host.Form().SoundOn = 0;
  PlaySound(host.Form(), "Ding");
  EXPECT_EQ(host.Sounds.size(), 2u);
  // Stopping the shark alarm's wave does not depend on the option.
  StopSound(host.Form(), "Shark");
  EXPECT_EQ(host.Audio.StoppedWaves, (std::vector<std::string>{"Shark"}));
}

struct VolumeCase {
  int32_t position, wave, music;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
  *os << "position " << c.position;
}

class VolumeTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeTest, PositionsMapToHundredthsOfADecibel) {
  const VolumeCase& c = GetParam();
  EXPECT_EQ(WaveVolumeFromPosition(c.position), c.wave);
  EXPECT_EQ(MusicVolumeFromPosition(c.position), c.music);
}

// Both mappings are straight lines from 0 at position 100, falling 37 per step for waves and 45
// for music: position 80 gives -20 * 37 = -740 and -20 * 45 = -900.
INSTANTIATE_TEST_SUITE_P(Positions, VolumeTest,
                         ::testing::Values(VolumeCase{100, 0, 0}, VolumeCase{80, -740, -900},
                                           VolumeCase{50, -1850, -2250},
                                           VolumeCase{1, -3663, -4455},
                                           VolumeCase{0, -3700, -4500}));

TEST(SoundEffects, DeviceStartSetsTheWaveVolumeFromTheOptions) {
  THeadlessHost host;
  host.Form().Settings.SoundsVolume = 60;
  host.Form().Settings.MusicVolume = 30; // not the music's volume
  dsoundInitialize(host.Form());
  // 40 steps below full at 37 each, -1480.
  EXPECT_EQ(host.Audio.WaveVolume, (60 - 100) * 37);
}
