// Interface pictures: menu words, logo, splash, panels, icons, portraits, credits pages and the
// ending pictures.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "presentation/screens/front_end.h"
#include "tools/sample_data/gdata.h"
#include "tools/sample_data/text.h"

namespace {

const std::string kInt = "gdata/textures/int/";

struct TFonts {
  TFontRenderer Bold{SansBoldFont()};
  TFontRenderer Plain{SansFont()};
  TFontRenderer Serif{SerifBoldFont()};
};

constexpr int kRim = 2;              // the dark rim around a word, in pixels
constexpr float kWordMargin = 0.04f; // of the width: clear between a word and its box
constexpr float kWordSize = 0.62f;   // of the picture's height

// The largest size up to pixelSize at which text with its rim fits width columns.
int FittingSize(TFontRenderer& font, const std::string& text, int pixelSize, int width) {
  while (pixelSize > 6 && font.Measure(text, pixelSize).Width + 2 * kRim > width) --pixelSize;
  return pixelSize;
}

// A word on a clear background with a dark rim, as the menus show it, centred between columns
// left and right (the whole width by default) and shrunk to fit them with a margin.
TImage Caption(TFontRenderer& font, const std::string& text, int w, int h, TRgba top, TRgba bottom,
               int left = 0, int right = -1, int size = 0) {
  if (right < 0) right = w;
  if (size == 0) size = int(h * kWordSize);
  const int width = right - left - 2 * int(w * kWordMargin);
  size = FittingSize(font, text, size, width);
  const int cx = (left + right) / 2;
  TImage img(w, h, {0, 0, 0, 0});
  TImage rim(w, h, {0, 0, 0, 0});
  for (int dy = -kRim; dy <= kRim; ++dy)
    for (int dx = -kRim; dx <= kRim; ++dx)
      font.DrawCentred(rim, text, cx + dx, h / 2 + dy, size, width, {20, 12, 40, 255});
  Blit(img, rim, 0, 0);
  TImage fill(w, h, {0, 0, 0, 0});
  font.DrawCentred(fill, text, cx, h / 2, size, width, {255, 255, 255, 255});
  for (int y = 0; y < h; ++y) {
    TRgba c = Mix(top, bottom, float(y) / (h - 1));
    for (int x = 0; x < w; ++x) fill.At(x, y) = {c.R, c.G, c.B, fill.At(x, y).A};
  }
  Blit(img, fill, 0, 0);
  return img;
}

// The columns of a main-menu button's picture that fall inside its hit rectangle: the pictures
// are wider than the buttons and overlap their neighbours.
std::pair<int, int> HitColumns(const TMainMenuButtonPlace& b, int w) {
  const double scale = double(w) / (b.Picture.Right - b.Picture.Left);
  return {std::max(0, int(std::ceil((b.Hit.Left - b.Picture.Left) * scale))),
          std::min(w, int(std::floor((b.Hit.Right - b.Picture.Left) * scale)))};
}

TImage Starfield(int w, int h, TRgba top, TRgba bottom, uint32_t seed) {
  TImage img(w, h);
  VerticalGradient(img, top, bottom);
  for (int i = 0; i < w * h / 900; ++i) {
    float x = Noise(i, 1, seed) * w, y = Noise(i, 2, seed) * h;
    FillDisc(img, x, y, 0.6f + 1.4f * Noise(i, 3, seed), {255, 255, 230, 200});
  }
  return img;
}

void StarShape(TImage& img, float cx, float cy, float r, TRgba c) {
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float a = std::atan2(dy, dx) + 1.5708f;
      float edge = r * (0.55f + 0.45f * std::cos(5 * a));
      float d = std::hypot(dx, dy);
      BlendPixel(img, x, y, c, std::clamp(edge - d + 0.5f, 0.0f, 1.0f));
    }
}

TImage Panel(int w, int h, TRgba fill, TRgba rim) {
  TImage img(w, h, fill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) img.At(x, y) = rim;
  return img;
}

const TRgba kHeroColours[7] = {{90, 200, 80},  {230, 90, 60},  {70, 130, 230}, {230, 200, 60},
                               {180, 90, 220}, {60, 210, 200}, {240, 140, 190}};

// A hero head: a round face with two eyes on the middle line, so it reads either way up.
TImage Portrait(int size, int hero, TFontRenderer* font) {
  TImage img(size, size, {0, 0, 0, 0});
  TRgba skin = kHeroColours[hero - 1];
  float c = size / 2.0f;
  FillDisc(img, c, c, size * 0.46f, Shade(skin, 0.45f));
  FillDisc(img, c, c, size * 0.42f, skin);
  FillDisc(img, c - size * 0.06f, c - size * 0.06f, size * 0.3f, Mix(skin, {255, 255, 255}, 0.25f));
  for (int side = -1; side <= 1; side += 2) {
    FillDisc(img, c + side * size * 0.16f, c, size * 0.11f, {255, 255, 255, 255});
    FillDisc(img, c + side * size * 0.14f, c, size * 0.05f, {20, 20, 30, 255});
  }
  if (font)
    font->DrawCentred(img, std::to_string(hero), int(c), int(size * 0.8f), size / 6, size,
                      {255, 255, 255, 255});
  return img;
}

