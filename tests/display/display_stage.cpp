/*
 * Opens the game on a scratch folder and measures what it draws by comparing pixels. A measurement
 * draws the current state twice, the second time with a transparent texture swapped in for the one
 * of interest, and the pixels that differ are the ink; the view's texture fields are put back
 * before the result is returned. The constructor has to succeed before anything is measured, and
 * ShowFrontEnd or PlayLevel sets the state that later draws show.
 */
#include "display_stage.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>

#include "game/random.h"
#include "game/saves.h"
#include "game/scores.h"
#include "presentation/frame.h"
#include "presentation/input_handlers.h"
#include "support/game_written.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSeed = 77;
// Letters and words of one line of text lie closer together than lines and columns: the ink
// gap of a word space is under 5 % of the width at every picture size (thin strokes of a small
// picture leave less ink), the level selection's columns lie over 11 % apart.
constexpr double kJoinAcross = 0.08, kJoinDown = 0.01; // of the picture's width and height

// The sample data hard-linked into a folder of its own: the game writes its files by renaming
// new ones into place, so the build's files stay as they are. What the game writes is left out,
// as anything a failed run left in the build.
std::string MakeScratchFolder() {
  const fs::path build = BuildRootOfThisProgram();
  static int made = 0;
  // The process id keeps test programs running side by side apart, the counter keeps stages within
  // one program apart: the second stage of process 4242 gets display-4242-2.
  const fs::path dir =
      build / "tests" / ("display-" + std::to_string(getpid()) + "-" + std::to_string(++made));
  fs::remove_all(dir);
  fs::create_directories(dir / "gdata");
  for (const fs::directory_entry& e : fs::directory_iterator(build / "gdata"))
    if (!WrittenByTheGame(e.path()))
      fs::copy(e.path(), dir / "gdata" / e.path().filename(),
               fs::copy_options::recursive | fs::copy_options::create_hard_links);
  fs::copy_file(build / "Vorlix.dat", dir / "Vorlix.dat");
  TScores scores{};
  scores.BestLevel = 14;
  SaveScores(scores, (dir / "gdata" / "scores.dat").string());
  return dir.string() + "/";
}

// Needs a current GL context, so the constructor calls it only once the stage is open. Leaves the
// new texture bound.
uint32_t ClearTexture() {
  GLuint name = 0;
  const uint8_t texel[4] = {0, 0, 0, 0};
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  return name;
}

} // namespace

TDisplayStage::TDisplayStage(TScreenSize settings, bool fullScreen) : exeDir_(MakeScratchFolder()) {
  const bool open =
      fullScreen ? OpenFullScreenStage(stage_, exeDir_, error_, settings)
                 : OpenFrameStage(stage_, exeDir_, settings.Width, settings.Height, true, error_);
  if (!open) return;
  clear_ = ClearTexture();
  View().Close = [this] { CloseAsked = true; };
  // A quick save for the level selection to offer.
  if (!PlayLevel(1, 1) || !SaveQuickSave(Form())) {
    error_ = "no quick save could be written in " + exeDir_;
    return;
  }
  opened_ = true;
}

TDisplayStage::~TDisplayStage() {
  // Runs while stage_ still exists, since members are destroyed after this body. If opening
  // succeeded but the constructor stopped early, the name is still valid or 0, and GL ignores 0.
  if (stage_.View) glDeleteTextures(1, &clear_);
  std::error_code ignored;
  fs::remove_all(exeDir_, ignored);
}

TScreenSize TDisplayStage::WindowSize() const {
  TScreenSize size;
  DrawableSize(stage_.Window, size.Width, size.Height);
  return size;
}

TWindowRect TDisplayStage::Fit() const {
  return PictureRect(stage_.Window);
}

void TDisplayStage::ShowFrontEnd(int32_t state) {
  Tvform& f = Form();
  World().GameState = TGameState::FrontEnd;
  World().FadeColor = {0, 0, 0, 0};
  f.FrontEndState = state;
  f.FrontEndValue = 1;
  f.MenuSlide = 0;
  // Shown and wanted hero start out equal, so a test can tell from HeroWanted alone which arrow
  // was clicked: from hero 1 the left one is expected to give 7, the right one 2.
  f.HeroShown = f.HeroWanted = 1;
  f.ContinueMode = 0;
  f.MouseLeft = 0;
  f.Paused = f.InGameMenu = 0;
  stage_.PointerX = stage_.PointerY = 0;
}

bool TDisplayStage::PlayLevel(int32_t n, int ticks) {
  const bool played = PlayStageLevel(stage_, n, ticks);
  World().FadeColor = {0, 0, 0, 0};
  Form().Paused = Form().InGameMenu = 0;
  // Set again after play, so the level selection offers every level whatever the level's start or
  // its ticks did to the scores.
  Form().Scores.BestLevel = 14;
  return played;
}

