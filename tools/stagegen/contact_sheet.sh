#!/usr/bin/env bash
# Draws the contact sheet: one PNG with every stage of the scene-name list twice,
# before play (the stage left alone for 2.5 s, the fade-in over) and mid-solution
# (one second after the solution's last stroke), each labelled with its row of the
# stage table. A stage without a solution shows its second picture left alone
# as well, and says so under its name.
#   tools/stagegen/contact_sheet.sh [BUILD_DIR] [OUT.png]   (default: BUILD_DIR/stages.png)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
out="${2:-$build/stages.png}"
pomki="$build/src/pomki"
sheet="$build/tools/stagegen/pomki_contact_sheet"
for tool in "$pomki" "$sheet"; do
    [[ -x "$tool" ]] || { echo "no $tool: build it first" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
content="$root/content"
kBeforeFrame=150
kAfterLastStroke=60

shoot() {
    local stage=$1 solution="$content/solutions/$1.txt" mid_input="/dev/null" mid_frame=$kBeforeFrame
    if [[ -f "$solution" ]]; then
        mid_input="$solution"
        mid_frame=$(($(awk '/^[0-9]/ && ($2=="down"||$2=="move"||$2=="up") {f=$1} END {print f+0}' \
            "$solution") + kAfterLastStroke))
    fi
    "$pomki" --headless --scene "$stage" --frames "$kBeforeFrame" --data-dir "$work/$stage-before" \
        --screenshot "$kBeforeFrame:$work/$stage-before.png" >/dev/null 2>&1 || true
    "$pomki" --headless --scene "$stage" --frames "$mid_frame" --input "$mid_input" \
        --data-dir "$work/$stage-mid" --screenshot "$mid_frame:$work/$stage-mid.png" >/dev/null 2>&1 || true
}
export -f shoot
export pomki work content kBeforeFrame kAfterLastStroke

mapfile -t stages < <(sed -n 's/^  - \(.*\)$/\1/p' "$content/StageSetting/SceneNameMapping.yaml")
printf '%s\n' "${stages[@]}" | xargs -P "${JOBS:-4}" -n 1 bash -c 'shoot "$1"' _

kinds=([1]=survive [2]=goal [3]="in time")
list="$work/list.txt"
: >"$list"
for i in "${!stages[@]}"; do
    stage="${stages[$i]}"
    row="$(grep -E "sceneName: $stage," "$content/StageSetting/StageSettings.yaml" || true)"
    field() { sed -n "s/.*$1: *\([^,}]*\).*/\1/p" <<<"$row"; }
    caption="${kinds[$(field stageClearType)]:-?} $(field deathTime)s, power $(field usedPower), need $(field needHertNum)"
    title="$((i + 1)) $stage"
    [[ -f "$content/solutions/$stage.txt" ]] || title="$title (no solution)"
    echo "$title|$caption|$work/$stage-before.png|$work/$stage-mid.png" >>"$list"
done
"$sheet" "$list" "$out"
