#include "world/WorldCli.h"

#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <string>

namespace {

using quarven::Lines;
// The time this thread spends, in the program and in the system on its behalf: on a machine
// shared with other work, the waits between time slices would weigh on the long normalize more
// than on the short floor.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kRooms = 10000;

// A room with two exits and an extra description.
void appendRoom(Lines& lines, int number) {
    const std::string n = std::to_string(number);
    const Lines room = {"#" + n,
                        "Room " + n + " of the Large Town~",
                        "   A long street runs past the shops of the town, busy with traders and",
                        "carts from dawn to dusk.  The temple rises to the north.",
                        "~",
                        "30 8 1",
                        "D0",
                        "The street goes on.",
                        "~",
                        "door~",
                        "1 3010 " + std::to_string(number + 1),
                        "D2",
                        "~",
                        "~",
                        "0 -1 " + std::to_string(number - 1),
                        "E",
                        "sign board~",
                        "The sign reads: welcome to the town, traveller.",
                        "~",
                        "S"};
    lines.insert(lines.end(), room.begin(), room.end());
}

// quarven-cli normalize of a world file of 10,000 rooms, from reading the file to writing the
// result, against a plain read and write of the same bytes, both in thread time.
void BM_NormalizeTenThousandRooms(benchmark::State& state) {
    quarven::test::TempDir dir;
    dir.installDefaultDefs();
    Lines lines;
    for (int i = 0; i < kRooms; ++i) {
        appendRoom(lines, 100000 + i);
    }
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    quarven::OpenZone zone;
    zone.areaPaths = {dir.writeLines("zone/30.wld", lines), "", "", ""};
    zone.zoneNumber = 30;
    const std::string outDir = dir.file("out");
    const std::string floorCopy = dir.file("floor.wld");

    double opTime = 0;
    double floor = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const double start = threadSeconds();
        const int code = quarven::RunNormalizeWorld(zone, dir.path(), outDir, out, err);
        const double middle = threadSeconds();
        const auto bytes = quarven::readFileBytes(zone.areaPath(quarven::AreaKind::World));
        const bool copied = bytes && quarven::writeFileAtomic(floorCopy, *bytes).ok;
        const double end = threadSeconds();
        if (code != 0 || !copied) {
            state.SkipWithError("normalize or the plain copy failed");
            break;
        }
        opTime += middle - start;
        floor += end - middle;
        state.SetIterationTime(middle - start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ratio"] = floor > 0 ? opTime / floor : 0.0;
    state.counters["floor_us"] = floor * 1e6 / iterations;
    state.counters["op_us"] = opTime * 1e6 / iterations;
}
BENCHMARK(BM_NormalizeTenThousandRooms)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
