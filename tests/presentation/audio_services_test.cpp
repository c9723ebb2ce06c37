/*
 * Plays a short WAV through SDL and checks that the form's timer starts a level's track again once
 * it has ended, but not while it plays.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/form.h"
#include "game/sound.h"
#include "platform/sdl/audio_music.h"
#include "presentation/audio_services.h"
#include "support/eventually.h"
#include "support/host.h"
#include "tools/writers/wav_writer.h"

TEST(MusicOnTheDevice, TheTimerRestartsAnEndedLevelTrack) {
  // Comes before StartAudio; the 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  THeadlessHost host;
  Tvform& f = host.Form();
  ASSERT_TRUE(StartAudio(f.Services.Audio));
  // 4410 samples, a fifth of the rate, so the track ends soon.
  std::vector<int16_t> samples(22050 / 5, 1000);
  host.WriteFile("gdata/music/Track2.wav", WavFileBytes(samples, 22050));
  f.MusicOn = 1;
  f.World->GameState = TGameState::Game;
  f.World->Params().WorldNumber = 2;
  PlayMusic(f, WorldTrackBase(2));
  EXPECT_EQ(f.WavPlays, 1);
  FPStimerTimer(f);
  EXPECT_EQ(f.WavPlays, 1);
  EXPECT_TRUE(Eventually(WavMusicEnded));
  FPStimerTimer(f);
  EXPECT_EQ(f.WavPlays, 2);
  EXPECT_FALSE(WavMusicEnded());
  StopAudio(f.Services.Audio);
}
