// Keyframe nodes: the node index, mesh motions and the keyframer list.

#include "formats3ds/record_cache.h"
#include "formats3ds/record_readers.h"

namespace {

// Both ends of the range count. RebuildNodeIndex uses this test for counting and again for
// filling, so the two passes agree on the number of entries.
bool IsIndexedNode(uint16_t id) {
  return id >= 0xB001 && id <= 0xB007;
}

// Frees a private copy of a subtree when it goes out of scope.
struct TClonedTree {
  // Owned by this struct. A copy of the struct would free the same tree twice, so keep it as a
  // plain local.
  TChunkNode* Root;
  ~TClonedTree() { FreeChunkChain(Root); }
};

// Moves a track's keys and values into the motion's fields; a missing track leaves them empty.
template <class Track, class Value>
void TakeTrack(TFile3DS& file, TChunkNode* chunk, int32_t& count, uint16_t& flags,
               std::vector<TKeyHeader3DS>& keys, std::vector<Value>* values) {
  Track* track = LoadedDataAs<Track>(file, chunk);
  if (!track) return;
  // The count is taken before the move, which empties the track's vector. After DropChunkData the
  // track pointer must not be used.
  count = static_cast<int32_t>(track->Keys.size());
  flags = track->Header.TrackFlags;
  keys = std::move(track->Keys);
  if (values) *values = std::move(track->Values);
  DropChunkData(chunk);
}

} // namespace

// Works in two passes over the keyframer's children: the first counts the nodes, the second fills
// the entries. MeshNodes gets the 0xB002 nodes alone, so its positions differ from those in
// NodeIndexList: for children 0xB001, 0xB002, 0xB003, 0xB002 there are four entries, and mesh
// motion 1 is entry 3.
void RebuildNodeIndex(TFile3DS& file, TChunkDatabase& db) {
  if (db.NodesDirty != 1) return;
  FreeIndexList(db.NodeIndexList);
  db.MeshNodes.clear();
  TChunkNode* keyframer = SearchChunkTree(db.Root, 0xB000);
  int32_t n = 0;
  if (keyframer)
    for (TChunkNode* c = keyframer->Children; c; c = c->Next)
      if (IsIndexedNode(c->Id)) ++n;
  NewIndexList(db.NodeIndexList, n);
  if (n == 0) return; // stays dirty: counted again next time
  size_t j = 0;
  for (TChunkNode* c = keyframer->Children; c; c = c->Next) {
    if (!IsIndexedNode(c->Id)) continue;
    TChunkIndexEntry& entry = db.NodeIndexList->Entries[j++];
    entry.Chunk = c; // also for a node without a header: it reads as empty values
    if (c->Id == 0xB002) db.MeshNodes.push_back(c);
    TChunkNode* header = SearchSiblingChunks(c->Children, 0xB010);
    if (const TNodeHeaderData* h = LoadedDataAs<TNodeHeaderData>(file, header))
      entry.Name = h->Name;
    DropChunkData(header);
    // Only mesh nodes have the instance name added: node "Box" with instance "Left" is listed as
    // "Box.Left". Other kinds keep the plain header name.
    if (c->Id != 0xB002) continue;
    if (TChunkNode* instance = SearchSiblingChunks(c->Children, 0xB011)) {
      if (const TStringData* s = LoadedDataAs<TStringData>(file, instance))
        entry.Name += "." + s->Value;
      DropChunkData(instance);
    }
  }
  db.NodesDirty = 0;
}

int32_t CountMeshNodes(TFile3DS& file, TChunkDatabase& db) {
  RebuildNodeIndex(file, db);
  return static_cast<int32_t>(db.MeshNodes.size());
}

// The name is cleared first, so a node without a parent name chunk gives an empty string and not
// the value of an earlier call.
void ReadParentNameChunk(TFile3DS& file, TChunkNode* chunk, std::string& name) {
  name.clear();
  TChunkNode* parent = SearchChunkTree(chunk, 0x80F0);
  if (!parent) return;
  if (const TStringData* s = LoadedDataAs<TStringData>(file, parent)) name = s->Value;
  DropChunkData(parent);
}

