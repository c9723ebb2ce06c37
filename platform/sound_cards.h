#pragma once
// Whether the machine has a sound card that ALSA can play through.

#include <filesystem>

// True when the device folder (normally /dev/snd) holds a playback device node (pcmC*D*p).
bool HasAlsaPlaybackDevice(const std::filesystem::path& deviceFolder);
