/*
 * Times WorkingCopy::ReplaceRecord on the middle room of a 100-room world file against a plain
 * read and a scratch-file rewrite of the same file. Each benchmark builds its own Zone, whose
 * working copy is opened on the generated file with skipRoom as its rule for where a record ends.
 * One benchmark times the replace alone, one times the plain rewrite alone, and one runs both in
 * turn to report their ratio.
 */
#include "store/WorkingCopy.h"

#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using quarven::AreaKind;
using quarven::Lines;

constexpr int kRooms = 100;

// The record starting at header ends just after its first "S" or "S " line; with no such line it
// runs to the end. For a 16-line room at 0 with "S" at 15, this returns 16, the next room's
// header.
std::size_t skipRoom(const Lines& lines, std::size_t header) {
    for (std::size_t i = header; i < lines.size(); ++i) {
        if (lines[i] == "S" || lines[i] == "S ") {
            return i + 1;
        }
    }
    return lines.size();
}

Lines roomLines(int number, const std::string& name) {
    const std::string n = std::to_string(number);
    return {"#" + n,
            name + "~",
            "   A long street runs past the shops of the town, busy with traders and",
            "carts from dawn to dusk.  The temple rises to the north.",
            "~",
            "30 8 1",
            "D0",
            "The street goes on.",
            "~",
            "~",
            "0 -1 " + std::to_string(number + 1),
            "E",
            "sign",
            "The sign reads: welcome to the town.",
            "~",
            "S"};
}

// A zone of 100 rooms with its working copy open, in a temporary folder of its own.
struct Zone {
    quarven::test::TempDir dir;
    quarven::OpenZone zone;
    // Members are built in order, so the copy exists before the constructor body writes 30.wld and
    // opens it; only the World path is set.
    quarven::WorkingCopy copy{quarven::RecordRules{AreaKind::World, 1, skipRoom}};

    Zone() {
        Lines lines;
        for (int i = 0; i < kRooms; ++i) {
            const Lines room = roomLines(3000 + i, "Room " + std::to_string(i));
            lines.insert(lines.end(), room.begin(), room.end());
        }
        lines.push_back("#9999");
        lines.push_back("$~");
        zone.areaPaths[quarven::index(AreaKind::World)] = dir.writeLines("30.wld", lines);
        copy.Open(zone, " is missing or has been moved.");
    }
};

// It keeps number 3050 and the same line count as the room it replaces, so the file keeps its size
// and each iteration does the same work.
const Lines kMiddle = roomLines(3050, "A changed room");

void replaceMiddle(benchmark::State& state, const Zone& z) {
    // A failure marks the benchmark as skipped, but the loop still goes on.
    if (!z.copy.ReplaceRecord("3050", kMiddle).ok) {
        state.SkipWithError("ReplaceRecord failed");
    }
}

void plainReadWrite(benchmark::State& state, const Zone& z) {
    const auto bytes = quarven::readFileBytes(z.copy.path());
    if (!bytes ||
        !quarven::writeFileAtomic(z.copy.path(), *bytes, false, quarven::ScratchPath(z.copy.path())).ok) {
        state.SkipWithError("plain read and write failed");
    }
}

// Committing one room: read the working copy, replace the record, rewrite through the scratch file.
void BM_ReplaceRecordMiddleOf100(benchmark::State& state) {
    Zone z;
    for (auto _ : state) {
        replaceMiddle(state, z);
    }
}
BENCHMARK(BM_ReplaceRecordMiddleOf100);

// The floor: reading and rewriting the same bytes the same way, without any record work.
void BM_PlainReadWriteOf100(benchmark::State& state) {
    Zone z;
    for (auto _ : state) {
        plainReadWrite(state, z);
    }
}
BENCHMARK(BM_PlainReadWriteOf100);

// Both in turn on the same file; the counter "ratio" is ReplaceRecord's time over the plain one.
void BM_ReplaceRecordVsPlainRatio(benchmark::State& state) {
    Zone z;
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> replaceTotal{0};
    std::chrono::duration<double> plainTotal{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        replaceMiddle(state, z);
        const auto middle = Clock::now();
        plainReadWrite(state, z);
        const auto end = Clock::now();
        replaceTotal += middle - start;
        plainTotal += end - middle;
        // Manual time reports only the replace, so the plain rewrite shows up only in the
        // counters.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["ratio"] = plainTotal.count() > 0 ? replaceTotal.count() / plainTotal.count() : 0.0;
    state.counters["plain_us"] = plainTotal.count() * 1e6 / static_cast<double>(state.iterations());
    state.counters["replace_us"] = replaceTotal.count() * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplaceRecordVsPlainRatio)->UseManualTime();

} // namespace
