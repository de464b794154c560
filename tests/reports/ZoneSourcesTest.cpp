/*
 * Checks CollectReportSources, which gathers each kind's report data for an open zone. Its first
 * flag array tells which editors are open: an open editor's working copy is read, and a closed
 * one's area file is read. Its second array tells which documents are wanted. A kind that is not
 * wanted stays empty with no message, and an unreadable file leaves its kind empty with a message
 * naming the path. Zone entries are rendered as text that names rooms, mobs and objects from the
 * same sources the lists came from. ZoneReportDataOf reports a line it cannot read as a zone
 * header through its error out-parameter.
 */
#include "reports/ZoneSources.h"

#include "ReportFixture.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "zone/ZoneEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarven {
namespace {

using test::ReportZone;

// Both arrays are indexed by AreaKind: world, mob, object, zone.
constexpr std::array<bool, 4> kAll{true, true, true, true};
constexpr std::array<bool, 4> kNoneOpen{false, false, false, false};

// A zone with one mob load and one object load, both in room 4000, closed by "S", "#999" and "$~".
// The records it names come from the fixture's other area files.
const std::string kZoneFile =
    "#40\r\nThe Report Zone~\r\n4099 15 1\r\n*\r\nM 0 4000 1 4000\r\nO 0 4001 1 4000\r\n"
    "*\r\nS\r\n#999\r\n$~\r\n";

class ZoneSourcesTest : public ::testing::Test {
protected:
    // Replaces the fixture's 40.zon before each test, so every test starts from this text.
    void SetUp() override { m_zone.zoneDir.write("40.zon", kZoneFile); }

    // Writes a working copy beside the area file of kind and names it in the open zone.
    void writeWorkingCopy(AreaKind kind, const std::string& bytes) {
        const std::string path = *WorkingCopyPath(m_zone.zone.areaPath(kind), kind);
        ASSERT_TRUE(writeFileAtomic(path, bytes).ok);
        // Naming the path in workingPaths is what lets an open editor's source resolve to this
        // copy.
        m_zone.zone.workingPaths[index(kind)] = path;
    }

    ReportZone m_zone;
};

TEST_F(ZoneSourcesTest, ClosedEditorsGiveTheirAreaFilesAndTheZoneNamesTheirRecords) {
    const ReportSources sources = CollectReportSources(m_zone.zone, kNoneOpen, kAll, m_zone.defs());
    ASSERT_TRUE(sources.rooms && sources.mobs && sources.objects && sources.zone);
    EXPECT_EQ(sources.rooms->list.front().text, "4000 - The Crossroads");
    EXPECT_EQ(sources.zone->number, "40");
    EXPECT_EQ(sources.zone->name, "The Report Zone");
    EXPECT_EQ(sources.zone->resetMode, "Empty");
    EXPECT_EQ(sources.zone->resetTime, "15");
    // Each load is rendered with "number - name" for both its record and its room, and the
    // expected entries end with SpacerEntry().
    EXPECT_EQ(sources.zone->entries,
              (std::vector<std::string>{
                  "Load Mob [4000 - the plain guard] in room [4000 - The Crossroads]  Max Existing:[1]",
                  "Load Object [4001 - a scroll] in room [4000 - The Crossroads]  Max Existing:[1]",
                  SpacerEntry()}));
}

TEST_F(ZoneSourcesTest, AnOpenEditorGivesItsWorkingCopyAndAClosedOneNotItsDiscardedCopy) {
    // The working copy holds a single renamed room and its own end, so the room list can come only
    // from this copy.
    writeWorkingCopy(AreaKind::World, "#4000\r\nThe Renamed Crossroads~\r\nA road.\r\n~\r\n40 0 1\r\nS\r\n"
                                      "#9999\r\n$~\r\n");
    // The mob editor was closed with "No": its working copy is what the builder turned down.
    writeWorkingCopy(AreaKind::Mob, "#4000\r\nx~\r\nthe turned-down guard~\r\n");
    // World is open and mob is closed, so the mob's turned-down working copy must be ignored.
    const ReportSources sources =
        CollectReportSources(m_zone.zone, {true, false, false, false}, kAll, m_zone.defs());
    ASSERT_TRUE(sources.rooms && sources.mobs && sources.zone);
    EXPECT_EQ(sources.rooms->list.size(), 1u);
    EXPECT_EQ(sources.rooms->list.front().text, "4000 - The Renamed Crossroads");
    EXPECT_EQ(sources.mobs->list.front().text, "4000 - the plain guard");
    // The zone's entries take the room name from the open world editor's copy, not from the area
    // file.
    EXPECT_EQ(sources.zone->entries.front(),
              "Load Mob [4000 - the plain guard] in room [4000 - The Renamed Crossroads]  Max Existing:[1]");
}

TEST_F(ZoneSourcesTest, OnlyTheWantedDocumentsAreGiven) {
    const ReportSources sources =
        CollectReportSources(m_zone.zone, kNoneOpen, {false, true, false, false}, m_zone.defs());
    EXPECT_FALSE(sources.rooms);
    EXPECT_TRUE(sources.mobs);
    EXPECT_FALSE(sources.objects);
    EXPECT_FALSE(sources.zone);
    // A kind that is not wanted is not an error: every missing message stays empty.
    EXPECT_EQ(sources.missing, (std::array<std::string, 4>{}));
}

TEST_F(ZoneSourcesTest, AFileThatCannotBeReadSaysWhich) {
    // Removes the zone and object area files while leaving the world and mob files in place.
    removeFile(m_zone.zone.areaPath(AreaKind::Zone));
    removeFile(m_zone.zone.areaPath(AreaKind::Object));
    const ReportSources sources = CollectReportSources(m_zone.zone, kNoneOpen, kAll, m_zone.defs());
    EXPECT_FALSE(sources.zone);
    EXPECT_FALSE(sources.objects);
    EXPECT_EQ(sources.missing[index(AreaKind::Zone)],
              m_zone.zone.areaPath(AreaKind::Zone) + " is missing or has moved.");
    EXPECT_EQ(sources.missing[index(AreaKind::Object)],
              m_zone.zone.areaPath(AreaKind::Object) + " is missing or has moved.");
    // The kinds that could still be read are collected despite the two failures.
    EXPECT_TRUE(sources.rooms);
}

TEST_F(ZoneSourcesTest, ALineThatIsNoZoneHeaderSaysWhy) {
    std::string error;
    // A one-line file whose first line is no zone header yields nothing and fills the error text.
    EXPECT_FALSE(ZoneReportDataOf({"not a zone"}, m_zone.zone, {}, m_zone.defs(), error));
    EXPECT_NE(error.find(" cannot be read as a zone file: "), std::string::npos) << error;
}

} // namespace
} // namespace quarven
