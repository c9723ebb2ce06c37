/*
 * Builds and draws the score screen after a game and the table of top scores. The text and
 * positions come from functions that only read the form, while the drawing functions set
 * TextColorA and TextColorB and pass each text to DrawLayers. Text is blended additively, so a
 * flicker layer of random strength over the outline makes it shimmer. UpdateTopScores takes the
 * player back to the main menu.
 */
#include "presentation/screens/score_screens.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "game/fade.h"
#include "game/random.h"
#include "game/short_string.h"
#include "game/sound.h"
#include "presentation/screens/menu.h"
#include "presentation/screens/screen_text.h"
#include "presentation/view.h"

namespace {

using TRgb = std::array<uint8_t, 3>;

// The outline in TextColorA times outline, the flicker in TextColorA times flicker (none when
// negative), the fill in TextColorB times fill.
void DrawLayers(TView& v, double x, double y, const std::string& text, double outline,
                double flicker, double fill) {
  // One placement serves all the layers, so they cover each other exactly.
  const TTextPlacement at = TextRulePlacement(v.Scene.Width, v.Scene.Height, x, y, kScreenText);
  DrawTextLayer(v, at, v.FontRTexture, v.Form.TextColorA, outline, text);
  if (flicker >= 0) DrawTextLayer(v, at, v.FontRTexture, v.Form.TextColorA, flicker, text);
  DrawTextLayer(v, at, v.Font2Texture, v.Form.TextColorB, fill, text);
}

void SetColours(Tvform& f, const TRgb& a, const TRgb& b) {
  f.TextColorA = a;
  f.TextColorB = b;
}

double Flicker() {
  return Random() * 0.5;
}

constexpr std::string_view kEllipsis = "...";

// The top-scores rows are centred on the name, a blank and the score.
bool RowFits(size_t nameLength, size_t scoreLength) {
  const size_t n = nameLength + 1 + scoreLength;
  // With kScreenText a centred row starts at 50 - 1.55 n and the left edge is the tighter limit:
  // 32 characters fit, 33 do not.
  return TextInsideWidth(CentredTextX(n, 2), n, kScreenText);
}

// The whole name when its row fits the width, else as much of it as fits before "...".
std::string ShownName(const std::string& name, size_t scoreLength) {
  if (RowFits(name.size(), scoreLength)) return name;
  // A name of 30 with a 5-digit score needs 36 characters, so it is cut to 23 plus the three dots,
  // 32 in all. If nothing fits, the dots alone remain.
  size_t kept = name.size();
  while (kept > 0 && !RowFits(kept + kEllipsis.size(), scoreLength)) --kept;
  return name.substr(0, kept) + std::string(kEllipsis);
}

} // namespace

std::string PlaceSuffix(const Tvform& f, int32_t place) {
  if (place == 1) return f.Line(11);
  if (place == 2) return f.Line(12);
  if (place == 3) return f.Line(13);
  if (place >= 4 && place <= 10) return f.Line(14);
  return {};
}

std::string PlaceSuffix(const TView& v, int32_t place) {
  return PlaceSuffix(v.Form, place);
}

std::string ScoreLineText(const Tvform& f) {
  return f.Line(5) + " " + std::to_string(f.World->Score);
}

std::string PlaceLineText(const Tvform& f) {
  return f.Line(7) + " " + std::to_string(f.ScorePlace) + PlaceSuffix(f, f.ScorePlace) + f.Line(8);
}

TTopScoreRow TopScoreRow(const Tvform& f, int32_t i) {
  // Rows count from 1, the entries from 0.
  const TScoreEntry& e = f.Scores.Entries[i - 1];
  const std::string score = std::to_string(e.Score);
  std::string name = ShownName(FromShortString(e.Name), score.size());
  // Names of odd rows slide in from the left and those of even rows from the right, each score
  // from the opposite side. A slide of 0.2 moves them by 20 percent of the width.
  const double slide = 100.0 * f.MenuSlide, side = i % 2 == 1 ? -1 : 1;
  const double nameX = CentredTextX(name.size() + 1 + score.size(), 2);
  // The score is drawn behind as many blanks as the name has characters. Leaving the separating
  // blank out of this count moves it 1.55 percent to the right of the name's start, and that shift
  // is the gap between them.
  const double scoreX = CentredTextX(name.size() + score.size(), 2);
  return {std::move(name), nameX + side * slide, scoreX - side * slide, 4.0 * i + 12.7};
}

void DrawScoreScreen(TView& v) {
  Tvform& f = v.Form;
  // FrontEndValue climbs to 3.8, so the picture is at full brightness from 1 onward and the rest
  // is holding time.
  const double b = std::min<double>(f.FrontEndValue, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.GameOverTexture));
  glColor4d(b, b, b, 1);
  glDisable(GL_DEPTH_TEST);
  v.Scene.DrawQuad800(144, 236, 656, 364);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  const std::string score = ScoreLineText(f);
  SetColours(f, {255, 122, 72}, {255, 221, 221});
  // The fill uses the square of the brightness and so lags behind the outline: at 0.5 it has only
  // 0.25.
  DrawLayers(v, CentredTextX(score.size(), 2), 39.7, score, b, Flicker(), b * b);
  // A place of 0 or below means there is no place to announce, so the score line stands alone.
  if (f.ScorePlace <= 0) return;

  const std::string& congratulations = f.Line(6);
  SetColours(f, {255, 72, 72}, {255, 207, 207});
  DrawLayers(v, CentredTextX(congratulations.size(), 2.2), 50.7, congratulations, b, Flicker(),
             b * b);

  const std::string place = PlaceLineText(f);
  SetColours(f, {255, 122, 122}, {255, 133, 133});
  DrawLayers(v, CentredTextX(place.size(), 2.2), 54.7, place, b, Flicker(), b * b);
}

void DrawTopScores(TView& v) {
  Tvform& f = v.Form;
  SetScreenDrawingState();
  // The panel reaches beyond both edges of the 600-unit height and so covers the whole screen.
  DrawMenuBackground(v, -80, 680);
  glEnable(GL_CULL_FACE);

  const TMenuPointer p = ReadMenuPointer(v);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  for (int32_t i = 1; i <= 10; ++i) {
    const double r = Flicker();
    const TScoreEntry& e = f.Scores.Entries[i - 1];
    const TTopScoreRow row = TopScoreRow(f, i);
    SetColours(f, {122, 255, 122}, {221, 255, 221});
    DrawLayers(v, row.NameX, row.Y, row.Name, 1, -1, 1);
    SetColours(f, {255, 122, 122}, {255, 221, 221});
    // The blanks carry the score past the name; they must match the name as shown, cut or not,
    // which is why row.Name is measured.
    const std::string score = std::string(row.Name.size(), ' ') + std::to_string(e.Score);
    DrawLayers(v, row.ScoreX, row.Y, score, 1, r, 1);
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawMenuPointer(v, p);
}

void UpdateTopScores(TView& v) {
  Tvform& f = v.Form;
  // A press anywhere leaves the screen, but only after the opening fade, so the press that opened
  // it does not close it again.
  if (v.World().FadeColor.a > 0 || f.MouseLeft != 1) return;
  StartFade(f, {0, 0, 0, 1}, 0.05f);
  if (f.MusicOn == 1) PlayMusic(f, "gdata\\music\\Menu.");
  f.FrontEndState = TFrontEndState::MainMenu;
}
