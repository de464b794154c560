/*
 * Tests ZoneEditor on zone 30, "The Old Keep", laid out on disk by Keep: the four area files under
 * zone/, default def files, and an editor bound to the zone and a DefTable. Open takes reference
 * lists read from the other area files and copies, reuses or builds the zone's working copy. It
 * reports the outcome, any findings, and number or naming problems, and sets the zone's abort flag
 * when it refuses. Editing calls change only the editor's entry list and selection; Commit writes
 * them into the working copy. ChangeZoneNumber renumbers the other three working copies and
 * commits. The area files themselves stay unchanged throughout.
 */
#include "zone/ZoneEditor.h"

#include "store/TextFile.h"
#include "support/TempDir.h"
#include "zone/ZoneTestLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// The keep of zone 30 on disk, four area files, and a zone editor on them.
struct Keep {
    // An empty zoneLines writes no zone file and only sets its path, which the tests for a missing
    // file and a new zone need.
    explicit Keep(const Lines& zoneLines = test::keepZoneFile(), const std::string& zoneFile = "30.zon") {
        dir.installDefaultDefs();
        zone.areaPaths = {dir.writeLines("zone/30.wld", test::keepWorldFile()),
                          dir.writeLines("zone/30.mob", test::keepMobFile()),
                          dir.writeLines("zone/30.obj", test::keepObjectFile()),
                          zoneLines.empty() ? dir.file("zone/" + zoneFile)
                                            : dir.writeLines("zone/" + zoneFile, zoneLines)};
        zone.zoneNumber = 30;
        zone.zoneName = "The Old Keep";
    }

    // The reference lists are read again on each call, so they carry whatever the other files hold
    // at that moment.
    ZoneEditor::OpenReport open() { return editor.Open(ReadReferenceLists(zone)); }

    // Makes the world, mob and object working copies as their editors would.
    void openOtherEditors() {
        // The renumbering reads these three working copies and stops when one is missing. Tests
        // that change the zone number must therefore call this before opening the editor.
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
            WorkingCopy copy(RecordRules{kind, 1, {}});
            ASSERT_TRUE(copy.Open(zone, " is missing or has moved.").opened());
        }
    }

    Lines working(AreaKind kind = AreaKind::Zone) const {
        return readLines(zone.workingPath(kind)).value_or(Lines());
    }

    ZoneHeader fields() const { return editor.header(); }

    // Members are built in declaration order: defs needs dir's def path, and editor needs zone and
    // defs, so this order must stay.
    TempDir dir;
    OpenZone zone;
    DefTable defs{dir.file("def")};
    ZoneEditor editor{zone, defs};
};

// "Copied" means the working copy was made from the zone file, and it matches it line for line.
// The nine entries include spacer bars. The reset time "15" comes from the header line "3099 15
// 2".
TEST(ZoneEditor, OpensWithTheNamesOfTheOtherEditorsLists) {
    Keep keep;
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    EXPECT_EQ(report.open.outcome, OpenOutcome::Copied);
    EXPECT_FALSE(report.numberMismatch);
    EXPECT_FALSE(report.namingRuleBroken);
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(keep.editor.entries().size(), 9U);
    EXPECT_EQ(keep.editor.entries()[0],
              "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]");
    EXPECT_EQ(keep.editor.selected(), 0);
    EXPECT_EQ(keep.editor.header().resetTime, "15");
    EXPECT_EQ(keep.working(), test::keepZoneFile());
}

// A missing zone file that is not a new zone is refused with its path. The editor stays closed and
// the zone's abort flag is set.
TEST(ZoneEditor, AMissingZoneFileIsToldAndAborts) {
    Keep keep(Lines{});
    const ZoneEditor::OpenReport report = keep.open();
    EXPECT_FALSE(report.opened());
    EXPECT_EQ(report.open.outcome, OpenOutcome::Missing);
    EXPECT_EQ(report.open.message, keep.zone.areaPath(AreaKind::Zone) + " is missing or has moved.");
    EXPECT_TRUE(keep.zone.abort);
    EXPECT_FALSE(keep.editor.isOpen());
}

// A new zone with no file starts from Skeleton(AreaKind::Zone, 30, name), which has no entries and
// reset mode "Never".
TEST(ZoneEditor, ANewZoneStartsFromTheSkeleton) {
    Keep keep(Lines{});
    keep.zone.newZone = true;
    keep.zone.zoneName = "Keep";
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    EXPECT_EQ(report.open.outcome, OpenOutcome::Skeleton);
    EXPECT_TRUE(keep.editor.entries().empty());
    EXPECT_EQ(keep.editor.header().name, "Keep");
    EXPECT_EQ(keep.editor.header().resetMode, "Never");
    EXPECT_EQ(keep.working(), Skeleton(AreaKind::Zone, 30, "Keep"));
}