// Credits pages fill a 4 : 1 box in the middle of the screen: a title and up to three lines.
void CreditsPages(TGdataOut& out, TFonts& f) {
  const std::vector<std::vector<std::string>> pages = {
      {"Vorlix", "A game about a hungry creature", "with a long tongue", "and a growing tail."},
      {"How to play", "Catch the balls that the spawners", "throw with your tongue",
       "and eat them."},
      {"The exit", "With twelve segments or more", "stand on the scales until",
       "the teleport opens."},
      {"Enemies", "Phones, disks, bombs, walkers,", "cacti, snowmen, robots", "and turrets."},
      {"Seven worlds", "Forest, beach, snow, desert,", "islands, the void", "and the dark storm."},
      {"Seven heroes", "Each with a special ability", "and a favourite kind of ball."},
      {"Thanks", "Made with SDL, OpenGL and FreeType.", "Thank you for playing!"},
  };
  for (size_t p = 0; p < pages.size(); ++p) {
    TImage img(1024, 256, {0, 0, 0, 0});
    for (size_t i = 0; i < pages[p].size(); ++i) {
      const std::string& line = pages[p][i];
      if (i == 0)
        f.Serif.DrawCentred(img, line, 512, 48, 64, 1000, {255, 220, 120, 255});
      else
        f.Plain.DrawCentred(img, line, 512, 70 + 50 * int(i), 40, 1000, {230, 240, 255, 255});
    }
    SaveTexture(out, kInt + "c" + std::to_string(p + 1) + ".kvt", img, TTexelKind::MaskedRgba);
  }
}

// A bonus sheet: 32 frames in a 4 x 8 grid, frame f in column f / 8 and row f % 8 counted from
// the last file row up (the bonus drawing reads frame 0 at the top of the texture's second
// coordinate and shows every frame with its first file row at the top).
void BonusSheet(TGdataOut& out, const std::string& name, int kind) {
  constexpr int kCell = 32;
  TImage sheet(4 * kCell, 8 * kCell, {0, 0, 0, 255});
  for (int f = 0; f < 32; ++f) {
    float x0 = (f / 8) * kCell, y0 = (7 - f % 8) * kCell;
    float cx = x0 + kCell / 2.0f, cy = y0 + kCell / 2.0f;
    float a = f * 2 * 3.14159265f / 32;
    if (kind == 1) { // growth: a green star that turns
      TImage cell(kCell, kCell, {0, 0, 0, 255});
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
          float edge = 13 * (0.6f + 0.4f * std::cos(5 * (std::atan2(dy, dx) + a)));
          BlendPixel(cell, x, y, {120, 255, 90, 255},
                     std::clamp(edge - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f));
        }
      Blit(sheet, cell, int(x0), int(y0));
    } else if (kind == 2) { // time: a clock whose hand goes round
      FillRing(sheet, cx, cy, 11, 14, {120, 180, 255, 255});
      DrawLine(sheet, cx, cy, cx + 10 * std::sin(a), cy - 10 * std::cos(a), 3,
               {255, 255, 255, 255});
    } else { // shield: a pulsing ring with a turning spark
      float pulse = 9 + 3 * std::sin(a * 2);
      FillRing(sheet, cx, cy, pulse - 2.5f, pulse + 2.5f, {230, 230, 200, 255});
      FillDisc(sheet, cx + 12 * std::cos(a), cy + 12 * std::sin(a), 3, {255, 255, 255, 255});
    }
  }
  SaveTexture(out, kInt + name, sheet, TTexelKind::Rgb, false);
}

// Words with a dark rim on a clear ground, readable over any picture.
void RimmedText(TImage& img, TFontRenderer& font, const std::string& text, int cx, int cy, int size,
                TRgba colour) {
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      font.DrawCentred(img, text, cx + dx, cy + dy, size, img.Width - 24, {20, 12, 40, 255});
  font.DrawCentred(img, text, cx, cy, size, img.Width - 24, colour);
}

// The last picture behind the closing scroll: an evening sky over hills.
TImage EveningHills(int w, int h) {
  TImage img = Starfield(w, h, {20, 30, 90, 255}, {240, 150, 90, 255}, 29);
  FillDisc(img, w * 0.75f, h * 0.3f, h * 0.08f, {255, 250, 220, 255});
  FillDisc(img, w * 0.2f, h * 1.35f, h * 0.7f, {40, 80, 50, 255});
  FillDisc(img, w * 0.8f, h * 1.5f, h * 0.75f, {30, 65, 45, 255});
  return img;
}

