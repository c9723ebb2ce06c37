/*
 * Checks which file PlayMusic picks and how the two music players behind it, one for wav and one
 * for ogg and mp3 streams, are opened, paused, stopped and restarted. The host's audio plays
 * nothing: it records the paths and calls it is given, and tests set its flags to act out a track
 * that has ended. Restarts are driven by KeepMusicPlaying, called directly or through the timer
 * handler FPStimerTimer, which chooses the music from the game state.
 */
#include <gtest/gtest.h>

#include "game/form.h"
#include "game/sound.h"
#include "support/host.h"

namespace {

// Each test gets a new host, so the recorded opens, closes and tracks start from nothing.
class MusicTest : public ::testing::Test {
protected:
  void Track(const std::string& name) { host.WriteFile("gdata/music/" + name, {1, 2, 3}); }
  std::string Path(const std::string& name) const {
    return (host.Dir() / "gdata/music" / name).string();
  }
  Tvform& f() { return host.Form(); }

  THeadlessHost host;
};

} // namespace

struct SelectionCase {
  std::vector<std::string> files;
  std::string wav, stream; // the file each player was given, "" for none
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
  if (c.files.empty()) *os << "no files";
  for (size_t i = 0; i < c.files.size(); ++i) *os << (i > 0 ? " " : "") << c.files[i];
}

// Uses WithParamInterface because MusicTest already derives from testing::Test, and TestWithParam
// would bring in that base a second time.
class TrackSelectionTest : public MusicTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TrackSelectionTest, TriesWavThenOggThenMp3) {
  const SelectionCase& c = GetParam();
  for (const std::string& file : c.files) Track(file);
  // The base ends in a dot and has no extension; PlayMusic finds the extension by looking at the
  // files present.
  PlayMusic(f(), "gdata\\music\\Menu.");
  auto given = [&](const std::vector<std::string>& tracks) {
    return tracks.empty() ? std::string() : tracks.back();
  };
  EXPECT_EQ(given(host.Audio.WavTracks), c.wav.empty() ? "" : Path(c.wav));
  EXPECT_EQ(given(host.Audio.StreamTracks), c.stream.empty() ? "" : Path(c.stream));
}

// Names match without regard to case, and the player gets the spelling on disk, as with menu.OGG.
// The dot belongs to the match, so Menus.ogg is not taken for Menu.
INSTANTIATE_TEST_SUITE_P(
    Files, TrackSelectionTest,
    ::testing::Values(SelectionCase{{"Menu.wav", "Menu.ogg", "Menu.mp3"}, "Menu.wav", ""},
                      SelectionCase{{"Menu.ogg", "Menu.mp3"}, "", "Menu.ogg"},
                      SelectionCase{{"Menu.mp3"}, "", "Menu.mp3"},
                      SelectionCase{{"menu.OGG"}, "", "menu.OGG"},
                      SelectionCase{{"Credits.wav", "Menus.ogg"}, "", ""},
                      SelectionCase{{}, "", ""}));

TEST_F(MusicTest, BaseMayCarryTheProgramFolder) {
  Track("Track3.ogg");
  PlayMusic(f(), f().ExeDir + WorldTrackBase(3));
  EXPECT_EQ(host.Audio.StreamTracks, (std::vector<std::string>{Path("Track3.ogg")}));
}

TEST_F(MusicTest, WavPlaysAtTheMusicVolumeWithoutAWavJingle) {
  Track("Track1.wav");
  f().Settings.MusicVolume = 30;
  f().Settings.SoundsVolume = 60; // not the waves' volume
  // Start-up opened no wav player (the jingle is no wav file): the first wav track opens it.
  PlayMusic(f(), WorldTrackBase(1));
  EXPECT_EQ(host.Audio.WavOpens, 1);
  EXPECT_EQ(host.Audio.WavTracks, (std::vector<std::string>{Path("Track1.wav")}));
  // The music volume of 30 gives (30 - 100) * 45 = -3150; the sounds volume of 60 would give
  // -1800.
  EXPECT_EQ(host.Audio.WavVolume, (30 - 100) * 45);
  EXPECT_EQ(f().WavPlays, 1);
}

TEST_F(MusicTest, WithoutAWavPlayerAWavTrackStaysSilent) {
  Track("Track1.wav");
  f().Services.Audio.OpenWavMusic = [] { return false; }; // no device for it
  PlayMusic(f(), WorldTrackBase(1));
  EXPECT_EQ(f().MusicGraph, 0);
  EXPECT_TRUE(host.Audio.WavTracks.empty());
  // A track that could not play is not counted towards the rebuild of the player.
  EXPECT_EQ(f().WavPlays, 0);
}

// WavPlays counts the tracks given to the current wav player. Nine plays bring it to 9; the tenth
// closes the player, opens a new one and counts as its first, so it reads 1.
TEST_F(MusicTest, TheTenthWavTrackRebuildsThePlayerFirst) {
  Track("Menu.wav");
  ASSERT_TRUE(OpenMusicGraph(f()));
  f().WavPlays = 0;
  for (int i = 0; i < 9; ++i) PlayMusic(f(), "gdata\\music\\Menu.");
  EXPECT_EQ(host.Audio.WavOpens, 1);
  EXPECT_EQ(host.Audio.WavCloses, 0);
  EXPECT_EQ(f().WavPlays, 9);
  PlayMusic(f(), "gdata\\music\\Menu.");
  EXPECT_EQ(host.Audio.WavCloses, 1);
  EXPECT_EQ(host.Audio.WavOpens, 2);
  EXPECT_EQ(f().WavPlays, 1);
  EXPECT_EQ(host.Audio.WavTracks.size(), 10u);
}