// A zone file that cannot be listed is refused with the reason, and no skeleton is put in its place
// (Save would write it over the zone file).
TEST(ZoneEditor, AnUnlistableZoneFileIsRefusedEvenForANewZone) {
    const Lines damaged = {"#30", "The Old Keep~", "3099"};
    Keep keep(damaged);
    keep.zone.newZone = true;
    const ZoneEditor::OpenReport report = keep.open();
    EXPECT_FALSE(report.opened());
    EXPECT_EQ(report.open.outcome, OpenOutcome::Unusable);
    EXPECT_NE(report.open.message.find("cannot be read as a zone file: line 3 \"3099\""), std::string::npos);
    EXPECT_TRUE(keep.zone.abort);
    EXPECT_EQ(readLines(keep.zone.areaPath(AreaKind::Zone)), damaged);
    EXPECT_EQ(keep.working(), damaged);
}

// With recovery set, a two-line working copy cannot be listed. It is copied anew from the zone
// file, the recovery flag stays set, and all nine entries appear.
TEST(ZoneEditor, ARecoveredWorkingCopyThatCannotBeListedIsMadeAnew) {
    Keep keep;
    keep.dir.writeLines("zone/30.ztp", {"#30", "The Old Keep~"});
    keep.zone.recovery = true;
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    EXPECT_EQ(report.open.outcome, OpenOutcome::Copied);
    EXPECT_TRUE(keep.zone.recovery);
    EXPECT_EQ(keep.editor.entries().size(), 9U);
}

// Under recovery, the name line of the working copy is taken, and it replaces the zone's name
// instead of being judged invalid.
TEST(ZoneEditor, ARecoveredWorkingCopyKeepsTheNameTheBuilderGaveIt) {
    Keep keep;
    Lines renamed = test::keepZoneFile();
    renamed[1] = "The New Keep~";
    keep.dir.writeLines("zone/30.ztp", renamed);
    keep.zone.recovery = true;
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    EXPECT_FALSE(report.nameInvalid);
    EXPECT_EQ(keep.zone.zoneName, "The New Keep");
    EXPECT_EQ(keep.editor.header().name, "The New Keep");
}

// The zone's name differs from the file's name line, so Open refuses.
TEST(ZoneEditor, ANameLineOfAnotherZoneIsInvalid) {
    Keep keep;
    keep.zone.zoneName = "Another Zone";
    const ZoneEditor::OpenReport report = keep.open();
    EXPECT_TRUE(report.nameInvalid);
    EXPECT_FALSE(report.opened());
}

// A name the builder committed and then turned down on closing: Reload Zone reads the zone file's
// name again instead of ending the program.
TEST(ZoneEditor, ReopeningAfterARenameTakesTheNameOfTheFile) {
    // The commit renames the zone in memory and in the working copy. A new editor without recovery
    // copies the zone file again and takes back its name.
    Keep keep;
    ASSERT_TRUE(keep.open().opened());
    ZoneHeader fields = keep.fields();
    fields.name = "The New Keep";
    ASSERT_TRUE(keep.editor.Commit(fields).write.ok);
    EXPECT_EQ(keep.zone.zoneName, "The New Keep");
    EXPECT_EQ(keep.working()[1], "The New Keep~");

    ZoneEditor again(keep.zone, keep.defs);
    const ZoneEditor::OpenReport report = again.Open(ReadReferenceLists(keep.zone));
    ASSERT_TRUE(report.opened());
    EXPECT_EQ(keep.zone.zoneName, "The Old Keep");
    EXPECT_EQ(again.header().name, "The Old Keep");
}

TEST(ZoneEditor, AnotherNumberOnLine1BecomesTheZoneNumber) {
    Lines lines = test::keepZoneFile();
    lines[0] = "#31";
    Keep keep(lines);
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    EXPECT_TRUE(report.numberMismatch);
    EXPECT_EQ(keep.zone.zoneNumber, 31);
    EXPECT_EQ(keep.editor.header().number, "31");
    // 30.zon does not end with the zone's new number.
    EXPECT_TRUE(report.namingRuleBroken);
}

// A file name that breaks the naming rule is only reported; the editor still opens.
TEST(ZoneEditor, AFileNamedAgainstTheRuleIsToldAndStillEdited) {
    Keep keep(test::keepZoneFile(), "keep.zon");
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    EXPECT_TRUE(report.namingRuleBroken);
    EXPECT_TRUE(keep.editor.isOpen());
}

