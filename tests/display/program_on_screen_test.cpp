// The built program itself on the virtual screen the test runs on (tests/CMakeLists.txt runs these
// on a 16:9 and a 5:4 screen), looked at and clicked from outside as a player would: its window
// shows the main menu in the middle with black around it, a click on the Exit word drawn there
// ends the game, and a model file that the reader refuses rings the bell.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/picture_fit.h"
#include "presentation/program_run.h"
#include "support/bell_watch.h"
#include "support/eventually.h"
#include "x_screen.h"

namespace fs = std::filesystem;

namespace {

// Where the game should show its picture on each screen these run on, for the settings it is
// given there: a user's 16:9 desktop size at 1:1 between bars, the default size scaled up
// between bars at top and bottom.
struct TScreenCase {
  TScreenSize Screen, Settings;
  TWindowRect Fit;
};
constexpr TScreenCase kScreens[] = {
    {{1920, 1080}, {1920, 1080}, {240, 0, 1440, 1080}},
    {{1280, 1024}, {1152, 864}, {0, 32, 1280, 960}},
};

const TScreenCase* ThisScreen(const TBmpPicture& screen) {
  for (const TScreenCase& c : kScreens)
    if (c.Screen.Width == screen.Width && c.Screen.Height == screen.Height) return &c;
  return nullptr;
}

// The copy's settings file with another display size.
void SetDisplaySize(const TProgramCopy& copy, TScreenSize size) {
  const fs::path path = copy.Dir() / "Vorlix.dat";
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string ini = text.str();
  auto replace = [&ini](const std::string& from, const std::string& to) {
    const size_t at = ini.find(from);
    if (at != std::string::npos) ini.replace(at, from.size(), to);
  };
  replace("ddraw_DisplayWidth=1152", "ddraw_DisplayWidth=" + std::to_string(size.Width));
  replace("ddraw_DisplayHeight=864", "ddraw_DisplayHeight=" + std::to_string(size.Height));
  fs::remove(path); // a link to the build's file: replaced, not written through
  std::ofstream(path, std::ios::binary) << ini;
}

const uint8_t* At(const TBmpPicture& p, int x, int y) {
  return &p.Pixels[(static_cast<size_t>(y) * p.Width + x) * 3];
}

bool Black(const uint8_t* rgb) {
  return (rgb[0] | rgb[1] | rgb[2]) == 0;
}

bool Inside(const TWindowRect& r, int x, int y) {
  return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
}

struct TLitPixels {
  int Inside = 0, Outside = 0;
};

TLitPixels LitPixels(const TBmpPicture& screen, const TWindowRect& fit) {
  TLitPixels lit;
  for (int y = 0; y < screen.Height; ++y)
    for (int x = 0; x < screen.Width; ++x)
      if (!Black(At(screen, x, y))) ++(Inside(fit, x, y) ? lit.Inside : lit.Outside);
  return lit;
}

// The Exit word of the main menu: the box of its yellow letters at the right end of the bottom
// panel (the picture's lowest sixth, its right sixth). Empty when none is drawn.
TWindowRect ExitWord(const TBmpPicture& screen, const TWindowRect& fit) {
  int left = screen.Width, top = screen.Height, right = -1, bottom = -1;
  for (int y = fit.Y + fit.Height * 5 / 6; y < fit.Y + fit.Height; ++y)
    for (int x = fit.X + fit.Width * 5 / 6; x < fit.X + fit.Width; ++x) {
      const uint8_t* rgb = At(screen, x, y);
      if (rgb[0] < 150 || rgb[1] < 150 || rgb[2] > 100) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The main menu at rest on the screen: the logo skipped with a click once something is drawn,
// then the same Exit word in two looks in a row (the menu has stopped sliding in).
bool WaitForTheMainMenu(const TWindowRect& fit, TBmpPicture& screen, TWindowRect& exit) {
  const auto end = std::chrono::steady_clock::now() + kWaitLimit;
  bool clicked = false;
  TWindowRect last{};
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screen = XScreenPixels();
    if (screen.Pixels.empty()) return false;
    if (!clicked && LitPixels(screen, fit).Inside > 0) clicked = XClickAt(fit.X + 5, fit.Y + 5);
    exit = ExitWord(screen, fit);
    if (exit.Width > 0 && exit.X == last.X && exit.Y == last.Y && exit.Width == last.Width)
      return true;
    last = exit;
  }
  return false;
}

} // namespace

TEST(ProgramOnScreen, ShowsTheMainMenuInTheMiddleAndItsExitWordEndsTheGame) {
  const TScreenCase* screen = ThisScreen(XScreenPixels());
  if (!screen) GTEST_SKIP() << "runs on a 1920 x 1080 or a 1280 x 1024 screen";
  TProgramCopy copy;
  SetDisplaySize(copy, screen->Settings);
  TRunningProgram program(copy);
  ASSERT_TRUE(program.WaitUntilStarted()) << "the program did not start";
  TBmpPicture shown;
  TWindowRect exit;
  ASSERT_TRUE(WaitForTheMainMenu(screen->Fit, shown, exit))
      << "no main menu in the picture's place; stderr: " << program.Stderr();

  // The menu's picture fills its rectangle (its darkest blue is not black) and nothing else is
  // lit: the bars stay black.
  const TLitPixels lit = LitPixels(shown, screen->Fit);
  EXPECT_GT(lit.Inside, screen->Fit.Width * screen->Fit.Height * 95 / 100);
  EXPECT_EQ(lit.Outside, 0);

  ASSERT_TRUE(XClickAt(exit.X + exit.Width / 2, exit.Y + exit.Height / 2));
  EXPECT_EQ(program.WaitForExit(), 0) << "Exit clicked at (" << exit.X + exit.Width / 2 << ", "
                                      << exit.Y + exit.Height / 2 << ") did not end the game";
}

// A model file that the reader refuses rings the system's error beep during start-up. On a screen
// of its own no other program rings it.
TEST(ProgramOnScreen, ABrokenModelSoundsTheErrorBeep) {
  TProgramCopy copy;
  const fs::path model = copy.Gdata() / "models" / "Tele.kvm";
  fs::remove(model); // a link into the build's data: replaced, not written through
  // A scene chunk whose only child claims 2 bytes, less than its own header.
  const char broken[] = {0x4D, 0x4D, 12, 0, 0, 0, 0x34, 0x12, 2, 0, 0, 0};
  std::ofstream(model, std::ios::binary).write(broken, sizeof broken);
  TBellWatch watch;
  ASSERT_TRUE(watch.Ready());
  TRunningProgram program(copy); // killed at the end: the reader's message box waits for a click
  EXPECT_GE(watch.Bells(), 1) << "no bell was rung";
}
