#!/usr/bin/env bash
# The style gates CI holds the tree to:
#   clang-format: every C++ file as .clang-format lays it out;
#   clang-tidy:   no finding in src/ with the checks of .clang-tidy.
# clang-tidy reads the build's compile_commands.json. A file that passed is
# remembered (in ~/.cache/pomki/tidy-passed, or POMKI_TIDY_CACHE) by the hash
# of its text, its compile command and the check list, so a changed tree
# re-checks only the files that changed; a header is checked again with the
# next change of a file that includes it.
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
export build cache checks
tidy_one() {
    local file=$1 key
    # The compile command with the checkout's path taken out, so that clones
    # (CI's) share what an earlier check of the same text found.
    key="$( (cat "$file"; grep -F "\"file\": \"$PWD/$file\"" -B3 "$build/compile_commands.json" |
        sed "s|$PWD|.|g"; echo "$checks") | sha1sum | cut -c1-40)"
    [[ -e "$cache/$key" ]] && return 0
    # GCC-only warning flags in the compile commands mean nothing to clang.
    if clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option "$file" >"$cache/$key.log" 2>&1 &&
        ! grep -qE '(warning|error):' "$cache/$key.log"; then
        mv "$cache/$key.log" "$cache/$key"
    else
        grep -E '(warning|error):' "$cache/$key.log" >&2 || cat "$cache/$key.log" >&2
        rm -f "$cache/$key.log"
        return 1
    fi
}
export -f tidy_one
git ls-files 'src/*.cpp' | xargs -P "$jobs" -I{} bash -c 'tidy_one "$@"' _ {} ||
    { echo "clang-tidy found the findings above" >&2; exit 1; }
echo "style: clean"
