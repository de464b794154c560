#include "FloorTiming.h"
#include "object/ObjectEditor.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using quarven::Lines;
using quarven::bench::timeAgainstFloor;

// An object with every block: a decay timer, three extra descriptions, set-char bits and two applies.
Lines fullObject(int number) {
    const std::string n = std::to_string(number);
    Lines lines = {"#" + n,
                   "sword long steel " + n + "~",
                   "a long steel sword~",
                   "A long steel sword lies here, its blade catching the light.~",
                   "You slash with the long steel sword.~",
                   "5 4160 8193 +5",
                   "3 2 6 3",
                   "15 1200 300",
                   "75",
                   "T",
                   "480"};
    for (int e = 0; e < 3; ++e) {
        lines.push_back("E");
        lines.push_back("blade" + std::to_string(e) + " runes~");
        lines.push_back("The blade is engraved with small runes that glow faintly when an enemy is");
        lines.push_back("near.  The hilt is bound in dark leather, worn smooth by many hands.");
        lines.push_back("~");
    }
    lines.insert(lines.end(), {"B", " 8 ", "A", "18 2", "A", "19 3"});
    return lines;
}

// Zone 30 with its def files and an object file of objects 3000 to 3099, without the object of
// gapSuffix when it is 0 to 99.
struct BenchZone {
    quarven::test::TempDir dir;
    quarven::OpenZone zone;
    quarven::AppSettings settings;
    std::unique_ptr<quarven::DefTable> defs;
    std::unique_ptr<quarven::ObjectEditor> editor;

    explicit BenchZone(int gapSuffix = -1) {
        dir.installDefaultDefs();
        Lines lines;
        for (int i = 0; i < 100; ++i) {
            if (i != gapSuffix) {
                const Lines object = fullObject(3000 + i);
                lines.insert(lines.end(), object.begin(), object.end());
            }
        }
        lines.insert(lines.end(), {"#9999", "$~"});
        zone.areaPaths = {dir.file("30.wld"), dir.file("30.mob"), dir.writeLines("30.obj", lines),
                          dir.file("30.zon")};
        zone.zoneNumber = 30;
        zone.zoneName = "Benchmark Town";
        defs = std::make_unique<quarven::DefTable>(dir.file("def"));
        editor = std::make_unique<quarven::ObjectEditor>(zone, settings, *defs, dir.path());
    }

    bool open() { return editor->Open().opened(); }
};

// Opening the object editor on a full zone: its lists, working copy and object list.
void BM_ObjectOpenFullZone(benchmark::State& state) {
    BenchZone z;
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string area = z.zone.areaPath(quarven::AreaKind::Object);
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, area, working, [&] { return z.open(); }, [](bool opened) { return opened; }, "open failed");
}
BENCHMARK(BM_ObjectOpenFullZone)->UseManualTime();

// Committing the object in the middle of a full zone, as leaving a field does.
void BM_ObjectCommit(benchmark::State& state) {
    BenchZone z;
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const auto form = z.editor->LoadObject(z.editor->list()[50].text);
    if (!form) {
        state.SkipWithError("object 3050 not read");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, working, working, [&] { return z.editor->Commit(*form).write.ok; }, [](bool ok) { return ok; },
        "commit failed");
}
BENCHMARK(BM_ObjectCommit)->UseManualTime();

// Add Object into the one gap of a zone of 99 objects; the object is taken out again off the clock.
void BM_ObjectAddInGap(benchmark::State& state) {
    BenchZone z(50);
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, working, working, [&] { return z.editor->AddObject(); },
        [](const quarven::ObjectEditor::AddResult& added) {
            return added.write.ok && added.number == "3050";
        },
        [&](const quarven::ObjectEditor::AddResult& added) {
            z.editor->RemoveObject(added.number, added.select);
        },
        "add failed");
}
BENCHMARK(BM_ObjectAddInGap)->UseManualTime();

// Renumbering an object of a zone of 99 objects into the gap and back, one move per iteration.
void BM_ObjectRenumber(benchmark::State& state) {
    BenchZone z(50);
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    auto form = z.editor->LoadObject(z.editor->list()[10].text);
    if (!form) {
        state.SkipWithError("object 3010 not read");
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
        [](const quarven::ObjectEditor::RenumberResult& moved) {
            return moved.check == quarven::ObjectNumberCheck::Accepted && moved.write.ok;
        },
        "renumber failed");
}
BENCHMARK(BM_ObjectRenumber)->UseManualTime();

} // namespace
