/*
 * Applies the editor's input to the camera, the board and the smoothing count without touching GL.
 * The cursor arrives as a world point; its x and z, truncated and clamped, pick the board cell
 * that keys and clicks change. StepEditorCamera polls the keyboard and stores the result in the
 * form, where its next call reads Shift before polling again. Key and click edits write directly
 * into the world's cells and counts.
 */
#include "presentation/screens/editor_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/delphi_math.h"
#include "game/virtual_keys.h"
#include "game/world_lists.h"

namespace {

// With Shift both amounts are added, so an edge scrolls 0.57 + 1.56 = 2.13 in one step.
constexpr double kEdgeScroll = 0.57, kFastEdgeScroll = 1.56;
constexpr double kTurn = 0.01, kMove = 0.05, kEase = 0.1;
constexpr int32_t kMaxCellValue = 25; // height and decor
constexpr int32_t kMaxSmoothPasses = 80;

bool KeyDown(const TInputState& in, int vk) {
  // Only the top bit means held; the lower bits are ignored.
  return (in.Keys[vk] & 0x80) != 0;
}

// int64: a far-away cursor truncates to the integer limits, and the brush adds to that.
int32_t ClampToBoard(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kBoardSize - 1));
}

void ScrollAtEdges(TVec4d& target, int32_t x, int32_t y, int32_t width, int32_t height,
                   double amount) {
  // The sides are tested separately, so a corner scrolls along both axes.
  if (x == 0) target.x -= amount;
  if (y == 0) target.z -= amount;
  if (x == width - 1) target.x += amount;
  if (y == height - 1) target.z += amount;
}

void BrushCell(const TEditorTools& tools, TButton button, TBoardCell& cell) {
  // The middle button sets neither flag, so it leaves the cell unchanged.
  const bool left = button == TButton::Left, right = button == TButton::Right;
  if (tools.Mode == TBrushMode::ModifyHeight) {
    if (left) cell.Height = std::min(kMaxCellValue, cell.Height + 1);
    if (right) cell.Height = std::max(0, cell.Height - 1);
  } else if (tools.Mode == TBrushMode::ModifyDecor) {
    if (left) cell.Decor = std::min(kMaxCellValue, cell.Decor + 1);
    if (right) cell.Decor = std::max(0, cell.Decor - 1);
  }
}

} // namespace

TCell EditorCell(const TVec4d& cursor) {
  return {ClampToBoard(Trunc(cursor.x)), ClampToBoard(Trunc(cursor.z))};
}

void StepEditorCamera(Tvform& f, int32_t mouseX, int32_t mouseY, int32_t width, int32_t height) {
  TWorld& w = *f.World;
  ScrollAtEdges(w.CameraTarget, mouseX, mouseY, width, height, kEdgeScroll);
  // Shift as the previous step polled it.
  if (KeyDown(f.Input, Vk::Shift))
    ScrollAtEdges(w.CameraTarget, mouseX, mouseY, width, height, kFastEdgeScroll);

  // Each step closes a tenth of the gap, so a gap of 10 leaves 9, then 8.1. Key moves further down
  // change the target only, and so reach the position on the next step.
  w.CameraPos.x = TKVOGL::Lerp(w.CameraPos.x, w.CameraTarget.x, kEase);
  w.CameraPos.y = TKVOGL::Lerp(w.CameraPos.y, w.CameraTarget.y, kEase);
  w.CameraPos.z = TKVOGL::Lerp(w.CameraPos.z, w.CameraTarget.z, kEase);
  w.CameraPos.w = 1;

  // With no poll service the previous input stays in force.
  if (f.Services.PollInput) f.Input = f.Services.PollInput();
  const TInputState& in = f.Input;
  if (KeyDown(in, Vk::Left)) w.CameraRot.y += kTurn;
  if (KeyDown(in, Vk::Right)) w.CameraRot.y -= kTurn;
  if (KeyDown(in, Vk::Down)) w.CameraRot.x -= kTurn;
  if (KeyDown(in, Vk::Up)) w.CameraRot.x += kTurn;
  const double h = w.CameraRotTarget.y; // the editor heading: the arrows leave it alone
  if (KeyDown(in, Vk::W)) {
    // Moves along the heading: at 0 the step is 0.05 toward +z, at a quarter turn 0.05 toward +x.
    w.CameraTarget.x += kMove * std::sin(h);
    w.CameraTarget.z += kMove * std::cos(h);
  }
  if (KeyDown(in, Vk::S)) {
    w.CameraTarget.x -= kMove * std::sin(h);
    w.CameraTarget.z -= kMove * std::cos(h);
  }
  // A and D raise and lower the target; they do not move it sideways.
  if (KeyDown(in, Vk::A)) w.CameraTarget.y += kMove;
  if (KeyDown(in, Vk::D)) w.CameraTarget.y -= kMove;
}

