/*
 * Tests the room-record text format. ReadRoom finds a record by number in a file's lines and
 * parses it. WriteRoom gives that record's lines with the open zone's number in the zone field.
 * The tests pin down byte-exact output, stable round trips, and what happens to odd, truncated or
 * foreign input. Further tests cover SkipRoom, the named form made by ToRoomForm and FromRoomForm
 * with the default def files, the findings of UnreadableLines and UnreadableRooms with their
 * message, and IsExitNumber. Most checks read back WriteRoom's output so that a second write
 * yields the same lines as the first.
 */
#include "world/WorldFormat.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// The record's layout: header, name ending in "~", description lines, "~", then the numbers line
// "zone flags terrain". A D block follows with its text, "~", keywords ending in "~", and
// "doorflags key destination". An E block holds keywords and text, then "S", then the file end.
// Every line ends in CRLF.
const char* const kWorkedExample = "#3001\r\n"
                                   "The Temple Square~\r\n"
                                   "   You stand in a wide square before the temple.  A fountain\r\n"
                                   "splashes in its middle.\r\n"
                                   "~\r\n"
                                   "30 8 1\r\n"
                                   "D0\r\n"
                                   "A broad avenue leads north.\r\n"
                                   "~\r\n"
                                   "gate~\r\n"
                                   "1 3010 3002\r\n"
                                   "E\r\n"
                                   "fountain~\r\n"
                                   "The water is clear and cold.\r\n"
                                   "~\r\n"
                                   "S\r\n"
                                   "#9999\r\n"
                                   "$~\r\n";

RoomRecord workedExampleRoom() {
    RoomRecord room;
    room.number = "3001";
    room.name = "The Temple Square";
    room.description = {"   You stand in a wide square before the temple.  A fountain",
                        "splashes in its middle."};
    room.zone = 30;
    room.flags = 8;
    room.terrain = 1;
    // Exit slot 0 is written as "D0". Its numbers line gives door flags, key and destination in
    // that order, so "1 3010 3002" fills doorFlags "1", key "3010" and destination "3002".
    room.exits[0].destination = "3002";
    room.exits[0].description = {"A broad avenue leads north."};
    room.exits[0].keywords = "gate";
    room.exits[0].doorFlags = "1";
    room.exits[0].key = "3010";
    room.extras.push_back({"fountain", {"The water is clear and cold."}});
    return room;
}

// The extras sizes are asserted before the loop so that it never indexes past the shorter list.
void expectSameRoom(const RoomRecord& a, const RoomRecord& b) {
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.zone, b.zone);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.terrain, b.terrain);
    for (std::size_t d = 0; d < a.exits.size(); ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        EXPECT_EQ(a.exits[d].destination, b.exits[d].destination);
        EXPECT_EQ(a.exits[d].description, b.exits[d].description);
        EXPECT_EQ(a.exits[d].keywords, b.exits[d].keywords);
        EXPECT_EQ(a.exits[d].doorFlags, b.exits[d].doorFlags);
        EXPECT_EQ(a.exits[d].key, b.exits[d].key);
    }
    ASSERT_EQ(a.extras.size(), b.extras.size());
    for (std::size_t i = 0; i < a.extras.size(); ++i) {
        EXPECT_EQ(a.extras[i].keywords, b.extras[i].keywords);
        EXPECT_EQ(a.extras[i].description, b.extras[i].description);
    }
}

// Appends the "#9999" and "$~" lines that close a world file, since WriteRoom gives a single
// record.
Lines withEnd(Lines lines) {
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    return lines;
}

TEST(WorldFormat, WritesTheWorkedExampleByteForByte) {
    // joinLines must give CRLF after every line, the last included, to match the text byte for
    // byte.
    EXPECT_EQ(joinLines(withEnd(WriteRoom(workedExampleRoom(), 30))), kWorkedExample);
}

TEST(WorldFormat, ReadsTheWorkedExample) {
    const auto room = ReadRoom(splitLines(kWorkedExample), "3001");
    ASSERT_TRUE(room);
    expectSameRoom(*room, workedExampleRoom());
}

TEST(WorldFormat, MissingHeaderReadsNothing) {
    EXPECT_FALSE(ReadRoom(splitLines(kWorkedExample), "3002"));
}

