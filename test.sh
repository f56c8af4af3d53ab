#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
preset="${BM_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
cd "build/$preset"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)" "$@"
