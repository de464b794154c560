#!/usr/bin/env bash
# Builds Quarven and starts it. Arguments are passed to quarven (for example an area file).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target quarven quarven-cli -j"$(nproc)"
# The build folder holds a program directory of its own with the default def/ files.
home="${QUARVEN_HOME:-$root/build/home}"
mkdir -p "$home/def"
cp -n "$root"/def/* "$home/def/" 2>/dev/null || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Quarven under Xvfb."
    exec xvfb-run -a "$root/build/src/app/quarven" --home "$home" "$@"
fi
exec "$root/build/src/app/quarven" --home "$home" "$@"