TEST(WorldFormat, RoundTripKeepsEveryFieldAndTheLines) {
    RoomRecord room;
    room.number = "3004";
    room.name = "A Crooked Lane";
    room.description = {"   The lane bends between leaning houses.", "Washing hangs across it,",
                        "and somewhere a dog barks."};
    room.zone = 30;
    room.flags = 8 + 64;
    room.terrain = 1;
    // The exit aggregate order is destination, description, keywords, door flags, key. Exit 1 has
    // empty keywords and exit 3 has an empty description, so both empty cases go through the round
    // trip.
    room.exits[1] = {"3005", {"The lane goes on east.", "It is narrow."}, "", "0", "-1"};
    room.exits[3] = {"3003", {}, "door oak", "1", "3010"};
    room.exits[4] = {"3006", {"A ladder."}, "trapdoor", "5", "-1"};
    room.extras.push_back({"washing", {"Shirts and sheets,", "grey with soot."}});
    room.extras.push_back({"dog", {}});
    room.extras.push_back({"houses leaning", {"They lean."}});

    const Lines first = WriteRoom(room, 30);
    const auto readBack = ReadRoom(withEnd(first), "3004");
    ASSERT_TRUE(readBack);
    expectSameRoom(*readBack, room);
    Lines again = WriteRoom(*readBack, 30);
    EXPECT_EQ(again, first);
    // Three more read-write cycles must not drift from the first written lines.
    for (int i = 0; i < 3; ++i) {
        again = WriteRoom(*ReadRoom(withEnd(again), "3004"), 30);
    }
    EXPECT_EQ(again, first);
}

// Twenty extras go in, and all twenty must come back in order.
TEST(WorldFormat, KeepsMoreThanSixteenExtraDescriptions) {
    RoomRecord room = workedExampleRoom();
    room.extras.clear();
    for (int i = 0; i < 20; ++i) {
        room.extras.push_back({"thing" + std::to_string(i), {"Thing number " + std::to_string(i) + "."}});
    }
    const auto readBack = ReadRoom(withEnd(WriteRoom(room, 30)), "3001");
    ASSERT_TRUE(readBack);
    expectSameRoom(*readBack, room);
}

TEST(WorldFormat, EmptyDescriptionIsOneEmptyLine) {
    RoomRecord room = workedExampleRoom();
    room.description.clear();
    const Lines lines = WriteRoom(room, 30);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "~");
    EXPECT_TRUE(ReadRoom(withEnd(lines), "3001")->description.empty());
}

TEST(WorldFormat, TildeRightAfterTheNameReadsAsEmptyDescription) {
    // The empty line is added at the write even though the input had none.
    const Lines lines = {"#3001", "Bare~", "~", "30 0 0", "S", "#9999", "$~"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->description.empty());
    EXPECT_EQ(WriteRoom(*room, 30), (Lines{"#3001", "Bare~", "", "~", "30 0 0", "S"}));
}

TEST(WorldFormat, TextLineEndingWithTildeIsTheLastLine) {
    // A tilde at the end of a text line closes the text and is cut off. The numbers line that
    // follows is still read, giving flags 0.
    const Lines lines = {"#3001", "Bare~", "One line.", "Last line.~", "30 0 0", "S", "#9999", "$~"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->description, (std::vector<std::string>{"One line.", "Last line."}));
    EXPECT_EQ(room->flags, 0);
}

TEST(WorldFormat, ExitWithEmptyDescriptionHasNoLineBeforeItsTilde) {
    RoomRecord room = workedExampleRoom();
    room.exits[0].description.clear();
    room.extras.clear();
    const Lines lines = WriteRoom(room, 30);
    // Without exit text, "D0" is followed directly by the "~".
    const Lines expectedTail = {"D0", "~", "gate~", "1 3010 3002", "S"};
    ASSERT_GE(lines.size(), expectedTail.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<std::ptrdiff_t>(expectedTail.size()), lines.end()),
              expectedTail);
}

TEST(WorldFormat, ExitKeywordsTildeAloneReadEmptyAndWriteBackTilde) {
    // Keywords of "~" alone read as empty and are written back as "~", so the output equals the
    // input.
    const Lines lines = {"#3001", "Room~", "Text.", "~", "30 0 0", "D2", "~", "~", "0 -1 3000", "S"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->exits[2].keywords, "");
    EXPECT_EQ(room->exits[2].destination, "3000");
    EXPECT_EQ(WriteRoom(*room, 30), lines);
}

