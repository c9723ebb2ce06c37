// The keyframe node list, and the parent names it gives the nodes.

#include "formats3ds/file3ds.h"

namespace {

// The node kinds in the order in which they are listed and resolved.
constexpr uint16_t kNodeKinds[] = {0xB004, 0xB002, 0xB003, 0xB005, 0xB006, 0xB007};

} // namespace

bool IsNodeKind(uint16_t id) {
  for (uint16_t kind : kNodeKinds)
    if (kind == id) return true;
  return false;
}

// Looks only at the direct children of the keyframer chunk and keeps their file order. Entries are
// appended without emptying NodeList first, so a second call would list the nodes twice.
void TFile3DS::BuildNodeList() {
  TChunkNode* keyframer = SearchChunkTree(Database.Root, 0xB000);
  if (!keyframer) return;
  for (TChunkNode* child = keyframer->Children; child; child = child->Next)
    if (IsNodeKind(child->Id)) AddNodeEntry(child);
  RenumberNodes();
}

void TFile3DS::AddNodeEntry(TChunkNode* node) {
  // The blank entry goes in first, so a node without a header still takes up its place in the
  // list, which matters when places become ids.
  NodeList.emplace_back();
  TChunkNode* header = SearchChunkTree(node, 0xB010);
  if (!header) return;
  LoadChunkData(header);
  TNodeList entry;
  if (const TNodeHeaderData* h = ChunkDataAs<TNodeHeaderData>(header)) {
    entry.Name = h->Name;
    entry.ParentIndex = h->ParentId;
  }
  // Read even when the header held no usable data; the name and parent then keep their defaults.
  entry.NodeId = ReadNodeId(node);
  entry.Kind = node->Id;
  if (node->Id == 0xB002) {
    if (TChunkNode* instance = SearchChunkTree(node, 0xB011)) {
      LoadChunkData(instance);
      if (const TStringData* s = ChunkDataAs<TStringData>(instance)) entry.Instance = s->Value;
      DropChunkData(instance);
    }
  }
  DropChunkData(header);
  NodeList.back() = std::move(entry);
}

// Gives -1 both for a missing id chunk and for one without a 16-bit value; a single -1 makes
// RenumberNodes replace the ids of the whole list.
int16_t TFile3DS::ReadNodeId(TChunkNode* node) {
  TChunkNode* id = SearchChunkTree(node, 0xB030);
  if (!id) return -1;
  LoadChunkData(id);
  const TInt16Data* value = ChunkDataAs<TInt16Data>(id);
  int16_t result = value ? value->Value : -1;
  DropChunkData(id);
  return result;
}

// One node without an id gives every node its place in the list as its id (wrapping like the
// 16-bit ids). Then the first node of each id is indexed for the lookups.
void TFile3DS::RenumberNodes() {
  for (const TNodeList& entry : NodeList) {
    if (entry.NodeId != -1) continue;
    uint16_t next = 0;
    // Ids that were read are overwritten too: 5, -1, 9 become 0, 1, 2.
    for (TNodeList& e : NodeList) e.NodeId = static_cast<int16_t>(next++);
    break;
  }
  firstNodeOfId_.clear();
  for (size_t i = 0; i < NodeList.size(); ++i) firstNodeOfId_.emplace(NodeList[i].NodeId, i);
}

// The index stores places in NodeList, so it must be rebuilt by RenumberNodes after the list
// changes, and the returned pointer should not be kept across such a change.
const TNodeList* TFile3DS::FindNodeById(int16_t id) const {
  auto found = firstNodeOfId_.find(id);
  return found == firstNodeOfId_.end() ? nullptr : &NodeList[found->second];
}

// Walks the chunk tree again, finds each node's list entry by id, then the entry of its parent,
// and writes the parent's name under the node's header. BuildNodeList must have run before, as
// both lookups use its index. A node whose parent is absent from the list or has no name is passed
// over.
void TFile3DS::ResolveParentNames() {
  TChunkNode* keyframer = SearchChunkTree(Database.Root, 0xB000);
  if (!keyframer) return;
  for (uint16_t kind : kNodeKinds) {
    for (TChunkNode* node = SearchChunkTree(keyframer, kind); node;
         node = SearchSiblingChunks(node->Next, kind)) {
      TChunkNode* header = SearchChunkTree(node, 0xB010);
      TChunkNode* id = SearchChunkTree(node, 0xB030);
      if (!header || !id) continue;
      LoadChunkData(id); // stays loaded
      const TInt16Data* idValue = ChunkDataAs<TInt16Data>(id);
      if (!idValue) continue;
      const TNodeList* entry = FindNodeById(idValue->Value);
      if (!entry || entry->ParentIndex == -1) continue;
      const TNodeList* parent = FindNodeById(entry->ParentIndex);
      if (!parent || parent->Name.empty()) continue;
      std::string text = parent->Name;
      // A parent "Arm" with instance "L" gives "Arm.L"; without an instance it stays "Arm".
      if (!parent->Instance.empty()) text += "." + parent->Instance;
      // An existing name chunk is rewritten, so that a repeated run does not add a second one; if
      // it holds no string data it is left as it is.
      if (TChunkNode* existing = SearchChunkTree(header, 0x80F0)) {
        if (TStringData* s = ChunkDataAs<TStringData>(existing)) s->Value = text;
      } else {
        AttachParentNameChunk(header, text);
      }
    }
  }
}

// The unique_ptr owns the chunk until release() hands it to the tree, so a throw while the data is
// being made does not leak it. The id is set before NewChunkData, which receives nothing but the
// node to tell it which kind of data to make; std::get throws if that is not a string.
void TFile3DS::AttachParentNameChunk(TChunkNode* header, const std::string& text) {
  std::unique_ptr<TChunkNode> node(NewChunkNode());
  node->Id = 0x80F0;
  std::get<TStringData>(*NewChunkData(node.get())).Value = text;
  InsertChildChunkByRank(header, node.release());
}
