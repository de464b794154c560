/*
 * Tests for RoomEditor, run against a temporary directory. Each case writes a world file built
 * from room blocks and opens an editor on it through the fixture. It then drives LoadRoom, Commit,
 * AddRoom, Renumber or RemoveRoom, and compares the working copy (30.wtp) line by line with an
 * expected file built from the same helpers. Every editor call returns a result carrying the write
 * status, the list index to select (-1 for none) and, for Renumber, a NumberCheck verdict. open()
 * must run before any editor call, and a second open replaces the editor, defs and zone settings.
 */
#include "world/RoomEditor.h"
#include "world/WorldFileLines.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "world/WorldFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// Minimal room block: header, name ended by "~", one description line, the "~" terminator, the
// numbers line (zone field, flags, terrain, as the flag and terrain tests below show) and the
// closing "S".
Lines room(const std::string& number, const std::string& name) {
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 0 0", "S"};
}

// Room 3001 of the clone case: two exits and an extra description.
Lines richRoom(const std::string& number) {
    // Flags 8 and terrain 1 load as "Indoors" and "City" under the default defs. The D2 exit has
    // an empty description and an empty keyword, so its "~" lines follow each other directly.
    return {"#" + number,
            "The Temple Square~",
            "   A wide square.",
            "~",
            "30 8 1",
            "D0",
            "North.",
            "~",
            "gate~",
            "1 3010 3002",
            "D2",
            "~",
            "~",
            "0 -1 3000",
            "E",
            "fountain~",
            "Clear water.",
            "~",
            "S"};
}

// Expected files go through the same wrapper as the written ones, so whatever worldFile adds
// around the rooms is compared too.
Lines file(const std::vector<Lines>& rooms) {
    return test::worldFile(rooms);
}

// Collects the numbers in list order, so a test can check where a room was placed as well as that
// it exists.
std::vector<std::string> listNumbers(const RoomEditor& editor) {
    std::vector<std::string> out;
    for (const ListEntry& e : editor.list()) {
        out.push_back(e.number);
    }
    return out;
}

// Shares one temp directory and one zone record per test. The editor holds onto m_zone, as the
// abort check in MissingWorldFileIsReportedAndSetsAbort shows.
class RoomEditorTest : public ::testing::Test {
protected:
    // Every test gets the default def files. A test that needs one missing deletes it after this
    // runs.
    void SetUp() override { m_dir.installDefaultDefs(); }

    // Writes the world file and opens an editor on it (zone 30 unless told otherwise).
    RoomEditor& open(const Lines& lines, long long zoneNumber = 30) {
        // Paths go in the order world, mob, obj, zon. Only the world file is written. The other
        // three name files that need not exist.
        m_zone.areaPaths = {m_dir.writeLines("30.wld", lines), m_dir.file("30.mob"), m_dir.file("30.obj"),
                            m_dir.file("30.zon")};
        m_zone.zoneNumber = zoneNumber;
        m_zone.zoneName = "Test";
        // Both objects are rebuilt on each call, so a reference returned by an earlier open()
        // points at a destroyed editor once open() runs again.
        m_defs = std::make_unique<DefTable>(m_dir.file("def"));
        m_editor = std::make_unique<RoomEditor>(m_zone, m_settings, *m_defs, m_dir.path());
        // EXPECT rather than ASSERT lets the caller still use the editor. On failure the editor's
        // own message is printed.
        const OpenResult result = m_editor->Open();
        EXPECT_TRUE(result.opened()) << result.message;
        return *m_editor;
    }

    // 30.wtp is the editor's working copy. A missing file reads as empty Lines, so a comparison
    // fails instead of throwing.
    Lines workingLines() const { return readLines(m_dir.file("30.wtp")).value_or(Lines{}); }

    TempDir m_dir;
    OpenZone m_zone;
    AppSettings m_settings;
    // m_defs is declared before m_editor, so it is destroyed after the editor that holds a
    // reference to it.
    std::unique_ptr<DefTable> m_defs;
    std::unique_ptr<RoomEditor> m_editor;
};

// List text is "number - name". terrainNames index 1 is "City" with the default defs.
TEST_F(RoomEditorTest, OpenListsTheRoomsAndOffersTerrains) {
    RoomEditor& editor = open(file({room("3000", "A"), richRoom("3001")}));
    ASSERT_EQ(editor.list().size(), 2u);
    EXPECT_EQ(editor.list()[1].text, "3001 - The Temple Square");
    ASSERT_FALSE(editor.terrainNames().empty());
    EXPECT_EQ(editor.terrainNames()[1], "City");
}