TEST(WorldFormat, DirectionWithoutDestinationWritesNoBlock) {
    RoomRecord room = workedExampleRoom();
    room.exits[0].destination.clear();
    room.exits[5] = {"", {"Down there."}, "hatch", "1", "3010"};
    room.extras.clear();
    const Lines lines = WriteRoom(room, 30);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.empty() || line[0] != 'D') << line;
    }
    // Both exits lack a destination, so neither is written. Seven lines remain: header, name, two
    // description lines, "~", the numbers line and "S".
    EXPECT_EQ(lines.size(), 7u);
}

// A destination read as "~" is nothing once its "~" is left out: the block goes at the write, as
// the findings say, rather than being written without a destination.
TEST(WorldFormat, ExitLeadingToATildeIsDroppedAtTheWrite) {
    // "0  ~" is cut at its first two blanks into flags "0", an empty key and the destination "~".
    // Because that is no room number, the D4 block is left out at the write while D1 stays.
    const Lines lines = {"#3001", "Room~", "~", "30 0 0", "D4",        "~", "~",
                         "0  ~",  "D1",    "~", "~",      "0 -1 3002", "S"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->exits[4].destination, "~");
    EXPECT_EQ(WriteRoom(*room, 30),
              (Lines{"#3001", "Room~", "", "~", "30 0 0", "D1", "~", "~", "0 -1 3002", "S"}));
}

TEST(WorldFormat, ExtraWithEmptyDescriptionIsOneEmptyLine) {
    RoomRecord room = workedExampleRoom();
    // Assigning {} clears every exit slot, so the record ends with the E block and "S".
    room.exits = {};
    room.extras = {{"nothing", {}}};
    const Lines lines = WriteRoom(room, 30);
    const Lines expectedTail = {"E", "nothing~", "", "~", "S"};
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()), expectedTail);
}

TEST(WorldFormat, RecordEndingWithSSpaceIsWrittenBackWithS) {
    const Lines lines = {"#3001", "Room~", "Text.", "~",      "30 0 0", "S ",
                         "#3002", "Next~", "~",     "30 0 0", "S"};
    // SkipRoom gives the index just past the record, here 6: the "S " ends the record and "#3002"
    // starts the next.
    EXPECT_EQ(SkipRoom(lines, 0), 6u);
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(WriteRoom(*room, 30).back(), "S");
    EXPECT_EQ(room->name, "Room");
}

