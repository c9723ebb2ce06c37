// On the screen the test runs on: the window shows the picture that a display of that picture's
// mode shows: the settings' 1152 x 864, or the largest 4:3 size the screen holds where it is
// smaller; at its own size where that is the screen's largest 4:3 size, else scaled up into the
// centred 4:3 rectangle, with black around it. Screenshots keep the picture's size; settings of
// another shape give the largest 4:3 picture inside them and the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "display_stage.h"
#include "game/virtual_keys.h"
#include "presentation/input_handlers.h"
#include "presentation/screenshots.h"
#include "tools/frame_stage/reference_frames.h"

namespace {

constexpr TScreenSize kSettings{1152, 864};

// A picture's colour at a point between pixel centres, from the four pixels around it.
double Sample(const TBmpPicture& p, double x, double y, int c) {
  const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, p.Width - 2);
  const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, p.Height - 2);
  const double fx = std::clamp(x - x0, 0.0, 1.0), fy = std::clamp(y - y0, 0.0, 1.0);
  auto at = [&](int px, int py) {
    return p.Pixels[(static_cast<size_t>(py) * p.Width + px) * 3 + static_cast<size_t>(c)];
  };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

struct TMatch {
  double MeanDifference = 0; // per channel
  double FarOff = 0;         // share of channels off by more than their tolerance
};

TMatch Compare(const std::function<double(int x, int y, int c)>& seen, const TBmpPicture& wanted,
               const std::function<double(int x, int y, int c)>& tolerance) {
  double sum = 0, far = 0;
  for (int y = 0; y < wanted.Height; ++y)
    for (int x = 0; x < wanted.Width; ++x)
      for (int c = 0; c < 3; ++c) {
        const double d = std::abs(
            seen(x, y, c) - wanted.Pixels[(static_cast<size_t>(y) * wanted.Width + x) * 3 + c]);
        sum += d;
        if (d > tolerance(x, y, c)) ++far;
      }
  const double channels = 3.0 * wanted.Width * wanted.Height;
  return {sum / channels, far / channels};
}

// The levels the linear filter of the copy into the window may round by.
constexpr double kFilterRounding = 3;

// A channel's second difference along one side: how far the pixel lies off the line through its
// two neighbours (the picture's edge pixel counts as its own neighbour).
int SecondDifference(const TBmpPicture& p, int x, int y, int c, int dx, int dy) {
  auto at = [&](int px, int py) {
    px = std::clamp(px, 0, p.Width - 1);
    py = std::clamp(py, 0, p.Height - 1);
    return p.Pixels[(static_cast<size_t>(py) * p.Width + px) * 3 + static_cast<size_t>(c)];
  };
  return std::abs(at(x - dx, y - dy) - 2 * at(x, y) + at(x + dx, y + dy));
}

// How much scaling up by s and sampling back at the pixel's centre blends it with its neighbours:
// f (1 - f) / s of their second difference, f being where the centre falls between the window's
// pixel centres: nothing at 1:1, a quarter over s at most.
double Blend(int at, double s) {
  const double u = (at + 0.5) * s - 0.5, f = u - std::floor(u);
  return f * (1 - f) / s;
}

// The fitted rectangle of the window scaled back to the picture's size, against the picture: off
// by no more than the two filters' blend along each side (the rows next to the pixel's enter the
// first) and the rounding.
TMatch ScaledBack(const TBmpPicture& window, const TWindowRect& fit, const TBmpPicture& picture) {
  const double sx = static_cast<double>(fit.Width) / picture.Width;
  const double sy = static_cast<double>(fit.Height) / picture.Height;
  return Compare(
      [&](int x, int y, int c) {
        return Sample(window, fit.X + (x + 0.5) * sx - 0.5, fit.Y + (y + 0.5) * sy - 0.5, c);
      },
      picture,
      [&](int x, int y, int c) {
        int across = 0;
        for (int row = y - 1; row <= y + 1; ++row)
          across = std::max(across,
                            SecondDifference(picture, x, std::clamp(row, 0, picture.Height - 1), c,
                                             1, 0));
        return Blend(x, sx) * across + Blend(y, sy) * SecondDifference(picture, x, y, c, 0, 1) +
               kFilterRounding;
      });
}

// The window against the picture scaled up with linear filtering into the fitted rectangle.
TMatch ScaledUp(const TBmpPicture& window, const TWindowRect& fit, const TBmpPicture& picture) {
  const double sx = static_cast<double>(picture.Width) / fit.Width;
  const double sy = static_cast<double>(picture.Height) / fit.Height;
  TBmpPicture inside{fit.Width, fit.Height, {}};
  for (int y = 0; y < fit.Height; ++y)
    for (int x = 0; x < fit.Width; ++x)
      for (int c = 0; c < 3; ++c)
        inside.Pixels.push_back(
            window.Pixels[(static_cast<size_t>(fit.Y + y) * window.Width + fit.X + x) * 3 + c]);
  return Compare(
      [&](int x, int y, int c) {
        return Sample(picture, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5, c);
      },
      inside, [](int, int, int) { return kFilterRounding; });
}

