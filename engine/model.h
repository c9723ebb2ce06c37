#pragma once
// A model: one ".kvm" file compiled into a display list per mesh and one for the whole model,
// which places each mesh by the keyframer's frame-0 pose. Needs the scene's GL context current.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera_light_fog.h"
#include "engine/model_bounds.h"
#include "engine/model_materials.h"
#include "engine/model_pose.h"
#include "engine/render_mesh.h"

class TFile3DS;

// The state a model list leaves set: the face winding of its mesh lists, the material of its
// last group and the texture of its last group with one, which stays bound.
struct TEndState {
  bool Faced = false;               // a mesh list is called
  int32_t Last = -1, Textured = -1; // material indexes; -1: none
};

struct TKVOGL_Model : TKVOGL_Object {
  std::vector<TRenderMesh> Meshes;
  TMaterialTable Materials;
  TModelLightTable Lights;
  std::string TexturePath; // folder of the material textures, with its trailing separator
  int32_t DisplayList = 0; // 0 until a build has succeeded
  // The model's triangles in the opposite order, and a list of LeaveEndState (both 0 until
  // BuildReversedLists). Opaque models drawn nearest first through ReversedList under a strict
  // depth test give the pixels of their model lists drawn farthest first under LEQUAL.
  int32_t ReversedList = 0;
  int32_t EndStateList = 0;
  TEndState EndState;           // what the model list leaves set
  TModelBounds Bounds;          // around every placed vertex
  std::vector<TMeshCall> Calls; // what the model list draws
  int32_t Release = 0;          // of the last build

  TKVOGL_Model() = default;
  TKVOGL_Model(const TKVOGL_Model&) = delete;
  TKVOGL_Model& operator=(const TKVOGL_Model&) = delete;

  // A missing file changes nothing; a folder in its place changes nothing and is reported. A
  // file the reader refuses, one with two materials or two lights of one name, or one that holds
  // no 3D Studio chunks leaves the model empty and reports the file with the message
  // (ReportLoadFailure). n and flag change nothing.
  void LoadFromFile(const std::string& fileName, int32_t n, double ambientOffset, bool flag);
  // The model list, or 0 when the file has no meshes. Reader errors pass through.
  int32_t BuildFromFile3DS(TFile3DS& reader, double ambientOffset);
  // Deletes every display list of the previous build and empties the model.
  void ClearModel();
  // Compiles ReversedList and EndStateList from the built meshes; again after each build.
  void BuildReversedLists();
  // Sets the state the model list leaves, without drawing.
  void LeaveEndState() const;

  void BuildMaterials(TFile3DS& reader, double ambientOffset);
  void BuildLights(TFile3DS& reader);
};

// Release level of a build: the mesh data's, unless not given or older than the file's; not
// given at all counts as the newest.
int32_t ModelRelease(int32_t fileRelease, int32_t meshRelease);

// Compiles one render mesh into a new display list (its ListId); every group names an entry of
// materials, whose zero alphas are made opaque.
void CompileMeshList(TRenderMesh& mesh, int32_t release, TMaterialTable& materials);
// A new display list of the calls; 0 when GL hands out no list.
int32_t CompileModelList(const std::vector<TRenderMesh>& meshes,
                         const std::vector<TMeshCall>& calls);
// The mesh's groups and triangles in the opposite order into a new display list (its
// ReversedListId), each group after its material; needs CompileMeshList first.
void CompileReversedMeshList(TRenderMesh& mesh, int32_t release, const TMaterialTable& materials);
// The calls in the opposite order through the reversed mesh lists; 0 when GL hands out no list.
int32_t CompileReversedModelList(const std::vector<TRenderMesh>& meshes,
                                 const std::vector<TMeshCall>& calls);
// What the calls leave set.
TEndState EndStateOf(const std::vector<TRenderMesh>& meshes, const std::vector<TMeshCall>& calls,
                     const TMaterialTable& materials);
// Sets the face winding of the release and the state of the end materials.
void SetEndState(const TEndState& end, int32_t release, const TMaterialTable& materials);
// A list of SetEndState; 0 when the calls set nothing or GL hands out no list.
int32_t CompileEndStateList(const TEndState& end, int32_t release, const TMaterialTable& materials);