TEST_F(RoomEditorTest, MissingTerrainFileIsFatal) {
    // The defs are installed again here so that the file can be deleted from a known set before
    // the table reads the directory.
    m_dir.installDefaultDefs();
    std::remove(m_dir.file("def/WorldTerrain.def").c_str());
    // Empty paths for mob, obj and zon show the terrain check needs only the world file and the
    // def directory.
    m_zone.areaPaths = {m_dir.writeLines("30.wld", file({room("3000", "A")})), "", "", ""};
    const DefTable defs(m_dir.file("def"));
    RoomEditor editor(m_zone, m_settings, defs, m_dir.path());
    try {
        editor.Open();
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def file WorldTerrain.def is missing! Please reinstall");
    }
}

// A missing world file is reported, not thrown. The zone's abort flag is set and the list stays
// empty.
TEST_F(RoomEditorTest, MissingWorldFileIsReportedAndSetsAbort) {
    m_zone.areaPaths = {m_dir.file("gone.wld"), "", "", ""};
    const DefTable defs(m_dir.file("def"));
    RoomEditor editor(m_zone, m_settings, defs, m_dir.path());
    const OpenResult result = editor.Open();
    EXPECT_EQ(result.outcome, OpenOutcome::Missing);
    EXPECT_EQ(result.message, m_dir.file("gone.wld") + " is missing or has been moved.");
    EXPECT_TRUE(m_zone.abort);
    EXPECT_TRUE(editor.list().empty());
}

// Only room 3001 is rewritten. The neighbours and every exit and extra line of the rich room come
// back unchanged, and select keeps index 1.
TEST_F(RoomEditorTest, CommitRewritesOnlyTheShownRoom) {
    RoomEditor& editor = open(file({room("3000", "A"), richRoom("3001"), room("3002", "C")}));
    auto form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    EXPECT_EQ(editor.loadedHeader(), "#3001");
    EXPECT_EQ(form->terrainName, "City");
    EXPECT_EQ(form->flagNames, "Indoors");
    form->name = "The Renamed Square";
    const auto result = editor.Commit(*form);
    ASSERT_TRUE(result.write.ok) << result.write.error;
    EXPECT_EQ(result.select, 1);
    Lines expected = richRoom("3001");
    expected[1] = "The Renamed Square~";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), expected, room("3002", "C")}));
    EXPECT_EQ(editor.list()[1].text, "3001 - The Renamed Square");
}

// Commit ignores a changed number field. Moving a room takes Renumber.
TEST_F(RoomEditorTest, CommitKeepsTheLoadedNumber) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001", "B")}));
    auto form = editor.LoadRoom(editor.list()[0].text);
    ASSERT_TRUE(form);
    form->number = "3050";
    ASSERT_TRUE(editor.Commit(*form).write.ok);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"3000", "3001"}));
}

// Flag bits RoomFlags.def lacks (1048576) and a terrain name shared by two values cannot be
// shown by name; a commit that leaves those fields alone keeps the stored numbers.
TEST_F(RoomEditorTest, CommitKeepsCodesTheBuilderDidNotChange) {
    // Appends a second "City" entry with value 11, so the name City now stands for two values.
    std::ofstream(m_dir.file("def/WorldTerrain.def"), std::ios::app) << "\"City\",11,0\r\n";
    Lines odd = room("3001", "B");
    // 1048584 is 1048576 + 8. The 8 shows as "Indoors"; the 1048576 bit has no name. Terrain 11
    // shows as "City".
    odd[4] = "30 1048584 11";
    RoomEditor& editor = open(file({room("3000", "A"), odd}));
    auto form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->flagNames, "Indoors");
    EXPECT_EQ(form->terrainName, "City");
    form->name = "Renamed";
    ASSERT_TRUE(editor.Commit(*form).write.ok);
    odd[1] = "Renamed~";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), odd}));

    form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    form->number = "3050";
    // Renumber changes only the header. The unnamed flag bit and terrain 11 survive here as well.
    ASSERT_TRUE(editor.Renumber(*form).write.ok);
    odd[0] = "#3050";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), odd}));

    form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    form->flagNames = "Dark, Indoors";
    form->terrainName = "Forest";
    ASSERT_TRUE(editor.Commit(*form).write.ok);
    // Once names are chosen, the numbers are rebuilt from them: Dark (1) + Indoors (8) = 9 and
    // Forest = 3. The unnamed 1048576 bit is gone.
    odd[4] = "30 9 3";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), odd}));
}

