#pragma once
// Sound effects by name and the music tracks.

#include <string>
#include <string_view>

struct Tvform;

void PlaySound(Tvform& f, std::string_view name);
void PlayClick(Tvform& f);
// Starts the track base + "wav", "ogg" or "mp3", the first that exists.
void PlayMusic(Tvform& f, const std::string& base);
void KeepMusicPlaying(Tvform& f, const std::string& base);
void FPStimerTimer(Tvform& f);
