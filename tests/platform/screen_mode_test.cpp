/*
 * Runs ChooseFullScreen over a table of display mode lists and wanted sizes and compares the kind
 * it picks. The table expects Mode where the list holds that exact width and height and the size
 * is 4:3, and Desktop otherwise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/screen_mode.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

struct TModeCase {
  const char* Name;
  std::vector<TScreenSize> Modes;
  int Width, Height;
  TFullScreenKind Want;
};

// 1152 x 864 and 800 x 600 are 4:3 (1152 * 3 = 864 * 4 = 3456). The other two are listed but have
// another shape, so asking for them must still give Desktop.
const std::vector<TScreenSize> kMonitor = {{1920, 1080}, {1280, 1024}, {1152, 864}, {800, 600}};

const TModeCase kCases[] = {
    {"DisplayHasTheMode", kMonitor, 1152, 864, TFullScreenKind::Mode},
    {"SmallScreenWithoutTheMode", {{800, 600}}, 1152, 864, TFullScreenKind::Desktop},
    {"WidthAloneIsNoMatch", kMonitor, 1152, 600, TFullScreenKind::Desktop},
    {"TransposedIsNoMatch", {{864, 1152}}, 1152, 864, TFullScreenKind::Desktop},
    {"NoModesKnown", {}, 1152, 864, TFullScreenKind::Desktop},
    {"SmallestMode", kMonitor, 800, 600, TFullScreenKind::Mode},
    {"ModeNotFourByThree", kMonitor, 1920, 1080, TFullScreenKind::Desktop},
    {"FiveByFourMode", kMonitor, 1280, 1024, TFullScreenKind::Desktop},
};

class ScreenMode : public ::testing::TestWithParam<TModeCase> {};

TEST_P(ScreenMode, FourByThreeModeOfTheSettingsSizeOrTheDesktop) {
  const TModeCase& c = GetParam();
  EXPECT_EQ(ChooseFullScreen(c.Modes, c.Width, c.Height), c.Want);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenMode, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
