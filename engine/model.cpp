/*
 * Turns a read 3D Studio file into GL display lists and owns them. LoadFromFile wraps the build
 * and turns its exceptions into reports; BuildFromFile3DS fills the material table, then builds
 * the meshes against it, then compiles a list per mesh and a model list that calls those. List ids
 * are kept in the model and its meshes, so ClearModel can free a build that was cut short.
 * BuildReversedLists is a later, optional step over the same meshes and calls.
 */
#include "engine/model.h"

#include <GL/gl.h>

#include <exception>

#include "engine/load_report.h"
#include "engine/texture_cache.h"
#include "formats3ds/file3ds.h"
#include "platform/byte_file.h"

// A mesh value of 3 gives way to the file's, and a 3 that remains becomes 2. File 2 with mesh 1
// gives 2, file 1 with mesh 3 gives 1, and 3 with 3 gives 2.
int32_t ModelRelease(int32_t fileRelease, int32_t meshRelease) {
  int32_t r = meshRelease;
  if (r == 3 || fileRelease > r) r = fileRelease;
  return r == 3 ? 2 : r;
}

namespace {

// The reader opens a file whose first chunk is of no root kind as a tree of that chunk alone.
bool HoldsChunkTree(const TFile3DS& reader) {
  const TChunkNode* root = reader.Database.Root;
  return root && (root->Id == 0x4D4D || root->Id == 0xC23D || root->Id == 0x3DAA);
}

} // namespace

void TKVOGL_Model::LoadFromFile(const std::string& fileName, [[maybe_unused]] int32_t n,
                                double ambientOffset, [[maybe_unused]] bool flag) {
  const TFileState state = FileStateAt(fileName);
  if (state == TFileState::Missing) return;
  if (state == TFileState::NotAFile) {
    ReportLoadFailure(fileName, "it is not a file");
    return;
  }
  try {
    std::unique_ptr<TFile3DS> reader = TFile3DS::CreateForFile(fileName);
    DisplayList = BuildFromFile3DS(*reader, ambientOffset);
    if (!HoldsChunkTree(*reader)) ReportLoadFailure(fileName, "it is no 3D Studio file");
  } catch (const std::exception& e) {
    // The build may have thrown after compiling some mesh lists; this frees them.
    ClearModel();
    ReportLoadFailure(fileName, e.what());
  }
}

int32_t TKVOGL_Model::BuildFromFile3DS(TFile3DS& reader, double ambientOffset) {
  ClearModel();
  TObjectList& objects = *reader.Objects;
  const int32_t meshTotal = objects.GetMeshTotal();
  if (meshTotal == 0) return 0;
  const int32_t release = ModelRelease(reader.ReleaseOfFile(), reader.ReleaseOfMeshData());
  BuildMaterials(reader, ambientOffset);
  // Must come before CompileMeshList, which records each material's TextureId into the list.
  LoadMaterialTextures(TexturePath, Materials);

  std::vector<TMeshPlacement> placements;
  for (int32_t i = 0; i < meshTotal; ++i) {
    const TMesh3DS& mesh = *objects.GetMeshItem(i);
    // Kept even when BuildMesh yields nothing, so placements and Meshes can differ in length and
    // are matched by name, not by index.
    placements.push_back({mesh.Name, mesh.LocalMatrix});
    if (std::optional<TRenderMesh> built = BuildMesh(release, mesh, Materials))
      Meshes.push_back(std::move(*built));
  }
  for (TRenderMesh& mesh : Meshes) CompileMeshList(mesh, release, Materials);
  BuildLights(reader);

  // Borrowed from the reader and needed only until PlanModelList returns.
  std::vector<const TKFMesh3DS*> nodes;
  TKeyFramer& keyFramer = *reader.KeyFramer;
  for (int32_t i = 0; i < keyFramer.GetMeshMotionTotal(); ++i)
    nodes.push_back(keyFramer.GetMeshMotionItem(i));
  Calls = PlanModelList(Meshes, nodes, placements);
  Release = release;
  DisplayList = CompileModelList(Meshes, Calls);
  EndState = EndStateOf(Meshes, Calls, Materials);
  Bounds = BoundsOfCalls(Meshes, Calls);
  return DisplayList;
}

void TKVOGL_Model::BuildReversedLists() {
  if (DisplayList == 0 || ReversedList != 0) return;
  for (TRenderMesh& mesh : Meshes) CompileReversedMeshList(mesh, Release, Materials);
  ReversedList = CompileReversedModelList(Meshes, Calls);
  EndStateList = CompileEndStateList(EndState, Release, Materials);
}

void TKVOGL_Model::LeaveEndState() const {
  SetEndState(EndState, Release, Materials);
}

// Mesh lists are deleted before Meshes is emptied, since their ids are held nowhere else. Ids
// return to 0, so a second call deletes nothing. TexturePath is kept for the next build.
void TKVOGL_Model::ClearModel() {
  const auto drop = [](int32_t& list) {
    if (list != 0) glDeleteLists(static_cast<GLuint>(list), 1);
    list = 0;
  };
  for (TRenderMesh& mesh : Meshes) {
    drop(mesh.ListId);
    drop(mesh.ReversedListId);
  }
  drop(DisplayList);
  drop(ReversedList);
  drop(EndStateList);
  Bounds = {};
  EndState = {};
  Calls.clear();
  Meshes.clear();
  Materials.Clear();
  Lights.Clear();
}

void TKVOGL_Model::BuildMaterials(TFile3DS& reader, double ambientOffset) {
  TMaterialList& list = *reader.Materials;
  const int32_t count = list.GetCount();
  if (count == 0) {
    Materials.Add("Default") = DefaultMaterial();
    return;
  }
  // Add inserts in name order and shifts later entries, so an index is final only once every
  // material is in.
  for (int32_t i = 0; i < count; ++i) {
    const TMaterial3DS& source = *list.GetItem(i);
    Materials.Add(source.Name) = MakeMaterial(source, ambientOffset);
  }
}

void TKVOGL_Model::BuildLights(TFile3DS& reader) {
  TObjectList& objects = *reader.Objects;
  // Omni and spot lights share one table, so a spot named like an omni raises EStringListError
  // too.
  for (int32_t i = 0; i < objects.GetOmniTotal(); ++i) {
    const TLight3DS& light = *objects.GetOmniItem(i);
    Lights.Add(light.Name) = MakeModelLight(light);
  }
  for (int32_t i = 0; i < objects.GetSpotTotal(); ++i) {
    const TLight3DS& light = *objects.GetSpotItem(i);
    Lights.Add(light.Name) = MakeModelLight(light);
  }
}