// The closing words, 1 : 2 like the box they scroll up through, on a clear ground.
TImage ClosingScroll(TFonts& f) {
  TImage img(512, 1024, {0, 0, 0, 0});
  RimmedText(img, f.Serif, "The end", 256, 180, 96, {255, 230, 140, 255});
  RimmedText(img, f.Plain, "The boss is beaten.", 256, 420, 40, {255, 255, 255, 255});
  RimmedText(img, f.Plain, "Vorli goes home at last.", 256, 490, 40, {255, 255, 255, 255});
  RimmedText(img, f.Plain, "Thank you for playing!", 256, 820, 44, {255, 240, 200, 255});
  return img;
}

} // namespace

void WriteInterfacePictures(TGdataOut& out) {
  TFonts f;
  const TRgba sky{150, 220, 255, 255}, blue{60, 110, 230, 255};
  // Buttons are drawn in white when hovered and in yellow otherwise: words of white and light
  // blue turn plainly yellow.
  const TRgba white{255, 255, 255, 255}, paleBlue{140, 190, 255, 255};
  constexpr int kButtonWidth = 256, kButtonHeight = 64;
  struct TWord {
    const char* File;
    const char* Text;
  };
  const TWord mainMenuWords[] = {// by TMainMenuButton
                                 {"Newgame.kvt", "New game"},
                                 {"Continue.kvt", "Continue"},
                                 {"Topscores.kvt", "Top scores"},
                                 {"Credits.kvt", "Credits"},
                                 {"Exit.kvt", "Exit"}};
  // One size for the five, the largest at which every word fits its button.
  int size = int(kButtonHeight * kWordSize);
  for (const TMainMenuButtonPlace& b : kMainMenuButtons) {
    auto [left, right] = HitColumns(b, kButtonWidth);
    size = FittingSize(f.Bold, mainMenuWords[int(b.Button)].Text, size,
                       right - left - 2 * int(kButtonWidth * kWordMargin));
  }
  for (const TMainMenuButtonPlace& b : kMainMenuButtons) {
    auto [left, right] = HitColumns(b, kButtonWidth);
    const TWord& word = mainMenuWords[int(b.Button)];
    SaveTexture(
        out, kInt + word.File,
        Caption(f.Bold, word.Text, kButtonWidth, kButtonHeight, white, paleBlue, left, right, size),
        TTexelKind::MaskedRgba);
  }
  const TWord setupWords[] = {{"Startgame.kvt", "Start game"},
                              {"Easy.kvt", "Easy"},
                              {"Normal.kvt", "Normal"},
                              {"Hard.kvt", "Hard"}};
  for (const TWord& w : setupWords)
    SaveTexture(out, kInt + w.File,
                Caption(f.Bold, w.Text, kButtonWidth, kButtonHeight, white, paleBlue),
                TTexelKind::MaskedRgba);
  // Titles fill a 400 x 100 box of the virtual 800 x 600 screen; the game-over panel 512 x 128.
  SaveTexture(out, kInt + "Selecthero.kvt", Caption(f.Serif, "Select hero", 512, 128, sky, blue),
              TTexelKind::MaskedRgba);
  SaveTexture(out, kInt + "Difficulty.kvt", Caption(f.Serif, "Difficulty", 512, 128, sky, blue),
              TTexelKind::MaskedRgba);
  SaveTexture(out, kInt + "Gameover.kvt",
              Caption(f.Serif, "Game over", 512, 128, {255, 120, 100, 255}, {160, 20, 20, 255}),
              TTexelKind::Rgba);

  // Full-screen pictures are 4 : 3; the main menu's panel covers the logo's lowest fifth.
  TImage logo = Starfield(512, 384, {10, 20, 70, 255}, {120, 60, 140, 255}, 7);
  FillDisc(logo, 256, 150, 110, {255, 200, 80, 60});
  Blit(logo, Caption(f.Serif, "Vorlix", 512, 170, {255, 250, 190, 255}, {255, 120, 30, 255}), 0,
       65);
  f.Plain.DrawCentred(logo, "the hungry creature", 256, 260, 30, 480, {220, 230, 255, 255});
  SaveTexture(out, kInt + "Logo.kvt", logo, TTexelKind::Rgb);

  TImage loading = Starfield(512, 384, {0, 0, 0, 255}, {30, 40, 90, 255}, 11);
  f.Serif.DrawCentred(loading, "Vorlix", 256, 150, 80, 480, {255, 220, 120, 255});
  f.Plain.DrawCentred(loading, "Loading...", 256, 250, 36, 480, {230, 230, 255, 255});
  SaveTexture(out, kInt + "Loading.kvt", loading, TTexelKind::Rgb);

  // The splash is drawn unblended into a 4 : 3 box on a screen cleared to its own brightness,
  // so the picture's white ground meets the cleared screen.
  TImage brisk(256, 192, {255, 255, 255, 255});
  FillDisc(brisk, 128, 96, 82, {40, 120, 200, 255});
  Blit(brisk, Caption(f.Bold, "Brisk", 256, 110, {255, 255, 255, 255}, {180, 230, 255, 255}), 0,
       41);
  SaveTexture(out, "gdata/textures/Brisk.kvt", brisk, TTexelKind::Rgb);

  // Points left; the hero screen draws it mirrored for its right arrow.
  TImage arrow(64, 64, {0, 0, 0, 0});
  for (int y = 0; y < 64; ++y)
    for (int x = 8; x < 56; ++x)
      if (std::abs(y - 32) < (x - 8) * 0.6f)
        arrow.At(x, y) = Mix(paleBlue, white, float(x - 8) / 48);
  SaveTexture(out, kInt + "Arrow.kvt", arrow, TTexelKind::MaskedRgba);

  TImage star(64, 64, {0, 0, 0, 0});
  StarShape(star, 32, 33, 30, {255, 230, 80, 255});
  SaveTexture(out, kInt + "Star.kvt", star, TTexelKind::Rgba);

  TImage cursor(32, 32, {0, 0, 0, 0});
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x <= y * 0.6f; ++x)
      cursor.At(x + 2, y + 2) = x == 0 || x >= int(y * 0.6f) - 1 || y == 27
                                    ? TRgba{0, 0, 0, 255}
                                    : TRgba{255, 255, 255, 255};
  SaveTexture(out, kInt + "Cursor.kvt", cursor, TTexelKind::MaskedRgba);

  SaveTexture(out, kInt + "mr.kvt", Panel(128, 128, {12, 16, 48, 225}, {200, 210, 255, 255}),
              TTexelKind::Rgba);
  SaveTexture(out, kInt + "ins.kvt", Panel(128, 64, {40, 20, 60, 170}, {255, 200, 120, 255}),
              TTexelKind::Rgba);

  TImage timer(64, 64, {0, 0, 0, 0});
  FillDisc(timer, 32, 32, 28, {230, 230, 240, 255});
  FillRing(timer, 32, 32, 24, 28, {60, 60, 90, 255});
  DrawLine(timer, 32, 32, 32, 12, 4, {40, 40, 60, 255});
  DrawLine(timer, 32, 32, 46, 32, 4, {200, 40, 40, 255});
  SaveTexture(out, kInt + "timer.kvt", timer, TTexelKind::MaskedRgba);

  const TWord icons[] = {{"rainon.kvt", "Rain on"},
                         {"rainoff.kvt", "Rain off"},
                         {"snowon.kvt", "Snow on"},
                         {"snowoff.kvt", "Snow off"}};
  for (const TWord& w : icons) {
    TImage icon(64, 64, {0, 0, 0, 255});
    FillDisc(icon, 32, 32, 30, {40, 60, 110, 255});
    f.Bold.DrawCentred(icon, w.Text, 32, 32, 14, 60, {255, 255, 255, 255});
    SaveTexture(out, kInt + w.File, icon, TTexelKind::Rgb);
  }

  for (int h = 1; h <= 7; ++h) {
    SaveTexture(out, kInt + "head" + std::to_string(h) + ".kvt", Portrait(64, h, nullptr),
                TTexelKind::Rgba);
    SaveTexture(out, kInt + "lhead" + std::to_string(h) + ".kvt", Portrait(256, h, &f.Bold),
                TTexelKind::MaskedRgba);
  }

  BonusSheet(out, "y.kvt", 1);
  BonusSheet(out, "t.kvt", 2);
  BonusSheet(out, "s.kvt", 3);
  CreditsPages(out, f);

  TImage end = Starfield(512, 384, {250, 200, 120, 255}, {80, 40, 120, 255}, 23);
  f.Serif.DrawCentred(end, "Well done!", 256, 160, 64, 480, {255, 255, 255, 255});
  f.Plain.DrawCentred(end, "Every world is fed.", 256, 250, 32, 480, {255, 240, 200, 255});
  SaveTexture(out, kInt + "end.kvt", end, TTexelKind::Rgb);
  SaveTexture(out, kInt + "end2.kvt", EveningHills(512, 384), TTexelKind::Rgb);
  SaveTexture(out, kInt + "thend.kvt", ClosingScroll(f), TTexelKind::MaskedRgba);
}
