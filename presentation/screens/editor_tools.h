#pragma once
// The editor tool window's three brush settings. The window itself is not part of the program:
// while it is not open the mouse brush does nothing.

#include <cstdint>

namespace TBrushMode {
constexpr int32_t ModifyHeight = 0, ModifyDecor = 1, AddBonus = 2, AddEnemy = 3;
}

struct TEditorTools {
  bool Open = false;
  int32_t Mode = TBrushMode::ModifyHeight;
  int32_t Number = 1; // brush width in cells (height, decor) or the bonus / unit kind
  int32_t Duty = 0;   // start data of an added unit
};
