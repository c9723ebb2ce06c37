// reader3ds_fuzz_seeds DIR: writes small model files covering every record kind as the seed
// corpus of the reader's fuzz target.

#include <cstdio>
#include <string>

#include "tools/writers/chunk_writer.h"

namespace {

TChunkSpec SeedMaterial() {
  TChunkSpec texture =
      Chunk(0xA200, {Chunk(0x0030, TChunkBytes{}.I16(80)), StringChunk(0xA300, "tex.kvt"),
                     Chunk(0xA351, TChunkBytes{}.U16(0x0011)), Chunk(0xA354, TChunkBytes{}.F32(2)),
                     Chunk(0xA360, TChunkBytes{}.U8(1).U8(2).U8(3))});
  // The name "Red" is the one the face group in SeedMesh refers to, so the two must change
  // together. Two of the chunks carry no data, so their presence is all they say.
  return MaterialChunk("Red", {Color24Chunk(0xA010, 255, 0, 0), Color24Chunk(0xA020, 200, 10, 10),
                               Color24Chunk(0xA030, 255, 255, 255), PercentChunk(0xA040, 30),
                               PercentChunk(0xA050, 20), Chunk(0xA08A), Chunk(0xA081),
                               Chunk(0xA100, TChunkBytes{}.I16(3)), texture,
                               Chunk(0xA310, TChunkBytes{}.U8(0).U8(0).I16(9).I32(64).I32(1)),
                               Chunk(0xA320, TChunkBytes{}.U32(7))});
}

TChunkSpec SeedMesh() {
  TChunkBytes matrix;
  // Of the twelve values, i = 0, 4 and 8 are 1 and the rest 0: the nine values of a 3x3 identity,
  // then three zeros.
  for (int i = 0; i < 12; ++i) matrix.F32(i % 4 == 0 ? 1.0f : 0.0f);
  // Two triangles share the edge between points 0 and 2 and cover the square of the four points
  // below. The material group lists both face indices and the smoothing list has one entry for
  // each face, so a third face would need adding to both.
  TChunkSpec faces = FaceArrayChunk({{0, 1, 2, 7}, {0, 2, 3, 7}},
                                    {MaterialGroupChunk("Red", {0, 1}), SmoothGroupChunk({1, 1})});
  return NamedObjectChunk(
      "Box",
      {Chunk(0x4100, {PointArrayChunk({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}),
                      TexVertChunk({0, 0, 1, 0, 1, 1, 0, 1}), faces, Chunk(0x4160, matrix)})});
}

// Unlike SeedMaterial and SeedMesh, whose results the caller wraps, this returns the whole 0x3D3D
// chunk, so main puts it straight under the root. Both lights are a 0x4600 chunk that starts with
// a position; the nested 0x4610 sets the spot apart.
TChunkSpec SeedLights() {
  TChunkSpec omni = NamedObjectChunk(
      "Sun",
      {Chunk(0x4600, TChunkBytes{}.Vec(0, 10, 0),
             {Chunk(0x0011, TChunkBytes{}.U8(255).U8(255).U8(200)), StringChunk(0x4654, "Box")})});
  TChunkSpec spot =
      NamedObjectChunk("Torch", {Chunk(0x4600, TChunkBytes{}.Vec(0, 5, 5),
                                       {Chunk(0x4610, TChunkBytes{}.Vec(0, 0, 0).F32(30).F32(45),
                                              {Chunk(0x4641, TChunkBytes{}.F32(1).F32(3).I16(512)),
                                               StringChunk(0x4653, "proj")})})});
  return Chunk(0x3D3D, {omni, spot});
}

TChunkSpec SeedKeyframer() {
  TTrackKeySpec eased = VectorKey(10, 1, 2, 3);
  // 0x03 sets two bits and there are two values, one for each set bit; change them together.
  eased.SplineFlags = 0x03;
  eased.SplineValues = {0.5f, 0.25f};
  // Both nodes name the "Box" of SeedMesh; the second has its own id and the extra name "Copy".
  return Chunk(0xB000, {Chunk(0xB002, {NodeIdChunk(0), NodeHeaderChunk("Box", -1),
                                       Chunk(0xB013, TChunkBytes{}.Vec(0, 0, 0)),
                                       TrackChunk(0xB020, {VectorKey(0, 0, 0, 0), eased}),
                                       TrackChunk(0xB021, {RotationKey(0, 1, 0, 0, 1)}),
                                       TrackChunk(0xB022, {VectorKey(0, 1, 1, 1)})}),
                        Chunk(0xB002, {NodeIdChunk(1), NodeHeaderChunk("Box", 0),
                                       StringChunk(0xB011, "Copy"),
                                       TrackChunk(0xB029, {TTrackKeySpec{}})})});
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reader3ds_fuzz_seeds DIR\n");
    return 1;
  }
  std::string dir = argv[1];
  TChunkSpec version = Chunk(0x0002, TChunkBytes{}.U32(3));
  TChunkSpec meshVersion = Chunk(0x3D3E, TChunkBytes{}.U32(3));
  // The seeds use three different root ids. Only scene.kvm holds material, mesh and nodes
  // together, so only there do the names "Red" and "Box" find their targets; mesh_file.kvm names a
  // material it does not hold.
  struct {
    const char* Name;
    TChunkSpec Root;
  } seeds[] = {
      {"scene.kvm",
       Chunk(0x4D4D,
             {version, Chunk(0x3D3D, {meshVersion, SeedMaterial(), SeedMesh()}), SeedKeyframer()})},
      {"lights.kvm", Chunk(0x4D4D, {SeedLights()})},
      {"mesh_file.kvm", Chunk(0xC23D, {Chunk(0x3D3D, {SeedMesh()})})},
      {"library.kvm", Chunk(0x3DAA, {SeedMaterial()})},
      {"extra.kvm",
       Chunk(0x4D4D, {Chunk(0x8001, {StringChunk(0x8002, "a"), StringChunk(0x8003, "b")})})},
  };
  // The first failed write ends the run with exit code 1; files written before it stay in the
  // directory.
  for (const auto& seed : seeds) {
    if (!SaveChunkFile(dir + "/" + seed.Name, seed.Root)) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), seed.Name);
      return 1;
    }
  }
  return 0;
}
