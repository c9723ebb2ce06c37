#pragma once
// Writes ".kvt" texture files, the inverse of the engine's reader for all six pixel types.
// Pixels run in rows of Width, bottom row first: the first pixel is texture coordinate (0, 0),
// shown at the bottom left of a screen quad.

#include <cstdint>
#include <string>
#include <vector>

struct TKvtPicture {
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t Type = 1; // 1 RGB, 2 L, 3 RGBA, 4 LA, 5 RGBA with colour only where alpha > 0, 6 LA alike
  // Decoded pixels: 3, 1, 4, 2, 4, 2 bytes each for types 1..6. Types 5 and 6 store no colour
  // for pixels of alpha 0 (they read back as 0).
  std::vector<uint8_t> Pixels;
};

// Bytes per decoded pixel of a type, 0 for an unknown type.
int KvtPixelBytes(uint8_t type);

// The file's bytes; false when the type is unknown or Pixels has the wrong size.
bool EncodeKvt(const TKvtPicture& picture, std::vector<uint8_t>& file);
bool WriteKvtFile(const std::string& path, const TKvtPicture& picture);

// Font sheets: 16 x 16 cells read column by column, codes 0..15 down the leftmost column as
// shown. The bottom-left file pixel (x, y; y counts rows from the first) of a code's cell.
void FontSheetCellOrigin(uint8_t code, int cellWidth, int cellHeight, int& x, int& y);
