#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Extra arguments go to the game (see `pomki --help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOMKI_BENCH=OFF >/dev/null
cmake --build "$root/build" --target pomki -j"$(nproc)"
exec "$root/build/src/pomki" "$@"
