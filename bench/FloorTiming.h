#pragma once

#include "store/TextFile.h"
#include "store/WorkingCopy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// Every editor pass is timed against the floor of the same file: a plain read of its bytes and a
// write of them back the way the working copy is written.
namespace quarven::bench {

using Clock = std::chrono::steady_clock;

// The floor: the same bytes read and written back the way the working copy is written.
inline bool plainReadWrite(const std::string& from, const std::string& to) {
    const auto bytes = readFileBytes(from);
    return bytes && writeFileAtomic(to, *bytes, false, ScratchPath(to)).ok;
}

inline void reportRatio(benchmark::State& state, std::chrono::duration<double> op,
                        std::chrono::duration<double> floor) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ratio"] = floor.count() > 0 ? op.count() / floor.count() : 0.0;
    state.counters["floor_us"] = floor.count() * 1e6 / iterations;
    state.counters["op_us"] = op.count() * 1e6 / iterations;
}

// Times op against the floor, a plain read of floorFrom written to floorTo, in every iteration.
// ok(result) judges op's result off the clock; after(result) runs after the floor, off the clock.
template <typename Op, typename Ok, typename After>
void timeAgainstFloor(benchmark::State& state, const std::string& floorFrom, const std::string& floorTo,
                      Op op, Ok ok, After after, const char* failure) {
    std::chrono::duration<double> opTime{0};
    std::chrono::duration<double> floor{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto result = op();
        const auto middle = Clock::now();
        if (!ok(result)) {
            state.SkipWithError(failure);
        }
        if (!plainReadWrite(floorFrom, floorTo)) {
            state.SkipWithError("plain read and write failed");
        }
        const auto end = Clock::now();
        after(result);
        opTime += middle - start;
        floor += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    reportRatio(state, opTime, floor);
}

template <typename Op, typename Ok>
void timeAgainstFloor(benchmark::State& state, const std::string& floorFrom, const std::string& floorTo,
                      Op op, Ok ok, const char* failure) {
    timeAgainstFloor(
        state, floorFrom, floorTo, op, ok, [](const auto&) {}, failure);
}

} // namespace quarven::bench
