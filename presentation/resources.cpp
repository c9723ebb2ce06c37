// The shared textures and models, loaded once at start-up behind the loading picture.

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "engine/texture_files.h"
#include "game/random.h"
#include "game/scores.h"
#include "game/world_lists.h"
#include "presentation/asset_loading.h"
#include "presentation/draw_helpers.h"
#include "presentation/startup.h"
#include "presentation/view.h"
#include "presentation/world/water.h"

namespace {

// The blur textures are drawn at their own size or larger and only their level 0 is copied
// into: plain linear filtering gives the pixels of the mipmap filter without choosing a level.
void BlurTextureFilter(int32_t texture) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

// The ambient value handed to most model loads here; the snowmen and the kol rows pass their own.
constexpr double kAmbient = -0.9;

// Redraws the loading picture; LoadResources calls it between groups of loads.
void Picture(TView& v) {
  DrawLoadingScreen(v, 1);
}

// Ripples dropped and stepped until the surface is already moving at the first frame.
void StartWater(TView& v) {
  // The surface must be initialised before the first ripple is added to it.
  InitWater(v.Water);
  for (int i = 0; i < 500; ++i) {
    // Three separate statements fix the order of the random draws; as arguments of one call their
    // order would be unspecified. The ranges are strength 0..6, y 7..310 and x 7..70.
    const int32_t strength = Random(7);
    const int32_t y = Random(304) + 7;
    const int32_t x = Random(64) + 7;
    AddRipple(v.Water, x, y, 2, strength);
    StepWater(v.Water);
  }
  // After the 500 drop-and-step rounds the surface gets 56 further updates with no new ripples.
  for (int i = 0; i < 56; ++i) UpdateWater(v.Water, 1.0f);
}

void LoadMenuTextures(TView& v) {
  // Pairs each file with a pointer to the TView member that receives its texture, so one loop can
  // fill them all. A new menu texture needs a field in TView and a row here.
  const struct {
    const char* File;
    int32_t TView::*Field;
  } kMenu[] = {
      {"int\\Newgame.kvt", &TView::NewGameTexture},
      {"int\\Continue.kvt", &TView::ContinueTexture},
      {"int\\Topscores.kvt", &TView::TopScoresTexture},
      {"int\\Credits.kvt", &TView::CreditsTexture},
      {"int\\Exit.kvt", &TView::ExitTexture},
      {"int\\Arrow.kvt", &TView::ArrowTexture},
      {"int\\Startgame.kvt", &TView::StartGameTexture},
      {"int\\Easy.kvt", &TView::EasyTexture},
      {"int\\Normal.kvt", &TView::NormalTexture},
      {"int\\Hard.kvt", &TView::HardTexture},
      {"Brisk.kvt", &TView::BriskTexture},
      {"int\\Gameover.kvt", &TView::GameOverTexture},
      {"int\\Selecthero.kvt", &TView::SelectHeroTexture},
      {"int\\Difficulty.kvt", &TView::DifficultyTexture},
      {"int\\Logo.kvt", &TView::LogoTexture},
      {"int\\Star.kvt", &TView::StarTexture},
  };
  for (const auto& t : kMenu) LoadTextureNamed(v, t.File, v.*t.Field);
}

void LoadInterfaceTextures(TView& v) {
  // References, not copies: the loads and assignments below write straight into the form's and the
  // world's tables.
  auto& slots = v.Form.Textures;
  auto& effects = v.World().Effects;
  LoadTextureNamed(v, "int\\snowon.kvt", v.SnowOnTexture);
  LoadTextureNamed(v, "int\\snowoff.kvt", v.SnowOffTexture);
  LoadTextureNamed(v, "int\\rainon.kvt", v.RainOnTexture);
  LoadTextureNamed(v, "int\\rainoff.kvt", v.RainOffTexture);
  LoadTextureNamed(v, "int\\mr.kvt", v.MrTexture);
  LoadTextureNamed(v, "int\\Cursor.kvt", v.CursorTexture);
  LoadTextureNamed(v, "int\\ins.kvt", v.InsTexture);
  LoadTextureNamed(v, "int\\y.kvt", slots[Slot::BonusSheets]);
  LoadTextureNamed(v, "int\\t.kvt", slots[Slot::BonusSheets + 1]);
  LoadTextureNamed(v, "int\\s.kvt", slots[Slot::BonusSheets + 2]);
  // Numbered from 1, so the files snow1..snow3 go to Slot::Snow + 1..3 and Slot::Snow itself is
  // not filled here.
  for (int n = 1; n <= 3; ++n)
    LoadTextureNamed(v, "effects\\snow" + std::to_string(n) + ".kvt", slots[Slot::Snow + n]);
  // These seven use the bare slot numbers 1..7, without a named base.
  for (int n = 1; n <= 7; ++n) LoadTextureNamed(v, "int\\c" + std::to_string(n) + ".kvt", slots[n]);
  // Copies the snow textures into effect entries 3, 4 and 5, so it has to follow the loop that
  // loads them. LoadEffectTextures fills entries 1, 2 and 6 of the same table.
  for (int n = 1; n <= 3; ++n) effects.Textures[2 + n] = slots[Slot::Snow + n];
  for (int h = 1; h <= 7; ++h)
    LoadTextureNamed(v, "int\\head" + std::to_string(h) + ".kvt", slots[Slot::Portraits + h]);
  for (int h = 1; h <= 7; ++h)
    LoadTextureNamed(v, "int\\lhead" + std::to_string(h) + ".kvt", slots[Slot::LargePortraits + h]);
  LoadTextureNamed(v, "int\\timer.kvt", slots[Slot::Timer]);
}

void LoadEffectTextures(TView& v) {
  auto& slots = v.Form.Textures;
  TWorld& w = v.World();
  LoadTextureNamed(v, "effects\\glow.kvt", slots[Slot::Glow]);
  LoadTextureNamed(v, "effects\\Halo.kvt", v.HaloTexture);
  LoadTextureNamed(v, "effects\\Ring.kvt", slots[Slot::Ring]);
  // Effects and flares keep their own tables, numbered from 1, that share textures already loaded.
  // Each assignment must come after the load of its source, or it would copy the slot's earlier
  // value. The smoke texture serves as entry 2 in both tables.
  w.Effects.Textures[1] = slots[Slot::Glow];
  w.Flares.Textures[1] = v.HaloTexture;
  w.Effects.Textures[6] = slots[Slot::Ring];
  LoadTextureNamed(v, "effects\\smok.kvt", slots[Slot::Smoke]);
  w.Effects.Textures[2] = slots[Slot::Smoke];
  w.Flares.Textures[2] = slots[Slot::Smoke];
}

// The two shadows each draw their own folder 1..5.
void LoadShadowTextures(TView& v) {
  auto& slots = v.Form.Textures;
  // Random(5) + 1 turns a draw of 0..4 into a folder number 1..5. The second shadow makes a fresh
  // draw, so the two may come from different folders.
  LoadTextureNamed(v, "Vorli\\" + std::to_string(Random(5) + 1) + "\\Shadow.kvt",
                   slots[Slot::Shadow]);
  LoadTextureNamed(v, "Vorli\\" + std::to_string(Random(5) + 1) + "\\Ballsa.kvt",
                   slots[Slot::BlobShadow]);
  LoadTextureNamed(v, "Units\\Phosha.kvt", slots[Slot::PhoneShadow]);
}

void LoadDecorModels(TView& v) {
  const struct {
    int Index;
    const char* File;
    const char* Folder;
  } kDecor[] = {
      {27, "Elka.kvm", "units\\Elkas\\"}, {28, "Palma.kvm", "units\\"},
      {29, "Elka.kvm", "units\\Elka\\"},  {30, "Sari.kvm", "units\\"},
      {31, "Lantern.kvm", "units\\"},     {32, "Lantern2.kvm", "units\\"},
      {33, "Barrel.kvm", "units\\"},      {34, "Grass.kvm", "units\\"},
      {35, "Grass.kvm", "units\\G2\\"},
  };
  for (const auto& d : kDecor)
    LoadModelNamed(v, v.WorldModels[d.Index], d.File, d.Folder, kAmbient);
  LoadModelNamed(v, v.ScalesModel, "Vesi.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.Scales2Model, "Vesi2.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.NeedleModel, "Strelka.kvm", "units\\", kAmbient);
}

void LoadHeroModels(TView& v) {
  // Heroes count from 1, so the first index of HeroModels and BallModels matches both the folder
  // number and the hero number. Each hero takes 47 loads: the unnumbered Vorli.kvm as frame 0,
  // Vorli1..Vorli45 as frames 1..45, and a ball. That makes 329 loads for the seven heroes.
  for (int h = 1; h <= 7; ++h) {
    const std::string folder = "vorli\\" + std::to_string(h) + "\\";
    LoadModelNamed(v, v.HeroModels[h][0], "Vorli.kvm", folder, kAmbient);
    for (int k = 1; k <= 45; ++k)
      LoadModelNamed(v, v.HeroModels[h][k], "Vorli" + std::to_string(k) + ".kvm", folder, kAmbient);
    LoadModelNamed(v, v.BallModels[h], "Ball.kvm", folder, kAmbient);
  }
}

// Taking the array by reference to exactly 11 elements lets the compiler reject a table of another
// size, which keeps frames 0..10 in bounds. Frame 0 has no number in its file name.
void LoadPhoneModels(TView& v, TKVOGL_Model (&models)[11], const char* folder) {
  LoadModelNamed(v, models[0], "Phone.kvm", folder, kAmbient);
  for (int k = 1; k <= 10; ++k)
    LoadModelNamed(v, models[k], "Phone" + std::to_string(k) + ".kvm", folder, kAmbient);
}

void LoadUnitModels(TView& v) {
  LoadModelNamed(v, v.DiskModel, "Disk.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.FishModel, "Fish.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.LampModel, "Lamp.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.Lamp2Model, "Lamp2.kvm", "units\\", kAmbient);
  LoadPhoneModels(v, v.PhoneModelsA, "units\\");
  // Entries 8 to 11 are two pairs that share a file name and differ by folder; the snowmen use an
  // ambient value of -0.5.
  LoadModelNamed(v, v.KindModels[8], "Kaktus.kvm", "units\\K1\\", kAmbient);
  LoadModelNamed(v, v.KindModels[9], "Kaktus.kvm", "units\\K2\\", kAmbient);
  LoadModelNamed(v, v.KindModels[10], "Snowman.kvm", "units\\S1\\", -0.5);
  LoadModelNamed(v, v.KindModels[11], "Snowman.kvm", "units\\S2\\", -0.5);
  LoadModelNamed(v, v.RobotModel, "Robot.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.RadarModel, "Radar.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.TurretModel, "Turret.kvm", "units\\", kAmbient);
  LoadPhoneModels(v, v.PhoneModelsB, "units\\phone\\");

  // The kol rows: every frame 0 first, then frame by frame across the rows.
  const char* const kKolFolders[3] = {"units\\koln\\", "units\\kolh\\", "units\\kolu\\"};
  constexpr double kKolAmbient = -0.8;
  for (int u = 4; u <= 6; ++u)
    LoadModelNamed(v, v.KolModels[u][0], "kol.kvm", kKolFolders[u - 4], kKolAmbient);
  for (int k = 1; k <= 19; ++k)
    for (int u = 4; u <= 6; ++u)
      LoadModelNamed(v, v.KolModels[u][k], "kol" + std::to_string(k) + ".kvm", kKolFolders[u - 4],
                     kKolAmbient);
}

} // namespace

void LoadResources(TView& v) {
  Tvform& f = v.Form;
  TWorld& w = v.World();
  // Drawn before any work starts, so the picture is already up during the 500 water rounds.
  Picture(v);
  StartWater(v);
  Picture(v);
  LoadTextureNamed(v, "int\\font1.kvt", v.Font1Texture);
  LoadTextureNamed(v, "int\\font2.kvt", v.Font2Texture);
  LoadTextureNamed(v, "int\\fontr.kvt", v.FontRTexture);
  // Set after the three fonts and before the menu textures, so the fonts load under the flag's
  // earlier value. Moving this line changes which loads run under the player's setting.
  FullSizeTextures = f.Settings.Texquality == 1 ? 1 : 0;
  LoadMenuTextures(v);
  Picture(v);
  LoadInterfaceTextures(v);
  Picture(v);
  LoadSeabedHeights(v);
  LoadEffectTextures(v);
  LoadShadowTextures(v);
  // Both blur textures must exist before BlurTextureFilter binds them by name and sets their
  // filter.
  CreateBlankTexture(v.BlurW, v.BlurH, f.Textures[Slot::Blur]);
  CreateBlankTexture(v.BlurW, v.BlurH, f.Textures[Slot::Blur + 1]);
  BlurTextureFilter(f.Textures[Slot::Blur]);
  BlurTextureFilter(f.Textures[Slot::Blur + 1]);
  LoadDecorModels(v); // WorldModels 1..26 and 36 stay empty
  Picture(v);
  LoadModelNamed(v, v.TeleportModel, "Tele.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.TeleportDoorModel, "Glas.kvm", "units\\", kAmbient);
  // Entry 0 is filled here, apart from the table in LoadDecorModels that fills 27..35.
  LoadModelNamed(v, v.WorldModels[0], "Glass.kvm", "units\\", kAmbient);
  LoadHeroModels(v);
  Picture(v);
  LoadUnitModels(v);
  Picture(v);
  LoadModelNamed(v, v.BossModel, "Boss.kvm", "units\\", kAmbient);
  LoadModelNamed(v, v.DomeModel, "Kupol.kvm", "units\\", kAmbient);
  LoadScores(f);
  // The world gets a first unit at cell 18, 18, and the player number and hero are then set to 1
  // to go with it.
  SpawnUnit(w, 1, {18, 18}, 0);
  f.PlayerUnit = 1;
  w.Hero = 1;
  // Angles are in radians: about 86 degrees of tilt and a half turn of heading.
  w.CameraRot.x = -1.5;
  w.CameraRot.y = M_PI;
  // Sets only the target of the camera; its position is left alone here.
  w.CameraTarget.x = 6;
  w.CameraTarget.y = 5;
  w.CameraTarget.z = 6;
}
