#pragma once
// Helpers for the model reader tests: open a chunk-writer fixture, expect a reader error.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats3ds/file3ds.h"
#include "formats3ds/record_readers.h"
#include "tools/writers/chunk_writer.h"

inline std::unique_ptr<TFile3DS> OpenChunks(const TChunkSpec& root) {
  return TFile3DS::CreateForBuffer(WriteChunks(root));
}

// A full scene file holding the given mesh-data children (materials, objects).
inline TChunkSpec SceneFile(std::vector<TChunkSpec> meshData, std::vector<TChunkSpec> rest = {}) {
  std::vector<TChunkSpec> top{Chunk(0x3D3D, std::move(meshData))};
  for (TChunkSpec& c : rest) top.push_back(std::move(c));
  return Chunk(0x4D4D, std::move(top));
}

// Runs f and expects E3DSError with the message of id.
template <class F> void ExpectModelError(F&& f, int32_t id) {
  try {
    f();
    ADD_FAILURE() << "no error, expected " << id;
  } catch (const E3DSError& e) {
    EXPECT_EQ(std::string(e.what()), ModelErrorMessage(id));
  }
}

inline std::vector<TChunkNode*> ChildrenOf(TChunkNode* node) {
  std::vector<TChunkNode*> out;
  for (TChunkNode* c = node ? node->Children : nullptr; c; c = c->Next) out.push_back(c);
  return out;
}
