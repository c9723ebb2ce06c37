// Every generated model reads back through the model reader; the board pieces match the ground
// the rules collide with; every texture a material names lies in each folder the game loads the
// model with; the hierarchy and the animation frames are there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "formats3ds/file3ds.h"
#include "game/board.h"
#include "gdata_model_table.h"
#include "gdata_support.h"

namespace {

std::unique_ptr<TFile3DS> OpenModel(const std::string& file) {
  return TFile3DS::CreateForFile(GamePath("gdata\\models\\" + file));
}

// The file the texture cache loads for a material texture: the name without its last three
// characters, then "kvt", in the folder.
bool TextureExists(const std::string& folder, const std::string& name) {
  if (name.size() < 3) return false;
  return std::filesystem::is_regular_file(
      GamePath("gdata\\textures\\" + folder + name.substr(0, name.size() - 3) + "kvt"));
}

void ExpectSound(const std::string& file, const std::vector<std::string>& folders) {
  SCOPED_TRACE(file);
  std::unique_ptr<TFile3DS> model;
  ASSERT_NO_THROW(model = OpenModel(file));
  EXPECT_EQ(model->ReleaseOfFile(), 2); // release 3: counter-clockwise fronts
  EXPECT_EQ(model->ReleaseOfMeshData(), 2);
  int32_t meshes = model->Objects->GetMeshTotal();
  EXPECT_GT(meshes, 0);
  for (int32_t i = 0; i < meshes; ++i) {
    const TMesh3DS& m = *model->Objects->GetMeshItem(i);
    EXPECT_GE(m.VertCount, 3);
    EXPECT_EQ(m.TexVertCount, m.VertCount);
    EXPECT_EQ(m.SmoothArray.size(), m.FaceCount);
    EXPECT_GT(m.GroupCount, 0);
    for (const TFace3DS& f : m.FaceArray)
      EXPECT_TRUE(f.A < m.VertCount && f.B < m.VertCount && f.C < m.VertCount);
  }
  for (int32_t i = 0; i < model->Materials->GetCount(); ++i) {
    const TMaterial3DS& mat = *model->Materials->GetItem(i);
    if (mat.Texture.Map.Name.empty()) continue;
    for (const std::string& folder : folders)
      EXPECT_TRUE(TextureExists(folder, mat.Texture.Map.Name)) << folder << mat.Texture.Map.Name;
  }
}

TEST(GdataModels, EverySharedModelReadsBackWithItsTextures) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const auto& [file, folders] : ModelFolders()) ExpectSound(file, folders);
}

TEST(GdataModels, EveryWorldHasItsPiecesWithTheirTextures) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (int n = 1; n <= 7; ++n) {
    const std::string w = "worlds\\world" + std::to_string(n) + "\\";
    bool own = std::filesystem::is_regular_file(
        GamePath("gdata\\models\\top" + std::to_string(n) + ".kvm"));
    for (const TPieceFile& p : kPieces) {
      std::vector<std::string> folders;
      for (int k = 0; k < 4 && p.Kinds[k]; ++k) folders.push_back(w + p.Folders[k]);
      ExpectSound(own ? p.Prefix + std::to_string(n) + p.Suffix : p.Shared, folders);
    }
  }
}

// Top faces are the faces whose material names a top or plank texture; each of their corners
// lies on the surface of every piece kind the model draws, placed as the drawing places it
// (cell corner at the origin, model z up, a flat top at z = 100), and together they cover as
// much of the cell as the surface does.
// Where a corner of a top face lies on the surface of a piece kind, as the drawing places the
// model (cell corner at the origin, y = -200 fz, a flat top of height h at z = 100).
bool OnSurface(int kind, const TVector3DS& p) {
  const float h = 1.0f;
  float fx = std::clamp(p.x / 200, 0.0f, 0.9999f), fz = std::clamp(-p.y / 200, 0.0f, 0.9999f);
  float surface = h; // half-cell blocks are flat where they stand, corners included
  if (kind < 23 && !PieceSurface(kind, h, fx, fz, surface)) return false;
  return std::fabs(100 + 200 * (surface - h) - p.z) < 1.0f;
}

