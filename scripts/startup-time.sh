#!/usr/bin/env bash
# Prints how long Quarven takes to start, beyond the splash's wait, beside a bare Qt window with a
# web view loading a local page, and their ratio (medians of RUNS runs each, default 7).
#
#   scripts/startup-time.sh [RUNS]
#
# Quarven starts with a program directory of its own (the default def/ files, update check off, so
# both load a local page) and is timed from its launch until its start window's page has loaded;
# the bare window from its launch until its page has loaded. Without a display it runs under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARVEN_BUILD_DIR:-$root/build}"
runs="${1:-7}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QUARVEN_UNDER_XVFB:-}" ]; then
    export QUARVEN_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEN_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target quarven-startup-probe quarven-bare-webview -j"$(nproc)" >/dev/null

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/def" "$home/config"
cp "$root"/def/* "$home/def/"
printf 'False|On|Off\r\n' >"$home/Quarven.ini"
# The window placement goes to a settings store of its own, not the user's.
export XDG_CONFIG_HOME="$home/config"

now_ns() { date +%s%N; }

# One run of each program: prints the milliseconds from launch to ready (Quarven: minus the splash).
run_quarven() {
    local start out ready splash
    start="$(now_ns)"
    out="$("$build/tools/quarven-startup-probe" --home "$home" 2>/dev/null)"
    ready="$(echo "$out" | awk '/^ready/ {print $2}')"
    splash="$(echo "$out" | awk '/^ready/ {print $4}')"
    echo $(((ready - start) / 1000000 - splash)) "$splash"
}
run_bare() {
    local start out ready
    start="$(now_ns)"
    out="$("$build/tools/quarven-bare-webview" "$home/def/noupdate.htm" 2>/dev/null)"
    ready="$(echo "$out" | awk '/^ready/ {print $2}')"
    echo $(((ready - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }

# A first run of each fills the disk cache; the timed runs take turns.
run_bare >/dev/null
run_quarven >/dev/null
quarven_ms=()
splash_ms=()
bare_ms=()
for _ in $(seq "$runs"); do
    bare_ms+=("$(run_bare)")
    read -r q s < <(run_quarven)
    quarven_ms+=("$q")
    splash_ms+=("$s")
done

q="$(printf '%s\n' "${quarven_ms[@]}" | median)"
s="$(printf '%s\n' "${splash_ms[@]}" | median)"
b="$(printf '%s\n' "${bare_ms[@]}" | median)"
echo "bare web-view window:          ${b} ms   (runs: ${bare_ms[*]})"
echo "Quarven beyond the splash:     ${q} ms   (runs: ${quarven_ms[*]})"
echo "splash wait (not counted):     ${s} ms"
awk -v q="$q" -v b="$b" 'BEGIN {printf "ratio Quarven / bare:          %.2f\n", q / b}'
