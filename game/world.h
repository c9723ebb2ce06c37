/*
 * Fixes the memory layout of the whole game state as plain packed records. The unit, ball and
 * bonus lists are fixed arrays with a count beside them; the append functions fill them from slot
 * 1, so the count is also the index of the last record. Units, their bodies and the per-unit
 * counters are parallel arrays tied together only by the slot number. The checks below the records
 * pin sizes and offsets, so a moved or resized field stops the build instead of shifting stored
 * data. Stored choices such as kinds and states are int32 fields with named constants, which keeps
 * their width fixed.
 */
#pragma once
// The game in progress: one fixed 798,432-byte block whose byte image is the quick save,
// and whose parts are the level files. Every record is packed, little-endian, and checked
// against its stored layout below.

#include <cstddef>
#include <cstdint>

#include "engine/values.h"

#pragma pack(push, 1)

// ---- Level block (the ".vlv" image) -------------------------------------------------------

constexpr int kBoardSize = 128;

// Four 4-byte fields make 16 bytes a cell, so the board takes 128 * 128 * 16 = 262,144 bytes of
// the level block.
struct TBoardCell {
  int32_t Height; // quarter units
  int32_t Decor;  // TDecorKind
  int32_t Piece;  // TPieceKind 0..26
  int32_t Reserved;
};

// The reserved pairs after the byte flags bring the next field back to a multiple of four: Rain
// and Snow sit at 16 and 17, and WorldNumber follows at 20.
struct TLevelParams {
  // Also the colour SpawnBonus gives to a bonus of kind 6; the other kinds start white.
  TColor4 DayColor;
  uint8_t Rain;
  uint8_t Snow;
  uint8_t Reserved1[2];
  int32_t WorldNumber;
  int32_t StartX;
  int32_t StartZ;
  uint8_t StillWater;
  uint8_t HasWater;
  uint8_t Reserved2[2];
  float Friction;
  float Gravity;
  TVec3 ScalesPos;
  TVec3 TeleportPos;
};

// Adds up to 256 + 262,144 + 68 = 262,468 bytes. It holds no units, balls or bonuses; those live
// beside it in TWorld.
struct TLevelBlock {
  uint8_t Header[256];
  // Cells with the same x lie next to each other in memory. Cell (1, 2) is number 1 * 128 + 2 =
  // 130, so it starts 256 + 130 * 16 = 2,336 bytes into the block.
  TBoardCell Board[kBoardSize][kBoardSize]; // [x][z]
  TLevelParams Params;
};

// ---- Units and bodies ---------------------------------------------------------------------

constexpr int kUnitSlots = 129; // slots 0..128
// AddUnitRecord refuses once the count reaches this, so slot 128 exists in the array but is not
// filled by appending.
constexpr int kMaxUnits = 127;  // live units in 1..127
constexpr int kMaxSegments = 25;

// SpawnUnit starts from an all-zero record and fills it by kind, so a field it does not set begins
// at 0.
struct TUnit {
  uint8_t Active;
  uint8_t Alive;
  uint8_t Reserved0[2];
  // Not the same number as Kind: a unit of kind 7 is spawned with behaviour 2, which it shares
  // with kind 2.
  int32_t Behaviour;
  float Health;
  float MaxHealth;
  int32_t Kind; // TUnitKind
  TVec3 Pos;
  float Reserved32;
  float Heading;
  float Reserved40;
  TVec3 Vel;
  uint8_t Reserved56[24];
  float Radius;
  // Index into TWorld::Balls, with 0 for none. That works because AddBall never uses slot 0.
  // RemoveBall keeps this index right for the player's unit when balls change slots.
  int32_t EatenBall;
  float Accel;
  float TopSpeed;
  uint8_t Reserved96[8];
  float EatProgress;
  float Anim;
  int32_t ActState;
  // SpawnUnit sets 17 for kind 1 and leaves 0 for the others.
  int32_t TongueMax;
  // Takes the data argument of SpawnUnit. RespawnUnits hands the stored value back in, so it
  // survives a rebuild of the list while health and speed return to their spawn values.
  int32_t AiState;
  float PatrolStep;
  float PatrolLength;
};

