#!/usr/bin/env bash
# Records the picture comparison test's reference frames from the code as it stands, into
# tests/presentation/reference_frames/. Run it after the sample levels or their pictures change.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j6 --target record-frames gdata
mkdir -p tests/presentation/reference_frames
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x1024x24" build/tools/record-frames tests/presentation/reference_frames
