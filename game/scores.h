#pragma once
// The high-score table "gdata\scores.dat": read at start-up, and written whenever it changes (a
// game over that wins a place, a best level raised) as one change to what the file then holds,
// under a lock, so games sharing the file keep each other's entries. The lock is waited for a few
// seconds, and no longer once the program is asked to quit (Services.QuitRequested).

#include <cstdint>
#include <string>
#include <string_view>

#include "game/scores_block.h"

struct Tvform;

inline constexpr std::string_view kScoresFile = "gdata\\scores.dat";
// Names typed in the game have at most this many characters.
inline constexpr int32_t kMaxScoreNameLength = 15;

// True when the block can be a table: best level 0..14, scores not negative and best first.
// Names may hold any of the 255 characters their length byte allows.
bool IsValidScoreTable(const TScores& scores);

// Reads the table from the file when it exists (a shorter file fills only its part), under its
// lock; the table then counts as read. A table that fails IsValidScoreTable is not used: the file
// is kept under a second name ("scores.dat.bad"), an empty table is written in its place, the
// player is told once, and play goes on with the empty table. A file that can never be opened
// (no permission, a link to nowhere), or something else in its place, is named once and kept:
// play goes on with an empty table that is never written. A file whose open or read fails for
// now (an I/O error, no descriptor left) is named and read again at the next write.
void LoadScores(Tvform& f);
// Enters a score; returns the place 1..10, or 0. A score equal to a stored one goes below it.
// The table keeps the name's first 15 drawable characters.
int32_t InsertHighScore(TScores& scores, std::string_view name, int32_t score);
bool SaveScores(const TScores& scores, const std::string& path);

// A game over: a score that wins a place in the table is entered, in the file too. The place it
// holds in the table as now stored, or 0.
int32_t RecordHighScore(Tvform& f, std::string_view name, int32_t score);
// A level load: the best level rises to n when n is higher, in the file too.
void RaiseBestLevel(Tvform& f, int32_t n);
// The main form closes: once the table was read at start-up, the file is written once more with
// the changes no write has stored yet (created when it is missing). False when they could not be
// stored (it is reported).
bool FormClose(Tvform& f);
