/*
 * Checks that renumbering moves a zone's records from one zone number to another.
 * RenumberWorldLines, RenumberMobLines and RenumberObjectLines each take the lines of one file and
 * the old and new zone numbers, and return a RenumberPass. The pass holds the new lines on
 * success, or no lines and a failure text naming the record it could not follow. Most tests build
 * the expected result from a copy of the input and overwrite only the lines that must change, so
 * any other altered line fails the comparison. RenumberZone runs these passes over an OpenZone's
 * world, mob and object working copies, and either rewrites all three and takes the new number or
 * leaves every copy and the number as they were.
 */
#include "zone/RenumberZone.h"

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

// One room of zone 30 with the exits of the renumbering example.
const Lines exampleRoom = {
    "#3005", "The Gatehouse~", "~",  "30 8 0", "D0", "~",           "~",  "1 3004 3010", "D1", "~",
    "~",     "0 -1 3010",      "D2", "~",      "~",  "1 3004 1200", "D3", "~",           "~",  "0 -1 1200",
    "S"};

// Closes a list with the "#9999" and "$~" lines that end a file, so each test reads as a whole
// file. The list is taken by value, so the caller's list stays unchanged.
Lines withEnd(Lines lines) {
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    return lines;
}

// From zone 30 to 31 the header #3005 becomes #3105 and the zone field of "30 8 0" becomes 31.
// Keys and destinations from 3000 to 3099 move into 3100 to 3199, so 3004 becomes 3104 and 3010
// becomes 3110. Destination 1200 and key -1 lie outside the zone and stay as they are.
TEST(RenumberWorld, RenumbersHeaderZoneFieldKeysAndDestinationsOfTheZone) {
    const RenumberPass pass = RenumberWorldLines(withEnd(exampleRoom), 30, 31);
    ASSERT_TRUE(pass.lines) << pass.failure;
    EXPECT_EQ(*pass.lines, withEnd({"#3105", "The Gatehouse~", "~", "31 8 0", "D0", "~", "~", "1 3104 3110",
                                    "D1", "~", "~", "0 -1 3110", "D2", "~", "~",
                                    // The key is object 3004 of the zone, wherever the exit leads.
                                    "1 3104 1200", "D3", "~", "~", "0 -1 1200", "S"}));
}

// Texts end as the room reader takes them: a description closed on its last line, exit texts of
// several lines; "S " ends the room, and the next room is not swallowed.
TEST(RenumberWorld, FollowsTheRoomReadersGrammar) {
    // Only the nine overwritten indexes may differ from the input. Text lines of several lines and
    // the room after "S " must therefore come through untouched.
    const RenumberPass pass = RenumberWorldLines(test::keepWorldFile(), 30, 31);
    ASSERT_TRUE(pass.lines) << pass.failure;
    Lines expected = test::keepWorldFile();
    expected[0] = "#3101";
    expected[3] = "31 0 0";
    expected[7] = "0 -1 3105";
    expected[9] = "#3105";
    expected[12] = "31 8 0";
    expected[16] = "1 3111 3101";
    expected[20] = "0 3110 1200";
    expected[22] = "#3106";
    expected[25] = "31 0 1";
    EXPECT_EQ(*pass.lines, expected);
}

// Only the room's header and the zone field of its number line change. Description text starting
// with a number, a line of an unknown kind, the keyword and text after "E" and the "T" lines on
// both sides of "S" are all copied as they are.
TEST(RenumberWorld, KeepsLinesOfOtherKindsAndTextThatLooksLikeNumbers) {
    const Lines lines = withEnd({"#3000", "Hall~", "3001 is a number~", "30 0 0", "something else", "E",
                                 "30 3001 3002~", "1 3001 3002", "~", "T 24", "S", "T 25"});
    const RenumberPass pass = RenumberWorldLines(lines, 30, 31);
    ASSERT_TRUE(pass.lines) << pass.failure;
    Lines expected = lines;
    expected[0] = "#3100";
    expected[3] = "31 0 0";
    EXPECT_EQ(*pass.lines, expected);
}

// Without "S" the room runs into "#9999". The pass then returns no lines at all, not a partly
// renumbered file.
TEST(RenumberWorld, ARoomWithoutItsEndStopsBeforeAnythingIsWritten) {
    const RenumberPass pass = RenumberWorldLines(withEnd({"#3000", "Hall~", "~", "30 0 0"}), 30, 31);
    EXPECT_FALSE(pass.lines);
    EXPECT_EQ(pass.failure, "Room 3000 does not end before the end of the file.");
}

