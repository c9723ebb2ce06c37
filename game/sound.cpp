#include "game/sound.h"
#include "game/form.h"

void PlaySound(Tvform& f, std::string_view name) {
  if (f.Services.PlayWave) f.Services.PlayWave(std::string(name));
}

void PlayClick(Tvform& f) {
  PlaySound(f, "Click");
}

void PlayMusic(Tvform&, const std::string&) {}

void KeepMusicPlaying(Tvform&, const std::string&) {}

void FPStimerTimer(Tvform&) {}
