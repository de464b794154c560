#!/usr/bin/env bash
# Builds Quarven with its tests and runs every suite (core, GUI on the offscreen platform) and the
# benchmark's quick check, then runs each fuzz target for a short time.
#
# QUARVEN_FUZZ_SECONDS=0 skips the fuzzing (default 30 seconds per target).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
build="${QUARVEN_BUILD_DIR:-$root/build-test}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEN_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
(cd "$build" && ctest --output-on-failure -j"$jobs")

fuzzSeconds="${QUARVEN_FUZZ_SECONDS:-30}"
if [ "$fuzzSeconds" != 0 ]; then
    "$root/scripts/fuzz.sh" "$fuzzSeconds"
fi
