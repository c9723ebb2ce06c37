// record-frames FOLDER: draws the picture comparison test's frames with the code as it stands and
// writes them into FOLDER as BMP files (scripts/record-frames.sh runs it under a virtual display).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/frame_stage/frame_stage.h"
#include "tools/frame_stage/reference_frames.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record-frames FOLDER\n");
    return 2;
  }
  TFrameStage stage;
  std::string error;
  std::vector<TReferenceFrame> frames;
  if (!OpenFrameStage(stage, BuildRootOfThisProgram(), kReferenceWidth, kReferenceHeight, true,
                      error) ||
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
