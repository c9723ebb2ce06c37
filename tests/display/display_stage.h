#pragma once
// The game in the window the program opens, on whatever screen the test runs (full screen, the
// 4:3 picture that fits the settings' 1152 x 864 and the screen), over a scratch copy of the
// sample data with every level open and a quick save. Frames are drawn without stepping the game, each from the same seed, so a
// frame drawn twice differs only where the test changed what is drawn.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "ink.h"
#include "tools/frame_stage/frame_stage.h"

class TDisplayStage {
public:
  // Full screen as the program opens it; with settings, that display size instead of the
  // settings file's; or in a plain window of the settings' size, as on a display of that mode.
  // Opened() tells whether it worked, Error() why not.
  explicit TDisplayStage(TScreenSize settings = {}, bool fullScreen = true);
  ~TDisplayStage();
  TDisplayStage(const TDisplayStage&) = delete;
  TDisplayStage& operator=(const TDisplayStage&) = delete;

  bool Opened() const { return opened_; }
  const std::string& Error() const { return error_; }
  TFrameStage& Stage() { return stage_; }
  TView& View() { return *stage_.View; }
  Tvform& Form() { return stage_.Form; }
  TWorld& World() { return *stage_.Form.World; }
  const std::string& ExeDir() const { return exeDir_; }
  bool CloseAsked = false; // the main menu's Exit asked the program to end

  TScreenSize WindowSize() const;
  // Where the picture lies in the window.
  TWindowRect Fit() const;

  // A front-end screen at rest: no fade, no slide, the pointer in the window's top left corner.
  void ShowFrontEnd(int32_t state);
  // Level n begun as the menus begin it, played for ticks 25 ms ticks with no input.
  bool PlayLevel(int32_t n, int ticks);

  // One frame of the current state, and what the window or the picture then shows.
  TBmpPicture DrawWindow();
  TBmpPicture DrawPicture();

  // The ink in the window of what the given textures draw: the frame drawn with them against
  // the frame drawn with a clear texture in their place.
  std::vector<TInkBox> WindowTextInk(); // the two text fonts, in lines of text
  TInkBox WindowInkOf(int32_t& texture);
  // As WindowInkOf, in groups of ink no further than joinX apart (the two arrows of one picture).
  std::vector<TInkBox> WindowInkGroupsOf(int32_t& texture, int joinX);
  std::vector<TInkBox> PictureTextInk();
  // The picture drawn with its texts' letters and drawn without them (the fill font; the outline
  // font's glow around the letters stays in both).
  struct TPicturePair {
    TBmpPicture With, Without;
  };
  TPicturePair PictureWithAndWithoutLetters();

  // The left button pressed with the pointer at a window point, one frame drawn (menus act
  // inside the drawing), the button released.
  void ClickAt(int x, int y);

private:
  TPicturePair TextTwice(bool window, bool lettersOnly);
  TPicturePair WindowWithAndWithout(int32_t& texture);
  std::vector<TInkBox> TextInk(bool window);
  TBmpPicture Draw(bool window);

  std::string exeDir_;
  TFrameStage stage_;
  std::string error_;
  bool opened_ = false;
  uint32_t clear_ = 0; // a 1 x 1 texture of transparent black
};

// The ink of texts, one box per line of text (a menu item, a level entry), on a picture whose
// text is laid out over width x height pixels.
std::vector<TInkBox> LinesOfText(const TBmpPicture& with, const TBmpPicture& without, int width,
                                 int height);
// Boxes whose centres lie within tolerance of each other's height, top row first, each row left
// to right.
std::vector<std::vector<TInkBox>> InkRows(std::vector<TInkBox> boxes, int tolerance);
