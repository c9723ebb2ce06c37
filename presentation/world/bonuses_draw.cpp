// The bonuses: camera-facing quads over a dark glow. Kinds without a picture in the game show
// their icons in the editor.

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/screen_quads.h"
#include "game/board.h"
#include "presentation/view.h"
#include "presentation/world/game_view.h"
#include "presentation/world/view_volume.h"
#include "presentation/world/world_draw_helpers.h"

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The editor's icon of a kind without a picture in the game; 0 for the kinds drawn in the game.
int32_t EditorIcon(const TView& v, int32_t kind) {
  switch (kind) {
  case 4:
    return v.CursorTexture;
  case 6:
    return v.HaloTexture;
  case 7:
    return v.RainOnTexture;
  case 8:
    return v.RainOffTexture;
  case 9:
    return v.SnowOnTexture;
  case 10:
    return v.SnowOffTexture;
  default:
    return 0;
  }
}

bool KindDrawn(const TView& v, int32_t kind) {
  if (kind == 1 || kind == 2 || kind == 3 || kind == 5) return true;
  const bool editorKind = kind == 4 || (kind >= 6 && kind <= 10);
  return editorKind && v.Form.World->GameState == TGameState::LevelEditor;
}

void Bind(int32_t texture) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

// The quad at z = 0, or for a bonus off the screen only the texture coordinates its last vertex
// leaves current.
void Quad(bool outside, double x1, double y1, double x2, double y2, double s1 = 0, double t1 = 0,
          double s2 = 1, double t2 = 1) {
  if (outside)
    glTexCoord2f(static_cast<float>(s1), static_cast<float>(t2));
  else
    DrawQuadTexZ0(x1, y1, x2, y2, s1, t1, s2, t2);
}

// A bonus wholly off the screen sets every state its drawing would but sends no quad; the glow
// is its widest quad.
void DrawBonus(TView& v, const TBonus& b) {
  const auto& textures = v.Form.Textures;
  const double s = b.Size;
  const bool outside = BoxOutsideCurrentView({-3 * s, -3 * s, 0}, {3 * s, 3 * s, 0});
  glDepthMask(GL_FALSE);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);

  Bind(textures[Slot::Glow]);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(0.5f, 0.5f, 0.5f, 1);
  Quad(outside, -3 * s, -3 * s, 3 * s, 3 * s);

  if (b.Kind >= 1 && b.Kind <= 3) {
    glColor4f(b.Color.r, b.Color.g, b.Color.b, b.Color.a);
    Bind(textures[Slot::BonusSheets + b.Kind - 1]);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    const TSheetFrame f = BonusSheetFrame(b.Frame);
    for (int k = 0; k < 2; ++k) Quad(outside, -s, -s, s, s, f.S1, f.T1, f.S2, f.T2);
  } else if (b.Kind == 5) {
    // The portrait upright: texture (0, 0) at the top left.
    const int32_t slot = Slot::Portraits + v.World().Hero;
    glColor4f(1, 1, 1, 1);
    Bind(slot >= 0 && slot < kTextureSlotCount ? textures[slot] : 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Quad(outside, -s, s, s, -s);
  } else {
    glColor4f(b.Color.r, b.Color.g, b.Color.b, b.Color.a);
    Bind(EditorIcon(v, b.Kind));
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    Quad(outside, -s, -s, s, s);
  }
  glDepthMask(GL_TRUE);
}

} // namespace

void DrawBonuses(TView& v) {
  const TWorld& w = v.World();
  const TVec3 camera{static_cast<float>(w.CameraPos.x), static_cast<float>(w.CameraPos.y),
                     static_cast<float>(w.CameraPos.z)};
  const int32_t count = std::min(w.BonusCount, kMaxBonuses);
  for (int32_t i = 1; i <= count; ++i) {
    const TBonus& b = w.Bonuses[i];
    glPushMatrix();
    if (KindDrawn(v, b.Kind)) {
      // a the elevation, b the angle about the vertical axis: the quad faces the camera.
      float angles[2] = {0, 0};
      AnglesBetween(b.Pos, camera, angles);
      glTranslatef(b.Pos.x, b.Pos.y, b.Pos.z);
      glRotatef(static_cast<float>(-angles[1] * kDegrees), 0, 1, 0);
      glRotatef(static_cast<float>(-angles[0] * kDegrees), 1, 0, 0);
      DrawBonus(v, b);
    }
    glPopMatrix();
  }
}
