#!/usr/bin/env bash
# Builds the suite with ThreadSanitizer and runs the tests whose code crosses
# threads (the ad layer's events; more as the other worker threads come).
# Usage: tools/tsan.sh [extra gtest filter, default: the cross-thread tests]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tsan"
jobs="${POMKI_JOBS:-4}"

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
# halt_on_error: a race fails the run instead of scrolling past.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMKI_TSAN=ON \
  -DPOMKI_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target pomki pomki_engine_tests pomki_game_tests
"$build/tests/pomki_engine_tests" --gtest_filter="${1:-AdTest*:AdOverlay*}"
"$build/tests/pomki_game_tests" --gtest_filter="${2:-AdStageTest*:HintTest*:InterstitialTest*:BannerTest*}"
