#pragma once
// What the settings file "Vorlix.dat" restores: the display mode, the five options and the two
// volumes. Defaults are the form's own values.

#include <cstdint>
#include <string>

struct TSettings {
  int32_t DisplayWidth = 1152;
  int32_t DisplayHeight = 864;
  int32_t DisplayBitCount = 32;
  bool DisplayFixedBitCount = true;
  bool DisplayFixedRatio = true;
  bool DisplayFixedSize = false;
  // Option tags: 1 means on.
  int32_t Texquality = 0;
  int32_t Motblur = 0;
  int32_t Smoothing = 0;
  int32_t Plamusic = 0;
  int32_t Plasound = 0;
  // Scroll-bar positions 0..100.
  int32_t MusicVolume = 80;
  int32_t SoundsVolume = 80;
};

struct Tvform;

// Restores Settings and the interface lines from the ini file at path; a missing file keeps
// every default.
void RestoreSettings(Tvform& f, const std::string& path);
// Replaces the interface lines with the text lines of the file; false when it cannot be read.
bool LoadInterfaceLines(Tvform& f, const std::string& path);
