#pragma once
// Where a picture differs from the same frame drawn without some of its parts: the ink those
// parts leave, found from the pixels alone.

#include <vector>

#include "tools/writers/bmp_writer.h"

// What the eye sees as part of a word or a picture: a change of more than this in a channel.
constexpr int kInkThreshold = 40;

struct TInkBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0; // pixels, Right and Bottom included
  int Pixels = 0;
  int CentreX() const { return (Left + Right) / 2; }
  int CentreY() const { return (Top + Bottom) / 2; }
};

// Whether a pixel differs by more than threshold in a channel.
std::vector<bool> InkMask(const TBmpPicture& with, const TBmpPicture& without, int threshold);
// The box around all the ink; Pixels 0 when there is none.
TInkBox InkBox(const TBmpPicture& with, const TBmpPicture& without, int threshold);
// The bottom row of the leftmost letter inside the box: the foot of a word's first letter, its
// baseline unless that letter hangs below it.
int FirstLetterFoot(const std::vector<bool>& mask, int width, const TInkBox& box);
// The ink in groups: pixels no further apart than joinX across and joinY down go together (the
// letters of one line of text). Sorted top to bottom, then left to right.
std::vector<TInkBox> InkGroups(const TBmpPicture& with, const TBmpPicture& without, int threshold,
                               int joinX, int joinY);