// With no room loaded, even an empty form is refused and the working file keeps its opening
// contents.
TEST_F(RoomEditorTest, CommitWithoutALoadedRoomWritesNothing) {
    const Lines lines = file({room("3000", "A")});
    RoomEditor& editor = open(lines);
    EXPECT_FALSE(editor.Commit(RoomForm{}).write.ok);
    EXPECT_EQ(workingLines(), lines);
}

// The lowest free suffix is taken: 00, 01 and 03 are used, so 3002. It is inserted in number order
// at index 2 with the name "New Room".
TEST_F(RoomEditorTest, AddRoomFillsTheGap) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001", "B"), room("3003", "D")}));
    const auto result = editor.AddRoom();
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.number, "3002");
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"3000", "3001", "3002", "3003"}));
    EXPECT_EQ(result.select, 2);
    EXPECT_EQ(editor.list()[2].text, "3002 - New Room");
}

// 3000 is free, so the new room goes first. Its body is NewRoomBody for zone 30 after a "#3000"
// header.
TEST_F(RoomEditorTest, AddRoomWritesZeroBeforeTheFirstRoom) {
    RoomEditor& editor = open(file({room("3001", "B"), room("3002", "C")}));
    const auto result = editor.AddRoom();
    EXPECT_EQ(result.select, 0);
    Lines added = {"#3000"};
    const Lines body = NewRoomBody(30);
    added.insert(added.end(), body.begin(), body.end());
    EXPECT_EQ(workingLines(), file({added, room("3001", "B"), room("3002", "C")}));
}

// Rooms 3000 to 3099 use every suffix 00 to 99, so the zone reports full and the file is left as
// written.
TEST_F(RoomEditorTest, FullZoneRefusesANewRoom) {
    std::vector<Lines> rooms;
    for (int i = 0; i < 100; ++i) {
        rooms.push_back(room(std::to_string(3000 + i), "R"));
    }
    const Lines lines = file(rooms);
    RoomEditor& editor = open(lines);
    const auto result = editor.AddRoom();
    EXPECT_TRUE(result.zoneFull);
    EXPECT_EQ(workingLines(), lines);
}

// The clone takes the next free number, 3002, and copies all lines after the source header, exits
// and extras included. The same body is left in clone.tmp.
TEST_F(RoomEditorTest, CloneCopiesEveryLineAfterTheHeader) {
    RoomEditor& editor = open(file({room("3000", "A"), richRoom("3001")}));
    const auto result = editor.AddRoom(std::string("3001"));
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.number, "3002");
    EXPECT_EQ(result.select, 2);
    EXPECT_EQ(workingLines(), file({room("3000", "A"), richRoom("3001"), richRoom("3002")}));
    const Lines cloned = richRoom("3001");
    const Lines body(cloned.begin() + 1, cloned.end());
    EXPECT_EQ(readLines(m_dir.file("clone.tmp")), body);
}

// Zone full: no room is added, but clone.tmp still receives the source body.
TEST_F(RoomEditorTest, CloneInAFullZoneStillRefillsTheBuffer) {
    std::vector<Lines> rooms = {richRoom("3000")};
    for (int i = 1; i < 100; ++i) {
        rooms.push_back(room(std::to_string(3000 + i), "R"));
    }
    RoomEditor& editor = open(file(rooms));
    EXPECT_TRUE(editor.AddRoom(std::string("3000")).zoneFull);
    const Lines cloned = richRoom("3000");
    const Lines body(cloned.begin() + 1, cloned.end());
    EXPECT_EQ(readLines(m_dir.file("clone.tmp")), body);
}

TEST_F(RoomEditorTest, AddRoomFindsAPlaceWhenThePreviousSuffixBelongsToAnotherZone) {
    // 2901 stands where 3001 would: the new room 3002 has no room 3001 to follow.
    RoomEditor& editor = open(file({room("3000", "A"), room("2901", "Stray"), room("3005", "C")}));
    // 3002 lands after 2901 and before 3005, at index 2.
    const auto result = editor.AddRoom();
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.number, "3002");
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"3000", "2901", "3002", "3005"}));
    EXPECT_EQ(result.select, 2);
}

