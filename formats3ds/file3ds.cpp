/*
 * Opens a 3D Studio file from disk or memory, owns its chunk tree and works out its release level.
 * Both ways of opening end in OpenBuffer, which fills Stream, clears Database and then reads the
 * tree. The material, object and keyframer lists keep a reference to the reader and share its
 * Database, whose dirty flags start at 1 so that an index is built when it is asked for. The
 * release functions choose a version chunk by the root's id and answer 3 when they find none.
 */
#include "formats3ds/file3ds.h"

#include <fstream>
#include <iterator>

TFile3DS::TFile3DS() {
  Materials = std::make_unique<TMaterialList>(*this);
  Objects = std::make_unique<TObjectList>(*this);
  KeyFramer = std::make_unique<TKeyFramer>(*this);
}

TFile3DS::~TFile3DS() {
  // The lists go first, so none outlives the tree its records came from. Database.Root is a raw
  // pointer, so the tree has to be freed by hand.
  KeyFramer.reset();
  Objects.reset();
  Materials.reset();
  FreeDatabase();
}

std::unique_ptr<TFile3DS> TFile3DS::Create() {
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<TFile3DS>(new TFile3DS);
}

std::unique_ptr<TFile3DS> TFile3DS::CreateForFile(const std::string& fileName) {
  std::unique_ptr<TFile3DS> file = Create();
  file->FileName = fileName;
  std::vector<uint8_t> bytes;
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EFOpenError(fileName);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw EFOpenError(fileName);
  } catch (const std::ios_base::failure&) { // a folder, or a read failure of the system
    throw EFOpenError(fileName);
  }
  file->OpenBuffer(std::move(bytes));
  return file;
}

std::unique_ptr<TFile3DS> TFile3DS::CreateForBuffer(std::vector<uint8_t> bytes) {
  std::unique_ptr<TFile3DS> file = Create();
  file->OpenBuffer(std::move(bytes));
  return file;
}

void TFile3DS::OpenBuffer(std::vector<uint8_t> bytes) {
  Stream = TStream3DS(std::move(bytes));
  // This forgets the old root without freeing it, so OpenBuffer needs a reader that has no tree
  // yet, as both callers provide.
  ResetDatabase();
  ReadChunkTree();
}

void TFile3DS::ResetDatabase() {
  Database.Root = nullptr;
  Database.ObjectsDirty = Database.MaterialsDirty = Database.NodesDirty = 1;
  Database.ObjectIndexList.reset();
  Database.MaterialIndexList.reset();
  Database.NodeIndexList.reset();
}

void TFile3DS::FreeDatabase() {
  FreeChunkChain(Database.Root);
  FreeIndexList(Database.ObjectIndexList);
  FreeIndexList(Database.MaterialIndexList);
  FreeIndexList(Database.NodeIndexList);
}

int32_t TFile3DS::ReleaseOfFile() {
  return DatabaseKindRelease(*this, Database.Root);
}

int32_t TFile3DS::ReleaseOfMeshData() {
  return MeshVersionRelease(*this, Database.Root);
}

int32_t ReleaseOfVersion(uint32_t version) {
  return version >= 1 && version <= 3 ? static_cast<int32_t>(version) - 1 : 3;
}

namespace {

// The first chunk of the id anywhere in the tree; its version value stays loaded.
int32_t VersionRelease(TFile3DS& file, TChunkNode* root, uint16_t id) {
  TChunkNode* version = SearchChunkTree(root, id);
  if (!version) return 3;
  file.LoadChunkData(version);
  const TUInt32Data* value = ChunkDataAs<TUInt32Data>(version);
  return value ? ReleaseOfVersion(value->Value) : 3;
}

} // namespace

int32_t MainVersionRelease(TFile3DS& file, TChunkNode* root) {
  if (!root || root->Id != 0x4D4D) return 3;
  return VersionRelease(file, root, 0x0002);
}

int32_t MeshVersionRelease(TFile3DS& file, TChunkNode* root) {
  if (!root || (root->Id != 0x4D4D && root->Id != 0xC23D)) return 3;
  return VersionRelease(file, root, 0x3D3E);
}

int32_t DatabaseKindRelease(TFile3DS& file, TChunkNode* root) {
  if (!root) return 3;
  switch (root->Id) {
  // This kind of root has a fixed level; no version chunk is looked up.
  case 0x3DAA:
    return 2;
  case 0x4D4D:
    return MainVersionRelease(file, root);
  case 0xC23D:
    return MeshVersionRelease(file, root);
  default:
    return 3;
  }
}
