// The room editor window on the offscreen platform: from a committed field to the refreshed room
// form, on a full zone (100 rooms, six exits and four extra descriptions each). The goal is one
// frame, 16 ms; the ratio compares it with a plain read and write of the working copy's bytes.

#include "FullZone.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "world/frmWorld.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Leaving the name field of room 3050 commits it: the window rewrites the room in the working
// copy, rebuilds the room list, reads the room back into its form and paints itself again.
void BM_RoomFormCommitToRefresh(benchmark::State& state) {
    quarven::test::TempDir dir;
    dir.installDefaultDefs();
    quarven::AppContext context(dir.path());
    context.zone.zoneNumber = 30;
    context.zone.zoneName = "Benchmark Town";
    context.zone.areaPaths = {dir.writeLines("30.wld", quarven::bench::fullZone()), dir.file("30.mob"),
                              dir.file("30.obj"), dir.file("30.zon")};
    quarven::frmWorld window(context);
    window.Load();
    window.resize(760, 560);
    window.show();
    QCoreApplication::processEvents();
    auto* rooms = window.findChild<QListWidget*>(QStringLiteral("RoomList"));
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("RoomName"));
    rooms->setCurrentRow(50);
    QCoreApplication::processEvents();
    const std::string working = context.zone.workingPath(quarven::AreaKind::World);
    if (working.empty() || name->text().isEmpty()) {
        state.SkipWithError("the zone did not open");
        return;
    }

    std::chrono::duration<double> refresh{0};
    std::chrono::duration<double> floor{0};
    int round = 0;
    for (auto _ : state) {
        name->setText(QStringLiteral("Room 3050, round %1").arg(++round));
        name->setModified(true);
        const auto start = Clock::now();
        window.RunUpdate();
        window.repaint();
        const auto middle = Clock::now();
        const auto bytes = quarven::readFileBytes(working);
        const bool copied = bytes && quarven::writeFileAtomic(dir.file("floor.wtp"), *bytes, false,
                                                              quarven::ScratchPath(dir.file("floor.wtp")))
                                         .ok;
        const auto end = Clock::now();
        if (!copied || rooms->currentRow() != 50 || !rooms->currentItem()->text().endsWith(name->text())) {
            state.SkipWithError("the room was not committed and shown again");
            break;
        }
        refresh += middle - start;
        floor += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["refresh_ms"] = refresh.count() * 1e3 / iterations;
    state.counters["floor_ms"] = floor.count() * 1e3 / iterations;
    state.counters["ratio"] = floor.count() > 0 ? refresh.count() / floor.count() : 0.0;
}
BENCHMARK(BM_RoomFormCommitToRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