TEST(ZoneEditor, FindingsNameTheLinesTheCommitChanges) {
    Lines lines = test::keepZoneFile();
    lines[3] = "* Created by a builder";
    Keep keep(lines);
    const ZoneEditor::OpenReport report = keep.open();
    ASSERT_TRUE(report.opened());
    ASSERT_EQ(report.findings.size(), 1U);
    EXPECT_EQ(report.findings[0],
              "Line 4: the text of the comment \"* Created by a builder\" will be dropped");
}

// The slot value 99 in the "E" command is not found in LoadSlot.def, and that makes Open fail with
// a fatal message naming the def file.
TEST(ZoneEditor, ASlotValueLoadSlotDefLacksIsFatal) {
    Lines lines = test::keepZoneFile();
    lines[6] = "E 1 3020 1 99";
    Keep keep(lines);
    const ZoneEditor::OpenReport report = keep.open();
    EXPECT_FALSE(report.opened());
    EXPECT_EQ(report.fatal, "Def File: LoadSlot.def is missing");
}

// RemoveSelected drops entry 0, the first "M" command at file index 4, and leaves nothing
// selected; the commit selects entry 0 again. The header becomes "3099 20 1": the top room stays,
// the reset time is 20, and mode "Empty" is written as 1. The typed number "44" is ignored.
TEST(ZoneEditor, CommitWritesTheListAndTheZonesNumber) {
    Keep keep;
    ASSERT_TRUE(keep.open().opened());
    ASSERT_TRUE(keep.editor.RemoveSelected());
    EXPECT_EQ(keep.editor.selected(), -1);
    ZoneHeader fields = keep.fields();
    fields.number = "44"; // typed but not yet left: only a renumbering changes the zone's number
    fields.resetTime = "20";
    fields.resetMode = "Empty";
    const ZoneEditor::CommitResult result = keep.editor.Commit(fields);
    ASSERT_TRUE(result.write.ok);
    EXPECT_TRUE(result.leftOut.empty());
    EXPECT_EQ(keep.editor.selected(), 0);
    Lines expected = test::keepZoneFile();
    expected.erase(expected.begin() + 4);
    expected[2] = "3099 20 1";
    EXPECT_EQ(keep.working(), expected);
}

// Entry 4 is the "O" command with its "P". MoveUp moves that group to the top, and the spacer
// lands right after the selected "O" line, splitting it from its "P". Both changes reach disk only
// at the commit.
TEST(ZoneEditor, MovesAndSpacersReachTheWorkingCopyAtTheCommit) {
    Keep keep;
    ASSERT_TRUE(keep.open().opened());
    keep.editor.select(4); // Load Object [3011 - a chest] with its put
    ASSERT_TRUE(keep.editor.MoveUp());
    EXPECT_EQ(keep.editor.selected(), 0);
    keep.editor.AddSpacer();
    ASSERT_TRUE(keep.editor.Commit(keep.fields()).write.ok);
    EXPECT_EQ(keep.working(), (Lines{"#30", "The Old Keep~", "3099 15 2", "*", "O 0 3011 1 3006", "*",
                                     "P 1 3012 1 3011", "M 0 3001 1 3005", "G 1 3010 5", "E 1 3020 1 16", "*",
                                     "D 0 3005 0 1", "R 0 3006 3013", "*", "S", "#999", "$~"}));
}

// A blank placed after entry 8 writes no line, so the file is unchanged. Filled by setEntry, the
// blank becomes "R 0 3001 3010" at file index 13. Removing it once succeeds and a second time
// fails, and the selection falls back to 8.
TEST(ZoneEditor, APlaceholderWritesNothingAndIsRemovedAgain) {
    Keep keep;
    ASSERT_TRUE(keep.open().opened());
    keep.editor.select(8);
    keep.editor.IncertBlank();
    ASSERT_TRUE(keep.editor.Commit(keep.fields()).write.ok);
    EXPECT_EQ(keep.working(), test::keepZoneFile());
    ASSERT_TRUE(keep.editor.setEntry(9, RemoveEntry("3001 - The Hall", "3010")));
    ASSERT_TRUE(keep.editor.Commit(keep.fields()).write.ok);
    EXPECT_EQ(keep.working()[13], "R 0 3001 3010");
    ASSERT_TRUE(keep.editor.removeEntry(9));
    EXPECT_FALSE(keep.editor.removeEntry(9));
    EXPECT_EQ(keep.editor.selected(), 8);
}

