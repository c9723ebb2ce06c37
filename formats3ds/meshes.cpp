// Mesh records.

#include <algorithm>

#include "formats3ds/record_readers.h"

int32_t CountMeshObjects(TFile3DS& file, TChunkDatabase& db) {
  RebuildObjectIndex(file, db);
  return static_cast<int32_t>(db.MeshObjects.size());
}

// Finds the first group by a tree search and then follows its later siblings. ReadFaceList passes
// the first group itself, so the search has to include its starting node.
int32_t CountMaterialGroups(TChunkNode* group) {
  int32_t count = 0;
  for (TChunkNode* g = SearchChunkTree(group, 0x4130); g; g = SearchSiblingChunks(g->Next, 0x4130))
    ++count;
  return count;
}

namespace {

// The face list with its children: material groups, smoothing masks, box map names.
void ReadFaceList(TFile3DS& file, TChunkNode* c, TMesh3DS& mesh) {
  if (TFaceArrayData* faces = LoadedDataAs<TFaceArrayData>(file, c)) {
    // FaceCount is set before the move empties the vector, and the smoothing masks below are
    // fitted to it.
    mesh.FaceCount = static_cast<uint16_t>(faces->Faces.size());
    mesh.FaceArray = std::move(faces->Faces);
  }
  DropChunkData(c);
  if (!c->Children) return;
  if (TChunkNode* group = SearchChunkTree(c, 0x4130)) {
    int32_t count = CountMaterialGroups(group);
    // The count field has 16 bits, so the number is capped instead of wrapping: 70000 groups give
    // 65535, not 4464, and the groups beyond that are not read.
    mesh.GroupCount = static_cast<uint16_t>(std::min<int32_t>(count, UINT16_MAX));
    mesh.GroupArray.assign(mesh.GroupCount, TObjMat3DS{});
    // The array and the chunk chain advance together. GroupCount is never above the number of
    // chunks, so group is not nil inside the loop, though it may be after the last step. A group
    // that cannot be decoded keeps an empty entry, so later groups stay in their places.
    for (TObjMat3DS& g : mesh.GroupArray) {
      if (TMaterialGroupData* data = LoadedDataAs<TMaterialGroupData>(file, group)) {
        g.MaterialName = data->Name;
        g.GroupFaceCount = static_cast<uint16_t>(data->Faces.size());
        g.GroupFaces = std::move(data->Faces);
      }
      DropChunkData(group);
      group = SearchSiblingChunks(group->Next, 0x4130);
    }
  }
  // One mask per face: masks beyond the faces are dropped, missing ones are 0.
  if (TChunkNode* smooth = SearchSiblingChunks(c->Children, 0x4150)) {
    if (TSmoothArrayData* data = LoadedDataAs<TSmoothArrayData>(file, smooth)) {
      mesh.SmoothArray = std::move(data->Masks);
      // With 12 faces, 10 masks gain two zeros and 14 masks lose the last two.
      mesh.SmoothArray.resize(mesh.FaceCount, 0);
    }
    DropChunkData(smooth);
  }
  if (TChunkNode* box = SearchSiblingChunks(c->Children, 0x4190)) {
    if (const TBoxMapData* data = LoadedDataAs<TBoxMapData>(file, box)) {
      mesh.BoxMapNames = data->Names;
      mesh.HasBoxMap = 1;
    }
    DropChunkData(box);
  }
}

// Large arrays are moved out of the chunk data, not copied, so their counts are taken first. The
// chunk's data is then dropped at the end, and pointers such as v are no longer usable.
void ReadMeshChild(TFile3DS& file, TChunkNode* c, TMesh3DS& mesh) {
  switch (c->Id) {
  case 0x4110:
    if (TPointArrayData* v = LoadedDataAs<TPointArrayData>(file, c)) {
      mesh.VertCount = static_cast<uint16_t>(v->Points.size());
      mesh.VertArray = std::move(v->Points);
    }
    break;
  case 0x4111:
    if (TVertFlagArrayData* v = LoadedDataAs<TVertFlagArrayData>(file, c)) {
      mesh.VertFlagCount = static_cast<uint16_t>(v->Flags.size());
      mesh.VertFlagArray = std::move(v->Flags);
    }
    break;
  case 0x4120:
    // Returns directly because ReadFaceList drops the data of this chunk itself.
    return ReadFaceList(file, c, mesh);
  case 0x4140:
    if (TTexVertArrayData* v = LoadedDataAs<TTexVertArrayData>(file, c)) {
      mesh.TexVertCount = static_cast<uint16_t>(v->Coords.size());
      mesh.TexVertArray = std::move(v->Coords);
    }
    break;
  case 0x4160:
    // The copy length comes from the source, so LocalMatrix must have room for as many values as
    // TMatrixData holds. The same goes for MapMatrix below.
    if (const TMatrixData* v = LoadedDataAs<TMatrixData>(file, c))
      std::copy(std::begin(v->Values), std::end(v->Values), mesh.LocalMatrix.begin());
    break;
  case 0x4165:
    if (const TByteData* v = LoadedDataAs<TByteData>(file, c)) mesh.PaletteColor = v->Value;
    break;
  case 0x4170:
    if (const TMapInfoData* v = LoadedDataAs<TMapInfoData>(file, c)) {
      // Set only when the data was decoded, so a reader of the record can tell real mapping values
      // from defaults.
      mesh.HasMapInfo = 1;
      mesh.MapKind = v->MapKind;
      mesh.MapTileU = v->TileU;
      mesh.MapTileV = v->TileV;
      mesh.MapIconPos = v->IconPos;
      mesh.MapIconScale = v->IconScale;
      std::copy(std::begin(v->Matrix), std::end(v->Matrix), mesh.MapMatrix.begin());
      mesh.MapPlanarWidth = v->PlanarWidth;
      mesh.MapPlanarHeight = v->PlanarHeight;
      mesh.MapCylHeight = v->CylHeight;
    }
    break;
  case 0x4181:
    if (const TStringData* v = LoadedDataAs<TStringData>(file, c)) mesh.ProcName = v->Value;
    break;
  case 0x4182:
    if (TRawData* v = LoadedDataAs<TRawData>(file, c)) {
      mesh.ProcDataSize = static_cast<int32_t>(v->Bytes.size());
      mesh.ProcData = std::move(v->Bytes);
    }
    break;
  default:
    return; // passed over without loading
  }
  DropChunkData(c);
}

} // namespace

