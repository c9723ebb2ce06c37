#!/usr/bin/env bash
# Builds the game, generates its sample data when needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/vorlix "$@"
