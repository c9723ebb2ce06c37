#pragma once
// The fixed frames that the picture comparison test checks against recorded images: a dry and a
// water level, each with smoothing off and on, and a motion-blurred frame of the dry level, drawn
// small in one fresh stage in this order.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/writers/bmp_writer.h"

struct TFrameStage;

constexpr int kReferenceWidth = 320, kReferenceHeight = 240;

struct TReferenceFrame {
  std::string Name; // the image file is Name + ".bmp"
  TBmpPicture Picture;
};

// Plays the levels and draws the frames; false with a message when a level is missing.
bool DrawReferenceFrames(TFrameStage& s, std::vector<TReferenceFrame>& frames, std::string& error);

// Pixels of two pictures of the same size that differ by more than tolerance in a channel, and
// the worst difference with its place (from the top left).
struct TFrameDifference {
  int Pixels = 0, Worst = 0, WorstX = 0, WorstY = 0;
};
TFrameDifference CompareFrames(const TBmpPicture& a, const TBmpPicture& b, int tolerance);

// How many pixels of the stage's picture may differ from the same picture drawn straight into a
// window: none, unless the picture lies in a buffer of its own that cannot store its rows as the
// window does; then a polygon edge here and there rasterises otherwise, at most one pixel in a
// thousand.
int PixelsOffTheWindowsPicture(const TFrameStage& s);

// A 24-bit uncompressed BMP as EncodeBmp writes it; false for anything else.
bool ReadBmpPicture(const std::string& path, TBmpPicture& picture);
