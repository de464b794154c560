/*
 * Times the export of all four readable documents of a full report zone against a floor of plain
 * reads and writes that move the same number of bytes. One untimed export first creates the output
 * files, so that their sizes can be read back. The floor then pads or cuts each source area file
 * to the size of its document before writing it. Each iteration times the export and then the
 * floor, and reports only the export time as the iteration time, with the ratio and the total
 * bytes written as counters.
 */
#include "FloorTiming.h"
#include "reports/Export.h"
#include "reports/ZoneReports.h"
#include "reports/ZoneSources.h"

#include "store/TextFile.h"
#include "support/FullReportZone.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

using quarven::AreaKind;
using quarven::bench::Clock;

// Exporting the four readable documents of a full zone (100 rooms, 100 mobs, 100 objects, 2,000
// commands): reading the four working copies, naming every code, writing the four files. The
// floor reads the same four files and writes four files of the documents' sizes.
void BM_ExportFourDocumentsOfAFullZone(benchmark::State& state) {
    quarven::test::TempDir dir;
    dir.installDefaultDefs();
    const quarven::OpenZone zone = quarven::test::writeFullReportZone(dir, 2000);
    const quarven::DefTable defs(dir.file("def"));
    const std::string out = dir.path() + "/out/";
    quarven::test::TempDir floorDir;
    const std::array<bool, 4> all{true, true, true, true};

    auto exportAll = [&] {
        const quarven::ReportSources sources = quarven::CollectReportSources(zone, {}, all, defs);
        const std::vector<quarven::ExportStep> steps =
            quarven::RunExport(out, "full", all, sources, defs, [](const std::string&) { return true; });
        // The export counts as good only when exactly four steps come back and every one of them
        // is Written.
        bool ok = steps.size() == 4;
        for (const quarven::ExportStep& step : steps) {
            ok = ok && step.result.outcome == quarven::ReportResult::Outcome::Written;
        }
        return ok;
    };
    std::filesystem::create_directories(out);
    if (!exportAll()) {
        state.SkipWithError("export failed");
        return;
    }
    // A document that cannot be read back counts as 0 bytes through value_or(""), so its floor
    // file is written empty.
    std::array<std::size_t, 4> sizes{};
    for (AreaKind kind : quarven::kExportOrder) {
        sizes[quarven::index(kind)] =
            quarven::readFileBytes(quarven::ExportTarget(out, "full", kind)).value_or("").size();
    }

    auto floorRun = [&] {
        for (AreaKind kind : quarven::kExportOrder) {
            auto bytes = quarven::readFileBytes(zone.areaPath(kind));
            if (!bytes) {
                return false;
            }
            // This pads the source with '*' or cuts it so the floor writes the same count as the
            // export. For example, a 40,000-byte area file with a 55,000-byte document gets 15,000
            // '*' added.
            bytes->resize(sizes[quarven::index(kind)], '*');
            const std::string target = floorDir.file(std::string("floor") + quarven::ExportSuffix(kind));
            if (!quarven::writeFileAtomic(target, *bytes).ok) {
                return false;
            }
        }
        return true;
    };

    std::chrono::duration<double> opTime{0};
    std::chrono::duration<double> floor{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool exported = exportAll();
        const auto middle = Clock::now();
        const bool floored = floorRun();
        const auto end = Clock::now();
        // Either failure ends the run, and the message names the export first whenever it failed.
        if (!exported || !floored) {
            state.SkipWithError(exported ? "plain read and write failed" : "export failed");
            break;
        }
        opTime += middle - start;
        floor += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    quarven::bench::reportRatio(state, opTime, floor);
    state.counters["bytes_written"] = static_cast<double>(sizes[0] + sizes[1] + sizes[2] + sizes[3]);
}
BENCHMARK(BM_ExportFourDocumentsOfAFullZone)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
