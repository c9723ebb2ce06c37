#pragma once
// The high-score block, stored whole as "gdata\scores.dat", and changes made to it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct TScoreEntry {
  uint8_t Name[256]; // length byte + up to 255 characters
  int32_t Score;
};

struct TScores {
  int32_t BestLevel;
  TScoreEntry Entries[10];
  uint8_t Reserved[8];
};
#pragma pack(pop)

static_assert(sizeof(TScoreEntry) == 260);
static_assert(sizeof(TScores) == 2612);
static_assert(offsetof(TScores, Entries) == 4 && offsetof(TScores, Reserved) == 2604);

// Changes to a table, applied in this order: the best level raised to BestLevel, then each score
// entered.
struct TScoreChanges {
  struct TEntry {
    std::string Name;
    int32_t Score;
  };
  int32_t BestLevel = 0;
  std::vector<TEntry> Entries;
};