// Starting a wav track does not stop a running stream: both players stay open, each with its own
// single track.
TEST_F(MusicTest, TheTwoPlayersLeaveEachOtherAlone) {
  Track("Menu.ogg");
  Track("Track2.wav");
  PlayMusic(f(), "gdata\\music\\Menu.");
  PlayMusic(f(), WorldTrackBase(2));
  EXPECT_EQ(host.Audio.StreamTracks.size(), 1u);
  EXPECT_FALSE(host.Audio.StreamStopped);
  EXPECT_EQ(host.Audio.WavTracks.size(), 1u);
  EXPECT_EQ(f().MusicPlayer, 1);
  EXPECT_EQ(f().MusicGraph, 1);
}

TEST_F(MusicTest, KeepAliveRestartsAnEndedWavTrackOnly) {
  Track("Menu.wav");
  PlayMusic(f(), "gdata\\music\\Menu.");
  KeepMusicPlaying(f(), "gdata\\music\\Menu.");
  EXPECT_EQ(host.Audio.WavTracks.size(), 1u);

  // An ended track restarts only if it is not paused as well, so the same call does nothing here
  // and starts the second play once the pause is lifted.
  host.Audio.WavEnded = true;
  host.Audio.WavPaused = true; // the shark alarm's pause is no end
  KeepMusicPlaying(f(), "gdata\\music\\Menu.");
  EXPECT_EQ(host.Audio.WavTracks.size(), 1u);

  host.Audio.WavPaused = false;
  KeepMusicPlaying(f(), "gdata\\music\\Menu.");
  EXPECT_EQ(host.Audio.WavTracks.size(), 2u);
  EXPECT_EQ(f().WavPlays, 2);
}

TEST_F(MusicTest, KeepAliveStartsANewStreamPlayerAfterTheEndEvent) {
  Track("Menu.ogg");
  PlayMusic(f(), "gdata\\music\\Menu.");
  KeepMusicPlaying(f(), "gdata\\music\\Menu.");
  EXPECT_EQ(host.Audio.StreamTracks.size(), 1u);

  host.Audio.StreamFinished = true;
  // The timer restarts the menu's track only with music on and the front end in a state that has
  // music, so all three values are needed.
  f().MusicOn = 1;
  f().World->GameState = TGameState::FrontEnd;
  f().FrontEndState = TFrontEndState::MainMenu;
  FPStimerTimer(f());
  EXPECT_EQ(host.Audio.StreamTracks.size(), 2u);
  EXPECT_EQ(f().MusicEnded, 0);
}

struct KeepAliveCase {
  uint8_t musicOn;
  int32_t gameState, frontEndState;
  std::string restarted; // "" when nothing restarts
};

void PrintTo(const KeepAliveCase& c, std::ostream* os) {
  *os << "music on " << int(c.musicOn) << ", game state " << c.gameState << ", front end "
      << c.frontEndState;
}

class KeepAliveStateTest : public MusicTest, public ::testing::WithParamInterface<KeepAliveCase> {};

TEST_P(KeepAliveStateTest, TheTimerKeepsTheMusicOfTheGameOrTheMenu) {
  const KeepAliveCase& c = GetParam();
  Track("Menu.ogg");
  Track("Track4.ogg");
  f().World->Params().WorldNumber = 4;
  f().MusicOn = c.musicOn;
  f().World->GameState = c.gameState;
  f().FrontEndState = c.frontEndState;
  f().FrameCount = 57;
  // Reports an end although nothing was played, so any stream track recorded afterwards was
  // started by the timer.
  MusicFinished(f());
  FPStimerTimer(f());
  // The same timer turns the frames counted since its last run into Fps and clears the counter,
  // whatever the music does.
  EXPECT_EQ(f().Fps, 57);
  EXPECT_EQ(f().FrameCount, 0);
  if (c.restarted.empty())
    EXPECT_TRUE(host.Audio.StreamTracks.empty());
  else
    EXPECT_EQ(host.Audio.StreamTracks, (std::vector<std::string>{Path(c.restarted)}));
}

// Game state 1 restarts the world's track, here Track4, and state 2 the menu's in front end states
// 5 and 1. Front end states 9 and 101, game state 3 and music switched off restart nothing.
INSTANTIATE_TEST_SUITE_P(States, KeepAliveStateTest,
                         ::testing::Values(KeepAliveCase{1, 1, 0, "Track4.ogg"},
                                           KeepAliveCase{1, 2, 5, "Menu.ogg"},
                                           KeepAliveCase{1, 2, 1, "Menu.ogg"},
                                           KeepAliveCase{1, 2, 9, ""}, KeepAliveCase{1, 2, 101, ""},
                                           KeepAliveCase{1, 3, 5, ""}, KeepAliveCase{0, 1, 0, ""}));

TEST_F(MusicTest, PauseResumeAndStopReachBothPlayers) {
  Track("Menu.ogg");
  Track("Track1.wav");
  PauseMusic(f()); // no player yet: nothing to pause
  EXPECT_FALSE(host.Audio.WavPaused || host.Audio.StreamPaused);

  // One ogg and one wav track, so that both players are open for the pause, resume and stop that
  // follow.
  PlayMusic(f(), "gdata\\music\\Menu.");
  PlayMusic(f(), WorldTrackBase(1));
  PauseMusic(f());
  EXPECT_TRUE(host.Audio.WavPaused && host.Audio.StreamPaused);
  ResumeMusic(f());
  EXPECT_FALSE(host.Audio.WavPaused || host.Audio.StreamPaused);
  StopMusic(f());
  EXPECT_TRUE(host.Audio.WavStopped && host.Audio.StreamStopped);
  // A stopped track is no ended one.
  host.Audio.WavEnded = true;
  KeepMusicPlaying(f(), WorldTrackBase(1));
  EXPECT_EQ(host.Audio.WavTracks.size(), 1u);
}
