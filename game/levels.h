#pragma once
// Level files and game start.
//
// A level is "gdata\levels\level" + N + ".vlv" (the board), ".vun" (the units) and ".vbn"
// (the bonuses). The unit file's count comes first, then the unit records of slots 0..128 and
// their bodies; the bonus file's count comes first, then the bonus records of slots 1..128.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Tvform;
struct TWorld;

// Sizes of the three level files.
constexpr size_t kLevelBoardFileSize = 262468;
constexpr size_t kLevelUnitFileSize = 145000;
constexpr size_t kLevelBonusFileSize = 6148;
constexpr size_t kUnitFileUnitsOffset = 4;
constexpr size_t kUnitFileBodiesOffset = 17032;
constexpr size_t kBonusFileBonusesOffset = 4;

// The last level and the last world.
constexpr int32_t kLastLevel = 14;
constexpr int32_t kLastWorld = 7;

// 1 for the levels that exist (1..14), 0 for 15; a number outside 1..15 counts as 0.
constexpr int32_t LevelTable[16] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
int32_t LevelTableEntry(int32_t n);

// Extra lives by difficulty 0..2; a game starts with 4 + this many.
constexpr int32_t LivesTable[3] = {4, 2, 0};
int32_t StartLives(int32_t difficulty);

// "gdata\levels\level" + n + ext under the program folder, found without letter case.
std::string LevelFilePath(const Tvform& f, int32_t n, const char* ext);

// Readers of the three files' bytes. Each first clears its part of the world, so a short file
// leaves zeros (never the previous level's data) behind what it holds.
void ReadLevelBlock(TWorld& w, const std::vector<uint8_t>& bytes);
// False (and the world untouched) unless slot 1 holds the player creature. Units and bonuses
// whose position (or a bonus's colour) is not finite are left out.
bool ReadUnitFile(TWorld& w, const std::vector<uint8_t>& bytes);
void ReadBonusFile(TWorld& w, const std::vector<uint8_t>& bytes);

// Why a file's bytes make no level, as the end of a sentence about the file ("is shorter than
// 262,468 bytes"); empty when they do. A board must be whole, of a world 1..7, with finite
// settings; a unit file must hold the player creature in slot 1.
std::string BoardFileFault(const std::vector<uint8_t>& bytes);
std::string UnitFileFault(const std::vector<uint8_t>& bytes);

// Loads level n and sets the world up to play it. False when the level cannot be played: its
// unit or board file is missing or refused, or its bonus file is there but cannot be read; the
// player is told which file and why, and the world and the game state stay as they were.
bool TryLoadLevel(Tvform& f, int32_t n);
// TryLoadLevel, going back to the main menu when the level cannot be played.
bool LoadLevel(Tvform& f, int32_t n);
// A new game from level 1.
void StartNewGame(Tvform& f);
// A game from f.ChosenLevel; nothing while no level was ever reached.
void StartChosenLevel(Tvform& f);
