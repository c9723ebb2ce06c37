/*
 * Draws each front-end screen through DrawFrontEnd and reads pixels back from the window. Show
 * sets the state, which picks the screen, and the value, which drives its brightness or scroll,
 * then draws one frame. Pictures are replaced by one-colour textures, so a pixel's colour tells
 * which picture covers it and how bright it is.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "../view_fixture.h"
#include "front_end_textures.h"
#include "game/form.h"
#include "presentation/screens/front_end.h"

namespace {

class FrontEndDrawing : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    host.World().GameState = TGameState::FrontEnd;
    // A clear fade colour keeps the fade from tinting the pixels that are compared.
    host.World().FadeColor = {0, 0, 0, 0};
  }
  void Show(int32_t state, float value) {
    host.Form().FrontEndState = state;
    host.Form().FrontEndValue = value;
    DrawFrontEnd(*view);
  }
  std::array<int, 4> Centre() { return Pixel(kWidth / 2, kHeight / 2); }
  // Pixel counts rows from the bottom, so this is the bottom left corner, away from the centred
  // pictures.
  std::array<int, 4> Corner() { return Pixel(2, 2); }
};

struct TBrightnessCase {
  int32_t State;
  float Value;
  int Want; // grey level at the centre and in the corner
};

// Above 1 the colour saturates: the logo is white from v = 1 to 1.8 in either state.
const TBrightnessCase kLogoCases[] = {
    {1, 0, 0}, {1, 0.5f, 128}, {1, 1.5f, 255}, {2, 1.2f, 255}, {2, 0.25f, 64}};

TEST_F(FrontEndDrawing, LogoSplashBrightness) {
  view->BriskTexture = SolidTexture(255, 255, 255);
  for (const TBrightnessCase& c : kLogoCases) {
    // The grey level is the value times 255, so 0.25 gives 64 and 0.5 gives 128. The corner
    // matches the centre because the white background is dimmed along with the logo.
    Show(c.State, c.Value);
    EXPECT_TRUE(ColourNear(Centre(), {c.Want, c.Want, c.Want}, 2)) << c.Value;
    EXPECT_TRUE(ColourNear(Corner(), {c.Want, c.Want, c.Want}, 2)) << c.Value;
  }
}

TEST_F(FrontEndDrawing, LogoSitsInTheMiddle) {
  view->BriskTexture = SolidTexture(255, 0, 0);
  Show(1, 1);
  EXPECT_TRUE(ColourNear(Centre(), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(kWidth / 2, 10), {255, 255, 255})); // below y = 450
}

// States 101 and 102 show page 1, 113 and 114 page 7, on black.
TEST_F(FrontEndDrawing, CreditsPageByState) {
  // Red is 30 times the page number, at most 210, so the colour read back names the page.
  for (int page = 1; page <= 7; ++page)
    host.Form().Textures[page] = SolidTexture(static_cast<uint8_t>(page * 30), 0, 200);
  for (int32_t state : {101, 102, 105, 113, 114}) {
    // Two states share a page through integer division: 101 and 102 give 1, 105 gives 3, 113 and
    // 114 give 7.
    const int page = (state - 99) / 2;
    Show(state, 1.5f);
    EXPECT_TRUE(ColourNear(Centre(), {page * 30, 0, 200})) << state;
    EXPECT_TRUE(ColourNear(Corner(), {0, 0, 0})) << state;
  }
  // Page 2 has red 60 and blue 200; half brightness leaves 30 and 100.
  Show(103, 0.5f);
  EXPECT_TRUE(ColourNear(Centre(), {30, 0, 100}));
}

TEST_F(FrontEndDrawing, EndingPictureBrightensWithTheTimer) {
  view->EndTexture = SolidTexture(255, 255, 255);
  // The timer runs on a longer scale than the logo's value: 5 is half brightness, and 25 is past
  // full and saturates.
  Show(TFrontEndState::Ending, 5);
  EXPECT_TRUE(ColourNear(Corner(), {128, 128, 128}));
  Show(TFrontEndState::Ending, 25);
  EXPECT_TRUE(ColourNear(Corner(), {255, 255, 255}));
}

// The closing picture enters from below and has left over the top at 1900.
TEST_F(FrontEndDrawing, EndingScrollMovesTheClosingPicture) {
  view->End2Texture = SolidTexture(0, 0, 255);
  view->TheEndTexture = SolidTexture(255, 0, 0);
  // At 31 the closing picture has not reached the centre, so the blue background shows there; at
  // 700 it covers the centre but not the left margin.
  Show(TFrontEndState::Ending2, 31);
  EXPECT_TRUE(ColourNear(Centre(), {0, 0, 255}));
  Show(TFrontEndState::Ending2, 700);
  EXPECT_TRUE(ColourNear(Centre(), {255, 0, 0}));
  EXPECT_TRUE(ColourNear(Pixel(20, kHeight / 2), {0, 0, 255})); // left of x = 100
  Show(TFrontEndState::Ending2, 1900);
  EXPECT_TRUE(ColourNear(Centre(), {0, 0, 255}));
}

// The pauses draw nothing and clear nothing; every screen leaves clockwise front faces.
TEST_F(FrontEndDrawing, PausesDrawNothing) {
  for (int32_t state : {3, 4, 7, 0}) {
    // Green is a colour no screen here draws, so finding it afterwards proves that the frame was
    // left alone.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Show(state, 0);
    EXPECT_TRUE(ColourNear(Centre(), {0, 255, 0})) << state;
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CW);
  }
}

TEST_F(FrontEndDrawing, MainMenuThroughTheDispatch) {
  view->LogoTexture = SolidTexture(0, 255, 0);
  // The pointer rests in a corner, away from the buttons. The value 0 also shows that the menu,
  // unlike the splash, is not dimmed by it.
  mouseX = mouseY = 0;
  Show(TFrontEndState::MainMenu, 0);
  EXPECT_TRUE(ColourNear(Centre(), {0, 255, 0}));
}

} // namespace
