/*
 * Plays sound effects and music through the callbacks in f.Services.Audio, testing that each is
 * set before calling it. Wav tracks go through the music graph, ogg and mp3 tracks through the
 * stream player, and a wav wins when both exist. The form carries the state between calls:
 * MusicGraph marks an open wav player, MusicPlayer a started stream and MusicEnded a finished one.
 * FPStimerTimer relies on these to start the current track again.
 */
#include "game/sound.h"

#include "game/form.h"
#include "platform/byte_file.h"
#include "platform/data_path.h"

namespace {

constexpr int32_t kWavPlaysBeforeRebuild = 8;
constexpr std::string_view kStreamExtensions[] = {"ogg", "mp3"};

// The existing file base + ext under ExeDir, or an empty string.
std::string TrackFile(const Tvform& f, std::string_view base, std::string_view ext) {
  // ResolveDataPath gets ExeDir separately, so a prefix already in base is cut off and both forms
  // give the same relative path.
  if (!f.ExeDir.empty() && base.starts_with(f.ExeDir)) base.remove_prefix(f.ExeDir.size());
  std::string relative(base);
  relative += ext;
  std::string path = ResolveDataPath(f.ExeDir, relative);
  return FileExists(path) ? path : std::string();
}

// Starts a wav track, rebuilding the wav player first when it has played enough tracks. The
// player is opened here when start-up did not open it.
void StartWavTrack(Tvform& f, const std::string& path) {
  // WavPlays is 0 after a rebuild and grows by one per start, so nine tracks start on one player
  // and the tenth start rebuilds it.
  if (f.WavPlays > kWavPlaysBeforeRebuild || !f.MusicGraph) {
    CloseMusicGraph(f);
    OpenMusicGraph(f);
    f.WavPlays = 0;
  }
  // When opening fails nothing is counted, and the next start tries to open the player again.
  if (!f.MusicGraph) return;
  PlayMusicFile(f, path);
  f.WavPlays += 1;
  TAudioServices& a = f.Services.Audio;
  if (a.SetWavMusicVolume) a.SetWavMusicVolume(MusicVolumeFromPosition(f.Settings.MusicVolume));
}

void StartStreamTrack(Tvform& f, const std::string& path) {
  TAudioServices& a = f.Services.Audio;
  f.MusicPlayer = a.PlayStreamMusic && a.PlayStreamMusic(path) ? 1 : 0;
  // Clears the end mark; left at 1, it would make the next keep-alive start the track over.
  f.MusicEnded = 0;
}

std::string StreamTrackFile(const Tvform& f, std::string_view base) {
  for (std::string_view ext : kStreamExtensions) {
    std::string path = TrackFile(f, base, ext);
    if (!path.empty()) return path;
  }
  return {};
}

} // namespace

void PlaySound(Tvform& f, std::string_view name) {
  if (f.SoundOn != 1) return;
  if (f.Services.Audio.PlayWave) f.Services.Audio.PlayWave(std::string(name));
}

void PlayClick(Tvform& f) {
  PlaySound(f, "Click");
}

void StopSound(Tvform& f, std::string_view name) {
  if (f.Services.Audio.StopWave) f.Services.Audio.StopWave(std::string(name));
}

int32_t WaveVolumeFromPosition(int32_t position) {
  // Position 100 gives 0 and 80 gives (80 - 100) * 37 = -740.
  return (position - 100) * 37;
}

int32_t MusicVolumeFromPosition(int32_t position) {
  // The steeper factor puts music below waves at the same position: 80 gives -900.
  return (position - 100) * 45;
}

void dsoundInitialize(Tvform& f) {
  TAudioServices& a = f.Services.Audio;
  if (a.SetWaveVolume) a.SetWaveVolume(WaveVolumeFromPosition(f.Settings.SoundsVolume));
}

bool OpenMusicGraph(Tvform& f) {
  TAudioServices& a = f.Services.Audio;
  f.MusicGraph = a.OpenWavMusic && a.OpenWavMusic() ? 1 : 0;
  return f.MusicGraph == 1;
}

void CloseMusicGraph(Tvform& f) {
  if (f.Services.Audio.CloseWavMusic) f.Services.Audio.CloseWavMusic();
  f.MusicGraph = 0;
}

bool PlayMusicFile(Tvform& f, const std::string& path) {
  TAudioServices& a = f.Services.Audio;
  return f.MusicGraph && a.PlayWavMusic && a.PlayWavMusic(path);
}

std::string WorldTrackBase(int32_t world) {
  return "gdata\\music\\Track" + std::to_string(world) + ".";
}

void PlayMusic(Tvform& f, std::string_view base) {
  std::string wav = TrackFile(f, base, "wav");
  if (!wav.empty()) {
    StartWavTrack(f, wav);
    return;
  }
  std::string stream = StreamTrackFile(f, base);
  if (!stream.empty()) StartStreamTrack(f, stream);
}

void KeepMusicPlaying(Tvform& f, std::string_view base) {
  std::string wav = TrackFile(f, base, "wav");
  if (!wav.empty()) {
    TAudioServices& a = f.Services.Audio;
    // Without an open graph nothing starts here; opening it is left to PlayMusic. The return below
    // keeps a stream from starting beside an existing wav.
    if (f.MusicGraph && a.WavMusicEnded && a.WavMusicEnded()) StartWavTrack(f, wav);
    return;
  }
  std::string stream = StreamTrackFile(f, base);
  if (!stream.empty() && f.MusicEnded == 1) StartStreamTrack(f, stream);
}

void FPStimerTimer(Tvform& f) {
  TAudioServices& a = f.Services.Audio;
  // The finished signal is taken before the keep-alive, so an ended stream can restart within the
  // same tick. It is also taken while music is off, and MusicEnded then holds it.
  if (a.TakeStreamMusicFinished && a.TakeStreamMusicFinished()) MusicFinished(f);
  f.Fps = f.FrameCount;
  f.FrameCount = 0;
  if (f.MusicOn != 1) return;
  const TWorld& w = *f.World;
  if (w.GameState == TGameState::Game)
    KeepMusicPlaying(f, WorldTrackBase(w.Params().WorldNumber));
  else if (w.GameState == TGameState::FrontEnd && f.FrontEndState < TFrontEndState::ScoreScreen)
    KeepMusicPlaying(f, "gdata\\music\\Menu.");
}

void MusicFinished(Tvform& f) {
  f.MusicEnded = 1;
}

void PauseMusic(Tvform& f) {
  TAudioServices& a = f.Services.Audio;
  if (f.MusicPlayer && a.PauseStreamMusic) a.PauseStreamMusic();
  if (f.MusicGraph && a.PauseWavMusic) a.PauseWavMusic();
}

void ResumeMusic(Tvform& f) {
  TAudioServices& a = f.Services.Audio;
  if (f.MusicPlayer && a.ResumeStreamMusic) a.ResumeStreamMusic();
  if (f.MusicGraph && a.ResumeWavMusic) a.ResumeWavMusic();
}

// Neither flag is cleared, so MusicGraph still reads as open and the next wav start can reuse the
// player.
void StopMusic(Tvform& f) {
  TAudioServices& a = f.Services.Audio;
  if (f.MusicPlayer && a.StopStreamMusic) a.StopStreamMusic();
  if (f.MusicGraph && a.StopWavMusic) a.StopWavMusic();
}
