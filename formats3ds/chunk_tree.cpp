/*
 * Builds, orders, searches, copies and frees chunk trees linked through raw Next and Children
 * pointers. A parent owns its children by convention only, so a tree has to be released through
 * FreeChunkChain, while each node's Data goes with the node. The search, copy and free routines
 * keep their own stacks instead of recursing.
 */
#include "formats3ds/chunk_tree.h"

#include <new>
#include <utility>

#include "formats3ds/errors.h"

TChunkNode* NewChunkNode() {
  try {
    return new TChunkNode;
  } catch (const std::bad_alloc&) {
    RaiseModelError(kErrNoMemory);
  }
}

// A higher rank comes earlier among siblings. Table entries get their index plus 2, so 2 to 33,
// between the fixed ranks 1 and 34; an unlisted id gets 0 and goes last.
int ChunkOrderRank(uint16_t id) {
  static constexpr uint16_t kRanked[] = {
      0x2D2D, 0x2D3D, 0x4D4D, 0x0002, 0x3D3D, 0xB000, 0x0011, 0x0012, 0x3D3E, 0xAFFF, 0xB00A,
      0x0100, 0x7001, 0x1400, 0x1420, 0x1450, 0x1460, 0x1500, 0x2100, 0x1200, 0x1100, 0x1300,
      0x1101, 0x1201, 0x1301, 0x2200, 0x2302, 0x2300, 0x3000, 0x4000, 0xB008, 0xB009};
  switch (id) {
  case 0x0000:
  case 0x4010:
  case 0x4100:
  case 0x4600:
  case 0x4700:
    return 1;
  case 0xB002:
  case 0xB003:
  case 0xB004:
  case 0xB006:
  case 0xB007:
    return 34;
  case 0xB001:
    return 35;
  default:
    break;
  }
  for (int i = 0; i < static_cast<int>(std::size(kRanked)); ++i)
    if (kRanked[i] == id) return i + 2;
  return 0;
}

// Equal ranks are stepped over, so nodes of the same rank keep the order they were inserted in.
// The node must not be in another list, as its Next is overwritten.
void InsertChildChunkByRank(TChunkNode* parent, TChunkNode* node) {
  int rank = ChunkOrderRank(node->Id);
  TChunkNode** link = &parent->Children;
  while (*link && ChunkOrderRank((*link)->Id) >= rank) link = &(*link)->Next;
  node->Next = *link;
  *link = node;
}

TChunkNode* SearchChunkTree(TChunkNode* node, uint16_t id) {
  if (!node) return nullptr;
  if (node->Id == id) return node;
  std::vector<TChunkNode*> resume; // where each open level goes on
  TChunkNode* cur = node->Children;
  for (;;) {
    while (cur) {
      if (cur->Id == id) return cur;
      if (cur->Children) {
        // May push null when there is no next sibling; the outer loop then simply pops the level
        // above.
        resume.push_back(cur->Next);
        cur = cur->Children;
      } else {
        cur = cur->Next;
      }
    }
    if (resume.empty()) return nullptr;
    cur = resume.back();
    resume.pop_back();
  }
}

TChunkNode* SearchSiblingChunks(TChunkNode* node, uint16_t id) {
  while (node && node->Id != id) node = node->Next;
  return node;
}

void FreeChunkChain(TChunkNode*& node) {
  std::vector<TChunkNode*> chains{node};
  node = nullptr;
  while (!chains.empty()) {
    TChunkNode* n = chains.back();
    chains.pop_back();
    while (n) {
      // Read before the delete, which ends the life of n and its links.
      TChunkNode* next = n->Next;
      if (n->Children) chains.push_back(n->Children);
      delete n;
      n = next;
    }
  }
}

namespace {

// Takes Data away from the source and leaves the links of the copy null for the caller to set.
TChunkNode* CopyNode(TChunkNode* source) {
  TChunkNode* copy = NewChunkNode();
  copy->Id = source->Id;
  copy->Size = source->Size;
  copy->Position = source->Position;
  copy->Data = std::move(source->Data);
  return copy;
}

} // namespace

TChunkNode* CloneChunkTree(TChunkNode* node) {
  if (!node) RaiseModelError(kErrInvalidArgument);
  TChunkNode* root = CopyNode(node);
  try {
    std::vector<std::pair<TChunkNode*, TChunkNode*>> pending{{node, root}};
    while (!pending.empty()) {
      auto [source, copy] = pending.back();
      pending.pop_back();
      TChunkNode** tail = &copy->Children;
      for (TChunkNode* child = source->Children; child; child = child->Next) {
        *tail = CopyNode(child);
        // The child is already linked under root here, so if this throws, the handler frees it as
        // well.
        pending.emplace_back(child, *tail);
        tail = &(*tail)->Next;
      }
    }
  } catch (...) {
    FreeChunkChain(root);
    throw;
  }
  return root;
}

void DropChunkData(TChunkNode* node) {
  if (node) node->Data.reset();
}

void NewIndexList(std::unique_ptr<TChunkIndex>& list, int32_t n) {
  try {
    if (!list) list = std::make_unique<TChunkIndex>();
    list->Count = n;
    // Resets every entry, also in a reused list. For n of 0 or less only Count changes, so go by
    // Count and not by the vector's size.
    if (n > 0) list->Entries.assign(static_cast<size_t>(n), TChunkIndexEntry{});
  } catch (const std::bad_alloc&) {
    RaiseModelError(kErrNoMemory);
  }
}

void FreeIndexList(std::unique_ptr<TChunkIndex>& list) {
  list.reset();
}
