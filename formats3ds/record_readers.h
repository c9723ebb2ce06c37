#pragma once
// The readers that build records from the chunk tree, and the indexes that they keep in the
// reader's database. The lists of file3ds.h call them; a record is filled only by its reader.

#include <cstdint>

#include "formats3ds/file3ds.h"

// Materials.
void RebuildMaterialIndex(TFile3DS& file, TChunkDatabase& db);
int32_t CountMaterialEntries(TFile3DS& file, TChunkDatabase& db);
TChunkNode* MaterialEntryChunk(TFile3DS& file, TChunkDatabase& db, int32_t index);
float ReadPercentValue(TFile3DS& file, TChunkNode* container);
void ReadMapSettings(TFile3DS& file, TChunkNode* map, TBitmap3DS& bitmap);
void ReadMaterialRecord(TFile3DS& file, TChunkNode* entry, TMaterial3DS& material);
void LoadMaterialAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TMaterial3DS& material);

// Named objects and meshes.
void RebuildObjectIndex(TFile3DS& file, TChunkDatabase& db);
int32_t CountMeshObjects(TFile3DS& file, TChunkDatabase& db);
int32_t CountMaterialGroups(TChunkNode* group);
void ReadMeshRecord(TFile3DS& file, TChunkNode* object, TMesh3DS& mesh);
void LoadMeshAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TMesh3DS& mesh);

// Lights.
int32_t CountOmniLights(TFile3DS& file, TChunkDatabase& db);
int32_t CountSpotLights(TFile3DS& file, TChunkDatabase& db);
void ReadLightRecord(TFile3DS& file, TChunkNode* object, TLight3DS& light);
void LoadOmniLightAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TLight3DS& light);
void LoadSpotLightAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TLight3DS& light);

// Keyframe nodes and mesh motions.
void RebuildNodeIndex(TFile3DS& file, TChunkDatabase& db);
int32_t CountMeshNodes(TFile3DS& file, TChunkDatabase& db);
void ReadParentNameChunk(TFile3DS& file, TChunkNode* chunk, std::string& name);
void ReadMeshMotion(TFile3DS& file, TChunkNode* node, TKFMesh3DS& motion);
void LoadMeshMotionAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TKFMesh3DS& motion);

// Chunk data helpers for the readers: the record of a loaded chunk, or nil.
template <class T> T* LoadedDataAs(TFile3DS& file, TChunkNode* node) {
  file.LoadChunkData(node);
  return ChunkDataAs<T>(node);
}
// Sets target to the chunk's float when it has one.
inline void ReadFloat(TFile3DS& file, TChunkNode* chunk, float& target) {
  if (const TFloatData* v = LoadedDataAs<TFloatData>(file, chunk)) target = v->Value;
}
// Byte and percentage conversions, computed in double like the file's tools.
inline float ByteFraction(uint8_t v) {
  return static_cast<float>(v / 255.0);
}
inline float PercentFraction(int16_t v) {
  return static_cast<float>(v / 100.0);
}
