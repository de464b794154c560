#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for the given number of seconds, seeded with the example zone, the default definition
# files and, when present, the real area files in ../shared/corpus. The seeds and what the fuzzer
# adds to them live in a temporary folder, never in the repository.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 60 seconds; targets e.g. WorldFileFuzz)
#
# QUARVEN_FUZZ_SEED=N starts libFuzzer's mutations from seed N (scripts/test.sh does, so that its
# runs retrace the same inputs); without it each run takes a new seed.
#
# A crash or a broken invariant leaves its input in $build/artifacts and fails the run; reproduce
# it with: $build/fuzz/fuzz_<Target> <input>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="${QUARVEN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="${QUARVEN_CORPUS_DIR:-$root/../shared/corpus}"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEN_FUZZ=ON \
    -DQUARVEN_BUILD_TESTS=OFF -DQUARVEN_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$root"/fuzz/*Fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/quarven-fuzz-run-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

seedOption=()
if [ -n "${QUARVEN_FUZZ_SEED:-}" ]; then
    seedOption=(-seed="$QUARVEN_FUZZ_SEED")
fi

failed=()
summary=()
for target in "${targets[@]}"; do
    source="$root/fuzz/$target.cpp"
    # The "// Seeds: *.wld" line of the target names the files it starts from.
    pattern="$(sed -n 's|^// Seeds: *||p' "$source" | head -n1)"
    seeds="$work/$target-seeds"
    found="$work/$target-corpus"
    mkdir -p "$seeds" "$found"
    if [ -n "$pattern" ]; then
        for dir in "$root/examples" "$root/def" "$corpus"; do
            [ -d "$dir" ] || continue
            n=0
            while IFS= read -r -d '' file; do
                n=$((n + 1))
                cp "$file" "$seeds/$(basename "$(dirname "$file")")-$n-$(basename "$file")"
            done < <(find "$dir" -type f -name "$pattern" -print0)
        done
    fi
    echo "== $target: $(find "$seeds" -type f | wc -l) seed files, $seconds s"
    log="$work/$target.log"
    status=0
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 -timeout=30 -rss_limit_mb=4096 \
        -print_final_stats=1 "${seedOption[@]}" -artifact_prefix="$build/artifacts/$target-" "$found" "$seeds" >"$log" 2>&1 || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)"
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        failed+=("$target")
        summary+=("$target: FAILED after ${runs:-?} runs")
    else
        summary+=("$target: ${runs:-?} runs, no fault")
    fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Faults found by: ${failed[*]} (inputs in $build/artifacts)"
    exit 1
fi