// Room 3100 lies outside zone 30's range, so the whole pass fails and the message names that
// record, even though the room before it was valid.
TEST(RenumberWorld, ARoomOfAnotherZoneStops) {
    const RenumberPass pass = RenumberWorldLines(
        withEnd({"#3000", "Hall~", "~", "30 0 0", "S", "#3100", "Out~", "~", "30 0 0", "S"}), 30, 31);
    EXPECT_FALSE(pass.lines);
    EXPECT_EQ(pass.failure, "Room 3100 is not numbered in zone 30.");
}

// A file holding only the end marker comes back unchanged, and "#9999" is not read as a room.
TEST(RenumberWorld, AnEmptyZoneKeepsItsEnd) {
    const RenumberPass pass = RenumberWorldLines({"#9999", "$~"}, 30, 31);
    ASSERT_TRUE(pass.lines);
    EXPECT_EQ(*pass.lines, (Lines{"#9999", "$~"}));
}

// Zone 0 holds numbers without a zone prefix, so the new number is the new zone times 100 plus the
// old last two digits. Header "#1" gives 5 * 100 + 1 = 501, and destination 99 gives 599.
TEST(RenumberWorld, ZoneZeroHasOneAndTwoDigitRooms) {
    const RenumberPass pass =
        RenumberWorldLines(withEnd({"#1", "Void~", "~", "0 0 0", "D0", "~", "~", "0 -1 99", "S"}), 0, 5);
    ASSERT_TRUE(pass.lines) << pass.failure;
    EXPECT_EQ((*pass.lines)[0], "#501");
    EXPECT_EQ((*pass.lines)[3], "5 0 0");
    EXPECT_EQ((*pass.lines)[7], "0 -1 599");
}

// The added mob sits before the last two lines. Its stat, "ATT:" and "SPELL:" lines carry numbers
// that must not change, so only the headers at index 0 and at its own index 11 differ.
TEST(RenumberMob, RenumbersHeadersAndKeepsEverythingElse) {
    Lines lines = test::keepMobFile();
    lines.insert(lines.end() - 2, {"#3002", "mage E~", "the mage~", "A mage.", "~", "Old.", "~", "0 0 0 E",
                                   "10 20 0 1d1+19 1d1+1", "1000 1000", "6 6 0", "ATT: 50 2d6 5 3 -1 1026",
                                   "SPELL: 28 100", "E"});
    const RenumberPass pass = RenumberMobLines(lines, 30, 31);
    ASSERT_TRUE(pass.lines) << pass.failure;
    Lines expected = lines;
    expected[0] = "#3101";
    expected[11] = "#3102";
    EXPECT_EQ(*pass.lines, expected);
}

// Each record in keepObjectFile here is nine lines long, so the loop visits each header. Replacing
// the first two digits turns "#3010" into "#3110". A value line is renumbered only as a
// container's key, which is why the bucket's values stay.
TEST(RenumberObject, RenumbersAContainersKeyOnly) {
    const RenumberPass pass = RenumberObjectLines(test::keepObjectFile(), 30, 31);
    ASSERT_TRUE(pass.lines) << pass.failure;
    Lines expected = test::keepObjectFile();
    for (std::size_t i = 0; i < expected.size(); i += 9) {
        if (expected[i][0] == '#' && expected[i] != "#9999") {
            expected[i] = "#31" + expected[i].substr(3);
        }
    }
    expected[15] = "50 1 3110 0"; // the chest's key; the bucket (type 17) keeps its values
    EXPECT_EQ(*pass.lines, expected);
}

// In a three-digit zone the whole prefix is replaced: 15007 becomes 15107, and the key 15003 in
// the third value becomes 15103.
TEST(RenumberObject, AContainerOfAThreeDigitZone) {
    const Lines lines = withEnd(test::objectLines("15007", "a chest", "15 0 1 +0", "50 1 15003 0"));
    const RenumberPass pass = RenumberObjectLines(lines, 150, 151);
    ASSERT_TRUE(pass.lines) << pass.failure;
    EXPECT_EQ((*pass.lines)[0], "#15107");
    EXPECT_EQ((*pass.lines)[6], "50 1 15103 0");
}

