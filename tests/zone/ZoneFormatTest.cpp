/*
 * Tests ListZone, which reads a zone file's lines into a header, readable entries, a status and
 * findings about what a commit would change, and WriteZoneFile, which turns a header and entries
 * back into lines. The list and write helpers each build their own definition directory and
 * LoadSlots, so a test can list, inspect and write without shared setup. The cases check round
 * trips, parsing of the third header line, the folding of comment runs into spacer bars,
 * mismatched zone numbers and names, files refused as unlistable, and the exact wording and order
 * of findings. They also cover the file naming rule, reading a zone name from disk, and the
 * message that summarises findings.
 */
#include "zone/ZoneFormat.h"

#include "store/TextFile.h"
#include "support/TempDir.h"
#include "zone/ZoneTestLists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// Same setup as in ZoneEntryTest: dir is declared first, so the directory exists when defs takes
// its path.
struct Defs {
    Defs() { dir.installDefaultDefs(); }
    TempDir dir;
    DefTable defs{dir.file("def")};
};

// Lists lines as zone 30, "The Old Keep", with the keep's lists.
ZoneListing list(const Lines& lines, long long zone = 30, const std::string& name = "The Old Keep") {
    // Each call makes a fresh temporary definition directory, so listings never depend on earlier
    // tests.
    Defs d;
    LoadSlots slots(d.defs);
    return ListZone(lines, zone, name, References(test::keepLists()), slots);
}

// Keeps only the written lines and discards the list of entries that were left out.
Lines write(const ZoneListing& listing) {
    Defs d;
    LoadSlots slots(d.defs);
    return WriteZoneFile(listing.header, listing.entries, slots).lines;
}

// A zone file of zone 30 with the given command section.
Lines keepWith(const Lines& commands, const std::string& modeLine = "3099 15 2") {
    // The default third line "3099 15 2" gives zone 30's top room, a reset time of 15, and mode 2,
    // which lists as Always. The file always ends with "S", "#999", "$~".
    Lines lines = {"#30", "The Old Keep~", modeLine};
    lines.insert(lines.end(), commands.begin(), commands.end());
    lines.insert(lines.end(), {"S", "#999", "$~"});
    return lines;
}

// The sample file must list with no findings and write back identical text. Every comment run
// between commands becomes a single SpacerEntry, including the one at the end.
TEST(ZoneFormat, TheWorkedExampleListsAndIsWrittenBackByteForByte) {
    const ZoneListing listing = list(test::keepZoneFile());
    ASSERT_EQ(listing.status, ZoneListing::Status::Listed);
    EXPECT_EQ(listing.header.number, "30");
    EXPECT_EQ(listing.header.name, "The Old Keep");
    EXPECT_EQ(listing.header.resetTime, "15");
    EXPECT_EQ(listing.header.resetMode, "Always");
    EXPECT_FALSE(listing.numberMismatch);
    EXPECT_TRUE(listing.nameMatches);
    EXPECT_EQ(listing.entries,
              (std::vector<std::string>{
                  "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]",
                  "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]",
                  "---Equip [3020 - a short sword] to [Wield] on above mob.  Max Existing:[1]", SpacerEntry(),
                  "Load Object [3011 - a chest] in room [3006 - The Well]  Max Existing:[1]",
                  "---Put Object [3012 - a bag] in [3011 - a chest]  Max Existing:[1]",
                  "Set exit [3005 - The Gatehouse] [North] to [Closed]",
                  "Remove from [3006 - The Well] any [3013 - a bucket]", SpacerEntry()}));
    EXPECT_TRUE(listing.findings.empty());
    EXPECT_EQ(joinLines(write(listing)), joinLines(test::keepZoneFile()));
}

// A new zone's skeleton has mode 0 (Never) and two stars with no commands between them. It lists
// to no entries and writes back identical.
TEST(ZoneFormat, ANewZoneListsEmptyAndIsWrittenBackUnchanged) {
    const Lines skeleton = Skeleton(AreaKind::Zone, 30, "Keep");
    EXPECT_EQ(skeleton, (Lines{"#30", "Keep~", "3099 10 0", "*", "*", "S", "#999", "$~"}));
    const ZoneListing listing = list(skeleton, 30, "Keep");
    ASSERT_EQ(listing.status, ZoneListing::Status::Listed);
    EXPECT_TRUE(listing.entries.empty());
    EXPECT_EQ(listing.header.resetTime, "10");
    EXPECT_EQ(listing.header.resetMode, "Never");
    EXPECT_TRUE(listing.findings.empty());
    EXPECT_EQ(write(listing), skeleton);
}

