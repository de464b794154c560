#!/usr/bin/env bash
# Takes the README's picture of the room editor on the sample zone (docs/room-editor.png, or the
# path given). Uses the build folder of run.sh and test.sh when it exists.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARVEN_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/room-editor.png}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target quarven-screenshot -j"$(nproc)"
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
    "$build/tools/quarven-screenshot" "$root/examples/zone30" "$root/def" "$out"
echo "Wrote $out"
