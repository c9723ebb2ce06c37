// Building a large model: the smoothing split alone, and the whole load with its display lists
// (needs a display; run under xvfb-run).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/model.h"
#include "engine/scene.h"
#include "formats3ds/file3ds.h"
#include "platform/sdl/game_window.h"
#include "tools/writers/chunk_writer.h"

namespace {

// A 200-column grid of the given number of vertices, two triangles per cell, three material
// groups and smoothing words that change every few faces.
TChunkSpec GridModel(int vertices) {
  // Integer division drops vertices that do not fill a row: 20000 and 20150 both give 100 rows.
  // Vertex and face numbers are stored in 16 bits, so a larger grid must keep both below 65536;
  // 20000 vertices already make 39402 faces.
  const int columns = 200, rows = vertices / columns;
  std::vector<float> xyz, uv;
  for (int i = 0; i < columns * rows; ++i) {
    const float x = static_cast<float>(i % columns), y = static_cast<float>(i / columns);
    xyz.insert(xyz.end(), {x, y, std::sin(x * 0.1f) * std::cos(y * 0.1f)});
    uv.insert(uv.end(), {x / columns, y / rows});
  }
  std::vector<TFaceSpec> faces;
  std::vector<uint16_t> groups[3];
  std::vector<uint32_t> smooth;
  for (int y = 0; y + 1 < rows; ++y)
    for (int x = 0; x + 1 < columns; ++x) {
      // Row-major index of a corner of cell (x, y): for x = 3, y = 2, v(1, 1) is 3 * 200 + 4 =
      // 604.
      const auto v = [&](int dx, int dy) {
        return static_cast<uint16_t>((y + dy) * columns + x + dx);
      };
      for (TFaceSpec f :
           {TFaceSpec{v(0, 0), v(1, 0), v(1, 1), 0}, TFaceSpec{v(0, 0), v(1, 1), v(0, 1), 0}}) {
        // The size before push_back is the number of the face about to be added, so this line and
        // the next must stay ahead of it. Faces are dealt out in turn: 0 to Red, 1 to Green, 2 to
        // Blue, 3 to Red again.
        groups[faces.size() % 3].push_back(static_cast<uint16_t>(faces.size()));
        // Eight faces in a row share one bit, then the bit moves on: faces 0..7 get 1, 8..15 get
        // 2, 24..31 get 8, and 32 starts again at 1.
        smooth.push_back(1u << (faces.size() / 8 % 4));
        faces.push_back(f);
      }
    }
  TChunkSpec faceChunk = FaceArrayChunk(
      faces, {MaterialGroupChunk("Red", groups[0]), MaterialGroupChunk("Green", groups[1]),
              MaterialGroupChunk("Blue", groups[2]), SmoothGroupChunk(smooth)});
  std::vector<TChunkSpec> data{Chunk(0x3D3E, TChunkBytes{}.U32(3))};
  for (const char* name : {"Red", "Green", "Blue"})
    data.push_back(MaterialChunk(name, {Color24Chunk(0xA020, 200, 100, 50)}));
  data.push_back(NamedObjectChunk(
      "Terrain", {Chunk(0x4100, {PointArrayChunk(xyz), TexVertChunk(uv), std::move(faceChunk)})}));
  return Chunk(0x4D4D, {Chunk(0x0002, TChunkBytes{}.U32(3)), Chunk(0x3D3D, std::move(data))});
}

// Parses the grid once from memory, without a window, so that only BuildMesh is timed.
void BM_BuildMeshSmoothGrid(benchmark::State& state) {
  std::unique_ptr<TFile3DS> file =
      TFile3DS::CreateForBuffer(WriteChunks(GridModel(static_cast<int>(state.range(0)))));
  const TMesh3DS& mesh = *file->Objects->GetMeshItem(0);
  TMaterialTable materials;
  // The same names as GridModel gives its groups and materials; a name changed there must change
  // here too.
  for (const char* name : {"Red", "Green", "Blue"}) materials.Add(name);
  int64_t vertices = 0;
  for (auto _ : state) {
    std::optional<TRenderMesh> built = BuildMesh(2, mesh, materials);
    vertices = built->VertexCount;
    benchmark::DoNotOptimize(built);
  }
  state.counters["built_vertices"] = static_cast<double>(vertices);
  // Items are faces: 199 * 99 cells of two triangles make 39402 per iteration for the 20000 vertex
  // case.
  state.SetItemsProcessed(state.iterations() * mesh.FaceCount);
}
BENCHMARK(BM_BuildMeshSmoothGrid)->Arg(20000)->Unit(benchmark::kMillisecond);

// Goes through a real file in the temporary directory, so each timed load includes reading and
// parsing it. The file is written before the window opens, which leaves nothing to undo when the
// write fails.
void BM_LoadAndCompileModel(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "vorlix_model_bench.kvm").string();
  if (!SaveChunkFile(path, GridModel(static_cast<int>(state.range(0))))) {
    state.SkipWithError("cannot write the model file");
    return;
  }
  TGameWindow window;
  std::string error;
  TKVOGL_Scene scene;
  // InitGL runs only if the window opened. The early return skips the removal at the end, so this
  // branch deletes the file itself.
  if (!OpenGameWindow({320, 240, false, true}, window, error) || !scene.InitGL(window, 0.1, 250)) {
    state.SkipWithError(("no GL window: " + error).c_str());
    std::filesystem::remove(path);
    return;
  }
  {
    // The inner scope destroys the model before the window is closed.
    TKVOGL_Model model;
    for (auto _ : state) {
      // Each load on the same object releases the previous build first, as a world change does.
      model.LoadFromFile(path, 0, -0.9, false);
      benchmark::DoNotOptimize(model.DisplayList);
    }
    // Display lists belong to the GL context, so they are released while the window still exists.
    model.ClearModel();
  }
  CloseGameWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAndCompileModel)->Arg(20000)->Unit(benchmark::kMillisecond);

// Every model file of the generated sample data, built once each per iteration.
void BM_LoadSampleModels(benchmark::State& state) {
  // The link resolves to the running program, and two steps up lead out of its own directory:
  // /b/bench/prog gives /b, and the models are looked for in /b/gdata/models.
  const std::filesystem::path root =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a missing directory gives an empty range instead of an exception, and the
  // case is then skipped by the check below.
  for (const auto& e : std::filesystem::directory_iterator(root / "gdata" / "models", ec))
    if (e.path().extension() == ".kvm") files.push_back(e.path().string());
  if (files.empty()) {
    state.SkipWithError("no sample data beside the build");
    return;
  }
  TGameWindow window;
  std::string error;
  TKVOGL_Scene scene;
  if (!OpenGameWindow({320, 240, false, true}, window, error) || !scene.InitGL(window, 0.1, 250)) {
    state.SkipWithError(("no GL window: " + error).c_str());
    return;
  }
  {
    // One object per file, so from the second iteration on each load replaces the earlier build of
    // the same file.
    std::vector<TKVOGL_Model> models(files.size());
    for (TKVOGL_Model& m : models)
      m.TexturePath = (root / "gdata" / "textures" / "units").string() + "/";
    for (auto _ : state)
      for (size_t i = 0; i < files.size(); ++i) models[i].LoadFromFile(files[i], 0, -0.9, false);
    for (TKVOGL_Model& m : models) m.ClearModel();
  }
  state.counters["files"] = static_cast<double>(files.size());
  CloseGameWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_LoadSampleModels)->Unit(benchmark::kMillisecond);

} // namespace
