// record-frames FOLDER [WIDTH HEIGHT]: draws the picture comparison test's frames with the code as
// it stands and writes them into FOLDER as BMP files (scripts/record-frames.sh runs it under a
// virtual display). A size other than the test's is for comparing drawing changes at full size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/frame_stage/frame_stage.h"
#include "tools/frame_stage/reference_frames.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: record-frames FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  const int width = argc == 4 ? std::atoi(argv[2]) : kReferenceWidth;
  const int height = argc == 4 ? std::atoi(argv[3]) : kReferenceHeight;
  if (width < 64 || height < 64 || width > 4096 || height > 4096) {
    std::fprintf(stderr, "record-frames: the size must lie within 64 .. 4096\n");
    return 2;
  }
  TFrameStage stage;
  std::string error;
  std::vector<TReferenceFrame> frames;
  if (!OpenFrameStage(stage, BuildRootOfThisProgram(), width, height, true, error) ||
      !DrawReferenceFrames(stage, frames, error)) {
    std::fprintf(stderr, "record-frames: %s\n", error.c_str());
    return 1;
  }
  for (const TReferenceFrame& f : frames) {
    const std::string path = std::string(argv[1]) + "/" + f.Name + ".bmp";
    if (!WriteBmpFile(path, f.Picture)) {
      std::fprintf(stderr, "record-frames: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
