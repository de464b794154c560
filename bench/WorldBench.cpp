#include "FloorTiming.h"
#include "FullZone.h"
#include "world/RoomEditor.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using quarven::Lines;
using quarven::bench::timeAgainstFloor;

// A zone with its def files and world file; rooms 3000 to 3099, without the room of gapSuffix
// when it is 0 to 99.
struct BenchZone {
    quarven::test::TempDir dir;
    quarven::OpenZone zone;
    quarven::AppSettings settings;
    std::unique_ptr<quarven::DefTable> defs;
    std::unique_ptr<quarven::RoomEditor> editor;

    explicit BenchZone(int gapSuffix = -1) {
        dir.installDefaultDefs();
        zone.areaPaths = {dir.writeLines("30.wld", quarven::bench::fullZone(gapSuffix)), dir.file("30.mob"),
                          dir.file("30.obj"), dir.file("30.zon")};
        zone.zoneNumber = 30;
        zone.zoneName = "Benchmark Town";
        defs = std::make_unique<quarven::DefTable>(dir.file("def"));
        editor = std::make_unique<quarven::RoomEditor>(zone, settings, *defs, dir.path());
    }

    bool open() { return editor->Open().opened(); }
};

// Opening the room editor on a full zone: terrain list, working copy, room list.
void BM_WorldOpenFullZone(benchmark::State& state) {
    BenchZone z;
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string area = z.zone.areaPath(quarven::AreaKind::World);
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, area, working, [&] { return z.open(); }, [](bool opened) { return opened; }, "open failed");
}
BENCHMARK(BM_WorldOpenFullZone)->UseManualTime();

// Committing the room in the middle of a full zone, as leaving a field does.
void BM_WorldCommitRoom(benchmark::State& state) {
    BenchZone z;
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const auto form = z.editor->LoadRoom(z.editor->list()[50].text);
    if (!form) {
        state.SkipWithError("room 3050 not read");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, working, working, [&] { return z.editor->Commit(*form).write.ok; }, [](bool ok) { return ok; },
        "commit failed");
}
BENCHMARK(BM_WorldCommitRoom)->UseManualTime();

// Add Room into the one gap of a zone of 99 rooms; the room is taken out again off the clock.
void BM_WorldAddRoomInGap(benchmark::State& state) {
    BenchZone z(50);
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, working, working, [&] { return z.editor->AddRoom(); },
        [](const quarven::RoomEditor::AddResult& added) { return added.write.ok && added.number == "3050"; },
        [&](const quarven::RoomEditor::AddResult& added) {
            z.editor->RemoveRoom(added.number, added.select);
        },
        "add failed");
}
BENCHMARK(BM_WorldAddRoomInGap)->UseManualTime();

// Renumbering a room of a zone of 99 rooms into the gap and back, one move per iteration.
void BM_WorldRenumberRoom(benchmark::State& state) {
    BenchZone z(50);
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    auto form = z.editor->LoadRoom(z.editor->list()[10].text);
    if (!form) {
        state.SkipWithError("room 3010 not read");
        return;
    }
    bool there = false;
    timeAgainstFloor(
        state, working, working,
        [&] {
            form->number = there ? "3010" : "3050";
            there = !there;
            return z.editor->Renumber(*form);
        },
        [](const quarven::RoomEditor::RenumberResult& moved) {
            return moved.check == quarven::NumberCheck::Accepted && moved.write.ok;
        },
        "renumber failed");
}
BENCHMARK(BM_WorldRenumberRoom)->UseManualTime();

} // namespace
