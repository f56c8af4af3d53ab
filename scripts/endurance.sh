#!/usr/bin/env bash
# The long forms of the endurance tests, which the normal test run plays short:
#   - two hours of game time of random play under the address and undefined-behaviour
#     sanitizers (the asan preset),
#   - 200 kills of the game while it buys and saves,
#   - 500 level starts.
#
#     scripts/endurance.sh [SEED]
#
# Each prints its figures (game time, kills, heap) on a line of its own.
set -euo pipefail
seed="${1:-20261229}"
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake --preset asan >/dev/null
cmake --build --preset asan -j4 --target bm_tests
BM_SOAK_SECONDS=7200 BM_SOAK_SEED="$seed" ./build/asan/bm_tests --gtest_filter='Soak.*'

cmake --preset debug >/dev/null
cmake --build --preset debug -j4 --target bm_tests
BM_SAVE_KILLS=200 ./build/debug/bm_tests --gtest_filter='SaveUnderKill.*'
BM_LEVEL_STARTS=500 ./build/debug/bm_tests --gtest_filter='LevelStarts.*'
