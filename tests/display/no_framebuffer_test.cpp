// Run with the driver's framebuffer objects hidden (tests/CMakeLists.txt sets Mesa's overrides):
// the game draws straight into the window at its size, as it did before its picture had a
// buffer of its own, and says so once on stderr.

#include <gtest/gtest.h>

#include <string>

#include "display_stage.h"

TEST(WithoutFramebufferObjects, TheGameDrawsIntoTheWindowAndSaysSoOnce) {
  testing::internal::CaptureStderr();
  TDisplayStage s;
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(s.Opened()) << s.Error();
  EXPECT_EQ(s.Stage().Window.Picture.Framebuffer, 0u);
  const TScreenSize window = s.WindowSize();
  EXPECT_EQ(s.View().Scene.Width, window.Width);
  EXPECT_EQ(s.View().Scene.Height, window.Height);
  const std::string message = "no framebuffer object of 1152 x 864 could be made";
  const size_t first = said.find(message);
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(message, first + 1), std::string::npos) << said;

  s.ShowFrontEnd(TFrontEndState::MainMenu);
  const TBmpPicture shown = s.DrawWindow();
  const TInkBox all = InkBox(
      shown, TBmpPicture{shown.Width, shown.Height, std::vector<uint8_t>(shown.Pixels.size())}, 40);
  EXPECT_EQ(all.Left, 0); // the whole window, no bars
  EXPECT_EQ(all.Right, window.Width - 1);
}
