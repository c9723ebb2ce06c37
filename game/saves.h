#pragma once
// The quick save (the world record's byte image, "gdata\quick.vsv") and the high-score table
// ("gdata\scores.dat"). Both files are replaced whole through a temporary file, so a failed
// write leaves the previous file as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/scores_block.h"
#include "game/world.h"

struct Tvform;

inline constexpr std::string_view kQuickSaveFile = "gdata\\quick.vsv";
inline constexpr std::string_view kScoresFile = "gdata\\scores.dat";

// False when the path is empty or the file could not be written.
bool WriteWorldRecord(const TWorld& world, const std::string& path);
// The message of a file the game could not write.
void ReportWriteError(Tvform& f, const std::string& path);
// Writes the quick save; on failure shows the error and answers false (the game goes on).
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

// Reads the table from the file when it exists (a shorter file fills only its part); the table
// then counts as read.
void LoadScores(Tvform& f);
// Enters a score; returns the place 1..10, or 0. A score equal to a stored one goes below it.
int32_t InsertHighScore(TScores& scores, std::string_view name, int32_t score);
bool SaveScores(const TScores& scores, const std::string& path);
// The main form closes: the table goes back to its file once it has been read at start-up,
// unless the file exists but could not be read. False when the write failed (it is reported).
bool FormClose(Tvform& f);
