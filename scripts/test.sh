#!/usr/bin/env bash
# Builds Quarven with its tests and runs every suite (core, GUI on the offscreen platform) and the
# benchmark's quick check; then builds the core and GUI suites again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all there. Only the benchmark's quick check stays out of
# that run: it checks timing code, not ours.
#
# Last, each fuzz target runs for QUARVEN_FUZZ_SECONDS seconds (default 30; 0 skips it) from a
# fixed libFuzzer seed, so that a run here retraces the same inputs (scripts/fuzz.sh; a broken
# invariant or a crash fails the run and leaves its input in build-fuzz/artifacts).
#
# QUARVEN_SANITIZE=0 skips the sanitizer run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
build="${QUARVEN_BUILD_DIR:-$root/build-test}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEN_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
(cd "$build" && ctest --output-on-failure -j"$jobs")

if [ "${QUARVEN_SANITIZE:-1}" != 0 ]; then
    # The first report of either sanitizer fails its test. Leaks are ours to fix except those of
    # the libraries named in tests/lsan.supp.
    asan="${QUARVEN_ASAN_BUILD_DIR:-$root/build-asan}"
    # -O1 with line tables only keeps this second build of everything short; the reports still
    # name file and line.
    cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DQUARVEN_WERROR=ON \
        -DQUARVEN_SANITIZE=ON >/dev/null
    cmake --build "$asan" -j"$jobs" --target core_tests gui_tests
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    (cd "$asan" && ctest --output-on-failure -j"$jobs" -L 'core|gui')
    unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
fi

fuzzSeconds="${QUARVEN_FUZZ_SECONDS:-30}"
if [ "$fuzzSeconds" != 0 ]; then
    QUARVEN_FUZZ_SEED="${QUARVEN_FUZZ_SEED:-1}" "$root/scripts/fuzz.sh" "$fuzzSeconds"
fi
