#pragma once
// The in-memory chunk tree of a model file, its index lists and the tree utilities.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "formats3ds/chunk_data.h"

// Trees never nest deeper than this; a deeper file is an invalid chunk structure.
constexpr int kMaxChunkDepth = 64;

struct TChunkNode {
  uint16_t Id = 0;
  uint32_t Size = 0;                // the chunk's length, its 6-byte header included
  uint32_t Position = 0;            // file offset of the header
  std::unique_ptr<TChunkData> Data; // nil until loaded
  TChunkNode* Next = nullptr;
  TChunkNode* Children = nullptr;
};

// The node's data as a T, or nil when it has none of that layout.
template <class T> T* ChunkDataAs(TChunkNode* node) {
  return node && node->Data ? std::get_if<T>(node->Data.get()) : nullptr;
}

struct TChunkIndexEntry {
  std::string Name;
  TChunkNode* Chunk = nullptr;
};

struct TChunkIndex {
  int32_t Count = 0;
  std::vector<TChunkIndexEntry> Entries;
};

struct TChunkDatabase {
  TChunkNode* Root = nullptr;
  uint8_t ObjectsDirty = 1;
  uint8_t MaterialsDirty = 1;
  uint8_t NodesDirty = 1;
  std::unique_ptr<TChunkIndex> ObjectIndexList;   // named objects 0x4000
  std::unique_ptr<TChunkIndex> MaterialIndexList; // material entries 0xAFFF
  std::unique_ptr<TChunkIndex> NodeIndexList;     // keyframe nodes 0xB001..0xB007
  // The entries of each kind in index order, kept with their index so that the i-th record
  // of a kind is found without walking the index again.
  std::vector<TChunkNode*> MeshObjects, OmniObjects, SpotObjects; // with ObjectIndexList
  std::vector<TChunkNode*> MeshNodes;                             // with NodeIndexList
};

TChunkNode* NewChunkNode();
int ChunkOrderRank(uint16_t id);
// In front of the first child of lower rank, else last.
void InsertChildChunkByRank(TChunkNode* parent, TChunkNode* node);
// Pre-order: the node itself, then its children's subtrees (not its siblings).
TChunkNode* SearchChunkTree(TChunkNode* node, uint16_t id);
// The node or the first of its following siblings with the id.
TChunkNode* SearchSiblingChunks(TChunkNode* node, uint16_t id);
// Frees the node, its following siblings and all their subtrees; node becomes nil.
void FreeChunkChain(TChunkNode*& node);
// A deep copy of the node and its subtree; loaded data moves to the copy.
TChunkNode* CloneChunkTree(TChunkNode* node);
void DropChunkData(TChunkNode* node);

void NewIndexList(std::unique_ptr<TChunkIndex>& list, int32_t n);
void FreeIndexList(std::unique_ptr<TChunkIndex>& list);
