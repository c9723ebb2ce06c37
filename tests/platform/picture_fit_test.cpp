/*
 * Checks the arithmetic that places a 4:3 picture in a window and leads window points back to
 * picture pixels. Sizes are first cut to an exact 4:3, the picture is then centred with bars
 * around it, and a mouse position goes the opposite way through the resulting rectangle. All of it
 * is integer work, so the tables dwell on sizes that do not divide evenly.
 */
#include <gtest/gtest.h>

#include "platform/picture_fit.h"

namespace {

constexpr TScreenSize kPicture{1152, 864};

struct TInsideCase {
  TScreenSize Wanted, Picture;
};

// An exact 4:3 size is 4n by 3n, with n the smaller of width / 4 and height / 3, rounded down. For
// 1366 x 768 that is min(341, 256) = 256, so 1024 x 768; for 3 x 2 it is 0, and the picture is
// empty.
TEST(PictureFit, LargestFourByThreeInsideTheWantedSize) {
  const TInsideCase cases[] = {
      {{1152, 864}, {1152, 864}},
      {{1920, 1080}, {1440, 1080}},
      {{1280, 1024}, {1280, 960}},
      {{1366, 768}, {1024, 768}},
      {{801, 600}, {800, 600}},
      {{864, 1152}, {864, 648}},
      {{3, 2}, {0, 0}},
      {{0, 0}, {0, 0}},
  };
  for (const TInsideCase& c : cases) {
    const TScreenSize got = FourByThreeInside(c.Wanted);
    EXPECT_EQ(got, c.Picture) << c.Wanted.Width << " x " << c.Wanted.Height;
    // A size is 4:3 when fitting leaves it unchanged. The width test keeps out 0 x 0, which is
    // also unchanged.
    EXPECT_EQ(IsFourByThree(c.Wanted), c.Wanted == c.Picture && c.Picture.Width > 0);
  }
}

// The picture for the settings' size on screens smaller and larger than it.
TEST(PictureFit, LargestFourByThreeWithinTheWantedSizeAndTheRoom) {
  const struct {
    TScreenSize Room, Picture;
  } cases[] = {
      {{1920, 1080}, {1152, 864}}, {{1152, 864}, {1152, 864}}, {{1366, 768}, {1024, 768}},
      {{1280, 720}, {960, 720}},   {{1280, 800}, {1064, 798}}, {{800, 600}, {800, 600}},
      {{1023, 767}, {1020, 765}},  {{1152, 700}, {932, 699}},  {{2, 2}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FourByThreeWithin(kPicture, c.Room), c.Picture)
        << c.Room.Width << " x " << c.Room.Height;
    // The same limits with the arguments swapped: the smaller one governs, whichever side it comes
    // from.
    EXPECT_EQ(FourByThreeWithin(c.Room, kPicture), c.Picture)
        << c.Room.Width << " x " << c.Room.Height;
  }
}

struct TFitCase {
  TScreenSize Window;
  TWindowRect Fit;
  TScreenSize Picture = kPicture;
};

// Bars at the sides on wide screens, at top and bottom on 5:4, none at 4:3; the largest 4:3
// picture of the window at its own size, though a pixel or two more would fit.
TEST(PictureFit, LargestCentredRectangleOfThePicturesShape) {
  // For 1280 x 800 and a picture of 1064 x 798 the margins are 216 / 2 = 108 and 2 / 2 = 1. An 800
  // x 600 picture in 1023 x 767 is scaled up instead, to 767 * 4 / 3 = 1022 wide, rounded down.
  const TFitCase cases[] = {
      {{1920, 1080}, {240, 0, 1440, 1080}},
      {{1920, 1200}, {160, 0, 1600, 1200}},
      {{1280, 1024}, {0, 32, 1280, 960}},
      {{1152, 864}, {0, 0, 1152, 864}},
      {{1600, 1200}, {0, 0, 1600, 1200}},
      {{1366, 768}, {171, 0, 1024, 768}},
      {{0, 0}, {0, 0, 0, 0}},
      {{1366, 768}, {171, 0, 1024, 768}, {1024, 768}},
      {{1280, 800}, {108, 1, 1064, 798}, {1064, 798}},
      {{1023, 767}, {1, 1, 1020, 765}, {1020, 765}},
      {{1023, 767}, {0, 0, 1022, 767}, {800, 600}},
  };
  for (const TFitCase& c : cases) {
    const TWindowRect fit = FitPicture(c.Window, c.Picture);
    EXPECT_EQ(fit.X, c.Fit.X) << c.Window.Width << " x " << c.Window.Height;
    EXPECT_EQ(fit.Y, c.Fit.Y) << c.Window.Width << " x " << c.Window.Height;
    EXPECT_EQ(fit.Width, c.Fit.Width) << c.Window.Width << " x " << c.Window.Height;
    EXPECT_EQ(fit.Height, c.Fit.Height) << c.Window.Width << " x " << c.Window.Height;
  }
}

struct TPointCase {
  const char* Name;
  TWindowRect Fit;
  int X, Y, PictureX, PictureY;
};

TEST(PictureFit, WindowPointsInPicturePixelsClampedToThePicture) {
  const TWindowRect wide{240, 0, 1440, 1080}, square{0, 0, 1152, 864}, tall{0, 32, 1280, 960};
  // In the wide case x = 1679 gives (1679 - 240) * 1152 / 1440 = 1151, the last column. A point on
  // the left bar comes out negative and is raised to 0; x = 1900 would give 1328 and is lowered to
  // 1151. Each axis is clamped by itself, so on a side bar y still follows the pointer.
  const TPointCase cases[] = {
      {"SameSizeIsTheSamePoint", square, 517, 300, 517, 300},
      {"SameSizeLastPixel", square, 1151, 863, 1151, 863},
      {"WideFirstPixel", wide, 240, 0, 0, 0},
      {"WideMiddle", wide, 960, 540, 576, 432},
      {"WideLastPixel", wide, 1679, 1079, 1151, 863},
      {"LeftBarToLeftEdge", wide, 10, 500, 0, 400},
      {"RightBarToRightEdge", wide, 1900, 500, 1151, 400},
      {"TopBarToTopEdge", tall, 640, 5, 576, 0},
      {"BottomBarToBottomEdge", tall, 640, 1020, 576, 863},
      {"TallMiddle", tall, 640, 512, 576, 432},
      {"OutsideTheWindow", wide, -50, 2000, 0, 863},
  };
  for (const TPointCase& c : cases) {
    // Copies, because WindowToPicture overwrites the coordinates it is given.
    int x = c.X, y = c.Y;
    WindowToPicture(c.Fit, kPicture, x, y);
    EXPECT_EQ(x, c.PictureX) << c.Name;
    EXPECT_EQ(y, c.PictureY) << c.Name;
  }
}

} // namespace
