#!/usr/bin/env bash
# Plays every stage's solution with its points shifted by -0.3, 0 and +0.3 in x
# and y (nine runs a stage) and prints where each run ended and its hearts: a
# solution that only clears at its exact points hinges on a lucky bounce.
#   tools/stagegen/shift_solutions.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
pomki="${1:-$root/build}/src/pomki"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run() {
    local solution=$1 dx=$2 dy=$3
    local stage run_dir
    stage="$(basename "$solution" .txt)"  # stage_4, or stage_4.3hearts for a second solution
    run_dir="$work/${stage}_${dx}_${dy}"
    mkdir -p "$run_dir"
    awk -v dx="$dx" -v dy="$dy" \
        '/^[0-9]/ && ($2=="down"||$2=="move"||$2=="up") {printf "%s %s %.3f %.3f\n",$1,$2,$3+dx,$4+dy; next} {print}' \
        "$solution" >"$run_dir/input.txt"
    "$pomki" --headless --no-render --scene "${stage%%.*}" --frames 1200 --input "$run_dir/input.txt" \
        --data-dir "$run_dir/data" --dump "$run_dir/dump.json" >/dev/null 2>&1 || true
    local scene hearts
    scene="$(grep -o '"scene": *"[^"]*"' "$run_dir/dump.json" | head -1 | sed 's/.*: *//')"
    hearts="$(grep -o '"CurrentGotSeeds": *[0-9]*' "$run_dir/dump.json" | head -1 | sed 's/.*: *//')"
    echo "$stage $dx $dy ended in $scene, hearts ${hearts:-none}"
}
export -f run
export pomki work

for solution in "$root"/content/solutions/*.txt; do
    for dx in -0.3 0 0.3; do
        for dy in -0.3 0 0.3; do echo "$solution $dx $dy"; done
    done
done | xargs -P "$(nproc)" -n 3 bash -c 'run "$@"' _ | sort -V