struct TBodySegment {
  TVec3 Pos;
  float Reserved12;
  float VelY;
  float Reserved20;
  float Scale;
};

// Paired with the TUnit of the same slot. The segments start at 276 and take 25 * 28 = 700 bytes,
// which puts Tumble at 976.
struct TUnitBody {
  uint8_t Reserved0;
  uint8_t Respawned;
  uint8_t Reserved2[266];
  int32_t Lives;
  int32_t SegmentCount;
  TBodySegment Segments[kMaxSegments]; // segment k (1..25) is Segments[k - 1]
  uint8_t Tumble;
  uint8_t Reserved977[3];
  float Invulnerability;
  uint8_t Shield;
  uint8_t HoverTime;
  uint8_t Reserved986[2];
  int32_t TimeLeft;

  // Callers count from 1: Segment(1) is Segments[0] and Segment(25) the last. The index is not
  // checked, so k must stay within 1..25.
  TBodySegment& Segment(int k) { return Segments[k - 1]; }
  const TBodySegment& Segment(int k) const { return Segments[k - 1]; }
};

// ---- Balls, sharks, bonuses ---------------------------------------------------------------

constexpr int kBallSlots = 26; // slots 0..25
// Highest usable index as well as the limit: with 24 balls the next goes to slot 25, and with 25
// it is refused. The array has one slot more because slot 0 stands for no ball.
constexpr int kMaxBalls = 25;
constexpr int kSharkSlots = 20; // slots 0..19, 1..19 used
constexpr int kBonusSlots = 129;
constexpr int kMaxBonuses = 127;
// Unlike balls, units and bonuses, the spawner list is filled from index 0.
constexpr int kBallSpawnerCount = 10;

struct TBall {
  TVec3 Pos;
  TVec3 Vel;
  int32_t Kind; // THero 1..7
  float Scale;
  float Life;
  float Ground;
};

// Heading and Wobble sit between the x and z parts, so position and velocity cannot be read as a
// TVec3.
struct TShark {
  float X;
  float Heading;
  float Z;
  float VelX;
  float Wobble;
  float VelZ;
};

struct TBonus {
  TColor4 Color;
  uint8_t Reserved16[4];
  // SpawnBonus leaves 0 here when it is asked for a kind outside 1..10.
  int32_t Kind; // TBonusKind 1..10
  TVec3 Pos;
  float Frame;
  float Size;
  uint8_t Reserved44[4];
};

// Whole-number board position. The spawn functions add a fraction to reach a point inside the
// cell, and truncating that point gives the cell back.
struct TCell {
  int32_t X, Z;
};

// ---- Effect lists -------------------------------------------------------------------------

constexpr int kEffectSlots = 2501; // slots 0..2500
constexpr int kMaxEffects = 2500;
constexpr int kEffectTextureCount = 26;

struct TEffect {
  TColor4 Color;
  int32_t Kind; // TEffectKind
  TVec3 Pos;
  TVec3 Spin;
  TVec3 Vel;
  int32_t Age;
  int32_t Life;
  float GravityFactor;
  float Size;
  float Extra;
};

// 8 + 2,501 * 76 + 26 * 4 = 190,188 bytes. The world holds two such lists, which together make up
// nearly half of its size.
struct TEffectList {
  int32_t Count;
  float Gravity;
  TEffect Items[kEffectSlots];
  int32_t Textures[kEffectTextureCount];
};

// ---- The world ----------------------------------------------------------------------------

