#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang with libFuzzer, AddressSanitizer and
# UBSan) and runs each for a bounded time, FUZZ_SECONDS (30) by default, from
# seeds made of the game's own content and the regression cases kept under
# tests/data/fuzz/TARGET/. A crash, a hang (over 10 s), an allocation past
# 2 GB or an exception other than a refusal fails the script and leaves its
# input in build-fuzz/findings/; copy it to tests/data/fuzz/TARGET/ once
# fixed, where the test suite replays it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-30}"
jobs="${FUZZ_JOBS:-$(nproc)}"
build="$root/build-fuzz"

targets=(scene template stage_table input_script audio png)

# -O1 with line tables: quick to build, still fast to fuzz, assertions kept.
# FUZZ_BUILD names a tree configured so already (CI's sanitizer tree, which
# also builds the tests); otherwise build-fuzz is configured here.
if [ -n "${FUZZ_BUILD:-}" ]; then
  build="$FUZZ_BUILD"
else
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" \
    -DPOMKI_FUZZ=ON -DPOMKI_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The targets' scratch copies of content/ go here and leave with it.
export TMPDIR="$work"
findings="$build/findings"
mkdir -p "$findings"

# seed TARGET PREFIX FILE...: copies each file into TARGET's seeds, the
# targets that pick a reader by their first byte getting PREFIX in front.
seed() {
  local target="$1" prefix="$2"
  shift 2
  mkdir -p "$work/seeds/$target"
  local file
  for file in "$@"; do
    [ -f "$file" ] || continue
    { printf "$prefix"; cat "$file"; } >"$work/seeds/$target/$(basename "$file")"
  done
}
seed scene "" "$root"/content/scenes/*.yaml
seed template "" "$root"/content/templates/*.yaml
seed stage_table '\x00' "$root/content/StageSetting/StageSettings.yaml"
seed stage_table '\x01' "$root/content/StageSetting/SceneNameMapping.yaml"
seed input_script "" "$root"/content/solutions/*.txt
seed audio '\x00' $(find "$root/tests/data" -name '*.wav' | head -20)
seed audio '\x01' "$root"/content/clips/*.ogg
seed png "" $(find "$root/tests/data" "$root/content" -name '*.png' | head -20)

status=0
for target in "${targets[@]}"; do
  mkdir -p "$work/corpus/$target" "$work/seeds/$target" "$findings/$target"
  dirs=("$work/corpus/$target" "$work/seeds/$target")
  [ -d "$root/tests/data/fuzz/$target" ] && dirs+=("$root/tests/data/fuzz/$target")
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/$target/" "${dirs[@]}" \
      >"$work/$target.log" 2>&1; then
    status=1
    echo "fuzz: $target FAILED; its input is in $findings/$target/"
    tail -n 60 "$work/$target.log"
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$target.log" | sed "s/^/fuzz: $target /"
  fi
done
exit "$status"
