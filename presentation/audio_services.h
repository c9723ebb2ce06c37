#pragma once
// Connects the game's audio seam to the SDL2_mixer device.

struct TAudioServices;

// Opens the device and adds the built-in waves; false when there is no audio device (the
// seam then stays silent).
bool StartAudio(TAudioServices& audio);
void StopAudio(TAudioServices& audio);