// Renumber also applies the other form edits (the name). The description, which the test leaves
// alone, stays "About B.".
TEST_F(RoomEditorTest, RenumberMovesTheRoomBetweenItsNeighbours) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001", "B"), room("3060", "C")}));
    auto form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    form->number = "3050";
    form->name = "Moved";
    const auto result = editor.Renumber(*form);
    EXPECT_EQ(result.check, NumberCheck::Accepted);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"3000", "3050", "3060"}));
    EXPECT_EQ(result.select, 1);
    EXPECT_EQ(editor.loadedHeader(), "#3050");
    Lines moved = room("3050", "Moved");
    moved[2] = "About B.";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), moved, room("3060", "C")}));
}

// 3099 is the highest suffix, so the room moves after 3060 and becomes the last room. Its "S" is
// followed by the "#9999" line and one more line.
TEST_F(RoomEditorTest, RenumberToNinetyNinePutsTheRoomLast) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001", "B"), room("3060", "C")}));
    auto form = editor.LoadRoom(editor.list()[1].text);
    form->number = "3099";
    EXPECT_EQ(editor.Renumber(*form).select, 2);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"3000", "3060", "3099"}));
    const Lines lines = workingLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "S");
    EXPECT_EQ(lines[lines.size() - 2], "#9999");
}

// 3100 lies outside zone 30's 3000 to 3099 range (Invalid) and 3060 is used (Taken); both reselect
// index 1. The room's own number is Unchanged and selects nothing. None of the three writes, and
// the loaded header is kept.
TEST_F(RoomEditorTest, RefusedRenumberWritesNothingAndReselectsTheRoom) {
    const Lines lines = file({room("3000", "A"), room("3001", "B"), room("3060", "C")});
    RoomEditor& editor = open(lines);
    auto form = editor.LoadRoom(editor.list()[1].text);
    form->number = "3100";
    auto result = editor.Renumber(*form);
    EXPECT_EQ(result.check, NumberCheck::Invalid);
    EXPECT_EQ(result.select, 1);
    form->number = "3060";
    result = editor.Renumber(*form);
    EXPECT_EQ(result.check, NumberCheck::Taken);
    EXPECT_EQ(result.select, 1);
    form->number = "3001";
    result = editor.Renumber(*form);
    EXPECT_EQ(result.check, NumberCheck::Unchanged);
    EXPECT_EQ(result.select, -1);
    EXPECT_EQ(workingLines(), lines);
    EXPECT_EQ(editor.loadedHeader(), "#3001");
}

TEST_F(RoomEditorTest, RemovingTheSecondOfThreeSelectsTheFirst) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001", "B"), room("3002", "C")}));
    // The second argument is the list index of the room. Removing index 1 selects index 0, the
    // room before it.
    const auto result = editor.RemoveRoom("3001", 1);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.select, 0);
    EXPECT_EQ(workingLines(), file({room("3000", "A"), room("3002", "C")}));
}

TEST_F(RoomEditorTest, RemovingTheFirstSelectsTheNewFirst) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001", "B"), room("3002", "C")}));
    // With nothing before index 0, the selection stays at 0, which is now 3001.
    const auto result = editor.RemoveRoom("3000", 0);
    EXPECT_EQ(result.select, 0);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"3001", "3002"}));
}

// Removing the only room leaves a fresh "New Room" at the lowest number, 3000, so the list never
// ends up empty.
TEST_F(RoomEditorTest, RemovingTheLastRoomAddsANewOne) {
    RoomEditor& editor = open(file({room("3004", "Only")}));
    const auto result = editor.RemoveRoom("3004", 0);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.select, 0);
    ASSERT_EQ(editor.list().size(), 1u);
    EXPECT_EQ(editor.list()[0].text, "3000 - New Room");
}

TEST_F(RoomEditorTest, RemoveWithoutSelectionDoesNothing) {
    const Lines lines = file({room("3000", "A"), room("3001", "B")});
    RoomEditor& editor = open(lines);
    // Index -1 means no selection: nothing is removed and select stays -1.
    EXPECT_EQ(editor.RemoveRoom("3000", -1).select, -1);
    EXPECT_EQ(workingLines(), lines);
}