struct TWorld {
  int32_t GameState; // TGameState
  int32_t Level;
  int32_t Difficulty; // TDifficulty
  // Starts at offset 12, which is no multiple of eight. The packing keeps it there even if the
  // type asks for eight-byte alignment.
  TVec4d CameraPos;
  TVec4d CameraTarget;
  TVec4d CameraRot;
  TVec4d CameraRotTarget;
  // The number in a Reserved name of this record is its byte offset: CameraRotTarget starts at 108
  // and takes 32 bytes, so this gap begins at 140.
  uint8_t Reserved140[8];
  TColor4 FadeColor; // a is the live fade alpha
  float FadeSpeed;
  float ExitTimer;
  uint8_t GameOver;
  uint8_t LevelFinished;
  uint8_t BossBeaten;
  uint8_t ExitReached;
  int32_t FinaleCountdown;
  uint8_t PlayerName[256]; // length byte + 255 characters
  int32_t Score;
  // Embedded whole at offset 440, so a level image can be copied here in one piece. The unit and
  // bonus lists lie outside it and have to be rebuilt separately.
  TLevelBlock LevelBlock;
  uint8_t World6;
  uint8_t Reserved262909[3];
  TColor4 SkyColor;
  float WaterDriftX;
  uint8_t Reserved262932[4];
  float WaterDriftZ;
  int32_t RespawnX;
  int32_t RespawnZ;
  // Slot 1 is the player's (kPlayerUnit).
  TUnit Units[kUnitSlots];
  int32_t UnitCount;
  float BulgePhase;
  uint8_t BigBulge;
  uint8_t Reserved279985[3];
  TUnitBody Bodies[kUnitSlots];
  int32_t Hero; // THero
  // This and the next three arrays are indexed by unit slot. RemoveUnit does not move their
  // entries, so after a removal the unit that filled the hole meets the counters already in that
  // slot.
  int32_t Charge[kUnitSlots];
  int32_t PowerTime[kUnitSlots];
  int32_t AbilityTime[kUnitSlots];
  int32_t FreezeDelay[kUnitSlots];
  int32_t BallFreezeTime;
  TBall Balls[kBallSlots];
  int32_t BallCount;
  TShark Sharks[kSharkSlots];
  uint8_t SharkAlarm;
  uint8_t Reserved411553[3];
  int32_t Floor;
  // FindBallSpawners zeroes the list first and scans from cell (1, 1), so after it an entry of (0,
  // 0) can only be an unused one.
  TCell BallSpawners[kBallSpawnerCount];
  uint8_t Reserved411640[212];
  TBonus Bonuses[kBonusSlots];
  int32_t BonusCount;
  TEffectList Effects;
  TEffectList Flares;
  int32_t TeleportCounter;
  int32_t ScalesNeedle;

  // Both indices must lie in 0..127; neither is checked. A z of 128 would already land in the next
  // x column.
  TBoardCell& Cell(int x, int z) { return LevelBlock.Board[x][z]; }
  const TBoardCell& Cell(int x, int z) const { return LevelBlock.Board[x][z]; }
  TLevelParams& Params() { return LevelBlock.Params; }
  const TLevelParams& Params() const { return LevelBlock.Params; }
};

#pragma pack(pop)

// ---- Stored layout ------------------------------------------------------------------------

static_assert(sizeof(TBoardCell) == 16);
static_assert(sizeof(TLevelParams) == 68);
static_assert(offsetof(TLevelParams, Rain) == 16 && offsetof(TLevelParams, Snow) == 17);
static_assert(offsetof(TLevelParams, WorldNumber) == 20 && offsetof(TLevelParams, StartX) == 24);
static_assert(offsetof(TLevelParams, StartZ) == 28 && offsetof(TLevelParams, StillWater) == 32);
static_assert(offsetof(TLevelParams, HasWater) == 33 && offsetof(TLevelParams, Friction) == 36);
static_assert(offsetof(TLevelParams, Gravity) == 40 && offsetof(TLevelParams, ScalesPos) == 44);
static_assert(offsetof(TLevelParams, TeleportPos) == 56);
// A level file has this size, so any change to the cell or parameter records changes the file
// format too.
static_assert(sizeof(TLevelBlock) == 262468);
static_assert(offsetof(TLevelBlock, Board) == 256 && offsetof(TLevelBlock, Params) == 262400);