// The texts end as the object reader takes them: a long description over two lines moves the
// type line down.
TEST(RenumberObject, FindsTheTypeLineAfterTextsOfSeveralLines) {
    // The first object's long description spans two lines, so its values sit at index 7 and not 6.
    // The second object's values are at index 15, and both keys 3010 become 3110.
    const Lines lines = withEnd({"#3011", "chest~", "a chest~", "A chest stands here,", "locked fast.~", "~",
                                 "15 0 1 +0", "50 1 3010 0", "1 2 1", "#3012", "bag~", "a bag~", "A bag.~",
                                 "~", "15 0 1", "50 1 3010 0", "1 2 1", "100"});
    const RenumberPass pass = RenumberObjectLines(lines, 30, 31);
    ASSERT_TRUE(pass.lines) << pass.failure;
    Lines expected = lines;
    expected[0] = "#3111";
    expected[7] = "50 1 3110 0";
    expected[9] = "#3112";
    expected[15] = "50 1 3110 0";
    EXPECT_EQ(*pass.lines, expected);
}

// The keep's three working copies.
struct KeepCopies {
    // The paths are filled in AreaKind order: World, Mob, Object, Zone. The zone working copy is
    // only named, not written, since the renumbering reads and rewrites just the other three.
    KeepCopies() {
        zone.zoneNumber = 30;
        zone.workingPaths = {dir.writeLines("30.wtp", test::keepWorldFile()),
                             dir.writeLines("30.mtp", test::keepMobFile()),
                             dir.writeLines("30.otp", test::keepObjectFile()), dir.file("30.ztp")};
    }
    // An unreadable file yields an empty list, so a comparison fails instead of dereferencing a
    // missing value.
    Lines lines(AreaKind kind) const { return readLines(zone.workingPath(kind)).value_or(Lines()); }

    TempDir dir;
    OpenZone zone;
};

// The world copy must equal exactly what RenumberWorldLines gives for the same input. The mob
// header and the chest's key spot-check the other two copies.
TEST(RenumberZone, RewritesTheThreeWorkingCopiesAndTakesTheNumber) {
    KeepCopies keep;
    const RenumberOutcome outcome = RenumberZone(keep.zone, 31);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(keep.zone.zoneNumber, 31);
    EXPECT_EQ(keep.lines(AreaKind::World), *RenumberWorldLines(test::keepWorldFile(), 30, 31).lines);
    EXPECT_EQ(keep.lines(AreaKind::Mob)[0], "#3101");
    EXPECT_EQ(keep.lines(AreaKind::Object)[15], "50 1 3110 0");
}

// All copies are read before any is written. With the object copy removed, the message names its
// path, and the world copy and zone number stay as they were.
TEST(RenumberZone, AMissingWorkingCopyStopsBeforeAnythingIsWritten) {
    KeepCopies keep;
    std::filesystem::remove(keep.zone.workingPath(AreaKind::Object));
    const RenumberOutcome outcome = RenumberZone(keep.zone, 31);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "The object working copy " + keep.zone.workingPath(AreaKind::Object) +
                                   " cannot be read. The zone keeps the number 30.");
    EXPECT_EQ(keep.zone.zoneNumber, 30);
    EXPECT_EQ(keep.lines(AreaKind::World), test::keepWorldFile());
}

// A working copy that cannot be rewritten is named, and those already rewritten are put back.
TEST(RenumberZone, AFailedRewriteIsNamedAndUndone) {
    KeepCopies keep;
    // The mob working copy's scratch file cannot be made: a folder stands at its name, and its
    // name is too long for any other name beside it.
    keep.zone.workingPaths[index(AreaKind::Mob)] =
        keep.dir.writeLines(std::string(246, 'm') + ".mtp", test::keepMobFile());
    // A directory at the scratch path makes the mob copy's rewrite fail. The later checks require
    // every copy, including any rewritten before the mob copy, to hold its original lines again.
    std::filesystem::create_directory(ScratchPath(keep.zone.workingPath(AreaKind::Mob)));
    const RenumberOutcome outcome = RenumberZone(keep.zone, 31);
    EXPECT_FALSE(outcome.ok);
    // rfind with position 0 checks only that the message starts with this prefix. The reason after
    // the colon comes from the file system and is not fixed.
    EXPECT_EQ(outcome.message.rfind("The mob working copy " + keep.zone.workingPath(AreaKind::Mob) +
                                        " could not be rewritten: ",
                                    0),
              0U)
        << outcome.message;
    EXPECT_EQ(keep.zone.zoneNumber, 30);
    EXPECT_EQ(keep.lines(AreaKind::World), test::keepWorldFile());
    EXPECT_EQ(keep.lines(AreaKind::Mob), test::keepMobFile());
    EXPECT_EQ(keep.lines(AreaKind::Object), test::keepObjectFile());
}

} // namespace
} // namespace quarven
