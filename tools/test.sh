#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite:
#   an optimised build running every test, with the style gates;
#   a build with AddressSanitizer and UndefinedBehaviorSanitizer running the
#   unit tests (not the stage solution runs, which the optimised build plays
#   and which are the same code paths as the stage tests it keeps);
#   a ThreadSanitizer build of the test binaries whose tests cross threads;
#   every fuzz target for a bounded time (tools/fuzz.sh, FUZZ_SECONDS each),
#   built in the sanitizer tree.
# Warnings are errors in the three test builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
jobs="$(nproc)"

# Headless everywhere: no display, no sound card.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
# The compiler cache keys on paths below the checkout, so clones share it.
export CCACHE_BASEDIR="$root"

# CI's trees compile their sources in batches of 16 (a unity build): each
# header is parsed once per batch instead of once per file, which is most of
# the cost of a clean build.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)

cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOMKI_WERROR=ON \
  "${unity[@]}" >/dev/null
cmake --build "$root/build-test" -j"$jobs"
"$root/tools/check-style.sh" "$root/build-test"
ctest --test-dir "$root/build-test" -j"$jobs" --output-on-failure --timeout 900

# One clang tree with AddressSanitizer and UBSan serves the unit tests and the
# fuzz targets (built with coverage for libFuzzer, which costs the tests little).
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" \
  -DPOMKI_FUZZ=ON -DPOMKI_WERROR=ON -DPOMKI_BENCH=OFF "${unity[@]}" >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
# The window tests open Mesa's OpenGL (llvmpipe here), which leaks inside its
# own library and is unloaded before the leak check, so no suppression can name
# it: they run with every other check but the leak check.
gl_tests='^(WindowCanvasTest|DesktopWindowTest)\.'
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 900 -LE slow \
  -E "^Stages/StageSolutionTest\.|$gl_tests"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure --timeout 900 -R "$gl_tests"

# -O1 with line tables: enough for race reports, far cheaper to build than -O2 -g.
# GCC's may-be-uninitialized analysis misfires on TSan's instrumented code
# (inside std::variant's storage), so that one warning is off here.
tsan_flags="-O1 -g1 -Wno-maybe-uninitialized"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMKI_TSAN=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$tsan_flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$tsan_flags" \
  -DPOMKI_WERROR=ON -DPOMKI_BENCH=OFF "${unity[@]}" >/dev/null
mapfile -t thread_tests < <(sed -n 's/^set(POMKI_THREAD_TEST_MODULES \(.*\))$/\1/p' \
  "$root/tests/CMakeLists.txt" | tr ' ' '\n' | sed 's/.*/pomki_&_tests/')
cmake --build "$root/build-tsan" -j"$jobs" --target "${thread_tests[@]}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir "$root/build-tsan" -j"$jobs" --output-on-failure --timeout 900 -L threads

FUZZ_BUILD="$root/build-asan" "$root/tools/fuzz.sh"