static_assert(sizeof(TUnit) == 132);
static_assert(offsetof(TUnit, Alive) == 1 && offsetof(TUnit, Behaviour) == 4);
static_assert(offsetof(TUnit, Health) == 8 && offsetof(TUnit, MaxHealth) == 12);
static_assert(offsetof(TUnit, Kind) == 16 && offsetof(TUnit, Pos) == 20);
static_assert(offsetof(TUnit, Heading) == 36 && offsetof(TUnit, Vel) == 44);
static_assert(offsetof(TUnit, Radius) == 80 && offsetof(TUnit, EatenBall) == 84);
static_assert(offsetof(TUnit, Accel) == 88 && offsetof(TUnit, TopSpeed) == 92);
static_assert(offsetof(TUnit, EatProgress) == 104 && offsetof(TUnit, Anim) == 108);
static_assert(offsetof(TUnit, ActState) == 112 && offsetof(TUnit, TongueMax) == 116);
static_assert(offsetof(TUnit, AiState) == 120 && offsetof(TUnit, PatrolStep) == 124);
static_assert(offsetof(TUnit, PatrolLength) == 128);

static_assert(sizeof(TBodySegment) == 28);
static_assert(offsetof(TBodySegment, VelY) == 16 && offsetof(TBodySegment, Scale) == 24);
static_assert(sizeof(TUnitBody) == 992);
static_assert(offsetof(TUnitBody, Respawned) == 1 && offsetof(TUnitBody, Lives) == 268);
static_assert(offsetof(TUnitBody, SegmentCount) == 272 && offsetof(TUnitBody, Segments) == 276);
static_assert(offsetof(TUnitBody, Tumble) == 976 && offsetof(TUnitBody, Invulnerability) == 980);
static_assert(offsetof(TUnitBody, Shield) == 984 && offsetof(TUnitBody, HoverTime) == 985);
static_assert(offsetof(TUnitBody, TimeLeft) == 988);

static_assert(sizeof(TBall) == 40);
static_assert(offsetof(TBall, Vel) == 12 && offsetof(TBall, Kind) == 24);
static_assert(offsetof(TBall, Scale) == 28 && offsetof(TBall, Life) == 32);
static_assert(offsetof(TBall, Ground) == 36);
static_assert(sizeof(TShark) == 24);
static_assert(offsetof(TShark, Heading) == 4 && offsetof(TShark, Z) == 8);
static_assert(offsetof(TShark, VelX) == 12 && offsetof(TShark, Wobble) == 16);
static_assert(offsetof(TShark, VelZ) == 20);
static_assert(sizeof(TBonus) == 48);
static_assert(offsetof(TBonus, Kind) == 20 && offsetof(TBonus, Pos) == 24);
static_assert(offsetof(TBonus, Frame) == 36 && offsetof(TBonus, Size) == 40);

static_assert(sizeof(TEffect) == 76);
static_assert(offsetof(TEffect, Kind) == 16 && offsetof(TEffect, Pos) == 20);
static_assert(offsetof(TEffect, Spin) == 32 && offsetof(TEffect, Vel) == 44);
static_assert(offsetof(TEffect, Age) == 56 && offsetof(TEffect, Life) == 60);
static_assert(offsetof(TEffect, GravityFactor) == 64 && offsetof(TEffect, Size) == 68);
static_assert(offsetof(TEffect, Extra) == 72);
static_assert(sizeof(TEffectList) == 190188);
static_assert(offsetof(TEffectList, Items) == 8 && offsetof(TEffectList, Textures) == 190084);

