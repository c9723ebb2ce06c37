// Reading the chunk tree: headers only, skipping each chunk's own data part.

#include <cstdint>

#include "formats3ds/file3ds.h"

namespace {

// Positions and ends are compared as signed 32-bit values by the file's own tools.
constexpr uint64_t kMaxFileOffset = INT32_MAX;

bool IsRootKind(uint16_t id) {
  return id == 0x3DAA || id == 0x4D4D || id == 0xC23D;
}

void CheckChunkBounds(const TChunkNode& node) {
  if (node.Size < 6 || uint64_t{node.Position} + node.Size > kMaxFileOffset)
    RaiseModelError(kErrInvalidChunk);
}

// Length of the own data part for the ids whose data part has a fixed length; -1 otherwise.
int FixedDataLength(uint16_t id) {
  switch (id) {
  case 0x1200:
  case 0x2100:
  case 0x2D2D:
  case 0x2D3D:
  case 0x3000:
  case 0x3D3D:
  case 0x3DAA:
  case 0x3DFF:
  case 0x4100:
  case 0x4D4D:
  case 0x8000:
  case 0x8001:
  case 0xA010:
  case 0xA020:
  case 0xA030:
  case 0xA040:
  case 0xA041:
  case 0xA042:
  case 0xA050:
  case 0xA052:
  case 0xA053:
  case 0xA084:
  case 0xA200:
  case 0xA204:
  case 0xA210:
  case 0xA220:
  case 0xA230:
  case 0xA33A:
  case 0xA33C:
  case 0xA33D:
  case 0xA33E:
  case 0xA340:
  case 0xA342:
  case 0xA344:
  case 0xA346:
  case 0xA348:
  case 0xA34A:
  case 0xA34C:
  case 0xAFFF:
  case 0xB000:
  case 0xB001:
  case 0xB002:
  case 0xB003:
  case 0xB004:
  case 0xB005:
  case 0xB006:
  case 0xB007:
  case 0xC23D:
    return 0;
  case 0x0030:
  case 0x1420:
  case 0x1430:
  case 0xB030:
    return 2;
  case 0x0011:
    return 3;
  case 0x0002:
  case 0x0031:
  case 0x0100:
  case 0x1300:
  case 0x1400:
  case 0x1410:
  case 0x3D3E:
  case 0xB009:
  case 0xB015:
  case 0xD000:
    return 4;
  case 0xB008:
    return 8;
  case 0x4641:
    return 10;
  case 0x0010:
  case 0x1500:
  case 0x4600:
  case 0xA310:
  case 0xB013:
    return 12;
  case 0x7001:
    return 14;
  case 0x2200:
  case 0x2300:
  case 0x2302:
  case 0x3010:
  case 0x3020:
  case 0x3030:
  case 0x3040:
  case 0x3050:
  case 0x3060:
    return 16;
  case 0x4610:
    return 20;
  case 0xB014:
    return 24;
  case 0x3070:
    return 28;
  case 0x4700:
    return 32;
  case 0x4160:
    return 48;
  default:
    return -1;
  }
}

bool IsExtraDataId(uint16_t id) {
  return id >= 0x8002 && id <= 0x800F;
}

} // namespace

void TFile3DS::ReadChunkTree() {
  Database.Root = NewChunkNode();
  Stream.Seek(0);
  Stream.GetChunkHeader(*Database.Root);
  if (!IsRootKind(Database.Root->Id)) return;
  CheckChunkBounds(*Database.Root);
  WalkChildChunks(Database.Root, 1);
  try {
    BuildNodeList();
    ResolveParentNames();
  } catch (...) {
    NodeList.clear();
    firstNodeOfId_.clear();
    throw;
  }
  NodeList.clear();
  firstNodeOfId_.clear();
}

// Moves the stream over the chunk's own data part, reading only what the skip needs.
void TFile3DS::SkipChunkData(TChunkNode* chunk) {
  TStreamLimit limit(Stream, uint64_t{chunk->Position} + chunk->Size);
  auto skip = [&](uint64_t n) {
    if (n > Stream.Limit() - Stream.Position()) RaiseModelError(kErrInvalidChunk);
    Stream.SeekForward(n);
  };
  int fixed = FixedDataLength(chunk->Id);
  if (fixed >= 0) return skip(static_cast<uint64_t>(fixed));
  switch (chunk->Id) {
  case 0x1100:
  case 0x3080:
  case 0x4000:
  case 0x4181:
  case 0xA000:
  case 0xA300:
  case 0xB011:
    Stream.GetZString();
    return;
  case 0xB010:
    Stream.GetZString();
    return skip(6);
  case 0xB00A:
    Stream.GetSmallInt();
    Stream.GetZString();
    Stream.GetLongWord();
    return;
  case 0x4120: // the face list; its children follow
    return skip(uint64_t{Stream.GetWord()} * 8);
  default:
    return skip(chunk->Size - 6);
  }
}

// A node for the header at the stream position, its length checked.
std::unique_ptr<TChunkNode> TFile3DS::ReadChildHeader() {
  std::unique_ptr<TChunkNode> node(NewChunkNode());
  node->Position = static_cast<uint32_t>(Stream.Position());
  Stream.GetChunkHeader(*node);
  CheckChunkBounds(*node);
  return node;
}

void TFile3DS::WalkChildChunks(TChunkNode* chunk, int depth) {
  SkipChunkData(chunk);
  uint64_t end = uint64_t{chunk->Position} + chunk->Size;
  TChunkNode** tail = &chunk->Children;
  while (end > Stream.Position()) {
    std::unique_ptr<TChunkNode> node = ReadChildHeader();
    if (node->Id == 0x80F0) { // parent names exist only in memory: one in the file is ignored
      Stream.Seek(uint64_t{node->Position} + node->Size);
      continue;
    }
    if (depth >= kMaxChunkDepth) RaiseModelError(kErrInvalidChunk);
    TChunkNode* child = node.release();
    *tail = child;
    tail = &child->Next;
    if (child->Id == 0x8001)
      WalkExtraDataChunks(child, depth + 1);
    else
      WalkChildChunks(child, depth + 1);
  }
}

// Inside extra data only the ids 0x8002..0x800F are kept: another id ends the walk, and a
// child reaching past the parent's end is dropped.
void TFile3DS::WalkExtraDataChunks(TChunkNode* chunk, int depth) {
  SkipChunkData(chunk);
  uint64_t end = uint64_t{chunk->Position} + chunk->Size;
  TChunkNode** tail = &chunk->Children;
  while (end > Stream.Position()) {
    std::unique_ptr<TChunkNode> node = ReadChildHeader();
    if (!IsExtraDataId(node->Id)) {
      Stream.Seek(end);
      break;
    }
    if (uint64_t{node->Position} + node->Size > end) continue;
    if (depth >= kMaxChunkDepth) RaiseModelError(kErrInvalidChunk);
    TChunkNode* child = node.release();
    *tail = child;
    tail = &child->Next;
    WalkExtraDataChunks(child, depth + 1);
  }
}
