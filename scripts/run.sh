#!/usr/bin/env bash
# Builds the game and its sample data (nothing of the tests or benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh vorlix gdata
exec build/vorlix "$@"
