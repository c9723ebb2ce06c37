#pragma once
// Everything the drawing keeps for the whole run beside the form: the scene, the named textures,
// the model tables, the water field and the program-wide drawing values. One for the whole run.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/model.h"
#include "engine/scene.h"
#include "game/form.h"
#include "presentation/screens/editor_tools.h"
#include "presentation/world/water.h"

struct TGameWindow;

// Slots of the form's texture table.
namespace Slot {
constexpr int Ring = 0, FirstCredits = 1, BonusSheets = 8, Portraits = 22, LargePortraits = 29,
              Timer = 37, Glow = 38, Smoke = 39, Bottom = 40, Sky = 41, Shadow = 42,
              BlobShadow = 43, PhoneShadow = 44, Snow = 66, Blur = 72;
}

struct TView {
  explicit TView(Tvform& form) : Form(form) {}
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  Tvform& Form;
  TWorld& World() { return *Form.World; }
  const TGameWindow* Window = nullptr;
  TKVOGL_Scene Scene;

  // The pointer in picture pixels, read from the platform (tests set their own).
  std::function<void(int& x, int& y)> MousePosition;
  // Asks the form to close (the main menu's exit button).
  std::function<void()> Close;
  // Print Screen was released: the next frame drawn is written out before it is presented.
  bool ScreenshotWanted = false;
  // A saved game that cannot be read was reported for the press of the button now held.
  bool SavedGameRefused = false;

  // Program-wide drawing values.
  int32_t BlurW = 1024, BlurH = 512;
  int32_t ScreenWidth = 0;
  float WaterScaleX = 0.069f, WaterScaleY = 0.007725f;

  // Named textures (GL names; 0 = none).
  int32_t LoadingTexture = 0, Font1Texture = 0, Font2Texture = 0, FontRTexture = 0;
  int32_t NewGameTexture = 0, ContinueTexture = 0, TopScoresTexture = 0, CreditsTexture = 0,
          ExitTexture = 0;
  int32_t ArrowTexture = 0, StartGameTexture = 0, SelectHeroTexture = 0;
  int32_t EasyTexture = 0, NormalTexture = 0, HardTexture = 0, DifficultyTexture = 0;
  int32_t BriskTexture = 0, GameOverTexture = 0, LogoTexture = 0, StarTexture = 0, InsTexture = 0,
          MrTexture = 0, CursorTexture = 0;
  int32_t RainOnTexture = 0, RainOffTexture = 0, SnowOnTexture = 0, SnowOffTexture = 0;
  int32_t HaloTexture = 0;
  int32_t EndTexture = 0, End2Texture = 0, TheEndTexture = 0;

  // Models. A model whose file is missing keeps display list 0, which draws nothing.
  TKVOGL_Model WorldModels[37];
  TKVOGL_Model ScalesModel, Scales2Model, NeedleModel;
  TKVOGL_Model TeleportModel, TeleportDoorModel;
  TKVOGL_Model HeroModels[8][46]; // [hero 1..7][frame 0..45]
  TKVOGL_Model BallModels[8];     // [hero 1..7]
  TKVOGL_Model DiskModel, FishModel, LampModel, Lamp2Model;
  TKVOGL_Model PhoneModelsA[11], PhoneModelsB[11];
  TKVOGL_Model KindModels[12]; // [8..11]
  TKVOGL_Model RobotModel, RadarModel, TurretModel;
  TKVOGL_Model KolModels[7][20]; // [4..6][frame 0..19]
  TKVOGL_Model BossModel, DomeModel;

  TWaterField Water{};
  TEditorTools EditorTools; // the editor tool window's brush settings
};