// Pixels outside the fitted rectangle that are not black.
int LitMarginPixels(const TBmpPicture& window, const TWindowRect& fit) {
  int lit = 0;
  for (int y = 0; y < window.Height; ++y)
    for (int x = 0; x < window.Width; ++x) {
      const bool inside =
          x >= fit.X && x < fit.X + fit.Width && y >= fit.Y && y < fit.Y + fit.Height;
      const size_t i = (static_cast<size_t>(y) * window.Width + x) * 3;
      if (!inside && (window.Pixels[i] | window.Pixels[i + 1] | window.Pixels[i + 2]) != 0) ++lit;
    }
  return lit;
}

// The main menu and a frame of level 1, each as the picture and as the window shows it.
struct TFrames {
  TBmpPicture MenuPicture, MenuWindow, GamePicture, GameWindow;
};

TFrames DrawFrames(TDisplayStage& s) {
  TFrames frames;
  s.ShowFrontEnd(TFrontEndState::MainMenu);
  frames.MenuWindow = s.DrawWindow();
  frames.MenuPicture = s.DrawPicture();
  EXPECT_TRUE(s.PlayLevel(1, 40));
  frames.GameWindow = s.DrawWindow();
  frames.GamePicture = s.DrawPicture();
  return frames;
}

TEST(FittedPicture, WindowShowsThePictureOfItsModeInItsMiddle) {
  TFrames shown;
  TScreenSize picture;
  TWindowRect fit;
  int pixelsOff = 0;
  {
    TDisplayStage s;
    ASSERT_TRUE(s.Opened()) << s.Error();
    picture = FourByThreeWithin(kSettings, s.WindowSize());
    ASSERT_EQ(s.View().Scene.Width, picture.Width);
    ASSERT_EQ(s.View().Scene.Height, picture.Height);
    fit = s.Fit();
    const TWindowRect want = FitPicture(s.WindowSize(), picture);
    ASSERT_EQ(fit.X, want.X);
    ASSERT_EQ(fit.Y, want.Y);
    ASSERT_EQ(fit.Width, want.Width);
    ASSERT_EQ(fit.Height, want.Height);
    pixelsOff = PixelsOffTheWindowsPicture(s.Stage());
    shown = DrawFrames(s);
  }
  TDisplayStage plain(picture, false);
  ASSERT_TRUE(plain.Opened()) << plain.Error();
  const TFrames wanted = DrawFrames(plain);
  const struct {
    const char* Name;
    const TBmpPicture &Wanted, &Picture, &Window;
  } frames[] = {{"main menu", wanted.MenuPicture, shown.MenuPicture, shown.MenuWindow},
                {"level 1", wanted.GamePicture, shown.GamePicture, shown.GameWindow}};
  for (const auto& f : frames) {
    // The picture is the one a display of its mode shows, pixel for pixel.
    EXPECT_LE(CompareFrames(f.Picture, f.Wanted, 0).Pixels, pixelsOff) << f.Name;
    const TMatch back = ScaledBack(f.Window, fit, f.Picture);
    EXPECT_EQ(back.FarOff, 0) << f.Name;
    const TMatch up = ScaledUp(f.Window, fit, f.Picture);
    EXPECT_LT(up.MeanDifference, 0.5) << f.Name;
    EXPECT_LT(up.FarOff, 0.001) << f.Name;
    EXPECT_EQ(LitMarginPixels(f.Window, fit), 0) << f.Name;
  }
}

TEST(FittedPicture, PrintScreenSavesThePictureAtItsOwnSize) {
  TDisplayStage s;
  ASSERT_TRUE(s.Opened()) << s.Error();
  ASSERT_TRUE(s.PlayLevel(1, 40));
  FormKeyUp(s.View(), Vk::Snapshot);
  const TBmpPicture picture = s.DrawPicture();
  TakeWantedScreenshot(s.View());
  TBmpPicture saved;
  ASSERT_TRUE(ReadBmpPicture(s.ExeDir() + ScreenshotName(0), saved));
  const TScreenSize size = FourByThreeWithin(kSettings, s.WindowSize());
  ASSERT_EQ(saved.Width, size.Width);
  ASSERT_EQ(saved.Height, size.Height);
  EXPECT_EQ(CompareFrames(saved, picture, 0).Pixels, 0);
}

// A user who typed in a 16:9 desktop's size still gets a 4:3 picture: 1440 x 1080 where the
// screen holds it.
TEST(FittedPicture, SettingsOfAnotherShapeGiveTheLargestFourByThreePictureInside) {
  TDisplayStage s({1920, 1080});
  ASSERT_TRUE(s.Opened()) << s.Error();
  const TScreenSize picture = FourByThreeWithin({1920, 1080}, s.WindowSize());
  EXPECT_EQ(s.View().Scene.Width, picture.Width);
  EXPECT_EQ(s.View().Scene.Height, picture.Height);
  const TWindowRect fit = s.Fit();
  const TWindowRect want = FitPicture(s.WindowSize(), picture);
  EXPECT_EQ(fit.X, want.X);
  EXPECT_EQ(fit.Y, want.Y);
  EXPECT_EQ(fit.Width, want.Width);
  s.ShowFrontEnd(TFrontEndState::MainMenu);
  EXPECT_EQ(LitMarginPixels(s.DrawWindow(), fit), 0);
}

} // namespace
