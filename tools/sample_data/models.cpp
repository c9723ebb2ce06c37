// Every model file of the game and the textures its materials name, in each texture folder the
// game loads it with.

#include <string>
#include <vector>

#include "tools/sample_data/gdata.h"
#include "tools/sample_data/model_out.h"
#include "tools/sample_data/model_textures.h"
#include "tools/sample_data/models_decor.h"
#include "tools/sample_data/models_pieces.h"
#include "tools/sample_data/models_units.h"
#include "tools/sample_data/path_pictures.h"
#include "tools/sample_data/world_style.h"

namespace {

const std::string kModels = "gdata/models/";

// The world that brings its own piece models.
constexpr int kOwnPiecesWorld = 3;

// Entry h - 1 belongs to the folder "vorli/h/", so the order here follows the folder numbers 1 to
// 7.
const TRgba kHeroTints[7] = {{90, 200, 80},  {230, 90, 60},  {70, 130, 230}, {230, 200, 60},
                             {180, 90, 220}, {60, 210, 200}, {240, 140, 190}};

// The model file is written once and its textures once per folder. A folder is relative to
// "gdata/textures/" and needs its closing slash, because the file name is appended to it directly.
void Save(TGdataOut& out, const std::string& file, const TGenModel& model,
          const std::vector<std::string>& folders) {
  SaveModel(out, kModels + file, model);
  for (const std::string& folder : folders) SaveModelTextures(out, model, folder);
}

// Like Save, but each folder brings a tint that pulls every material's colour toward it. One model
// file can thus appear in several colours, depending on which texture folder it is used with.
void SaveTinted(TGdataOut& out, const std::string& file, const TGenModel& model,
                const std::vector<std::pair<std::string, TRgba>>& folders) {
  SaveModel(out, kModels + file, model);
  for (const auto& [folder, tint] : folders)
    SaveModelTextures(out, model, folder, Tinted(tint, 0.6f));
}

// What the pieces drawn from a world's texture folder show: the ground in its two colours, the
// path's paving (on its flat pieces and ramps) or the kerbs (also on the half-cell corners).
enum class TFolderLook { Ground, GroundAlt, Paving, Kerb };

// Look decides both the base colour and whether the top and side pictures are painted specially or
// left to the name's pattern.
struct TPieceFolder {
  const char* Name; // under the world's folder
  TFolderLook Look;
};

// The empty name stands for the world's folder itself.
const TPieceFolder kPieceFolders[] = {
    {"", TFolderLook::Ground},       {"t1/", TFolderLook::GroundAlt}, {"t2/", TFolderLook::Ground},
    {"t3/", TFolderLook::GroundAlt}, {"t4/", TFolderLook::Paving},    {"t5/", TFolderLook::Ground},
    {"t6/", TFolderLook::Paving},    {"t7/", TFolderLook::Kerb},      {"t8/", TFolderLook::Paving},
    {"s1/", TFolderLook::Kerb},      {"s2/", TFolderLook::Kerb},      {"s3/", TFolderLook::Kerb},
    {"s4/", TFolderLook::Kerb},
};

// Writes two model files per piece, a shared one and one with the world number 3 in its name, then
// fills 13 folders in each of the 7 worlds. Pieces that name the same texture in the same folder
// share the picture written for the first of them.
void WritePieces(TGdataOut& out) {
  for (const TPieceModel& p : kPieceModels) {
    TGenModel shared = BuildPiece(p.Shape, false);
    SaveModel(out, kModels + p.SharedFile, shared);
    TGenModel own = BuildPiece(p.Shape, true);
    SaveModel(out, kModels + p.OwnPrefix + std::to_string(kOwnPiecesWorld) + p.OwnSuffix, own);
    for (int n = 1; n <= 7; ++n) {
      const TWorldStyle& s = WorldStyle(n);
      // The textures must be the ones named by the model this world uses, so world 3 goes by the
      // materials of its own piece.
      const TGenModel& model = n == kOwnPiecesWorld ? own : shared;
      for (const TPieceFolder& folder : kPieceFolders) {
        const TFolderLook look = folder.Look;
        // Both pickers capture by reference and are called only during the SaveModelTextures call
        // below; they must not be kept beyond this turn of the loop.
        auto colourOf = [&](const TGenMaterial& m) {
          if (m.Name == "Top") return look == TFolderLook::GroundAlt ? s.GroundAlt : s.Ground;
          if (m.Name == "Side") return s.Side;
          return m.Diffuse;
        };
        // Paints only the "Top" and "Side" materials of paving and kerb folders. The empty image
        // returned otherwise sends the material back to the pattern, in the colour from colourOf.
        auto pictureOf = [&](const TGenMaterial& m, uint32_t seed) {
          const bool top = m.Name == "Top", side = m.Name == "Side";
          if (look == TFolderLook::Paving && (top || side))
            return top ? PavingTop(s, seed) : PavingSide(s, seed);
          if (look == TFolderLook::Kerb && (top || side))
            return top ? KerbTop(s, seed) : KerbSide(s, seed);
          return TImage();
        };
        SaveModelTextures(out, model, "worlds/world" + std::to_string(n) + "/" + folder.Name,
                          colourOf, pictureOf);
      }
    }
  }
}

void WriteDecor(TGdataOut& out) {
  const std::string u = "units/";
  Save(out, "Glass.kvm", BuildGlassShell(), {u});
  // One fir model serves two kinds of tree: a pale tint in "Elkas/" and a green one in "Elka/".
  SaveTinted(out, "Elka.kvm", BuildFirTree(),
             {{u + "Elkas/", {240, 245, 255, 255}}, {u + "Elka/", {30, 110, 50, 255}}});
  Save(out, "Palma.kvm", BuildPalm(), {u});
  Save(out, "Sari.kvm", BuildSpawner(), {u});
  Save(out, "Lantern.kvm", BuildLanternPost(false), {u});
  Save(out, "Lantern2.kvm", BuildLanternPost(true), {u});
  Save(out, "Lamp.kvm", BuildLampHead(false), {u});
  Save(out, "Lamp2.kvm", BuildLampHead(true), {u});
  Save(out, "Barrel.kvm", BuildBarrel(), {u});
  SaveTinted(out, "Grass.kvm", BuildGrass(),
             {{u, {90, 190, 70, 255}}, {u + "G2/", {200, 190, 80, 255}}});
  Save(out, "Vesi.kvm", BuildScales(false), {u});
  Save(out, "Vesi2.kvm", BuildScales(true), {u});
  Save(out, "Strelka.kvm", BuildNeedle(), {u});
  Save(out, "Tele.kvm", BuildTeleport(), {u});
  Save(out, "Glas.kvm", BuildTeleportDoor(), {u});
}

void WriteUnits(TGdataOut& out) {
  const std::string u = "units/";
  Save(out, "Disk.kvm", BuildDisk(), {u});
  Save(out, "Fish.kvm", BuildFish(), {u});
  // Number 0 is left out of the file name, so the eleven files run from "Phone.kvm" and
  // "Phone1.kvm" to "Phone10.kvm". They all use the same two folders, so a later model adds only
  // textures that no earlier one has named there.
  for (int k = 0; k <= 10; ++k)
    SaveTinted(out, k == 0 ? "Phone.kvm" : "Phone" + std::to_string(k) + ".kvm", BuildPhone(k),
               {{u, {220, 60, 60, 255}}, {u + "phone/", {60, 90, 230, 255}}});
  SaveTinted(out, "Kaktus.kvm", BuildCactus(),
             {{u + "K1/", {60, 160, 60, 255}}, {u + "K2/", {150, 170, 40, 255}}});
  SaveTinted(out, "Snowman.kvm", BuildSnowman(),
             {{u + "S1/", {250, 250, 255, 255}}, {u + "S2/", {170, 210, 255, 255}}});
  Save(out, "Robot.kvm", BuildRobot(), {u});
  Save(out, "Radar.kvm", BuildRadar(), {u});
  Save(out, "Turret.kvm", BuildTurret(), {u});
  // Twenty files named in the same way, "kol.kvm" to "kol19.kvm", each with three tinted folders.
  for (int k = 0; k <= 19; ++k)
    SaveTinted(out, k == 0 ? "kol.kvm" : "kol" + std::to_string(k) + ".kvm", BuildKol(k),
               {{u + "koln/", {50, 50, 60, 255}},
                {u + "kolh/", {240, 120, 30, 255}},
                {u + "kolu/", {80, 180, 90, 255}}});
  Save(out, "Boss.kvm", BuildBoss(), {u});
  Save(out, "Kupol.kvm", BuildDome(), {u});
}

// The 46 head models and the ball share one list of seven folders, so head and ball get the same
// tint in each.
void WriteHero(TGdataOut& out) {
  std::vector<std::pair<std::string, TRgba>> folders;
  for (int h = 1; h <= 7; ++h)
    folders.push_back({"vorli/" + std::to_string(h) + "/", kHeroTints[h - 1]});
  for (int k = 0; k <= 45; ++k)
    SaveTinted(out, k == 0 ? "Vorli.kvm" : "Vorli" + std::to_string(k) + ".kvm", BuildHeroHead(k),
               folders);
  SaveTinted(out, "Ball.kvm", BuildBall(), folders);
}

} // namespace

// The order matters where two models name the same texture in one folder, since the first one
// paints it. "Sari.kvm" and "Vesi.kvm" both use "metal.bmp" in "units/": the spawner is saved
// first, so its chrome colour goes into the picture and the colour of the scales' plate does not.
void WriteModels(TGdataOut& out) {
  WritePieces(out);
  WriteDecor(out);
  WriteUnits(out);
  WriteHero(out);
}
