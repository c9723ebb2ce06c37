/*
 * Plays short generated tones through two music players, one on a mixer channel and one on the
 * mixer's music stream, and checks when each reports an end. The fixture opens the device and
 * makes a directory for each test, then takes both down. The channel player's end is a state that
 * can be asked again and again, while the stream's end is handed out once.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sdl/audio_device.h"
#include "platform/sdl/audio_music.h"
#include "support/eventually.h"
#include "tools/writers/wav_writer.h"

namespace {

void Wait(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Music players on SDL's dummy audio driver, with short real tracks on disk.
class MusicPlayersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(OpenAudioDevice());
    dir = std::filesystem::temp_directory_path() /
          ("vorlix-music-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    CloseAudioDevice();
    std::filesystem::remove_all(dir);
  }
  // A tone of the given length in seconds.
  std::string Track(const std::string& name, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(22050 * seconds));
    // A sawtooth of 50 samples, 441 Hz at this rate; its peak of 49 * 400 = 19600 fits 16 bits.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400);
    std::string path = (dir / name).string();
    EXPECT_TRUE(WriteWavFile(path, samples, 22050));
    return path;
  }

  std::filesystem::path dir;
};

} // namespace

TEST_F(MusicPlayersTest, AWavTrackThatPlaysOutIsSeenAsEnded) {
  ASSERT_TRUE(OpenWavMusic());
  ASSERT_TRUE(PlayWavMusic(Track("a.wav", 0.2)));
  EXPECT_FALSE(WavMusicEnded());
  EXPECT_TRUE(Eventually(WavMusicEnded));
  // Waves never take the idle music channel, so the track stays ended.
  AddBuiltInWaves();
  for (int i = 0; i < 40; ++i) PlayWave("Shark");
  EXPECT_TRUE(WavMusicEnded());
}

TEST_F(MusicPlayersTest, AStoppedOrPausedWavTrackIsNotEnded) {
  ASSERT_TRUE(OpenWavMusic());
  std::string path = Track("a.wav", 0.2);
  ASSERT_TRUE(PlayWavMusic(path));
  StopWavMusic();
  // Twice the track's length, so a track still running would have played out by now.
  Wait(400);
  EXPECT_FALSE(WavMusicEnded());

  ASSERT_TRUE(PlayWavMusic(path));
  PauseWavMusic();
  Wait(400);
  EXPECT_FALSE(WavMusicEnded());
  ResumeWavMusic();
  // The end comes only after resuming, so the pause held the track rather than dropping it.
  EXPECT_TRUE(Eventually(WavMusicEnded));
}

TEST_F(MusicPlayersTest, AnUnreadableTrackStaysSilentAndNeverEnds) {
  ASSERT_TRUE(OpenWavMusic());
  std::string path = (dir / "bad.wav").string();
  std::ofstream(path) << "not a wave";
  EXPECT_FALSE(PlayWavMusic(path));
  EXPECT_FALSE(PlayStreamMusic(path));
  Wait(100);
  EXPECT_FALSE(WavMusicEnded());
  EXPECT_FALSE(TakeStreamMusicFinished());
}

TEST_F(MusicPlayersTest, AStreamThatPlaysOutReportsItsEndOnce) {
  ASSERT_TRUE(PlayStreamMusic(Track("a.wav", 0.2)));
  EXPECT_TRUE(Eventually(TakeStreamMusicFinished));
  EXPECT_FALSE(TakeStreamMusicFinished());
}

TEST_F(MusicPlayersTest, StoppingOrReplacingAStreamIsNoEnd) {
  std::string longTrack = Track("long.wav", 3.0);
  ASSERT_TRUE(PlayStreamMusic(longTrack));
  StopStreamMusic();
  ASSERT_TRUE(PlayStreamMusic(longTrack));
  // Replaces a stream in mid-play; at 3 seconds the track cannot end by itself within the wait
  // below.
  ASSERT_TRUE(PlayStreamMusic(longTrack));
  PauseStreamMusic();
  Wait(100);
  EXPECT_FALSE(TakeStreamMusicFinished());
}

TEST_F(MusicPlayersTest, TheWavVolumeHoldsForTheNextTrackAndChangesAPlayingOne) {
  SetWavMusicVolume(-2000); // before the player opens: gain 0.1, 13 of 128
  ASSERT_TRUE(OpenWavMusic());
  ASSERT_TRUE(PlayWavMusic(Track("a.wav", 2)));
  // A volume of -1 only asks for the current one.
  EXPECT_EQ(Mix_Volume(kWavMusicChannel, -1), 13);
  SetWavMusicVolume(-900);
  // The level is in hundredths of a decibel: -900 gives a gain of about 0.355, and 0.355 * 128
  // rounds to 45.
  EXPECT_EQ(Mix_Volume(kWavMusicChannel, -1), 45);
  // The level holds even without an open player, so it goes back to full gain for later tests.
  SetWavMusicVolume(0);
  CloseWavMusic();
}

TEST_F(MusicPlayersTest, BothPlayersSoundAtOnce) {
  ASSERT_TRUE(OpenWavMusic());
  std::string path = Track("long.wav", 3.0);
  ASSERT_TRUE(PlayStreamMusic(path));
  ASSERT_TRUE(PlayWavMusic(path));
  Wait(50);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(Mix_Playing(kWavMusicChannel));
  EXPECT_FALSE(WavMusicEnded());
}
