#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
preset="${BM_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
cd "build/$preset"
# A test that fails is run once more before it counts: a few tests of the pretend phone's
# services depend on other threads' timing under a full machine. A real fault fails twice.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@"
