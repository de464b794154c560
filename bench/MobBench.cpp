#include "FloorTiming.h"
#include "mob/MobEditor.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using quarven::Lines;
using quarven::bench::timeAgainstFloor;

// An E-Spec mob with an attack, a fame value and a spell, and descriptions of a few lines.
Lines especMob(int number) {
    const std::string n = std::to_string(number);
    return {"#" + n,
            "guard city " + n + " E~",
            "the city guard " + n + "~",
            "A city guard stands here, watching the crowd with a wary eye.",
            "~",
            "The guard is tall and broad, and his armour is polished to a shine.  A long",
            "scar runs across his cheek, and his hand never strays far from his sword.",
            "He has seen every trick the thieves of the town know, and some they do not.",
            "~",
            "64 1024 500 E",
            "12 15 -3 3d8+40 1d8+2",
            "150 2000",
            "8 8 1",
            "ATT: 50 2d6 5 3 -1 1026 # \"sword slash\" \"slashes at\"",
            "FAME: 25",
            "SPELL: 28 100",
            "E"};
}

// Zone 30 with its def files and a mob file of mobs 3000 to 3099, without the mob of gapSuffix
// when it is 0 to 99.
struct BenchZone {
    quarven::test::TempDir dir;
    quarven::OpenZone zone;
    quarven::AppSettings settings;
    std::unique_ptr<quarven::DefTable> defs;
    std::unique_ptr<quarven::MobEditor> editor;

    explicit BenchZone(int gapSuffix = -1) {
        dir.installDefaultDefs();
        Lines lines;
        for (int i = 0; i < 100; ++i) {
            if (i != gapSuffix) {
                const Lines mob = especMob(3000 + i);
                lines.insert(lines.end(), mob.begin(), mob.end());
            }
        }
        lines.insert(lines.end(), {"#9999", "$~"});
        zone.areaPaths = {dir.file("30.wld"), dir.writeLines("30.mob", lines), dir.file("30.obj"),
                          dir.file("30.zon")};
        zone.zoneNumber = 30;
        zone.zoneName = "Benchmark Town";
        defs = std::make_unique<quarven::DefTable>(dir.file("def"));
        editor = std::make_unique<quarven::MobEditor>(zone, settings, *defs, dir.path());
    }

    bool open() { return editor->Open().opened(); }
};

// Opening the mob editor on a full zone: its position list, working copy and mob list.
void BM_MobOpenFullZone(benchmark::State& state) {
    BenchZone z;
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string area = z.zone.areaPath(quarven::AreaKind::Mob);
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, area, working, [&] { return z.open(); }, [](bool opened) { return opened; }, "open failed");
}
BENCHMARK(BM_MobOpenFullZone)->UseManualTime();

// Committing the mob in the middle of a full zone, as leaving a field does.
void BM_MobCommit(benchmark::State& state) {
    BenchZone z;
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const auto form = z.editor->LoadMob(z.editor->list()[50].text);
    if (!form) {
        state.SkipWithError("mob 3050 not read");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, working, working, [&] { return z.editor->Commit(*form).write.ok; }, [](bool ok) { return ok; },
        "commit failed");
}
BENCHMARK(BM_MobCommit)->UseManualTime();

// Add Mob into the one gap of a zone of 99 mobs; the mob is taken out again off the clock.
void BM_MobAddInGap(benchmark::State& state) {
    BenchZone z(50);
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    timeAgainstFloor(
        state, working, working, [&] { return z.editor->AddMob(); },
        [](const quarven::MobEditor::AddResult& added) { return added.write.ok && added.number == "3050"; },
        [&](const quarven::MobEditor::AddResult& added) { z.editor->RemoveMob(added.number, added.select); },
        "add failed");
}
BENCHMARK(BM_MobAddInGap)->UseManualTime();

// Renumbering a mob of a zone of 99 mobs into the gap and back, one move per iteration.
void BM_MobRenumber(benchmark::State& state) {
    BenchZone z(50);
    if (!z.open()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string working = z.editor->workingCopy().path();
    auto form = z.editor->LoadMob(z.editor->list()[10].text);
    if (!form) {
        state.SkipWithError("mob 3010 not read");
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
        [](const quarven::MobEditor::RenumberResult& moved) {
            return moved.check == quarven::MobNumberCheck::Accepted && moved.write.ok;
        },
        "renumber failed");
}
BENCHMARK(BM_MobRenumber)->UseManualTime();

} // namespace
