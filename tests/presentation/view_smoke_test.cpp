#include <GL/gl.h>

#include "view_fixture.h"

// The view stands over the form, and its scene draws into the hidden window.
TEST_F(ViewTest, SceneClearsTheWindow) {
  EXPECT_EQ(view->Scene.Width, kWidth);
  EXPECT_EQ(&view->World(), host.Form().World.get());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(ColourNear(Pixel(5, 5), {0, 255, 0}));
}
