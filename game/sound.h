#pragma once
// Sound effects by name and the music tracks. A music base is a path under ExeDir that ends in
// a point ("gdata\music\Menu."), with or without the ExeDir prefix; the track is the base plus
// "wav", "ogg" or "mp3", the first that exists.

#include <cstdint>
#include <string>
#include <string_view>

struct Tvform;

// Plays a wave when sounds are on; an unknown name is ignored.
void PlaySound(Tvform& f, std::string_view name);
void PlayClick(Tvform& f);
// Stops every playing copy of a wave, whether or not sounds are on.
void StopSound(Tvform& f, std::string_view name);

// Volumes in hundredths of a decibel from the volume positions 0..100.
int32_t WaveVolumeFromPosition(int32_t position);
int32_t MusicVolumeFromPosition(int32_t position);
// The sound device is ready: every wave takes the sound volume.
void dsoundInitialize(Tvform& f);

// The wav player; start-up opens it when music is on.
bool OpenMusicGraph(Tvform& f);
void CloseMusicGraph(Tvform& f);
bool PlayMusicFile(Tvform& f, const std::string& path);

// "gdata\music\Track" + world + ".": the music of a world's levels.
std::string WorldTrackBase(int32_t world);
void PlayMusic(Tvform& f, std::string_view base);
// Starts base's track again when it has ended.
void KeepMusicPlaying(Tvform& f, std::string_view base);
// The once-a-second timer: frame count and music keep-alive.
void FPStimerTimer(Tvform& f);
// The ogg/mp3 player's track has played to its end.
void MusicFinished(Tvform& f);

// Both players at once: the shark alarm pauses and resumes them, the top-scores button stops them.
void PauseMusic(Tvform& f);
void ResumeMusic(Tvform& f);
void StopMusic(Tvform& f);
