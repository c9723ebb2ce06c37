#pragma once
// The quick save: the world record's byte image, "gdata\quick.vsv". The file is replaced whole
// through a temporary file, so a failed write leaves the previous save as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/world.h"

struct Tvform;

inline constexpr std::string_view kQuickSaveFile = "gdata\\quick.vsv";

// False when the path is empty or the file could not be written.
bool WriteWorldRecord(const TWorld& world, const std::string& path);
// The message of a file the game could not write.
void ReportWriteError(Tvform& f, const std::string& path);
// Writes the quick save; on failure shows the error and answers false (the game goes on). What
// stands at the path that is no file (a folder, a FIFO, a link to nowhere or to itself) is named
// once and never written over.
bool SaveQuickSave(Tvform& f);

// True when the image is a game in progress whose every field is in range (record_ranges.h).
bool IsPlayableWorld(const TWorld& world);
// Replaces the world with the file's image when the file holds exactly one playable world
// record; otherwise answers false and leaves the world as it was.
bool ReadWorldRecord(TWorld& world, const std::string& path);
// Reads the quick save and makes it playable: the saved world's pieces and pictures, this run's
// effect textures, the standard gravity step and the world's music. False when there is no
// usable save; the game then stays as it was.
bool LoadQuickSave(Tvform& f);