TEST_F(RoomEditorTest, EditedRoomReadsBackAsTheFormWasCommitted) {
    RoomEditor& editor = open(file({room("3000", "A"), richRoom("3001")}));
    auto form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    // Sets exit 5 with two description lines. The richRoom extra "fountain" is kept, so with
    // "shaft" added the room has two extras.
    form->exits[5] = {"3000", {"A dark shaft.", "It smells."}, "hatch", "1", "-1"};
    form->extras.push_back({"shaft", {"Deep.", "Very deep."}});
    form->flagNames = "Dark, Indoors";
    form->terrainName = "Forest";
    ASSERT_TRUE(editor.Commit(*form).write.ok);
    const auto again = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->exits[5].description, form->exits[5].description);
    EXPECT_EQ(again->extras.size(), 2u);
    EXPECT_EQ(again->extras[1].description, form->extras[1].description);
    EXPECT_EQ(again->flagNames, "Dark, Indoors");
    EXPECT_EQ(again->terrainName, "Forest");
}

// Numbers lines from other servers: a commit that leaves flags and terrain alone writes their text
// back as it stood; choosing names writes numbers.
TEST_F(RoomEditorTest, CommitKeepsFlagsAndTerrainTextTheReaderCannotName) {
    Lines letters = room("3000", "A");
    letters[4] = "25 cg 3";
    Lines six = room("3001", "B");
    six[4] = "1 28 0 0 0 0";
    Lines blanks = room("3002", "C");
    blanks[4] = "120 0 1  ";
    RoomEditor& editor = open(file({letters, six, blanks}));
    for (std::size_t i = 0; i < 3; ++i) {
        auto form = editor.LoadRoom(editor.list()[i].text);
        ASSERT_TRUE(form);
        form->name = "Renamed " + std::to_string(i);
        ASSERT_TRUE(editor.Commit(*form).write.ok);
    }
    letters[1] = "Renamed 0~";
    letters[4] = "30 cg 3";
    six[1] = "Renamed 1~";
    six[4] = "30 28 0 0 0 0";
    blanks[1] = "Renamed 2~";
    blanks[4] = "30 0 1  ";
    EXPECT_EQ(workingLines(), file({letters, six, blanks}));

    auto form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    // Fields beyond the flags ("0 0 0 0") show as an unlisted terrain. Picking Forest writes the
    // three-field form "30 28 3" and drops the extra fields.
    EXPECT_EQ(form->terrainName, "0 0 0 0 (not listed)");
    form->terrainName = "Forest";
    ASSERT_TRUE(editor.Commit(*form).write.ok);
    six[4] = "30 28 3";
    form = editor.LoadRoom(editor.list()[0].text);
    ASSERT_TRUE(form);
    // Letter flags show as the text itself. Choosing Dark writes the number 1 and keeps the
    // terrain 3.
    EXPECT_EQ(form->flagNames, "cg");
    form->flagNames = "Dark";
    ASSERT_TRUE(editor.Commit(*form).write.ok);
    letters[4] = "30 1 3";
    EXPECT_EQ(workingLines(), file({letters, six, blanks}));
}

// Zone 0 as this program creates it: the skeleton room "#000"; new rooms take the same form.
TEST_F(RoomEditorTest, ZoneZeroSkeletonAddAndCloneAgreeOnOneForm) {
    // A new zone has no world file. Open creates the skeleton room "#000", using three-digit
    // numbers.
    m_zone.newZone = true;
    m_zone.areaPaths = {m_dir.file("0.wld"), m_dir.file("0.mob"), m_dir.file("0.obj"), m_dir.file("0.zon")};
    m_zone.zoneNumber = 0;
    m_zone.zoneName = "Limbo";
    const DefTable defs(m_dir.file("def"));
    RoomEditor editor(m_zone, m_settings, defs, m_dir.path());
    ASSERT_TRUE(editor.Open().opened());
    ASSERT_EQ(listNumbers(editor), std::vector<std::string>{"000"});
    auto form = editor.LoadRoom(editor.list()[0].text);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->number, "000");
    EXPECT_EQ(editor.Renumber(*form).check, NumberCheck::Unchanged);

    // An added room and a clone both take the next free three-digit number: 001, then 002.
    EXPECT_EQ(editor.AddRoom().number, "001");
    EXPECT_EQ(editor.AddRoom(std::string("000")).number, "002");
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"000", "001", "002"}));
    const Lines lines = readLines(m_dir.file("0.wtp")).value_or(Lines{});
    // Three seven-line rooms start at indexes 0, 7 and 14, plus two closing lines: 23 lines in
    // all.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[7], "#001");
    EXPECT_EQ(lines[14], "#002");
}

