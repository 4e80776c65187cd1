#!/usr/bin/env bash
# The style gates CI holds the tree to:
#   clang-format: every C++ file as .clang-format lays it out;
#   clang-tidy:   no finding in src/ with the checks of .clang-tidy.
# clang-tidy reads the build's compile_commands.json and checks what the build
# compiles: each source of src/, or in a unity build (CI's) each batch of
# sources as one, which parses the headers once per batch instead of once per
# source (about seven times cheaper; findings still name the source's line).
# What passed is remembered (in ~/.cache/pomki/tidy-passed, or
# POMKI_TIDY_CACHE) by the hash of its text, its compile command and the check
# list, so a changed tree re-checks only what changed; a header is checked
# again with the next change of a file that includes it.
#   tools/check-style.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?usage: tools/check-style.sh BUILD_DIR}" && pwd)"
cd "$root"
jobs="$(nproc)"

mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${cxx[@]}" 2>"$build/format.log"; then
    grep -E '^[^ ].*(warning|error):' "$build/format.log" | cut -d: -f1 | sort -u |
        sed 's/^/not formatted: /' >&2
    echo "run: clang-format -i <files> (see $build/format.log)" >&2
    exit 1
fi

cache="${POMKI_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pomki/tidy-passed}"
mkdir -p "$cache"
checks="$(sha1sum .clang-tidy | cut -c1-40)"
export root build cache checks
# The text a unit stands for: the source itself, or a batch's sources.
unit_text() {
    local unit=$1
    if [[ $unit == "$build"/* ]]; then
        sed -n 's/^#include "\(.*\)"$/\1/p' "$unit" | xargs cat
    else
        cat "$unit"
    fi
}
tidy_one() {
    local unit=$1 key
    # The compile command with the checkout's path taken out, so that clones
    # (CI's) share what an earlier check of the same text found.
    key="$( (unit_text "$unit"; grep -F "\"file\": \"$unit\"" -B3 "$build/compile_commands.json"; echo "$checks") |
        sed "s|$root|.|g" | sha1sum | cut -c1-40)"
    [[ -e "$cache/$key" ]] && return 0
    # GCC-only warning flags in the compile commands mean nothing to clang. A
    # batch is a file of #includes of sources, which is what that check flags.
    if clang-tidy -p "$build" --config-file="$root/.clang-tidy" --quiet \
        --extra-arg=-Wno-unknown-warning-option --checks=-bugprone-suspicious-include \
        "$unit" >"$cache/$key.log" 2>&1 && ! grep -qE '(warning|error):' "$cache/$key.log"; then
        mv "$cache/$key.log" "$cache/$key"
    else
        grep -E '(warning|error):' "$cache/$key.log" >&2 || cat "$cache/$key.log" >&2
        rm -f "$cache/$key.log"
        return 1
    fi
}
export -f unit_text tidy_one
# The units: game sources of src/ and the batches built from them.
sed -n 's/^  "file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
    grep -E "^($root/src/.*\.cpp|$build/src/CMakeFiles/.*/Unity/unity_[0-9]+_cxx\.cxx)$" | sort -u |
    xargs -P "$jobs" -I{} bash -c 'tidy_one "$@"' _ {} ||
    { echo "clang-tidy found the findings above" >&2; exit 1; }
echo "style: clean"