TEST(WorldFormat, LinesOutsideTheGrammarAreDropped) {
    const Lines lines = {"#3001", "Room~", "Text.", "~",         "30 0 0", "*comment",
                         "D1",    "~",     "~",     "0 -1 3002", "junk",   "S"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(WriteRoom(*room, 30),
              (Lines{"#3001", "Room~", "Text.", "~", "30 0 0", "D1", "~", "~", "0 -1 3002", "S"}));
}

TEST(WorldFormat, ZoneFieldIsAlwaysTheOpenZone) {
    const Lines lines = {"#3001", "Room~", "Text.", "~", "31 4 2", "S"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->zone, 31);
    // The zone read, 31, stays in the record, but the write puts the open zone 30 in index 4, the
    // numbers line.
    EXPECT_EQ(WriteRoom(*room, 30)[4], "30 4 2");
}

TEST(WorldFormat, UnknownDirectionBlockIsReadPastAndDropped) {
    // D7 names no known direction. Its lines up to the "E" are skipped, and the extra after it is
    // still read.
    const Lines lines = {"#3001", "Room~",   "Text.",     "~", "30 0 0", "D7",      "Exotic.", "Exit text.",
                         "~",     "portal~", "0 -1 3005", "E", "sign~",  "A sign.", "~",       "S"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    for (const ExitSlot& exit : room->exits) {
        EXPECT_FALSE(exit.inUse());
    }
    ASSERT_EQ(room->extras.size(), 1u);
    EXPECT_EQ(room->extras[0].keywords, "sign");
}

struct ExitNumbersCase {
    const char* name;
    std::string line;
    std::string doorFlags;
    std::string key;
    std::string destination;
};

void PrintTo(const ExitNumbersCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << "\" -> flags \"" << c.doorFlags << "\", key \"" << c.key
        << "\", destination \"" << c.destination << "\"";
}

class ExitNumbersLine : public ::testing::TestWithParam<ExitNumbersCase> {};

// The numbers line is split at its first two blanks, and the rest is the destination whatever it
// holds. So "0 -1 3002 9" gives destination "3002 9", "0 3002" puts 3002 in the key, and "3002"
// alone fills only the door flags.
TEST_P(ExitNumbersLine, IsCutAtItsFirstTwoSpaces) {
    const ExitNumbersCase& c = GetParam();
    const Lines lines = {"#3001", "Room~", "~", "30 0 0", "D0", "~", "~", c.line, "S"};
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->exits[0].doorFlags, c.doorFlags);
    EXPECT_EQ(room->exits[0].key, c.key);
    EXPECT_EQ(room->exits[0].destination, c.destination);
}

INSTANTIATE_TEST_SUITE_P(Table, ExitNumbersLine,
                         ::testing::Values(ExitNumbersCase{"Plain", "1 3010 3002", "1", "3010", "3002"},
                                           ExitNumbersCase{"RestIsTheDestination", "0 -1 3002 9", "0", "-1",
                                                           "3002 9"},
                                           ExitNumbersCase{"OneSpace", "0 3002", "0", "3002", ""},
                                           ExitNumbersCase{"NoSpace", "3002", "3002", "", ""},
                                           ExitNumbersCase{"Empty", "", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a record, as a file cut short would leave it, reads without harm.
TEST(WorldFormat, TruncatedRecordsReadWithoutHarm) {
    // Every prefix of the written record, from the header alone to the full record, must read as
    // room 3001, and SkipRoom must stop at the end of the lines, n.
    const Lines full = WriteRoom(workedExampleRoom(), 30);
    for (std::size_t n = 1; n <= full.size(); ++n) {
        const Lines cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const auto room = ReadRoom(cut, "3001");
        ASSERT_TRUE(room) << n;
        EXPECT_EQ(room->number, "3001");
        EXPECT_EQ(SkipRoom(cut, 0), n);
    }
}

// Tildes typed into text are removed at the write, and a "\r" inside a description line splits it
// into two lines. Thus "Second\rThird" reads back as "Second" and "Third".
TEST(WorldFormat, TildeAndLineBreaksTypedIntoFieldsCannotBreakTheRecord) {
    RoomRecord room = workedExampleRoom();
    room.name = "The ~Square";
    room.description = {"First~ line", "Second\rThird"};
    room.extras[0].keywords = "foun~tain";
    const auto readBack = ReadRoom(withEnd(WriteRoom(room, 30)), "3001");
    ASSERT_TRUE(readBack);
    EXPECT_EQ(readBack->name, "The Square");
    EXPECT_EQ(readBack->description, (std::vector<std::string>{"First line", "Second", "Third"}));
    EXPECT_EQ(readBack->extras[0].keywords, "fountain");
    EXPECT_EQ(readBack->exits[0].destination, "3002");
}

TEST(WorldFormat, NewRoomBodyIsTheDefaultRoom) {
    // The default body lacks a header; with "#3000" in front it reads as a room named "New Room"
    // with two description lines.
    EXPECT_EQ(NewRoomBody(30),
              (Lines{"New Room~", "Guess what?", "This is a new room!", "~", "30 0 0", "S"}));
    Lines lines = {"#3000"};
    const Lines body = NewRoomBody(30);
    lines.insert(lines.end(), body.begin(), body.end());
    const auto room = ReadRoom(lines, "3000");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name, "New Room");
    EXPECT_EQ(room->description, (std::vector<std::string>{"Guess what?", "This is a new room!"}));
}

TEST(WorldFormat, TextToLinesSplitsAtEveryKindOfLineEnd) {
    // "\r\n", a lone "\r" and a lone "\n" each end one line. Empty text gives no lines at all.
    EXPECT_EQ(TextToLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(TextToLines("").empty());
}

// Flags 24 = 8 + 16 are shown as "Indoors, Peaceful" and terrain 1 as "City" from the default
// defs. FromRoomForm maps those names back to the same numbers, so both records write identical
// lines.
TEST(WorldFormat, FormShowsNamesAndGivesBackNumbers) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    RoomRecord room = workedExampleRoom();
    room.flags = 8 + 16;
    room.terrain = 1;
    const RoomForm form = ToRoomForm(room, defs);
    EXPECT_EQ(form.flagNames, "Indoors, Peaceful");
    EXPECT_EQ(form.terrainName, "City");
    EXPECT_EQ(form.exits[0].destination, "3002");
    const RoomRecord back = FromRoomForm(form, defs);
    EXPECT_EQ(back.flags, 24);
    EXPECT_EQ(back.terrain, 1);
    EXPECT_EQ(WriteRoom(back, 30), WriteRoom(room, 30));
}

TEST(WorldFormat, UnknownTerrainValueIsFatal) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    RoomRecord room = workedExampleRoom();
    room.terrain = 4242;
    // Terrain 4242 has no entry in the default WorldTerrain.def, so building the form throws
    // FatalError.
    EXPECT_THROW(ToRoomForm(room, defs), FatalError);
}

// Numbers lines of area files from elsewhere: the flags and terrain fields are written back as
// they were read, byte for byte, and only the zone field takes the open zone's number.
struct NumbersLineCase {
    const char* name;
    std::string line;
    long long zone;
    std::string written;
    std::string flagNames;
    std::string terrainName;
};

void PrintTo(const NumbersLineCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << "\" in zone " << c.zone << " -> \"" << c.written << "\"";
}

class NumbersLineText : public ::testing::TestWithParam<NumbersLineCase> {};

// Builds CRLF text for room 3001 with the given numbers line and one D0 exit. Original and
// expected text differ only in the numbers line.
std::string roomWithNumbersLine(const std::string& line) {
    return "#3001\r\nRoom~\r\nText.\r\n~\r\n" + line +
           "\r\nD0\r\n~\r\n~\r\n0 -1  3002\r\nS\r\n#9999\r\n$~\r\n";
}

TEST_P(NumbersLineText, IsWrittenBackAsReadByteForByte) {
    const NumbersLineCase& c = GetParam();
    const std::string original = roomWithNumbersLine(c.line);
    const auto room = ReadRoom(splitLines(original), "3001");
    ASSERT_TRUE(room);
    // The write uses each row's zone, so only the zone field may change, as in "31 8 1" becoming
    // "30 8 1".
    EXPECT_EQ(joinLines(withEnd(WriteRoom(*room, c.zone))), roomWithNumbersLine(c.written));
}

// A field that reads as a number is shown by its def-file names. Otherwise the form shows the
// text, with " (not listed)" after a terrain that is not a number.
TEST_P(NumbersLineText, ShowsNamesWhereTheTextIsANumberAndTheTextOtherwise) {
    const NumbersLineCase& c = GetParam();
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    const auto room = ReadRoom(splitLines(roomWithNumbersLine(c.line)), "3001");
    ASSERT_TRUE(room);
    const RoomForm form = ToRoomForm(*room, defs);
    EXPECT_EQ(form.flagNames, c.flagNames);
    EXPECT_EQ(form.terrainName, c.terrainName);
}

// Leading zeros still read as numbers: "08" shows Indoors and "01" shows City. With "30  8 1" the
// flags field is empty, so no names are shown, and the terrain text is the rest, "8 1". A line
// holding only the zone is written as "30 0 0" and shows terrain Inside. Six fields leave "0 0 0
// 0" as terrain text.
INSTANTIATE_TEST_SUITE_P(
    Table, NumbersLineText,
    ::testing::Values(NumbersLineCase{"Plain", "30 8 1", 30, "30 8 1", "Indoors", "City"},
                      NumbersLineCase{"OtherZone", "31 8 1", 30, "30 8 1", "Indoors", "City"},
                      NumbersLineCase{"LetterFlags", "25 cg 3", 25, "25 cg 3", "cg", "Forest"},
                      NumbersLineCase{"SixFields", "1 28 0 0 0 0", 1, "1 28 0 0 0 0",
                                      "No Mob, Indoors, Peaceful", "0 0 0 0 (not listed)"},
                      NumbersLineCase{"TrailingBlank", "210 8 0 ", 210, "210 8 0 ", "Indoors", "Inside"},
                      NumbersLineCase{"TwoTrailingBlanks", "120 0 1  ", 120, "120 0 1  ", "", "City"},
                      NumbersLineCase{"DoubleBlank", "30  8 1", 30, "30  8 1", "", "8 1 (not listed)"},
                      NumbersLineCase{"LetterTerrain", "30 0 x", 30, "30 0 x", "", "x (not listed)"},
                      NumbersLineCase{"EmptyTerrain", "30 8 ", 30, "30 8 ", "Indoors", "(not listed)"},
                      NumbersLineCase{"LeadingZero", "30 08 01", 30, "30 08 01", "Indoors", "City"},
                      NumbersLineCase{"ZoneOnly", "30", 30, "30 0 0", "", "Inside"}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing the kept texts makes WriteRoom use the numeric fields, giving "25 9 3" instead of "cg 0
// 0".
TEST(WorldFormat, NumbersSetByTheProgramReplaceNoTextRead) {
    RoomRecord room = *ReadRoom(splitLines(roomWithNumbersLine("25 cg 0 0")), "3001");
    room.flagsText.reset();
    room.terrainText.reset();
    room.flags = 9;
    room.terrain = 3;
    EXPECT_EQ(WriteRoom(room, 25)[4], "25 9 3");
}

// "S" with blanks after it ends a room, so that the next room is not swallowed and lost.
TEST(WorldFormat, SWithSeveralBlanksEndsTheRoom) {
    const Lines lines = {"#3001", "Room~", "~",      "30 0 0", "S       ", "#3002",
                         "Next~", "~",     "30 0 0", "S",      "#9999",    "$~"};
    // "S" followed by several blanks still ends the record at index 5. Both rooms are listed, and
    // no line of 3001 is reported as unreadable.
    EXPECT_EQ(SkipRoom(lines, 0), 5u);
    const auto room = ReadRoom(lines, "3001");
    ASSERT_TRUE(room);
    EXPECT_EQ(WriteRoom(*room, 30).back(), "S");
    EXPECT_EQ(GenerateList(lines, RoomRecordRules()).size(), 2u);
    EXPECT_TRUE(UnreadableLines(lines, "3001").empty());
}

struct UnreadableCase {
    const char* name;
    Lines room; // the lines of room 3001
    std::vector<std::string> findings;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableLinesOfARoom : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableLinesOfARoom, AreFoundWithTheirLineNumbers) {
    const UnreadableCase& c = GetParam();
    Lines lines = {"#3000", "First~", "~", "30 0 0", "S"};
    lines.insert(lines.end(), c.room.begin(), c.room.end());
    lines.insert(lines.end(), {"#9999", "$~"});
    EXPECT_EQ(UnreadableLines(lines, "3001"), c.findings);
    EXPECT_EQ(UnreadableRooms(lines), c.findings);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableLinesOfARoom,
    ::testing::Values(
        UnreadableCase{
            "ReadsFully",
            {"#3001", "Room~", "Text.", "~", "30 8 1 ", "D0", "~", "~", "0 -1  3000", "E", "k~", "~", "S "},
            {}},
        UnreadableCase{
            "LineOutsideTheGrammar",
            {"#3001", "Room~", "~", "30 0 0", "", "T 24", "S"},
            {"Room 3001, line 10: \"\" will be dropped", "Room 3001, line 11: \"T 24\" will be dropped"}},
        UnreadableCase{"LetterFlags",
                       {"#3001", "Room~", "~", "25 cg 3", "S"},
                       {"Room 3001, line 9: flags \"cg\" are not a number; they are kept until the flags are "
                        "changed"}},
        UnreadableCase{
            "SixFields",
            {"#3001", "Room~", "~", "1 28 0 0 0 0", "S"},
            {"Room 3001, line 9: terrain \"0 0 0 0\" is not a number; it is kept until the terrain is "
             "changed"}},
        UnreadableCase{"UnknownDirection",
                       {"#3001", "Room~", "~", "30 0 0", "D9", "~", "~", "0 -1 3000", "S"},
                       {"Room 3001, line 10: the exit block \"D9\" will be dropped"}},
        UnreadableCase{"ExitWithoutDestination",
                       {"#3001", "Room~", "~", "30 0 0", "D1", "~", "~", "0 -1", "S"},
                       {"Room 3001, line 10: the exit block \"D1\" has no destination and will be dropped"}},
        UnreadableCase{"ExitToATilde",
                       {"#3001", "Room~", "~", "30 0 0", "D1", "~", "~", "0 -1 ~", "S"},
                       {"Room 3001, line 10: the exit block \"D1\" leads to \"~\", which is not a room "
                        "number; the exit will be dropped"}},
        UnreadableCase{
            "RepeatedDirection",
            {"#3001", "Room~", "~", "30 0 0", "D1", "~", "~", "0 -1 3000", "D1", "~", "~", "0 -1 3002", "S"},
            {"Room 3001, line 14: the exit block \"D1\" repeats a direction and will replace the one "
             "before it"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExitNumberCase {
    const char* name;
    std::string text;
    bool number;
};

void PrintTo(const ExitNumberCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitNumbers : public ::testing::TestWithParam<ExitNumberCase> {};

TEST_P(ExitNumbers, AreWholeNumbersOnly) {
    // Only an optional minus followed by digits passes. A "+", a blank, a tilde or a lone "-" each
    // fail.
    EXPECT_EQ(IsExitNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExitNumbers,
    ::testing::Values(ExitNumberCase{"Room", "3001", true}, ExitNumberCase{"NoKey", "-1", true},
                      ExitNumberCase{"Zero", "0", true}, ExitNumberCase{"Empty", "", false},
                      ExitNumberCase{"Tilde", "~", false}, ExitNumberCase{"TildeInside", "30~01", false},
                      ExitNumberCase{"MinusAlone", "-", false}, ExitNumberCase{"Letters", "abc", false},
                      ExitNumberCase{"TrailingBlank", "3001 ", false},
                      ExitNumberCase{"Plus", "+3001", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldFormat, UnreadableLinesOfAMissingRoomAreNone) {
    // A room that is absent yields no findings, and the worked example reads fully.
    EXPECT_TRUE(UnreadableLines(splitLines(kWorkedExample), "3002").empty());
    EXPECT_TRUE(UnreadableRooms(splitLines(kWorkedExample)).empty());
}

TEST(WorldFormat, LongLinesAreCutInFindings) {
    const std::string long_(100, 'x');
    const Lines lines = {"#3001", "Room~", "~", "30 0 0", long_, "S", "#9999", "$~"};
    EXPECT_EQ(
        UnreadableLines(lines, "3001"),
        (std::vector<std::string>{"Room 3001, line 5: \"" + std::string(60, 'x') + "...\" will be dropped"}));
}

TEST(WorldFormat, UnreadableMessageShowsTenFindingsAndCountsTheRest) {
    // No findings gives an empty message. Thirteen findings show the first ten and then "... and 3
    // more". Two findings show both, with no count line.
    EXPECT_EQ(UnreadableLinesMessage("zone/30.wld", {}), "");
    std::vector<std::string> findings;
    for (int i = 1; i <= 13; ++i) {
        findings.push_back("finding " + std::to_string(i));
    }
    std::string expected =
        "Some lines of zone/30.wld cannot be read by Quarven. What happens to them when the room "
        "holding them is changed:";
    for (int i = 1; i <= 10; ++i) {
        expected += "\nfinding " + std::to_string(i);
    }
    expected += "\n... and 3 more";
    EXPECT_EQ(UnreadableLinesMessage("zone/30.wld", findings), expected);
    findings.resize(2);
    EXPECT_EQ(
        UnreadableLinesMessage("zone/30.wld", findings),
        "Some lines of zone/30.wld cannot be read by Quarven. What happens to them when the room holding "
        "them is changed:\nfinding 1\nfinding 2");
}

TEST(WorldFormat, UnknownNumericTerrainIsStillFatalWithBlanksAfterIt) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    // The trailing blank after 99 does not stop the terrain being read as a number, so the unknown
    // value still throws.
    const auto room = ReadRoom(splitLines(roomWithNumbersLine("30 0 99 ")), "3001");
    ASSERT_TRUE(room);
    try {
        ToRoomForm(*room, defs);
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def File: WorldTerrain.def is missing");
    }
}

} // namespace
} // namespace quarven