// The geometry comes from the children of the 0x4100 chunk, the name from the object's own data
// and the display flags from the object's direct children. An object without 0x4100 raises an
// error before the record is cleared.
void ReadMeshRecord(TFile3DS& file, TChunkNode* object, TMesh3DS& mesh) {
  TChunkNode* trimesh = SearchSiblingChunks(object->Children, 0x4100);
  if (!trimesh) RaiseModelError(kErrWrongObjectType);
  mesh = TMesh3DS{};
  if (const TStringData* name = LoadedDataAs<TStringData>(file, object)) mesh.Name = name->Value;
  for (TChunkNode* c = trimesh->Children; c; c = c->Next) ReadMeshChild(file, c, mesh);
  // A flag is 1 if its chunk is present among the object's children; the chunk's data is not
  // loaded.
  auto has = [&](uint16_t id) -> uint8_t {
    return SearchSiblingChunks(object->Children, id) != nullptr;
  };
  mesh.Hidden = has(0x4010);
  mesh.LofterVisible = has(0x4011);
  mesh.Matte = has(0x4013);
  mesh.NoCastShadows = has(0x4012);
  mesh.Fast = has(0x4014);
  mesh.NoReceiveShadows = has(0x4017);
  mesh.Frozen = has(0x4016);
  mesh.Procedural = has(0x4015);
}

// Clears the record, then checks the root before the index is built. A wrong root raises an error,
// while an index outside the meshes just returns the cleared record.
void LoadMeshAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TMesh3DS& mesh) {
  mesh = TMesh3DS{};
  if (!db.Root) RaiseModelError(kErrNoDatabase);
  if (db.Root->Id != 0x4D4D && db.Root->Id != 0xC23D) RaiseModelError(kErrWrongDatabase);
  RebuildObjectIndex(file, db);
  if (index >= 0 && static_cast<size_t>(index) < db.MeshObjects.size())
    ReadMeshRecord(file, db.MeshObjects[static_cast<size_t>(index)], mesh);
}