// A zone 0 from another server numbers its rooms #0, #1, #3: every room opens and commits under
// its own header, the number fields raise nothing, and a new room goes into the gap.
TEST_F(RoomEditorTest, ZoneZeroWithPlainNumbersOpensAndEdits) {
    // Unpadded headers in zone 0.
    const Lines zero = {"#0", "The Void~", "Nothing.", "~", "0 8 1", "S"};
    const Lines one = {"#1", "Limbo~", "Light.", "~", "0 8 1", "S"};
    const Lines three = {"#3", "Empty~", "Bare.", "~", "1 8 0", "S"};
    RoomEditor& editor = open(file({zero, one, three}), 0);
    ASSERT_EQ(listNumbers(editor), (std::vector<std::string>{"0", "1", "3"}));
    for (std::size_t i = 0; i < 3; ++i) {
        auto form = editor.LoadRoom(editor.list()[i].text);
        ASSERT_TRUE(form);
        EXPECT_EQ(editor.Renumber(*form).check, NumberCheck::Unchanged);
        // "000" and "0" name the same room, so a padded number is still Unchanged, and Commit
        // keeps the header as read.
        form->number = "00" + form->number;
        EXPECT_EQ(editor.Renumber(*form).check, NumberCheck::Unchanged);
        ASSERT_TRUE(editor.Commit(*form).write.ok);
    }
    Lines threeWritten = three;
    // Commit rewrites only the zone field, so room 3's "1" becomes zone 0's "0".
    threeWritten[4] = "0 8 0";
    EXPECT_EQ(workingLines(), file({zero, one, threeWritten}));

    // 2 is the free gap between 1 and 3. It is written in the padded form "002" and placed at
    // index 2.
    const auto added = editor.AddRoom();
    ASSERT_TRUE(added.write.ok);
    EXPECT_EQ(added.number, "002");
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"0", "1", "002", "3"}));
    EXPECT_EQ(added.select, 2);
}

// Headers with leading zeros are kept as they stand; the number field raises nothing for them.
TEST_F(RoomEditorTest, PaddedHeadersStayAsTheyStand) {
    // "03001" and "05" read as rooms 3001 and 5. Load, Renumber (Unchanged) and Commit leave both
    // headers byte for byte.
    const Lines padded = room("03001", "Padded");
    const Lines shortPadded = room("05", "Short");
    RoomEditor& editor = open(file({shortPadded, padded}));
    for (std::size_t i = 0; i < 2; ++i) {
        auto form = editor.LoadRoom(editor.list()[i].text);
        ASSERT_TRUE(form);
        EXPECT_EQ(editor.Renumber(*form).check, NumberCheck::Unchanged);
        ASSERT_TRUE(editor.Commit(*form).write.ok);
    }
    EXPECT_EQ(workingLines(), file({shortPadded, padded}));
}

// "#3001 " is room 3001: it loads, commits under the header as read, and renumbers.
TEST_F(RoomEditorTest, HeaderWithTrailingBlanksLoadsAndKeepsItsHeader) {
    Lines blank = room("3001 ", "Blank");
    RoomEditor& editor = open(file({room("3000", "A"), blank}));
    auto form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    // The form shows the number without the trailing blank, but Commit writes the header "#3001 "
    // back as read.
    EXPECT_EQ(form->number, "3001");
    EXPECT_EQ(form->name, "Blank");
    EXPECT_EQ(editor.Renumber(*form).check, NumberCheck::Unchanged);
    form->name = "Renamed";
    const auto committed = editor.Commit(*form);
    ASSERT_TRUE(committed.write.ok) << committed.write.error;
    EXPECT_EQ(committed.select, 1);
    blank[1] = "Renamed~";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), blank}));

    form = editor.LoadRoom(editor.list()[1].text);
    ASSERT_TRUE(form);
    form->number = "3002";
    const auto moved = editor.Renumber(*form);
    ASSERT_EQ(moved.check, NumberCheck::Accepted);
    // A real renumber writes a fresh header without the blank.
    blank[0] = "#3002";
    EXPECT_EQ(workingLines(), file({room("3000", "A"), blank}));
    EXPECT_EQ(moved.select, 1);
}

