/*
 * Turns a TGenModel into a tree of chunks and saves it as one file. SaveModel puts the materials
 * and then the meshes into the editor chunk, and adds a keyframer chunk after it only when the
 * model has nodes. In the result, material groups point to materials and nodes to meshes by name,
 * so names should be unique within a model and a node must carry the exact name of its mesh.
 */
#include "tools/sample_data/model_out.h"

#include <algorithm>
#include <cmath>

#include "tools/writers/chunk_writer.h"

namespace {

// Release 3: front faces are counter-clockwise.
constexpr uint32_t kRelease = 3;
constexpr uint16_t kFaceEdgesVisible = 7;

// Clamping comes before scaling, so a fraction outside 0..1 becomes 0 or 100; 0.3 gives 30.
int16_t Percent(float fraction) {
  return int16_t(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100));
}

TChunkSpec MaterialSpec(const TGenMaterial& m) {
  std::vector<TChunkSpec> children = {
      Color24Chunk(0xA010, m.Ambient.R, m.Ambient.G, m.Ambient.B),
      Color24Chunk(0xA020, m.Diffuse.R, m.Diffuse.G, m.Diffuse.B),
      Color24Chunk(0xA030, m.Specular.R, m.Specular.G, m.Specular.B),
      PercentChunk(0xA040, Percent(m.Shininess)),
      PercentChunk(0xA050, Percent(m.Transparency)),
      Chunk(0xA100, TChunkBytes{}.I16(int16_t(m.Shading))),
  };
  if (m.TwoSided) children.push_back(Chunk(0xA081));
  // A material without a texture name gets no map chunk at all.
  if (!m.Texture.empty())
    children.push_back(
        Chunk(0xA200, {Chunk(0x0030, TChunkBytes{}.I16(100)), StringChunk(0xA300, m.Texture)}));
  return MaterialChunk(m.Name, std::move(children));
}

TChunkSpec MeshSpec(const TGenModel& model, const TGenMesh& mesh) {
  std::vector<float> xyz;
  for (const TVec& v : mesh.Vertices) xyz.insert(xyz.end(), {v.x, v.y, v.z});
  std::vector<TFaceSpec> faces;
  std::vector<uint32_t> smoothing;
  // Both lists grow in step, so smoothing[i] belongs to faces[i].
  for (const TGenFace& f : mesh.Faces) {
    faces.push_back({f.A, f.B, f.C, kFaceEdgesVisible});
    smoothing.push_back(f.Smoothing);
  }
  std::vector<TChunkSpec> faceChildren;
  // Regroups the faces by material: faces with materials 0, 1, 0 give the lists {0, 2} and {1}. A
  // material that no face uses gets no group, and a face whose index is outside the model's list
  // lands in none. Face numbers are stored in 16 bits.
  for (size_t m = 0; m < model.Materials.size(); ++m) {
    std::vector<uint16_t> group;
    for (size_t i = 0; i < mesh.Faces.size(); ++i)
      if (mesh.Faces[i].Material == int(m)) group.push_back(uint16_t(i));
    if (!group.empty()) faceChildren.push_back(MaterialGroupChunk(model.Materials[m].Name, group));
  }
  faceChildren.push_back(SmoothGroupChunk(smoothing));
  // Three identity axes followed by the origin. The vertices above are written as they stand, not
  // relative to this origin.
  TChunkBytes local;
  local.Vec(1, 0, 0).Vec(0, 1, 0).Vec(0, 0, 1).Vec(mesh.Origin.x, mesh.Origin.y, mesh.Origin.z);
  return NamedObjectChunk(mesh.Name,
                          {Chunk(0x4100, {PointArrayChunk(xyz), TexVertChunk(mesh.TexCoords),
                                          Chunk(0x4160, std::move(local)),
                                          FaceArrayChunk(faces, std::move(faceChildren))})});
}

const TGenMesh* FindMesh(const TGenModel& model, const std::string& name) {
  for (const TGenMesh& m : model.Meshes)
    if (m.Name == name) return &m;
  return nullptr;
}

TChunkSpec KeyframerSpec(const TGenModel& model) {
  std::vector<TChunkSpec> children = {
      Chunk(0xB00A, TChunkBytes{}.I16(5).Str("").U32(100)),
      Chunk(0xB008, TChunkBytes{}.U32(0).U32(100)),
      Chunk(0xB009, TChunkBytes{}.U32(0)),
  };
  // A node's id is its position in the list, which is also what Parent refers to, so reordering
  // Nodes means renumbering the parents.
  for (size_t i = 0; i < model.Nodes.size(); ++i) {
    const TGenNode& n = model.Nodes[i];
    const TGenMesh* mesh = FindMesh(model, n.Name);
    TVec origin = mesh ? mesh->Origin : TVec{};
    // The builder subtracts the local origin and the pivot, then applies the frame-0 keys, so
    // the mesh turns and scales about n.Pivot and then moves by n.Position.
    TVec pivot = n.Pivot - origin;
    // For the lantern's arm, Origin and Pivot are both (100, -100, 330): the written pivot is zero
    // and the position key is (100, -100, 330), which brings the arm back to where it was
    // modelled.
    TVec pos = n.Pivot + n.Position;
    children.push_back(
        Chunk(0xB002, {NodeIdChunk(int16_t(i)), NodeHeaderChunk(n.Name, int16_t(n.Parent)),
                       Chunk(0xB013, TChunkBytes{}.Vec(pivot.x, pivot.y, pivot.z)),
                       TrackChunk(0xB020, {VectorKey(0, pos.x, pos.y, pos.z)}),
                       TrackChunk(0xB021, {RotationKey(0, n.Angle, n.Axis.x, n.Axis.y, n.Axis.z)}),
                       TrackChunk(0xB022, {VectorKey(0, n.Scale.x, n.Scale.y, n.Scale.z)})}));
  }
  return Chunk(0xB000, std::move(children));
}

} // namespace

bool SaveModel(TGdataOut& out, const std::string& relative, const TGenModel& model) {
  std::vector<TChunkSpec> editor = {Chunk(0x3D3E, TChunkBytes{}.U32(kRelease))};
  for (const TGenMaterial& m : model.Materials) editor.push_back(MaterialSpec(m));
  for (const TGenMesh& m : model.Meshes) editor.push_back(MeshSpec(model, m));
  std::vector<TChunkSpec> top = {Chunk(0x0002, TChunkBytes{}.U32(kRelease)),
                                 Chunk(0x3D3D, std::move(editor))};
  if (!model.Nodes.empty()) top.push_back(KeyframerSpec(model));
  bool ok = SaveChunkFile(OutputPath(out, relative), Chunk(0x4D4D, std::move(top)));
  // A failed save is reported here as well, before the result goes back to the caller.
  NoteWritten(out, relative, ok);
  return ok;
}