// Quick saves are images of exactly this many bytes. A new field has to come out of a reserved gap
// if the offsets after it are to stay as they are.
static_assert(sizeof(TWorld) == 798432);
static_assert(offsetof(TWorld, Level) == 4 && offsetof(TWorld, Difficulty) == 8);
static_assert(offsetof(TWorld, CameraPos) == 12 && offsetof(TWorld, CameraTarget) == 44);
static_assert(offsetof(TWorld, CameraRot) == 76 && offsetof(TWorld, CameraRotTarget) == 108);
static_assert(offsetof(TWorld, FadeColor) == 148 && offsetof(TWorld, FadeSpeed) == 164);
static_assert(offsetof(TWorld, ExitTimer) == 168 && offsetof(TWorld, GameOver) == 172);
static_assert(offsetof(TWorld, LevelFinished) == 173 && offsetof(TWorld, BossBeaten) == 174);
static_assert(offsetof(TWorld, ExitReached) == 175 && offsetof(TWorld, FinaleCountdown) == 176);
static_assert(offsetof(TWorld, PlayerName) == 180 && offsetof(TWorld, Score) == 436);
static_assert(offsetof(TWorld, LevelBlock) == 440 && offsetof(TWorld, World6) == 262908);
static_assert(offsetof(TWorld, SkyColor) == 262912 && offsetof(TWorld, WaterDriftX) == 262928);
static_assert(offsetof(TWorld, WaterDriftZ) == 262936 && offsetof(TWorld, RespawnX) == 262940);
static_assert(offsetof(TWorld, RespawnZ) == 262944 && offsetof(TWorld, Units) == 262948);
static_assert(offsetof(TWorld, UnitCount) == 279976 && offsetof(TWorld, BulgePhase) == 279980);
static_assert(offsetof(TWorld, BigBulge) == 279984 && offsetof(TWorld, Bodies) == 279988);
static_assert(offsetof(TWorld, Hero) == 407956 && offsetof(TWorld, Charge) == 407960);
static_assert(offsetof(TWorld, PowerTime) == 408476 && offsetof(TWorld, AbilityTime) == 408992);
static_assert(offsetof(TWorld, FreezeDelay) == 409508);
static_assert(offsetof(TWorld, BallFreezeTime) == 410024 && offsetof(TWorld, Balls) == 410028);
static_assert(offsetof(TWorld, BallCount) == 411068 && offsetof(TWorld, Sharks) == 411072);
static_assert(offsetof(TWorld, SharkAlarm) == 411552 && offsetof(TWorld, Floor) == 411556);
static_assert(offsetof(TWorld, BallSpawners) == 411560 && offsetof(TWorld, Bonuses) == 411852);
static_assert(offsetof(TWorld, BonusCount) == 418044 && offsetof(TWorld, Effects) == 418048);
static_assert(offsetof(TWorld, Flares) == 608236 && offsetof(TWorld, TeleportCounter) == 798424);
static_assert(offsetof(TWorld, ScalesNeedle) == 798428);

// ---- Enumerations stored as int32 ---------------------------------------------------------

namespace TGameState {
// The numbering starts at 1, so a zeroed world is in none of these states.
constexpr int32_t Game = 1, FrontEnd = 2, LevelEditor = 3;
}

namespace TDecorKind {
// These numbers are stored in the board cells of level files; renumbering one would change what
// existing levels show.
constexpr int32_t None = 0, FirTree = 1, Palm = 2, FirTree2 = 3, BallSpawner = 4, LanternOrange = 5,
                  LanternBlue = 6, Barrel = 7, Grass = 8, Grass2 = 9;
}

namespace TEffectKind {
constexpr int32_t Nothing = 0, Glow = 1, Smoke = 2, Orbit = 3, Rain = 4, Snow = 5, Sparkle = 6,
                  RedShot = 7, CactusShot = 8, BigCactusShot = 9, SnowmanShot = 10, Ring = 11,
                  YellowShot = 12, Nothing13 = 13, RobotLaser = 14, TurretLaser = 15;
}
