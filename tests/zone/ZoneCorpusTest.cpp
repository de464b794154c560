#include "zone/ZoneEditor.h"

#include "zone/EditorRules.h"
#include "zone/RenumberZone.h"

#include "store/TextFile.h"
#include "store/ZoneCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quarven {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<fs::path> corpusZoneFiles() {
    std::vector<fs::path> files;
    const std::string dir = test::corpusDir();
    if (dir.empty()) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".zon") {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Every real zone file opens in the zone editor, or is refused with a message saying why; none
// crashes, hangs or is rewritten. One that opens lists one entry per command, and after one commit
// it lists the same again and has nothing left to tell.
TEST(ZoneCorpus, EveryZoneFileOpensOrIsRefusedWithAReason) {
    const std::vector<fs::path> files = corpusZoneFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    int opened = 0;
    for (const fs::path& zonePath : files) {
        SCOPED_TRACE(zonePath.string());
        TempDir dir;
        dir.installDefaultDefs();
        OpenZone zone;
        // Copies, so that no working copy is ever made beside the corpus.
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
            fs::path source = zonePath;
            source.replace_extension(AreaExtension(kind));
            const std::string bytes = readFileBytes(source.string()).value_or(std::string());
            zone.areaPaths[index(kind)] = dir.write(source.filename().string(), bytes);
        }
        const ZoneCheckResult check = CheckOneZone(zone.areaPaths);
        zone.zoneNumber = check.zoneNumber;
        zone.zoneName = check.zoneName;
        const std::string original = readFileBytes(zone.areaPath(AreaKind::Zone)).value_or("");

        DefTable defs(dir.file("def"));
        ZoneEditor editor(zone, defs);
        const ZoneEditor::OpenReport report = editor.Open(ReadReferenceLists(zone));
        EXPECT_EQ(readFileBytes(zone.areaPath(AreaKind::Zone)), original);
        if (!report.opened()) {
            const bool told =
                !report.fatal.empty() || report.nameInvalid ||
                report.open.message.find("cannot be read as a zone file: ") != std::string::npos;
            EXPECT_TRUE(told) << report.open.message;
            continue;
        }
        ++opened;
        std::size_t commands = 0;
        const Lines lines = splitLines(original);
        for (std::size_t i = 3; i < lines.size() && lines[i] != "$~" && lines[i] != "$"; ++i) {
            commands += !lines[i].empty() && std::string("MOGEPDR").find(lines[i][0]) != std::string::npos;
        }
        std::size_t entries = 0;
        for (const std::string& entry : editor.entries()) {
            entries += KindOfZoneEntry(entry) != ZoneEntryKind::Spacer;
        }
        EXPECT_EQ(entries, commands);

        ASSERT_TRUE(editor.Commit(editor.header()).write.ok);
        // The "*" written after a last command reads back as a spacer bar.
        std::vector<std::string> listed = editor.entries();
        if (listed.empty() || KindOfZoneEntry(listed.back()) != ZoneEntryKind::Spacer) {
            listed.push_back(SpacerEntry());
        }
        // Read back what the commit wrote, as crash recovery would.
        zone.recovery = true;
        ZoneEditor again(zone, defs);
        const ZoneEditor::OpenReport second = again.Open(ReadReferenceLists(zone));
        EXPECT_TRUE(second.findings.empty());
        EXPECT_EQ(second.open.outcome, OpenOutcome::Reused);
        EXPECT_EQ(again.entries(), listed);
    }
    EXPECT_GT(opened, 0);
}

// Renumbering a real zone either renumbers its three files or stops with a message naming the
// record it cannot follow, before any file is rewritten.
TEST(ZoneCorpus, EveryZoneRenumbersOrSaysWhichRecordStopsIt) {
    const std::vector<fs::path> files = corpusZoneFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    int renumbered = 0;
    for (const fs::path& zonePath : files) {
        SCOPED_TRACE(zonePath.string());
        TempDir dir;
        OpenZone zone;
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
            fs::path source = zonePath;
            source.replace_extension(AreaExtension(kind));
            const std::string bytes = readFileBytes(source.string()).value_or(std::string());
            zone.areaPaths[index(kind)] = dir.write(source.filename().string(), bytes);
        }
        zone.zoneNumber = CheckOneZone(zone.areaPaths).zoneNumber;
        std::array<Lines, 3> before;
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
            WorkingCopy copy(EditorRecordRules(kind));
            ASSERT_TRUE(copy.Open(zone, " is missing or has moved.").opened());
            before[index(kind)] = readLines(zone.workingPath(kind)).value_or(Lines());
        }
        const long long oldZone = zone.zoneNumber;
        const RenumberOutcome outcome = RenumberZone(zone, oldZone + 1);
        if (!outcome.ok) {
            EXPECT_NE(outcome.message.find(" is not numbered in zone "), std::string::npos)
                << outcome.message;
            EXPECT_EQ(zone.zoneNumber, oldZone);
            for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
                EXPECT_EQ(readLines(zone.workingPath(kind)).value_or(Lines()), before[index(kind)]);
            }
            continue;
        }
        ++renumbered;
        EXPECT_EQ(zone.zoneNumber, oldZone + 1);
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
            // Only numbers change: every file keeps its number of lines.
            EXPECT_EQ(readLines(zone.workingPath(kind)).value_or(Lines()).size(), before[index(kind)].size());
        }
    }
    EXPECT_GT(renumbered, 0);
}

} // namespace
} // namespace quarven
