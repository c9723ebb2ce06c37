// On the screen the test runs on: the window shows the 1152 x 864 picture that a display of that
// mode shows, scaled into its centred 4:3 rectangle with black around it; screenshots keep the
// picture's size; settings of another shape give the largest 4:3 picture inside them.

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

constexpr TScreenSize kPicture{1152, 864};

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
  double FarOff = 0;         // share of channels off by more than the tolerance
};

TMatch Compare(const std::function<double(int x, int y, int c)>& seen, const TBmpPicture& wanted,
               double tolerance) {
  double sum = 0, far = 0;
  for (int y = 0; y < wanted.Height; ++y)
    for (int x = 0; x < wanted.Width; ++x)
      for (int c = 0; c < 3; ++c) {
        const double d = std::abs(
            seen(x, y, c) - wanted.Pixels[(static_cast<size_t>(y) * wanted.Width + x) * 3 + c]);
        sum += d;
        if (d > tolerance) ++far;
      }
  const double channels = 3.0 * wanted.Width * wanted.Height;
  return {sum / channels, far / channels};
}

// The fitted rectangle of the window scaled back to the picture's size, against the picture.
TMatch ScaledBack(const TBmpPicture& window, const TWindowRect& fit, const TBmpPicture& picture) {
  const double sx = static_cast<double>(fit.Width) / picture.Width;
  const double sy = static_cast<double>(fit.Height) / picture.Height;
  return Compare(
      [&](int x, int y, int c) {
        return Sample(window, fit.X + (x + 0.5) * sx - 0.5, fit.Y + (y + 0.5) * sy - 0.5, c);
      },
      picture, 48);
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
      inside, 3);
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

TEST(FittedPicture, WindowShowsThePictureOfTheSettingsModeScaledIntoItsMiddle) {
  TFrames wanted;
  {
    TDisplayStage plain(kPicture, false);
    ASSERT_TRUE(plain.Opened()) << plain.Error();
    wanted = DrawFrames(plain);
  }
  TDisplayStage s;
  ASSERT_TRUE(s.Opened()) << s.Error();
  ASSERT_EQ(s.View().Scene.Width, kPicture.Width);
  ASSERT_EQ(s.View().Scene.Height, kPicture.Height);
  const TWindowRect fit = s.Fit();
  const TWindowRect want = FitPicture(s.WindowSize(), kPicture);
  ASSERT_EQ(fit.X, want.X);
  ASSERT_EQ(fit.Y, want.Y);
  ASSERT_EQ(fit.Width, want.Width);
  ASSERT_EQ(fit.Height, want.Height);
  const TFrames shown = DrawFrames(s);
  const struct {
    const char* Name;
    const TBmpPicture &Wanted, &Picture, &Window;
  } frames[] = {{"main menu", wanted.MenuPicture, shown.MenuPicture, shown.MenuWindow},
                {"level 1", wanted.GamePicture, shown.GamePicture, shown.GameWindow}};
  for (const auto& f : frames) {
    // The picture is the one a display of its mode shows, pixel for pixel.
    EXPECT_LE(CompareFrames(f.Picture, f.Wanted, 0).Pixels, PixelsOffTheWindowsPicture(s.Stage()))
        << f.Name;
    const TMatch back = ScaledBack(f.Window, fit, f.Wanted);
    EXPECT_LT(back.MeanDifference, 1.5) << f.Name;
    EXPECT_LT(back.FarOff, 0.001) << f.Name;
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
  ASSERT_EQ(saved.Width, kPicture.Width);
  ASSERT_EQ(saved.Height, kPicture.Height);
  EXPECT_EQ(CompareFrames(saved, picture, 0).Pixels, 0);
}

// A user who typed in the desktop's own 16:9 size still gets a 4:3 picture.
TEST(FittedPicture, SettingsOfAnotherShapeGiveTheLargestFourByThreePictureInside) {
  TDisplayStage s({1920, 1080});
  ASSERT_TRUE(s.Opened()) << s.Error();
  EXPECT_EQ(s.View().Scene.Width, 1440);
  EXPECT_EQ(s.View().Scene.Height, 1080);
  const TWindowRect fit = s.Fit();
  const TWindowRect want = FitPicture(s.WindowSize(), {1440, 1080});
  EXPECT_EQ(fit.X, want.X);
  EXPECT_EQ(fit.Y, want.Y);
  EXPECT_EQ(fit.Width, want.Width);
  s.ShowFrontEnd(TFrontEndState::MainMenu);
  EXPECT_EQ(LitMarginPixels(s.DrawWindow(), fit), 0);
}

} // namespace
