// The one-line-per-record summary that kvm-info prints.

#include "fixtures.h"
#include "formats3ds/model_summary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Writes model files to the temporary folder and runs the summary on them as a command would,
// checking exit code, output and error text. TempModel's stream is a temporary that closes at the
// end of its statement, so the bytes are on disk before the returned path is used. The tests
// remove the files themselves, and the names are fixed, so two runs at once would share them.
std::string TempModel(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

TEST(ModelSummary, OneLinePerRecord) {
  TChunkSpec mesh = NamedObjectChunk(
      "Box", {Chunk(0x4100,
                    {PointArrayChunk({0, 0, 0, 1, 0, 0, 0, 1, 0}), TexVertChunk({0, 0, 1, 0, 0, 1}),
                     FaceArrayChunk({{0, 1, 2, 0}}, {MaterialGroupChunk("Red", {0})})})});
  TChunkSpec omni = NamedObjectChunk("Sun", {Chunk(0x4600, TChunkBytes{}.Vec(0, 0, 0))});
  TChunkSpec spot =
      NamedObjectChunk("Torch", {Chunk(0x4600, TChunkBytes{}.Vec(0, 0, 0),
                                       {Chunk(0x4610, TChunkBytes{}.Vec(0, 0, 0).F32(1).F32(2))})});
  // Both nodes are named Box. The second has the instance Two and names id 0 as its parent, which
  // gives "Box.Two" below "Box".
  TChunkSpec keyframer = Chunk(0xB000, {Chunk(0xB002, {NodeIdChunk(0), NodeHeaderChunk("Box", -1)}),
                                        Chunk(0xB002, {NodeIdChunk(1), NodeHeaderChunk("Box", 0),
                                                       StringChunk(0xB011, "Two")})});
  TChunkSpec root = Chunk(0x4D4D, {Chunk(0x0002, TChunkBytes{}.U32(3)),
                                   Chunk(0x3D3D, {Chunk(0x3D3E, TChunkBytes{}.U32(2)),
                                                  MaterialChunk("Red"), mesh, omni, spot}),
                                   keyframer});
  std::string path = TempModel("vorlix_summary_ok.kvm", WriteChunks(root));
  std::ostringstream out, err;
  EXPECT_EQ(RunModelSummary(path, out, err), 0);
  // Records are grouped by kind, with materials first, then meshes, lights and nodes. The counts
  // are of whole items: nine floats are 3 vertices, six are 3 texture coordinates. An empty parent
  // is printed as a dash.
  EXPECT_EQ(out.str(), "release 2 1\n"
                       "material Red\n"
                       "mesh Box vertices 3 faces 1 texcoords 3 groups 1\n"
                       "light Sun omni\n"
                       "light Torch spot\n"
                       "node Box parent -\n"
                       "node Box.Two parent Box\n");
  EXPECT_EQ(err.str(), "");
  std::filesystem::remove(path);
}

TEST(ModelSummary, ReaderErrorsExitWithTwo) {
  std::string path =
      TempModel("vorlix_summary_bad.kvm", WriteChunks(Chunk(0x4D4D, {WithSize(Chunk(0x1234), 1)})));
  // Length 1 is less than a chunk header, so the reader fails and its message goes to err,
  // followed by a newline.
  std::ostringstream out, err;
  EXPECT_EQ(RunModelSummary(path, out, err), 2);
  EXPECT_EQ(err.str(), std::string(ModelErrorMessage(kErrInvalidChunk)) + "\n");
  std::filesystem::remove(path);
  // The file has just been removed, so the same path now tests a missing file. New streams keep
  // the earlier message out of the comparison.
  std::ostringstream out2, err2;
  EXPECT_EQ(RunModelSummary(path, out2, err2), 2);
  EXPECT_EQ(err2.str(), "Cannot open file " + path + "\n");
  // On some systems a folder can be opened like a file and fails only when read, but it must give
  // the same message as a missing file.
  std::string folder = std::filesystem::temp_directory_path().string();
  std::ostringstream out3, err3;
  EXPECT_EQ(RunModelSummary(folder, out3, err3), 2);
  EXPECT_EQ(err3.str(), "Cannot open file " + folder + "\n");
}

} // namespace
