#include "FloorTiming.h"
#include "FullZone.h"
#include "zone/ZoneEditor.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using quarven::AreaKind;
using quarven::Lines;
using quarven::bench::Clock;
using quarven::bench::timeAgainstFloor;

Lines mobFile() {
    Lines lines;
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(3000 + i);
        lines.insert(lines.end(), {"#" + n, "guard town " + n + "~", "the town guard " + n + "~",
                                   "A town guard stands here, watching the street.", "~",
                                   "The guard is tall and broad, and his armour is polished to a shine.", "~",
                                   "64 0 500 S", "12 15 -3 3d8+40 1d8+2", "150 2000", "8 8 1"});
    }
    lines.insert(lines.end(), {"#9999", "$~"});
    return lines;
}

Lines objectFile() {
    Lines lines;
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(3000 + i);
        const bool container = i % 10 == 0;
        lines.insert(lines.end(), {"#" + n, "thing " + n + "~", "a thing " + n + "~", "A thing lies here.~",
                                   "~", container ? "15 0 1 +0" : "13 0 1 +0",
                                   container ? "50 1 3010 0" : "0 0 0 0", "1 2 1", "100"});
    }
    lines.insert(lines.end(), {"#9999", "$~"});
    return lines;
}

// A zone file of commands reset commands naming the zone's rooms, mobs and objects, in blocks of
// a load mob with its give and equip, a load object with its put, a door, a remove and a spacer.
Lines zoneFile(int commands) {
    Lines lines = {"#30", "Benchmark Town~", "3099 15 2", "*"};
    for (int i = 0; i < commands; ++i) {
        const std::string a = std::to_string(3000 + i % 100);
        const std::string b = std::to_string(3000 + (i * 7 + 3) % 100);
        switch (i % 7) {
        case 0:
            lines.push_back("M 0 " + a + " 1 " + b);
            break;
        case 1:
            lines.push_back("G 1 " + a + " 5");
            break;
        case 2:
            lines.push_back("E 1 " + a + " 1 16");
            break;
        case 3:
            lines.push_back("O 0 " + a + " 1 " + b);
            break;
        case 4:
            lines.push_back("P 1 " + b + " 1 " + a);
            break;
        case 5:
            lines.push_back("D 0 " + a + " " + std::to_string(i % 6) + " 2");
            break;
        default:
            lines.push_back("R 0 " + a + " " + b);
            lines.push_back("*");
            break;
        }
    }
    lines.insert(lines.end(), {"S", "#999", "$~"});
    return lines;
}

// A full zone 30 on disk: 100 rooms, 100 mobs, 100 objects and a zone file of commands commands.
struct BenchZone {
    quarven::test::TempDir dir;
    quarven::OpenZone zone;
    std::unique_ptr<quarven::DefTable> defs;
    std::unique_ptr<quarven::ZoneEditor> editor;

    explicit BenchZone(int commands) {
        dir.installDefaultDefs();
        zone.areaPaths = {dir.writeLines("30.wld", quarven::bench::fullZone()),
                          dir.writeLines("30.mob", mobFile()), dir.writeLines("30.obj", objectFile()),
                          dir.writeLines("30.zon", zoneFile(commands))};
        zone.zoneNumber = 30;
        zone.zoneName = "Benchmark Town";
        defs = std::make_unique<quarven::DefTable>(dir.file("def"));
        editor = std::make_unique<quarven::ZoneEditor>(zone, *defs);
    }

    // The room, mob and object working copies, as their editors make them.
    bool openOthers() {
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
            quarven::WorkingCopy copy(quarven::RecordRules{kind, 1, {}});
            if (!copy.Open(zone, " is missing or has moved.").opened()) {
                return false;
            }
        }
        return true;
    }

    bool open() { return editor->Open(quarven::ReadReferenceLists(zone)).opened(); }
};

// Opening the zone editor on 2,000 commands: the working copy, the three lists it names records
// by, and the listing with a name looked up for every reference.
void BM_ZoneOpen2000Commands(benchmark::State& state) {
    BenchZone z(2000);
    if (!z.openOthers() || !z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string area = z.zone.areaPath(AreaKind::Zone);
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, area, working, [&] { return z.open(); }, [](bool opened) { return opened; }, "open failed");
}
BENCHMARK(BM_ZoneOpen2000Commands)->UseManualTime();

// The listing alone, in memory, for growing numbers of commands: linear, since every reference is
// looked up in a table per list.
void BM_ZoneListing(benchmark::State& state) {
    const int commands = static_cast<int>(state.range(0));
    BenchZone z(commands);
    if (!z.openOthers()) {
        state.SkipWithError("working copies not made");
        return;
    }
    const quarven::ReferenceLists lists = quarven::ReadReferenceLists(z.zone);
    const Lines lines = zoneFile(commands);
    for (auto _ : state) {
        const quarven::References references(lists);
        quarven::LoadSlots slots(*z.defs);
        const quarven::ZoneListing listing =
            quarven::ListZone(lines, 30, "Benchmark Town", references, slots);
        benchmark::DoNotOptimize(listing.entries.data());
    }
    state.SetComplexityN(commands);
}
BENCHMARK(BM_ZoneListing)->RangeMultiplier(2)->Range(500, 8000)->Complexity(benchmark::oN);

// The commit of 2,000 commands, as every change in the zone editor runs it: the whole working copy
// written from the list.
void BM_ZoneCommit2000Commands(benchmark::State& state) {
    BenchZone z(2000);
    if (!z.openOthers() || !z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string area = z.zone.areaPath(AreaKind::Zone);
    const std::string working = z.editor->workingCopy().path();
    const quarven::ZoneHeader fields = z.editor->header();
    timeAgainstFloor(
        state, area, working, [&] { return z.editor->Commit(fields).write.ok; }, [](bool ok) { return ok; },
        "commit failed");
}
BENCHMARK(BM_ZoneCommit2000Commands)->UseManualTime();

// Renumbering a full zone (100 rooms, 100 mobs, 100 objects, 2,000 commands) back and forth,
// against the floor of the four files it rewrites read and written once each.
void BM_ZoneRenumberFullZone(benchmark::State& state) {
    BenchZone z(2000);
    if (!z.openOthers() || !z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    std::array<std::string, 4> floorTargets;
    for (std::size_t i = 0; i < floorTargets.size(); ++i) {
        floorTargets[i] = z.dir.file("floor" + std::to_string(i) + ".tmp");
    }
    std::chrono::duration<double> opTime{0};
    std::chrono::duration<double> floor{0};
    bool toggle = false;
    for (auto _ : state) {
        const quarven::ZoneHeader fields = z.editor->header();
        const auto start = Clock::now();
        const quarven::ZoneEditor::NumberChangeResult result =
            z.editor->ChangeZoneNumber(toggle ? "30" : "31", fields);
        const auto middle = Clock::now();
        if (result.change != quarven::ZoneEditor::NumberChange::Renumbered || !result.commit.write.ok) {
            state.SkipWithError("renumbering failed");
            break;
        }
        for (std::size_t i = 0; i < floorTargets.size(); ++i) {
            if (!quarven::bench::plainReadWrite(z.zone.areaPaths[i], floorTargets[i])) {
                state.SkipWithError("plain read and write failed");
            }
        }
        const auto end = Clock::now();
        toggle = !toggle;
        opTime += middle - start;
        floor += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    quarven::bench::reportRatio(state, opTime, floor);
}
BENCHMARK(BM_ZoneRenumberFullZone)->UseManualTime();

} // namespace
