#pragma once
// The two music players on the SDL2_mixer device: wav tracks on the reserved channel, ogg and
// mp3 tracks as the mixer's music stream. They play independently, so both can sound at once.

#include <cstdint>
#include <string>

bool OpenWavMusic();
void CloseWavMusic();
// Starts the file from its beginning in place of the current track; false when it cannot be
// played (the player is then silent).
bool PlayWavMusic(const std::string& path);
void SetWavMusicVolume(int32_t hundredths);
// The current track has played to its end; a stop or a pause is no end.
bool WavMusicEnded();
void PauseWavMusic();
void ResumeWavMusic();
void StopWavMusic();

// Stops and frees the current stream and starts a new one for the file.
bool PlayStreamMusic(const std::string& path);
void PauseStreamMusic();
void ResumeStreamMusic();
void StopStreamMusic();
// True once for each stream that played to its end.
bool TakeStreamMusicFinished();

// Both players stop and let go of their tracks (before the device closes).
void CloseMusicPlayers();
