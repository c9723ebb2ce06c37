#pragma once
// The model file reader: opens a 3D Studio chunk file, reads its chunk tree at once (headers
// only) and hands out material, mesh, light and mesh-motion records, each decoded on first use
// and cached by its list. Errors: E3DSError, EReadError, EFOpenError, EListError (errors.h).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats3ds/chunk_tree.h"
#include "formats3ds/errors.h"
#include "formats3ds/records3ds.h"
#include "formats3ds/stream.h"

class TFile3DS;

class TMaterialList {
public:
  explicit TMaterialList(TFile3DS& source) : Source(source) {}
  int32_t GetCount();
  // Nil when there are no materials; an index outside the list raises EListError.
  TMaterial3DS* GetItem(int32_t index);

  TFile3DS& Source;

private:
  std::vector<std::unique_ptr<TMaterial3DS>> Cache;
};

class TObjectList {
public:
  explicit TObjectList(TFile3DS& source) : Source(source) {}
  int32_t GetMeshTotal();
  TMesh3DS* GetMeshItem(int32_t index);
  int32_t GetOmniTotal();
  TLight3DS* GetOmniItem(int32_t index);
  int32_t GetSpotTotal();
  TLight3DS* GetSpotItem(int32_t index);
  void ClearCaches();

  TFile3DS& Source;

private:
  std::vector<std::unique_ptr<TMesh3DS>> MeshCache;
  std::vector<std::unique_ptr<TLight3DS>> OmniCache;
  std::vector<std::unique_ptr<TLight3DS>> SpotCache;
};

class TKeyFramer {
public:
  explicit TKeyFramer(TFile3DS& source) : Source(source) {}
  int32_t GetMeshMotionTotal();
  TKFMesh3DS* GetMeshMotionItem(int32_t index);
  void ClearCaches();

  TFile3DS& Source;

private:
  std::vector<std::unique_ptr<TKFMesh3DS>> MeshMotionCache;
};

// One keyframe node while the tree is read.
struct TNodeList {
  int16_t NodeId = 0;
  uint16_t Kind = 0;
  std::string Name;
  std::string Instance;
  int16_t ParentIndex = 0; // -1: no parent
};

class TFile3DS {
public:
  // A reader without a file.
  static std::unique_ptr<TFile3DS> Create();
  static std::unique_ptr<TFile3DS> CreateForFile(const std::string& fileName);
  // Reads a model file held in memory.
  static std::unique_ptr<TFile3DS> CreateForBuffer(std::vector<uint8_t> bytes);
  ~TFile3DS();
  TFile3DS(const TFile3DS&) = delete;
  TFile3DS& operator=(const TFile3DS&) = delete;

  // Release levels 0..3 of the file and of its mesh data.
  int32_t ReleaseOfFile();
  int32_t ReleaseOfMeshData();

  // Decodes the node's data part unless it is already loaded.
  void LoadChunkData(TChunkNode* node);
  // Gives the node a new empty record of its id's layout (nil for the ids without data).
  TChunkData* NewChunkData(TChunkNode* node);

  void ResetDatabase();
  void FreeDatabase();
  void ReadChunkTree();

  std::vector<TNodeList> NodeList; // only while the tree is read
  TChunkDatabase Database;
  TStream3DS Stream;
  std::unique_ptr<TMaterialList> Materials;
  std::unique_ptr<TObjectList> Objects;
  std::unique_ptr<TKeyFramer> KeyFramer;
  std::string FileName;

private:
  TFile3DS();
  void OpenBuffer(std::vector<uint8_t> bytes);

  void SkipChunkData(TChunkNode* chunk);
  void WalkChildChunks(TChunkNode* chunk, int depth);
  void WalkExtraDataChunks(TChunkNode* chunk, int depth);
  std::unique_ptr<TChunkNode> ReadChildHeader();

  void BuildNodeList();
  void AddNodeEntry(TChunkNode* node);
  int16_t ReadNodeId(TChunkNode* node);
  void RenumberNodes();
  const TNodeList* FindNodeById(int16_t id) const;
  void ResolveParentNames();
  void AttachParentNameChunk(TChunkNode* header, const std::string& text);

  std::unordered_map<int16_t, size_t> firstNodeOfId_; // into NodeList
};

bool IsNodeKind(uint16_t id);

// Release level of a version value: 1, 2, 3 give 0, 1, 2; anything else 3.
int32_t ReleaseOfVersion(uint32_t version);
int32_t MainVersionRelease(TFile3DS& file, TChunkNode* root);
int32_t MeshVersionRelease(TFile3DS& file, TChunkNode* root);
int32_t DatabaseKindRelease(TFile3DS& file, TChunkNode* root);