void EditorCharacter(Tvform& f, uint8_t ch) {
  if (ch == '+') {
    f.SmoothPasses = std::min(kMaxSmoothPasses, f.SmoothPasses + 1);
    return;
  }
  if (ch == '-') {
    f.SmoothPasses = std::max(0, f.SmoothPasses - 1);
    return;
  }

  // The first piece of each textured pair; the pair is laid as a checkerboard.
  struct TPieceKey {
    uint8_t ch;
    int32_t piece;
    bool pair;
  };
  static constexpr TPieceKey kKeys[] = {
      {'5', 1, true},   {'6', 3, true},   {'4', 5, true},   {'8', 7, true},
      {'2', 9, true},   {'9', 11, true},  {'7', 13, true},  {'1', 15, true},
      {'3', 17, true},  {'z', 19, true},  {'x', 21, false}, {'c', 22, false},
      {'l', 23, false}, {'k', 24, false}, {'o', 25, false}, {'p', 26, false}};
  const auto* key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [ch](const TPieceKey& k) { return k.ch == ch; });
  if (key == std::end(kKeys)) return;
  const TCell c = EditorCell(f.EditorCursor);
  // Clamped coordinates are never negative, so each remainder is 0 or 1. Key '5' at cell 3, 4
  // gives 1 ^ 0 = 1 and lays piece 2; at 3, 5 it gives 0 and lays piece 1.
  const int32_t checker = (c.X % 2) ^ (c.Z % 2);
  f.World->Cell(c.X, c.Z).Piece = key->piece + (key->pair ? checker : 0);
}

void EditorClick(TWorld& w, const TEditorTools& tools, TButton button, const TVec4d& cursor) {
  if (!tools.Open) return; // the brush settings come from the tool window
  // In the two add modes any other button removes the last entry of the list, wherever the cursor
  // is.
  const bool left = button == TButton::Left;
  if (tools.Mode == TBrushMode::AddBonus || tools.Mode == TBrushMode::AddEnemy) {
    const TCell cell = EditorCell(cursor);
    if (tools.Mode == TBrushMode::AddBonus) {
      if (left)
        SpawnBonus(w, tools.Number, cell);
      else
        w.BonusCount = std::max(w.BonusCount - 1, 0);
    } else {
      if (left)
        SpawnUnit(w, tools.Number, cell, tools.Duty);
      else
        w.UnitCount = std::max(w.UnitCount - 1, kPlayerUnit); // never the player
    }
    return;
  }

  // Square brush from the cursor toward +x and +z; past the edge the edge cell repeats.
  const int64_t x0 = Trunc(cursor.x), z0 = Trunc(cursor.z);
  // A size of 3 at x 4.6 covers columns 4, 5 and 6; zero or less changes nothing. Cells repeated
  // at an edge are stepped again, up to nine times in the corner for size 3.
  const int32_t n = tools.Number;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j)
      BrushCell(tools, button, w.Cell(ClampToBoard(x0 + i), ClampToBoard(z0 + j)));
  // Runs once after the whole brush, so the search sees all the new decor values.
  if (tools.Mode == TBrushMode::ModifyDecor && left && n > 0) FindBallSpawners(w);
}

std::string EditorInfoText(const TVec4d& cursor) {
  // A cursor at -2.5, 7.9 reads " -2, 7", although an edit there lands in column 0.
  return " " + std::to_string(Trunc(cursor.x)) + ", " + std::to_string(Trunc(cursor.z));
}
