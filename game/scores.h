#pragma once
// The high-score table "gdata\scores.dat": read once at start-up, changed in memory at every
// game over, written back when the program closes.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/scores_block.h"

struct Tvform;

inline constexpr std::string_view kScoresFile = "gdata\\scores.dat";
// Names typed in the game have at most this many characters.
inline constexpr int32_t kMaxScoreNameLength = 15;

// True when the table is one the game can have written: best level 0..14, names of at most 15
// characters the font draws (Latin-1 printable ones), scores not negative and best first.
bool IsValidScoreTable(const TScores& scores);

// Reads the table from the file when it exists (a shorter file fills only its part); the table
// then counts as read. A table that fails IsValidScoreTable is not used: the file is renamed
// aside ("scores.dat.bad"), the player is told once, and play goes on with an empty table.
void LoadScores(Tvform& f);
// Enters a score; returns the place 1..10, or 0. A score equal to a stored one goes below it.
// The table keeps the name's first 15 drawable characters.
int32_t InsertHighScore(TScores& scores, std::string_view name, int32_t score);
bool SaveScores(const TScores& scores, const std::string& path);
// The main form closes: the table goes back to its file once it has been read at start-up,
// unless the file exists but could not be read or put aside. False when the write failed (it is
// reported).
bool FormClose(Tvform& f);
