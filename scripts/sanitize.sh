#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/, then runs every test program and the two short soaks there. Any undefined
# behaviour or memory error fails the run, and so does a leak in the headless programs (rules,
# readers, platform, tools and any later ones); only the system libraries' own leaks are
# suppressed (scripts/lsan.supp).
# The GL programs run without the leak check: the GL driver is unloaded before it runs, so its
# allocations can no longer be told apart from ours.
#   scripts/sanitize.sh [SOAK_MINUTES]   (default 0.5 each; 0 skips the soaks; JOBS=n limits the jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
soak_minutes="${1:-0.5}"
jobs="${JOBS:-$(nproc)}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DVORLIX_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-sanitize -j"$jobs"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER=dummy
gl_labels='^(engine|presentation|display)$'
run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build-sanitize "$@" --output-on-failure -j"$jobs"
}
# Every program but the GL ones, with full stacks for every allocation, so that a suppression
# names the library that leaked.
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 run_tests -LE "$gl_labels"
ASAN_OPTIONS=detect_leaks=0 run_tests -L "$gl_labels"

if [ "$soak_minutes" != "0" ]; then
  seed="$(date +%s)"
  echo "soak: $soak_minutes minutes, seed $seed"
  ASAN_OPTIONS=detect_leaks=1 build-sanitize/vorlix-soak --minutes "$soak_minutes" --seed "$seed"
  # The whole program in a window, as the GL programs: without the leak check.
  ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
    build-sanitize/vorlix-ui-soak --minutes "$soak_minutes" --seed "$seed"
fi