// After the renumbering the selection returns to 0. Entries show the new numbers with names from
// the renumbered copies, and every number in the zone working copy moves from 30xx to 31xx. The
// editor's reference lists equal fresh ones read from the zone. The zone file stays as it was
// until saved.
TEST(ZoneEditor, ChangingTheZoneNumberRenumbersTheZone) {
    Keep keep;
    keep.openOtherEditors();
    ASSERT_TRUE(keep.open().opened());
    keep.editor.select(3);
    const ZoneEditor::NumberChangeResult result = keep.editor.ChangeZoneNumber("31", keep.fields());
    ASSERT_EQ(result.change, ZoneEditor::NumberChange::Renumbered);
    ASSERT_TRUE(result.commit.write.ok);
    EXPECT_EQ(keep.zone.zoneNumber, 31);
    EXPECT_EQ(keep.editor.selected(), 0);
    EXPECT_EQ(keep.editor.entries()[0],
              "Load Mob [3101 - the keep guard] in room [3105 - The Gatehouse]  Max Existing:[1]");
    EXPECT_EQ(keep.working(), (Lines{"#31", "The Old Keep~", "3199 15 2", "*", "M 0 3101 1 3105",
                                     "G 1 3110 5", "E 1 3120 1 16", "*", "O 0 3111 1 3106", "P 1 3112 1 3111",
                                     "D 0 3105 0 1", "R 0 3106 3113", "*", "S", "#999", "$~"}));
    EXPECT_EQ(keep.working(AreaKind::World)[0], "#3101");
    EXPECT_EQ(keep.working(AreaKind::Mob)[0], "#3101");
    EXPECT_EQ(keep.working(AreaKind::Object)[0], "#3110");
    // The command dialogs offer the records under their new numbers.
    const ReferenceLists& lists = keep.editor.references();
    EXPECT_EQ(lists.rooms, ReadReferenceLists(keep.zone).rooms);
    EXPECT_EQ(lists.mobs, ReadReferenceLists(keep.zone).mobs);
    EXPECT_EQ(lists.objects, ReadReferenceLists(keep.zone).objects);
    EXPECT_EQ(lists.rooms.at(0).substr(0, 4), "3101");
    // The area files change only when the builder saves.
    EXPECT_EQ(readLines(keep.zone.areaPath(AreaKind::Zone)), test::keepZoneFile());
}

// "030" reads as 30, so nothing changes. An empty value, "3a" and a nine-digit value are invalid.
// In all these cases the working copy's bytes and the zone number stay the same.
TEST(ZoneEditor, TheSameNumberOrNoNumberChangesNothing) {
    Keep keep;
    keep.openOtherEditors();
    ASSERT_TRUE(keep.open().opened());
    const auto before = readFileBytes(keep.zone.workingPath(AreaKind::Zone));
    EXPECT_EQ(keep.editor.ChangeZoneNumber("30", keep.fields()).change, ZoneEditor::NumberChange::Unchanged);
    EXPECT_EQ(keep.editor.ChangeZoneNumber("030", keep.fields()).change, ZoneEditor::NumberChange::Unchanged);
    EXPECT_EQ(keep.editor.ChangeZoneNumber("", keep.fields()).change, ZoneEditor::NumberChange::Invalid);
    EXPECT_EQ(keep.editor.ChangeZoneNumber("3a", keep.fields()).change, ZoneEditor::NumberChange::Invalid);
    EXPECT_EQ(keep.editor.ChangeZoneNumber("123456789", keep.fields()).change,
              ZoneEditor::NumberChange::Invalid);
    EXPECT_EQ(readFileBytes(keep.zone.workingPath(AreaKind::Zone)), before);
    EXPECT_EQ(keep.zone.zoneNumber, 30);
}

// The end marker is replaced by room 3150, and its lines and a new "#9999" go before "$~". The
// renumbering refuses that room, and the entries, zone number and both working copies stay as they
// were.
TEST(ZoneEditor, ARenumberingThatIsRefusedChangesNothing) {
    Keep keep;
    Lines world = test::keepWorldFile();
    world[world.size() - 2] = "#3150"; // a room beyond the zone, ended by the next lines
    world.insert(world.end() - 1, {"Beyond~", "~", "30 0 0", "S", "#9999"});
    keep.dir.writeLines("zone/30.wld", world);
    keep.openOtherEditors();
    ASSERT_TRUE(keep.open().opened());
    const auto entries = keep.editor.entries();
    const ZoneEditor::NumberChangeResult result = keep.editor.ChangeZoneNumber("31", keep.fields());
    EXPECT_EQ(result.change, ZoneEditor::NumberChange::Refused);
    EXPECT_EQ(result.message, "Room 3150 is not numbered in zone 30. The zone keeps the number 30.");
    EXPECT_EQ(keep.editor.entries(), entries);
    EXPECT_EQ(keep.zone.zoneNumber, 30);
    EXPECT_EQ(keep.working(AreaKind::World), world);
    EXPECT_EQ(keep.working(), test::keepZoneFile());
}

} // namespace
} // namespace quarven
