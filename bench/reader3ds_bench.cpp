// Opening a large model and reading every record of it.

#include <benchmark/benchmark.h>

#include <cmath>

#include "formats3ds/file3ds.h"
#include "tools/writers/chunk_writer.h"

namespace {

// A grid mesh of about the given size with texture coordinates, three material groups,
// smoothing masks, three materials and a keyframer node.
std::vector<uint8_t> LargeModel(int vertices, int faces) {
  // Lays the vertices out in rows of 200. The count must be above 201, because the faces take a
  // remainder by vertices - 201.
  std::vector<float> xyz, uv;
  for (int i = 0; i < vertices; ++i) {
    float x = static_cast<float>(i % 200), y = static_cast<float>(i / 200);
    xyz.insert(xyz.end(), {x, y, std::sin(x * 0.1f) * std::cos(y * 0.1f)});
    // For 20000 vertices y runs from 0 to 99, so both coordinates stay below 1.
    uv.insert(uv.end(), {x / 200, y / 100});
  }
  std::vector<TFaceSpec> faceList;
  std::vector<uint16_t> groups[3];
  std::vector<uint32_t> smooth;
  for (int f = 0; f < faces; ++f) {
    // The remainder keeps the farthest corner, a + 200, inside the vertex list: with 20000
    // vertices a is at most 19798 and a + 200 at most 19998. Face 19799 starts again at vertex 0,
    // so 30000 faces use some corners twice.
    uint16_t a = static_cast<uint16_t>(f % (vertices - 201));
    faceList.push_back({a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 200), 7});
    // Each face lands in exactly one group. Its number is stored in 16 bits, so the face count
    // must not pass 65536.
    groups[f % 3].push_back(static_cast<uint16_t>(f));
    // One bit walks through all 32 positions; the unsigned 1 makes the shift by 31 well defined.
    smooth.push_back(1u << (f % 32));
  }
  TChunkSpec faceChunk = FaceArrayChunk(
      faceList, {MaterialGroupChunk("Red", groups[0]), MaterialGroupChunk("Green", groups[1]),
                 MaterialGroupChunk("Blue", groups[2]), SmoothGroupChunk(smooth)});
  TChunkSpec mesh = NamedObjectChunk(
      "Terrain", {Chunk(0x4100, {PointArrayChunk(xyz), TexVertChunk(uv), std::move(faceChunk)})});
  std::vector<TChunkSpec> meshData{Chunk(0x3D3E, TChunkBytes{}.U32(3))};
  for (const char* name : {"Red", "Green", "Blue"})
    meshData.push_back(
        MaterialChunk(name, {Color24Chunk(0xA020, 200, 100, 50), PercentChunk(0xA040, 20)}));
  meshData.push_back(std::move(mesh));
  // The node carries the same name as the mesh object above, so the two must be renamed together.
  TChunkSpec keyframer =
      Chunk(0xB000, {Chunk(0xB002, {NodeIdChunk(0), NodeHeaderChunk("Terrain", -1),
                                    TrackChunk(0xB020, {VectorKey(0, 0, 0, 0)})})});
  return WriteChunks(Chunk(0x4D4D, {Chunk(0x0002, TChunkBytes{}.U32(3)),
                                    Chunk(0x3D3D, std::move(meshData)), std::move(keyframer)}));
}

// The file object is made anew in every iteration, so no pass fetches records from an object that
// an earlier pass has already used, and its destruction is timed as well.
void BM_ReadLargeModel(benchmark::State& state) {
  const std::vector<uint8_t> bytes = LargeModel(20000, 30000);
  for (auto _ : state) {
    std::unique_ptr<TFile3DS> file = TFile3DS::CreateForBuffer(bytes);
    // Adding the two results lets one sink keep both reads from being optimised away.
    benchmark::DoNotOptimize(file->ReleaseOfFile() + file->ReleaseOfMeshData());
    for (int32_t i = 0; i < file->Materials->GetCount(); ++i)
      benchmark::DoNotOptimize(file->Materials->GetItem(i));
    for (int32_t i = 0; i < file->Objects->GetMeshTotal(); ++i)
      benchmark::DoNotOptimize(file->Objects->GetMeshItem(i));
    for (int32_t i = 0; i < file->KeyFramer->GetMeshMotionTotal(); ++i)
      benchmark::DoNotOptimize(file->KeyFramer->GetMeshMotionItem(i));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  // Opened once more after the timing, only to report the mesh's size.
  std::unique_ptr<TFile3DS> file = TFile3DS::CreateForBuffer(bytes);
  const TMesh3DS* mesh = file->Objects->GetMeshItem(0);
  state.counters["vertices"] = mesh->VertCount;
  state.counters["faces"] = mesh->FaceCount;
}
BENCHMARK(BM_ReadLargeModel)->Unit(benchmark::kMillisecond);

// Many small objects and mesh nodes: the i-th record of a kind is found without a walk.
void BM_ReadManyObjects(benchmark::State& state) {
  // Node numbers are cast to int16_t, so n must not exceed 32768.
  int n = static_cast<int>(state.range(0));
  std::vector<TChunkSpec> objects, nodes;
  for (int i = 0; i < n; ++i) {
    std::string name = "m" + std::to_string(i);
    // A single vertex per mesh keeps the data small, so the cost per record dominates.
    objects.push_back(NamedObjectChunk(name, {Chunk(0x4100, {PointArrayChunk({0, 0, 0})})}));
    // The second header value is the previous node's number: -1 for the first node, then 0, 1 and
    // so on, which forms one long chain.
    nodes.push_back(Chunk(0xB002, {NodeIdChunk(static_cast<int16_t>(i)),
                                   NodeHeaderChunk(name, static_cast<int16_t>(i - 1))}));
  }
  const std::vector<uint8_t> bytes =
      WriteChunks(Chunk(0x4D4D, {Chunk(0x3D3D, objects), Chunk(0xB000, nodes)}));
  for (auto _ : state) {
    std::unique_ptr<TFile3DS> file = TFile3DS::CreateForBuffer(bytes);
    for (int32_t i = 0; i < file->Objects->GetMeshTotal(); ++i)
      benchmark::DoNotOptimize(file->Objects->GetMeshItem(i));
    for (int32_t i = 0; i < file->KeyFramer->GetMeshMotionTotal(); ++i)
      benchmark::DoNotOptimize(file->KeyFramer->GetMeshMotionItem(i));
  }
  // An item here is a whole file, not an object.
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
// The sizes are ten times apart: direct lookup should cost about ten times as much, while a walk
// from the start for each record would tend towards a hundred.
BENCHMARK(BM_ReadManyObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