// Top faces are the faces whose material names a top or plank texture; each corner lies on the
// surface of every kind the model draws, and together they cover as much of the cell as the
// surface does.
TEST(GdataModels, BoardPiecesMatchTheSurfaceTheRulesCollideWith) {
  SKIP_WITHOUT_SAMPLE_DATA();
  std::vector<std::pair<std::string, const TPieceFile*>> files;
  for (const TPieceFile& p : kPieces) {
    files.push_back({p.Shared, &p});
    for (int n = 1; n <= 7; ++n) {
      std::string own = p.Prefix + std::to_string(n) + p.Suffix;
      if (std::filesystem::is_regular_file(GamePath("gdata\\models\\" + own)))
        files.push_back({own, &p});
    }
  }
  for (const auto& [file, piece] : files) {
    SCOPED_TRACE(file);
    auto model = OpenModel(file);
    std::map<std::string, std::string> textureOf;
    for (int32_t i = 0; i < model->Materials->GetCount(); ++i)
      textureOf[model->Materials->GetItem(i)->Name] =
          model->Materials->GetItem(i)->Texture.Map.Name;
    const TMesh3DS& m = *model->Objects->GetMeshItem(0);
    double area = 0;
    for (const TObjMat3DS& g : m.GroupArray) {
      const std::string& tex = textureOf[g.MaterialName];
      if (tex.find("top") == std::string::npos && tex.find("bridge") == std::string::npos) continue;
      for (uint16_t fi : g.GroupFaces) {
        const TFace3DS& f = m.FaceArray[fi];
        const TVector3DS* v[3] = {&m.VertArray[f.A], &m.VertArray[f.B], &m.VertArray[f.C]};
        bool onTop = true;
        for (const TVector3DS* p : v)
          for (int k = 0; k < 4 && piece->Kinds[k]; ++k)
            onTop = onTop && OnSurface(piece->Kinds[k], *p);
        if (piece->Kinds[0] == 22 && !onTop) continue; // the bridge's deck and rails
        EXPECT_TRUE(onTop) << "face " << fi;
        area += std::fabs((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) -
                          (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y)) /
                2 / (200.0 * 200.0);
      }
    }
    EXPECT_NEAR(area, piece->Kinds[0] >= 23 ? 0.5 : 1.0, 1e-3);
  }
}

TEST(GdataModels, HierarchiesAndAnimationFrames) {
  SKIP_WITHOUT_SAMPLE_DATA();
  int withParents = 0;
  for (const char* file : {"Lantern.kvm", "Tele.kvm", "Phone.kvm", "Robot.kvm", "Boss.kvm"}) {
    auto model = OpenModel(file);
    for (int32_t i = 0; i < model->KeyFramer->GetMeshMotionTotal(); ++i)
      withParents += !model->KeyFramer->GetMeshMotionItem(i)->Parent.empty();
  }
  EXPECT_GE(withParents, 5);

  // The tongue reaches further frame by frame.
  float previous = -1;
  for (int k = 1; k <= 45; ++k) {
    auto model = OpenModel("Vorli" + std::to_string(k) + ".kvm");
    const TMesh3DS& m = *model->Objects->GetMeshItem(0);
    float reach = 0;
    for (const TVector3DS& v : m.VertArray) reach = std::max(reach, v.x);
    EXPECT_GT(reach, previous) << k;
    previous = reach;
  }

  // The phone's frame is its jaw opening: the jaw's turn grows from shut (0) to widest (10).
  float opening = -1;
  for (int k = 0; k <= 10; ++k) {
    auto model = OpenModel(k == 0 ? "Phone.kvm" : "Phone" + std::to_string(k) + ".kvm");
    float angle = -1;
    for (int32_t i = 0; i < model->KeyFramer->GetMeshMotionTotal(); ++i) {
      const TKFMesh3DS& node = *model->KeyFramer->GetMeshMotionItem(i);
      if (node.Name == "Jaw" && !node.Rotations.empty()) angle = std::fabs(node.Rotations[0].Angle);
    }
    if (k == 0) {
      EXPECT_NEAR(angle, 0, 1e-4);
    } else {
      EXPECT_GT(angle, opening) << k;
    }
    opening = angle;
  }
}

} // namespace