void ReadMeshMotion(TFile3DS& file, TChunkNode* node, TKFMesh3DS& motion) {
  if (!node || node->Id != 0xB002) RaiseModelError(kErrWrongObjectType);
  // The loads and moves below work on this copy, so taking the keys out of a track does not empty
  // the file's own tree. The copy is freed on every way out, exceptions included.
  TClonedTree copy{CloneChunkTree(node)};
  TChunkNode* x = copy.Root;
  motion = TKFMesh3DS{};
  TChunkNode* header = SearchChunkTree(x, 0xB010);
  if (const TNodeHeaderData* h = LoadedDataAs<TNodeHeaderData>(file, header)) {
    motion.Name = h->Name;
    motion.NodeFlags1 = h->Flags1;
    motion.NodeFlags2 = h->Flags2;
  }
  ReadParentNameChunk(file, header, motion.Parent);
  if (const TStringData* s = LoadedDataAs<TStringData>(file, SearchChunkTree(x, 0xB011))) {
    // Appends to the name set from the header above, so the header has to be read first. The
    // result has the same form as the entry name in RebuildNodeIndex.
    motion.Instance = s->Value;
    motion.Name += "." + motion.Instance;
  }
  if (const TVectorData* v = LoadedDataAs<TVectorData>(file, SearchChunkTree(x, 0xB013)))
    motion.Pivot = v->Value;
  if (const TBoundBoxData* v = LoadedDataAs<TBoundBoxData>(file, SearchChunkTree(x, 0xB014))) {
    motion.BoundMin = v->Min;
    motion.BoundMax = v->Max;
  }
  if (const TFloatData* v = LoadedDataAs<TFloatData>(file, SearchChunkTree(x, 0xB015)))
    motion.MorphSmooth = v->Value;
  TakeTrack<TVectorTrackData>(file, SearchChunkTree(x, 0xB020), motion.PosKeyCount, motion.PosFlags,
                              motion.PosKeys, &motion.Positions);
  TakeTrack<TRotationTrackData>(file, SearchChunkTree(x, 0xB021), motion.RotKeyCount,
                                motion.RotFlags, motion.RotKeys, &motion.Rotations);
  TakeTrack<TVectorTrackData>(file, SearchChunkTree(x, 0xB022), motion.ScaleKeyCount,
                              motion.ScaleFlags, motion.ScaleKeys, &motion.Scales);
  TakeTrack<TMorphTrackData>(file, SearchChunkTree(x, 0xB026), motion.MorphKeyCount,
                             motion.MorphFlags, motion.MorphKeys, &motion.Morphs);
  // Hide tracks pass on keys only. Value cannot be deduced from nullptr, so it is named here.
  TakeTrack<THideTrackData, TNoTrackValue>(file, SearchChunkTree(x, 0xB029), motion.HideKeyCount,
                                           motion.HideFlags, motion.HideKeys, nullptr);
}

// An index outside the mesh nodes raises nothing and leaves the motion at its default values.
void LoadMeshMotionAt(TFile3DS& file, TChunkDatabase& db, int32_t index, TKFMesh3DS& motion) {
  motion = TKFMesh3DS{};
  RebuildNodeIndex(file, db);
  if (index >= 0 && static_cast<size_t>(index) < db.MeshNodes.size())
    ReadMeshMotion(file, db.MeshNodes[static_cast<size_t>(index)], motion);
}

int32_t TKeyFramer::GetMeshMotionTotal() {
  return CacheTotal(MeshMotionCache, [&] { return CountMeshNodes(Source, Source.Database); });
}

TKFMesh3DS* TKeyFramer::GetMeshMotionItem(int32_t index) {
  return CacheItem(
      MeshMotionCache, index, [&] { return CountMeshNodes(Source, Source.Database); },
      [&](TKFMesh3DS& m) { LoadMeshMotionAt(Source, Source.Database, index, m); });
}

// Destroys the cached records, so pointers to them obtained earlier from GetMeshMotionItem become
// invalid.
void TKeyFramer::ClearCaches() {
  MeshMotionCache.clear();
}