TBmpPicture TDisplayStage::Draw(bool window) {
  RandSeed = kSeed;
  DrawFrame(View());
  TBmpPicture picture;
  if (window) {
    picture.Pixels = ReadStageWindowPixels(stage_, picture.Width, picture.Height);
  } else {
    picture.Width = View().Scene.Width;
    picture.Height = View().Scene.Height;
    picture.Pixels = ReadStagePixels(stage_);
  }
  return picture;
}

TBmpPicture TDisplayStage::DrawWindow() {
  return Draw(true);
}

TBmpPicture TDisplayStage::DrawPicture() {
  return Draw(false);
}

TDisplayStage::TPicturePair TDisplayStage::TextTwice(bool window, bool lettersOnly) {
  TPicturePair pair;
  pair.With = Draw(window);
  TView& v = View();
  const int32_t outline = v.FontRTexture, fill = v.Font2Texture;
  v.Font2Texture = static_cast<int32_t>(clear_);
  // With lettersOnly the outline font keeps its own texture in both frames, so its glow cancels
  // out in the comparison.
  if (!lettersOnly) v.FontRTexture = static_cast<int32_t>(clear_);
  pair.Without = Draw(window);
  v.FontRTexture = outline;
  v.Font2Texture = fill;
  return pair;
}

std::vector<TInkBox> TDisplayStage::TextInk(bool window) {
  const TPicturePair pair = TextTwice(window, false);
  // Gaps are scaled to the picture's rectangle, not the whole window, because bars beside the
  // picture would otherwise widen them.
  return LinesOfText(pair.With, pair.Without, window ? Fit().Width : View().Scene.Width,
                     window ? Fit().Height : View().Scene.Height);
}

std::vector<TInkBox> TDisplayStage::WindowTextInk() {
  return TextInk(true);
}

std::vector<TInkBox> TDisplayStage::PictureTextInk() {
  return TextInk(false);
}

TDisplayStage::TPicturePair TDisplayStage::PictureWithAndWithoutLetters() {
  return TextTwice(false, true);
}

// The texture must be a reference to the view's own field, because the swap is made in place for
// the next draw to pick up; a copy would leave both frames alike.
TDisplayStage::TPicturePair TDisplayStage::WindowWithAndWithout(int32_t& texture) {
  TPicturePair pair;
  pair.With = DrawWindow();
  const int32_t kept = texture;
  texture = static_cast<int32_t>(clear_);
  pair.Without = DrawWindow();
  texture = kept;
  return pair;
}

TInkBox TDisplayStage::WindowInkOf(int32_t& texture) {
  const TPicturePair pair = WindowWithAndWithout(texture);
  return InkBox(pair.With, pair.Without, kInkThreshold);
}

std::vector<TInkBox> TDisplayStage::WindowInkGroupsOf(int32_t& texture, int joinX) {
  const TPicturePair pair = WindowWithAndWithout(texture);
  return InkGroups(pair.With, pair.Without, kInkThreshold, joinX, joinX);
}

// The pointer is set before the press and stays at the point afterwards, until ShowFrontEnd or
// another click moves it.
void TDisplayStage::ClickAt(int x, int y) {
  stage_.PointerX = x;
  stage_.PointerY = y;
  FormMouseDown(View(), TButton::Left);
  RandSeed = kSeed;
  DrawFrame(View());
  FormMouseUp(View(), TButton::Left);
}

// For a picture of 1152 x 864 ink joins over gaps of 92 pixels across and 8 down: a word space of
// 5 % is 57 pixels and is bridged, a column gap of 11 % is 126 and is not.
std::vector<TInkBox> LinesOfText(const TBmpPicture& with, const TBmpPicture& without, int width,
                                 int height) {
  return InkGroups(with, without, kInkThreshold, static_cast<int>(width * kJoinAcross),
                   static_cast<int>(height * kJoinDown));
}

std::vector<std::vector<TInkBox>> InkRows(std::vector<TInkBox> boxes, int tolerance) {
  std::sort(boxes.begin(), boxes.end(),
            [](const TInkBox& a, const TInkBox& b) { return a.CentreY() < b.CentreY(); });
  std::vector<std::vector<TInkBox>> rows;
  for (const TInkBox& box : boxes) {
    // Compared with the row's first, topmost box, not its latest, so a row cannot creep downward:
    // with tolerance 10, centres 100, 108 and 115 give one row of two and a new row for 115.
    if (rows.empty() || box.CentreY() - rows.back().front().CentreY() > tolerance)
      rows.emplace_back();
    rows.back().push_back(box);
  }
  for (auto& row : rows)
    std::sort(row.begin(), row.end(),
              [](const TInkBox& a, const TInkBox& b) { return a.Left < b.Left; });
  return rows;
}