TEST_F(RoomEditorTest, CloneOfAHeaderWithTrailingBlanks) {
    RoomEditor& editor = open(file({room("3000", "A"), room("3001 ", "Blank")}));
    ASSERT_TRUE(editor.LoadRoom(editor.list()[1].text));
    // loadedNumber gives the clone source without the blank. The new room is written as "#3002"
    // with the copied name "Blank".
    const auto result = editor.AddRoom(editor.loadedNumber());
    ASSERT_TRUE(result.write.ok) << result.write.error;
    EXPECT_EQ(result.number, "3002");
    EXPECT_EQ(workingLines(), file({room("3000", "A"), room("3001 ", "Blank"), room("3002", "Blank")}));
}

// Room numbers beyond what a long long holds are refused with the window's messages, never
// computed with an overflow.
TEST_F(RoomEditorTest, ZoneNumbersNearTheLimitAreRefusedNotOverflowed) {
    // Zone 92233720368547757 covers rooms 9223372036854775700 to 9223372036854775799, the last
    // zone whose room 99 fits a long long.
    const std::string last = "9223372036854775799"; // room 99 of the largest zone that has one
    const Lines lines = file({room("9223372036854775700", "A")});
    RoomEditor& editor = open(lines, 92233720368547757);
    auto form = editor.LoadRoom(editor.list()[0].text);
    ASSERT_TRUE(form);
    // One past the long long maximum of 9223372036854775807, so it is refused as Invalid.
    form->number = "9223372036854775808";
    EXPECT_EQ(editor.Renumber(*form).check, NumberCheck::Invalid);
    const auto added = editor.AddRoom();
    ASSERT_TRUE(added.write.ok);
    EXPECT_EQ(added.number, "9223372036854775701");

    // Reopening rewrites 30.wld from lines. The check below shows the working copy starts again
    // from those lines, without the room added above.
    RoomEditor& beyond = open(lines, 92233720368547758);
    const auto refused = beyond.AddRoom();
    // In the zone one higher, AddRoom reports full and writes nothing.
    EXPECT_TRUE(refused.zoneFull);
    EXPECT_EQ(workingLines(), lines);
    form = beyond.LoadRoom(beyond.list()[0].text);
    ASSERT_TRUE(form);
    // A number too large for a long long is Invalid here too.
    form->number = "99999999999999999999";
    EXPECT_EQ(beyond.Renumber(*form).check, NumberCheck::Invalid);
    form->number = last;
    // The accepted renumber rewrites the header and sets the zone field to this editor's zone
    // number, 92233720368547758.
    EXPECT_EQ(beyond.Renumber(*form).check, NumberCheck::Accepted);
    Lines moved = room(last, "A");
    moved[4] = "92233720368547758 0 0";
    EXPECT_EQ(workingLines(), file({moved}));
}

TEST_F(RoomEditorTest, UnreadableMessageIsEmptyForAReadableFile) {
    // A file the reader understands fully gives an empty message.
    EXPECT_EQ(open(file({room("3000", "A"), richRoom("3001")})).UnreadableMessage(), "");
}

TEST_F(RoomEditorTest, UnreadableMessageNamesTheWorldFile) {
    Lines odd = room("3001", "B");
    odd.insert(odd.end() - 1, "T 24");
    RoomEditor& editor = open(file({room("3000", "A"), odd}));
    EXPECT_EQ(editor.UnreadableMessage(),
              "Some lines of " + m_dir.file("30.wld") +
                  " cannot be read by Quarven. What happens to them when the room holding them is changed:\n"
                  "Room 3001, line 12: \"T 24\" will be dropped");
}

TEST_F(RoomEditorTest, TheExampleZoneReadsFully) {
    // The example zone shipped next to the test data must hold no room that UnreadableRooms flags.
    const std::string example = std::string(QUARVEN_TEST_DATA_DIR) + "/../examples/zone30/30.wld";
    const Lines lines = readLines(example).value_or(Lines{});
    ASSERT_FALSE(lines.empty()) << example;
    EXPECT_EQ(UnreadableRooms(lines), std::vector<std::string>{});
}
} // namespace
} // namespace quarven
