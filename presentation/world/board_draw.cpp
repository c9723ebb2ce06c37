// The board: its ground pieces, the seabed under water levels and the decoration on the cells.

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/screen_quads.h"
#include "game/board.h"
#include "presentation/draw_helpers.h"
#include "presentation/view.h"
#include "presentation/world/game_view.h"
#include "presentation/world/view_volume.h"
#include "presentation/world/world_draw_helpers.h"

namespace {

constexpr int kPieceModels = 27; // pieces 0..26; other values have no model
// The rasteriser starts on each batch of this many pieces while the next batch is sent.
constexpr int kPiecesPerFlush = 100;

TCellWindow ViewWindow(TView& v) {
  const TWorld& w = v.World();
  return TileWindow(w.CameraPos.x, w.CameraPos.z, w.Units[v.Form.PlayerUnit].Pos.y);
}

// Models are built z up in their own units and stand on the cell's top surface.
void ModelTransformAt(int x, int z, int32_t height) {
  glTranslatef(static_cast<float>(x), static_cast<float>(height / 4.0 - 0.5),
               static_cast<float>(z));
  glRotatef(-90, 1, 0, 0);
  glScalef(0.005f, 0.005f, 0.005f);
}

struct TPlacedPiece {
  int X, Z;
  int32_t Height;
  const TKVOGL_Model* Model;
};

// Models without a box (no meshes) always count as inside.
bool PlacedModelOutsideView(const TViewVolume& volume, const TKVOGL_Model& model, int x, int z,
                            int32_t height) {
  const TModelBounds& b = model.Bounds;
  if (b.Empty) return false;
  // As ModelTransformAt places it: x + 0.005 mx, height / 4 - 0.5 + 0.005 mz, z - 0.005 my.
  const double base = height / 4.0 - 0.5;
  return BoxOutside(volume, {x + 0.005 * b.Low[0], base + 0.005 * b.Low[2], z - 0.005 * b.High[1]},
                    {x + 0.005 * b.High[0], base + 0.005 * b.High[2], z - 0.005 * b.Low[1]}, 0);
}

bool PieceOutsideView(const TViewVolume& volume, const TPlacedPiece& p) {
  return PlacedModelOutsideView(volume, *p.Model, p.X, p.Z, p.Height);
}

// The model placed at the cell, under ModelTransformAt; one wholly outside the view only leaves
// the state its list leaves.
void CallCellModel(const TViewVolume& volume, const TKVOGL_Model& model, int x, int z,
                   int32_t height) {
  if (model.DisplayList == 0) return;
  if (PlacedModelOutsideView(volume, model, x, z, height))
    model.LeaveEndState();
  else
    glCallList(static_cast<GLuint>(model.DisplayList));
}

void Colour(const TColor4& c) {
  glColor4f(c.r, c.g, c.b, c.a);
}

// A blob shadow laid flat 0.01 above the ground under the cell's centre; it darkens the frame.
void DrawDecorShadow(TView& v, const TViewVolume& volume, int x, int z, float half) {
  glColor4f(1, 1, 1, 1);
  glPushMatrix();
  glDepthMask(GL_FALSE);
  const float cx = x + 0.5f, cz = z + 0.5f;
  const float lift = BoardHeightAt(v.World(), {cx, 0, cz}) + 1.01f;
  glTranslatef(cx, lift, cz);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.Form.Textures[Slot::BlobShadow]));
  glRotatef(-90, 1, 0, 0);
  // The quad lies at -1 along its own z, turned to the height lift - 1.
  if (BoxOutside(volume, {cx - half, lift - 1.0, cz - half}, {cx + half, lift - 1.0, cz + half}, 0))
    glTexCoord2f(0, 1); // what the quad's last vertex leaves current
  else
    DrawQuad(-half, -half, half, half);
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPopMatrix();
}

void DrawDecorCell(TView& v, const TViewVolume& volume, int x, int z, const TBoardCell& cell) {
  const int32_t kind = cell.Decor;
  if (kind < TDecorKind::FirTree || kind > TDecorKind::Grass2) return;
  const TKVOGL_Model& model = v.WorldModels[26 + kind];
  const TColor4& day = v.World().Params().DayColor;
  switch (kind) {
  case TDecorKind::FirTree:
  case TDecorKind::Palm:
  case TDecorKind::FirTree2:
    DrawDecorShadow(v, volume, x, z, 0.5f);
    Colour(day);
    glPushMatrix();
    ModelTransformAt(x, z, cell.Height);
    CallCellModel(volume, model, x, z, cell.Height);
    glPopMatrix();
    break;
  case TDecorKind::BallSpawner:
  case TDecorKind::Barrel:
    glColor4f(1, 1, 1, 1);
    glEnable(GL_LIGHTING);
    glEnable(GL_RESCALE_NORMAL);
    glPushMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ModelTransformAt(x, z, cell.Height);
    CallCellModel(volume, model, x, z, cell.Height);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    SetSphereMapping(true);
    CallCellModel(volume, model, x, z, cell.Height);
    SetSphereMapping(false);
    glPopMatrix();
    glDisable(GL_RESCALE_NORMAL);
    glDisable(GL_LIGHTING);
    break;
  case TDecorKind::LanternOrange:
  case TDecorKind::LanternBlue: {
    DrawDecorShadow(v, volume, x, z, 0.3f);
    glEnable(GL_LIGHTING);
    glEnable(GL_RESCALE_NORMAL);
    glPushMatrix();
    ModelTransformAt(x, z, cell.Height);
    glColor4f(1, 1, 1, 1);
    CallCellModel(volume, model, x, z, cell.Height);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    const TKVOGL_Model& lamp = kind == TDecorKind::LanternOrange ? v.LampModel : v.Lamp2Model;
    CallCellModel(volume, lamp, x, z, cell.Height);
    CallCellModel(volume, lamp, x, z, cell.Height);
    glPopMatrix();
    glDisable(GL_RESCALE_NORMAL);
    glDisable(GL_LIGHTING);
    break;
  }
  default: // grass
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Colour(day);
    glDepthMask(GL_FALSE);
    glPushMatrix();
    ModelTransformAt(x, z, cell.Height);
    CallCellModel(volume, model, x, z, cell.Height);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    break;
  }
}

} // namespace

