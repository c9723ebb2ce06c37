// The named-object index, with the meshes, omni lights and spot lights among its objects.

#include "formats3ds/record_readers.h"

namespace {

// A light when its subtree holds 0x4600; a spot light when that chunk's subtree holds 0x4610.
bool IsLightOfKind(TChunkNode* object, bool spot) {
  TChunkNode* light = SearchChunkTree(object, 0x4600);
  return light && (SearchChunkTree(light, 0x4610) != nullptr) == spot;
}

} // namespace

void RebuildObjectIndex(TFile3DS& file, TChunkDatabase& db) {
  if (db.ObjectsDirty != 1) return;
  FreeIndexList(db.ObjectIndexList);
  db.MeshObjects.clear();
  db.OmniObjects.clear();
  db.SpotObjects.clear();
  TChunkNode* parent = SearchChunkTree(db.Root, 0x3D3D);
  TChunkNode* first = SearchChunkTree(parent, 0x4000);
  int32_t count = 0;
  for (TChunkNode* o = first; o; o = SearchSiblingChunks(o->Next, 0x4000)) ++count;
  NewIndexList(db.ObjectIndexList, count);
  if (!parent) return; // stays dirty: counted again next time
  size_t i = 0;
  for (TChunkNode* o = first; o; o = SearchSiblingChunks(o->Next, 0x4000), ++i) {
    TChunkIndexEntry& entry = db.ObjectIndexList->Entries[i];
    entry.Chunk = o;
    if (const TStringData* s = LoadedDataAs<TStringData>(file, o)) entry.Name = s->Value;
    if (SearchChunkTree(o, 0x4100)) db.MeshObjects.push_back(o);
    if (IsLightOfKind(o, false)) db.OmniObjects.push_back(o);
    if (IsLightOfKind(o, true)) db.SpotObjects.push_back(o);
  }
  db.ObjectsDirty = 0;
}