// The top room is the zone number followed by "99": "5" gives 599 and "123" gives 12399. Never
// writes as 0 and Empty as 1.
TEST(ZoneFormat, TheTopRoomIsTheZoneNumberAndNinetyNine) {
    Defs d;
    LoadSlots slots(d.defs);
    EXPECT_EQ(WriteZoneFile({"5", "Five", "10", "Never"}, {}, slots).lines[2], "599 10 0");
    EXPECT_EQ(WriteZoneFile({"123", "Many", "10", "Empty"}, {}, slots).lines[2], "12399 10 1");
}

struct ModeCase {
    const char* name;
    std::string line;
    std::string resetTime;
    std::string mode;
    std::string written;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << "\"";
}

class HeaderLine3 : public ::testing::TestWithParam<ModeCase> {};

// The third line is always rewritten with the listed zone's top room. Traces: "1299 25 1" becomes
// "3099 25 1". A mode of 7 or "x" reads as Always and writes as 2. The four-field "2500 2699 20 2"
// takes its second field, 2699, as the reset time.
TEST_P(HeaderLine3, GivesResetTimeAndModeAndIsWrittenWithTheZonesTopRoom) {
    const ModeCase& c = GetParam();
    const ZoneListing listing = list(keepWith({"*"}, c.line));
    ASSERT_EQ(listing.status, ZoneListing::Status::Listed);
    EXPECT_EQ(listing.header.resetTime, c.resetTime);
    EXPECT_EQ(listing.header.resetMode, c.mode);
    EXPECT_EQ(write(listing)[2], c.written);
    // A line the commit changes is named when the file opens.
    EXPECT_EQ(!listing.findings.empty(), c.written != c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeaderLine3,
    ::testing::Values(ModeCase{"Empty", "1299 25 1", "25", "Empty", "3099 25 1"},
                      ModeCase{"Never", "3099 10 0", "10", "Never", "3099 10 0"},
                      ModeCase{"SevenIsAlways", "3099 10 7", "10", "Always", "3099 10 2"},
                      ModeCase{"FourFields", "2500 2699 20 2", "2699", "Always", "3099 2699 2"},
                      ModeCase{"NotANumber", "3099 10 x", "10", "Always", "3099 10 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneFormat, ARunOfCommentsIsOneSpacerBarAndOneStar) {
    const ZoneListing listing =
        list(keepWith({"*", "M 0 3001 1 3005", "*", "* the well", "*", "R 0 3006 3013", "*"}));
    ASSERT_EQ(listing.entries.size(), 4U);
    EXPECT_EQ(listing.entries[1], SpacerEntry());
    EXPECT_EQ(write(listing), keepWith({"*", "M 0 3001 1 3005", "*", "R 0 3006 3013", "*"}));
    ASSERT_EQ(listing.findings.size(), 1U);
    EXPECT_EQ(listing.findings[0], "Line 7: the text of the comment \"* the well\" will be dropped");
}

// Leading comments are dropped, and the writer always opens the command section with its own
// single "*".
TEST(ZoneFormat, CommentsBeforeTheFirstCommandGiveNoSpacerBar) {
    const ZoneListing listing = list(keepWith({"*", "*", "M 0 3001 1 3005"}));
    ASSERT_EQ(listing.entries.size(), 1U);
    EXPECT_EQ(write(listing), keepWith({"*", "M 0 3001 1 3005", "*"}));
}

// Whether the list ends with a spacer or with a command, exactly one "*" is written before "S".
TEST(ZoneFormat, ALastSpacerBarWritesTheOnlyStarBeforeTheEnd) {
    const ZoneListing spacerLast = list(keepWith({"*", "M 0 3001 1 3005", "*"}));
    EXPECT_EQ(spacerLast.entries.back(), SpacerEntry());
    EXPECT_EQ(write(spacerLast), keepWith({"*", "M 0 3001 1 3005", "*"}));
    const ZoneListing commandLast = list(keepWith({"M 0 3001 1 3005"}));
    EXPECT_EQ(write(commandLast), keepWith({"*", "M 0 3001 1 3005", "*"}));
}

// The file's own number, 31, wins over the requested 30. It is flagged as a mismatch and used for
// the top room, 3199.
TEST(ZoneFormat, AnotherZoneNumberOnLine1IsTakenAndTold) {
    Lines lines = test::keepZoneFile();
    lines[0] = "#31";
    const ZoneListing listing = list(lines);
    EXPECT_TRUE(listing.numberMismatch);
    EXPECT_EQ(listing.fileNumber, 31);
    EXPECT_EQ(listing.header.number, "31");
    EXPECT_EQ(write(listing)[2], "3199 15 2");
}

// "#130" ends with the digits 30, so it counts as zone 30, raises no mismatch, and the header
// records "30".
TEST(ZoneFormat, Line1EndingWithTheNumberIsTheZone) {
    Lines lines = test::keepZoneFile();
    lines[0] = "#130";
    const ZoneListing listing = list(lines);
    EXPECT_FALSE(listing.numberMismatch);
    EXPECT_EQ(listing.header.number, "30");
}

// A differing name is flagged, but the header keeps the name from the file.
TEST(ZoneFormat, AnotherNameOnLine2IsTold) {
    const ZoneListing listing = list(test::keepZoneFile(), 30, "The New Keep");
    EXPECT_EQ(listing.status, ZoneListing::Status::Listed);
    EXPECT_FALSE(listing.nameMatches);
    EXPECT_EQ(listing.header.name, "The Old Keep");
}

struct UnlistableCase {
    const char* name;
    Lines lines;
};

void PrintTo(const UnlistableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlistableFiles : public ::testing::TestWithParam<UnlistableCase> {};

// Every refusal carries a non-empty reason.
TEST_P(UnlistableFiles, AreRefusedWithAReason) {
    const ZoneListing listing = list(GetParam().lines);
    EXPECT_EQ(listing.status, ZoneListing::Status::Unlistable);
    EXPECT_FALSE(listing.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnlistableFiles,
    ::testing::Values(UnlistableCase{"TwoLines", {"#30", "The Old Keep~"}}, UnlistableCase{"Empty", {}},
                      UnlistableCase{"Line3WithOneSpace", {"#30", "The Old Keep~", "3099 10"}},
                      // The builder line of another server's files puts the
                      // zone's name on line 3.
                      UnlistableCase{"BuilderLine", {"#30", "Rumble~", "The Old Keep~", "S"}},
                      UnlistableCase{"Line1NotANumber", {"#3a0", "The Old Keep~", "3099 10 2"}},
                      UnlistableCase{"Line1TooLarge",
                                     {"#99999999999999999999", "The Old Keep~", "3099 10 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Commands that lose only a comment after their last argument come last: they are many in real
// files, and the box shows the first ten.
TEST(ZoneFormat, FindingsNameWhatTheCommitChangesBeyondTheFormat) {
    const Lines lines = {"#30",
                         "The Old Keep~",
                         "3000 3099 15 2",
                         "* Created by a builder",
                         "O 1 3011 7 3006\tLoad the chest",
                         "O 0 3011 1 3006       Load the chest",
                         "T 100",
                         "",
                         "M 0 3001 1 3005",
                         "S",
                         "G 1 3010 5",
                         "S",
                         "#99999",
                         "$~",
                         "M 0 3001 1 3005"};
    const ZoneListing listing = list(lines);
    ASSERT_EQ(listing.status, ZoneListing::Status::Listed);
    EXPECT_EQ(listing.entries.size(), 4U); // the command after "$~" is not listed
    EXPECT_EQ(
        listing.findings,
        (std::vector<std::string>{
            "Line 3: \"3000 3099 15 2\" will be written as \"3099 3099 2\"",
            "Line 4: the text of the comment \"* Created by a builder\" will be dropped",
            "Line 5: \"O 1 3011 7 3006\tLoad the chest\" will be written as \"O 0 3011 7 3006\"",
            "Line 7: \"T 100\" will be dropped",
            "Line 10: \"S\" stands before further commands; it will be dropped, so the server will run the "
            "commands after it",
            "Line 15: \"M 0 3001 1 3005\" after the end of the file will be dropped",
            "Line 6: \"O 0 3011 1 3006       Load the chest\" will be written as \"O 0 3011 1 3006\""}));
}

// All three endings, "S" then "$", and "S" with "#99999" or "#300" before "$~", raise no finding.
// Streaming end[1] labels which ending failed.
TEST(ZoneFormat, EndsOfOtherServersAreNoFinding) {
    for (const Lines& end : {Lines{"S", "$"}, Lines{"S", "#99999", "$~"}, Lines{"S", "#300", "$~"}}) {
        Lines lines = {"#30", "The Old Keep~", "3099 15 2", "*", "M 0 3001 1 3005", "*"};
        lines.insert(lines.end(), end.begin(), end.end());
        EXPECT_TRUE(list(lines).findings.empty()) << end[1];
    }
}

// The empty placeholder is dropped silently, while the entry that fails to convert is both omitted
// and reported in leftOut.
TEST(ZoneFormat, WritingLeavesOutEntriesWithoutBracketsAndPlaceholders) {
    Defs d;
    LoadSlots slots(d.defs);
    const ZoneFileLines file = WriteZoneFile({"30", "The Old Keep", "15", "Always"},
                                             {"", "Load Mob [3001] in room", GiveEntry("3010", "5")}, slots);
    EXPECT_EQ(file.lines, keepWith({"*", "G 1 3010 5", "*"}));
    EXPECT_EQ(file.leftOut, (std::vector<std::string>{"Load Mob [3001] in room"}));
}

// Tildes and newlines are removed from the name and spaces from the reset time ("1 5" becomes 15),
// so the header reads back as written. Empty writes as mode 1.
TEST(ZoneFormat, TheHeaderAlwaysReadsBackTheSame) {
    Defs d;
    LoadSlots slots(d.defs);
    const Lines lines = WriteZoneFile({"30", "The ~Old\nKeep", "1 5", "Empty"}, {}, slots).lines;
    EXPECT_EQ(lines[1], "The OldKeep~");
    EXPECT_EQ(lines[2], "3099 15 1");
}

struct NamingCase {
    const char* name;
    std::string path;
    long long zone;
    bool follows;
};

void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << c.name << " " << c.path << " zone " << c.zone;
}

class NamingRule : public ::testing::TestWithParam<NamingCase> {};

// The digits just before the extension must end with the zone number, so 130 names zone 30. The
// extension's case does not matter. A name with no digits never matches, even for zone 0, and "30"
// is too short to name zone 1230.
TEST_P(NamingRule, LooksAtTheDigitsBeforeTheExtension) {
    EXPECT_EQ(FollowsNamingRule(GetParam().path, GetParam().zone), GetParam().follows);
}

INSTANTIATE_TEST_SUITE_P(Table, NamingRule,
                         ::testing::Values(NamingCase{"Plain", "/areas/30.zon", 30, true},
                                           NamingCase{"Prefixed", "/areas/zone30.zon", 30, true},
                                           NamingCase{"LongerNumber", "/areas/130.zon", 30, true},
                                           NamingCase{"NoDigits", "/areas/keep.zon", 30, false},
                                           NamingCase{"OtherNumber", "/areas/31.zon", 30, false},
                                           NamingCase{"UpperCase", "/areas/30.ZON", 30, true},
                                           // A file name without digits never names zone 0.
                                           NamingCase{"ZoneZeroNoDigits", "/areas/keep.zon", 0, false},
                                           NamingCase{"ZoneZero", "/areas/0.zon", 0, true},
                                           NamingCase{"TooShort", "30.zon", 1230, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is the second line without its tilde. A second line without a tilde, or a missing file,
// gives a false result.
TEST(ZoneFormat, TheZoneNameOfAFileIsItsSecondLine) {
    TempDir dir;
    EXPECT_EQ(ZoneNameOfFile(dir.writeLines("30.zon", test::keepZoneFile())), "The Old Keep");
    EXPECT_FALSE(ZoneNameOfFile(dir.writeLines("31.zon", {"#31", "No tilde"})));
    EXPECT_FALSE(ZoneNameOfFile(dir.file("missing.zon")));
}

// With twelve findings, the message names the file, shows the first ten, then adds "... and 2
// more". With no findings, the message is an empty string.
TEST(ZoneFormat, TheFindingsMessageShowsTenAndCountsTheRest) {
    std::vector<std::string> findings;
    for (int i = 1; i <= 12; ++i) {
        findings.push_back("Line " + std::to_string(i) + ": x");
    }
    const std::string message = ZoneFindingsMessage("/z/30.zon", findings);
    EXPECT_NE(message.find("/z/30.zon"), std::string::npos);
    EXPECT_NE(message.find("Line 10: x\n... and 2 more"), std::string::npos);
    EXPECT_EQ(message.find("Line 11"), std::string::npos);
    EXPECT_EQ(ZoneFindingsMessage("/z/30.zon", {}), "");
}

} // namespace
} // namespace quarven