void DrawTiles(TView& v) {
  const TWorld& w = v.World();
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_RESCALE_NORMAL);
  glEnable(GL_COLOR_MATERIAL);
  // World 5's pieces are see-through by the day colour's alpha.
  if (w.Params().WorldNumber == 5)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Colour(w.Params().DayColor);

  // Farthest first: x and z rising, away from the camera that looks towards low x and z.
  const TCellWindow cells = ViewWindow(v);
  // A player far below the board (falling) empties the window along z, or along both axes.
  const int64_t columns = std::max(0, cells.X2 - cells.X1 + 1),
                rows = std::max(0, cells.Z2 - cells.Z1 + 1);
  std::vector<TPlacedPiece> pieces;
  pieces.reserve(static_cast<size_t>(columns * rows));
  bool reversible = w.Params().WorldNumber != 5;
  for (int x = cells.X1; x <= cells.X2; ++x)
    for (int z = cells.Z1; z <= cells.Z2; ++z) {
      const TBoardCell& cell = w.Cell(x, z);
      // Piece 0 is no ground piece: its slot holds the teleport's glass shell, never a tile.
      if (cell.Height <= 0 || cell.Piece <= 0 || cell.Piece >= kPieceModels) continue;
      const TKVOGL_Model& model = v.WorldModels[cell.Piece];
      pieces.push_back({x, z, cell.Height, &model});
      reversible = reversible && model.ReversedList != 0;
    }
  if (pieces.empty()) {
    glEnable(GL_BLEND);
    return;
  }
  const TViewVolume volume = CurrentViewVolume();
  int drawn = 0;
  const auto draw = [&volume, &drawn](const TPlacedPiece& p, int32_t list) {
    if (PieceOutsideView(volume, p)) return;
    glPushMatrix();
    ModelTransformAt(p.X, p.Z, p.Height);
    if (list != 0) glCallList(static_cast<GLuint>(list));
    glPopMatrix();
    if (++drawn % kPiecesPerFlush == 0) glFlush();
  };
  if (reversible) {
    // Opaque pieces go nearest first, so the depth test spares the shading of what they hide.
    // Their triangles run backwards too, and the strict test leaves every tie to the triangle
    // that wins it when drawn farthest first under LEQUAL: the same pixels.
    glDepthFunc(GL_LESS);
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) draw(*p, p->Model->ReversedList);
    glDepthFunc(GL_LEQUAL);
  } else {
    for (const TPlacedPiece& p : pieces) draw(p, p.Model->DisplayList);
  }
  // The state the last piece of the farthest-first order leaves, whichever was drawn last.
  if (const int32_t end = pieces.back().Model->EndStateList; end != 0)
    glCallList(static_cast<GLuint>(end));
  glEnable(GL_BLEND);
}

// The height map as one quad strip per column; its texture repeats 30 times over 255 cells.
void DrawSeabed(TView& v) {
  const TWorld& w = v.World();
  const TColor4& day = w.Params().DayColor;
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_RESCALE_NORMAL);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScalef(30, 30, 30);
  glMatrixMode(GL_MODELVIEW);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.Form.Textures[Slot::Bottom]));
  glFrontFace(GL_CW);
  glColor4f(1.5f * day.r, 1.5f * day.g, 1.5f * day.b, 1);

  const TCellWindow cells =
      SeabedWindow(w.CameraPos.x, w.CameraPos.z, w.Units[v.Form.PlayerUnit].Pos.y);
  for (int x = cells.X1; x <= cells.X2; ++x) {
    glBegin(GL_QUAD_STRIP);
    for (int z = cells.Z1; z <= cells.Z2; ++z) {
      glTexCoord2f(x / 255.0f, z / 255.0f);
      glVertex3f(static_cast<float>(x), SeabedHeight(v, x, z), static_cast<float>(z));
      glTexCoord2f((x + 1) / 255.0f, z / 255.0f);
      glVertex3f(static_cast<float>(x + 1), SeabedHeight(v, x + 1, z), static_cast<float>(z));
    }
    glEnd();
  }

  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

// The lit kinds use the scene lights as the unit drawing left them.
void DrawDecor(TView& v) {
  const TWorld& w = v.World();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glEnable(GL_RESCALE_NORMAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const TCellWindow cells = ViewWindow(v);
  const TViewVolume volume = CurrentViewVolume();
  for (int x = cells.X1; x <= cells.X2; ++x)
    for (int z = cells.Z1; z <= cells.Z2; ++z) DrawDecorCell(v, volume, x, z, w.Cell(x, z));
  glDisable(GL_RESCALE_NORMAL);
}
