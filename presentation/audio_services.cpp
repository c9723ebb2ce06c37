/*
 * Fills the game's table of audio calls with the device's functions and empties it on stop. The
 * table is touched only once the device has opened, so a failed start leaves it as the caller
 * passed it.
 */
#include "presentation/audio_services.h"

#include "game/services.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/audio_music.h"

bool StartAudio(TAudioServices& a) {
  if (!OpenAudioDevice()) return false;
  AddBuiltInWaves();
  a.PlayWave = [](const std::string& name) { PlayWave(name); };
  a.StopWave = StopWave;
  a.SetWaveVolume = SetWaveVolume;
  a.OpenWavMusic = OpenWavMusic;
  a.CloseWavMusic = CloseWavMusic;
  a.PlayWavMusic = PlayWavMusic;
  a.SetWavMusicVolume = SetWavMusicVolume;
  a.WavMusicEnded = WavMusicEnded;
  a.PauseWavMusic = PauseWavMusic;
  a.ResumeWavMusic = ResumeWavMusic;
  a.StopWavMusic = StopWavMusic;
  a.PlayStreamMusic = PlayStreamMusic;
  a.PauseStreamMusic = PauseStreamMusic;
  a.ResumeStreamMusic = ResumeStreamMusic;
  a.StopStreamMusic = StopStreamMusic;
  a.TakeStreamMusicFinished = TakeStreamMusicFinished;
  return true;
}

void StopAudio(TAudioServices& a) {
  // Emptied before the device closes, so the table does not keep calls into a closed device.
  a = TAudioServices{};
  CloseAudioDevice();
}
