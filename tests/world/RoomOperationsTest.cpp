/*
 * Table-driven tests of the room-number helpers and of the edits that rewrite a whole world file's
 * lines. ChooseNewSuffix picks the two-digit suffix for a new room. CheckNewNumber judges a number
 * typed for the loaded room. NewRoomNumber joins a zone and a suffix. MoveRoom, InsertRoom and
 * RemoveRoomLines take and give the lines of a file built with test::worldFile. The last tests
 * cover picking a list entry from typed number text. Each parameterized suite names its cases from
 * the struct's name field and prints them through a PrintTo overload, so a failure reads as one
 * table row.
 */
#include "world/RoomEditor.h"
#include "world/WorldFileLines.h"
#include "world/WorldFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

// A small room record: header, name, one description line, "~", numbers line, "S".
Lines room(const std::string& number, const std::string& name, const std::string& end = "S") {
    // The end line is a parameter so that a test can pass "S " and get a record whose end marker
    // carries a trailing blank. The numbers line is always "30 0 0", whatever the room number.
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 0 0", end};
}

// Appends "#9999" and "$~" after the records, so every input and every expected result closes the
// way a written world file does.
Lines file(const std::vector<Lines>& rooms) {
    return test::worldFile(rooms);
}

// Gives the room numbers zone*100+from through zone*100+to, inclusive, as unpadded decimal text.
// For example, numbers(0, 99) gives "3000" .. "3099", which is 100 entries. The product is taken
// in long long because the zone is long long.
std::vector<std::string> numbers(int from, int to, long long zone = 30) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(std::to_string(zone * 100 + i));
    }
    return out;
}

// One ChooseNewSuffix row: the room numbers as the file's headers give them, and the suffix text
// expected back.
struct SuffixCase {
    const char* name;
    std::vector<std::string> list;
    std::string expected;
};

// Googletest finds this overload by argument-dependent lookup and uses it to show a failing
// parameter.
void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.name << " {";
    // A full zone is shown by its ends, so that the test's name stays short.
    if (c.list.size() > 5) {
        *os << c.list.front() << " .. " << c.list.back() << ", " << c.list.size() << " rooms";
    } else {
        // Lists of up to five numbers are shown whole, separated by commas.
        for (std::size_t i = 0; i < c.list.size(); ++i) {
            *os << (i > 0 ? ", " : "") << c.list[i];
        }
    }
    *os << "} -> \"" << c.expected << "\"";
}

class ChooseNewSuffixCases : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(ChooseNewSuffixCases, TakesTheFirstFreeSuffix) {
    // With every suffix 00..99 taken, the expected result is "100", one past the last two-digit
    // suffix.
    EXPECT_EQ(ChooseNewSuffix(GetParam().list), GetParam().expected);
}

// The rows show the rules the suffix choice must keep. It takes the smallest free suffix, not the
// one after the last room, so {"3001","3002"} gives "00". It compares numbers rather than text, so
// the short "0","1","3" and the padded "000","001","003" forms of zone zero both give "02", and
// trailing blanks in headers are ignored. For the unsorted {"3000","3002","3001"} the answer is
// "03", the smallest free suffix, not the first hole in list order.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseNewSuffixCases,
    ::testing::Values(SuffixCase{"EmptyList", {}, "00"},
                      SuffixCase{"GapInTheMiddle", {"3000", "3001", "3003"}, "02"},
                      SuffixCase{"ZeroBeforeTheFirst", {"3001", "3002"}, "00"},
                      SuffixCase{"AfterTheLast", {"3000", "3001"}, "02"},
                      SuffixCase{"FullZone", numbers(0, 99), "100"},
                      SuffixCase{"LastFree", numbers(0, 98), "99"},
                      SuffixCase{"ZoneZeroWithShortNumbers", {"0", "1", "3"}, "02"},
                      SuffixCase{"ZoneZeroInTheSkeletonsForm", {"000", "001", "003"}, "02"},
                      SuffixCase{"HeadersWithTrailingBlanks", {"3000 ", "3001  ", "3003"}, "02"},
                      SuffixCase{"OutOfOrderListNeverGivesATakenSuffix", {"3000", "3002", "3001"}, "03"}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults describe zone 30 with room 3001 loaded among 3000, 3001 and 3060, so most rows give
// only the typed text and the verdict.
struct NumberCase {
    const char* name;
    std::string typed;
    NumberCheck expected;
    long long zone = 30;
    std::string loadedHeader = "#3001";
    std::vector<std::string> list = {"3000", "3001", "3060"};
};

// The switch has no default case, so a value outside the four enumerators falls through to "?".
const char* checkName(NumberCheck check) {
    switch (check) {
    case NumberCheck::Unchanged:
        return "Unchanged";
    case NumberCheck::Invalid:
        return "Invalid";
    case NumberCheck::Taken:
        return "Taken";
    case NumberCheck::Accepted:
        return "Accepted";
    }
    return "?";
}

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.typed << "\" in zone " << c.zone << " at \"" << c.loadedHeader << "\" -> "
        << checkName(c.expected);
}

class CheckNewNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CheckNewNumberCases, JudgesTheTypedNumber) {
    const NumberCase& c = GetParam();
    // The arguments are the typed text, the open zone, the loaded room's header line with its "#",
    // and the numbers listed in the file.
    EXPECT_EQ(CheckNewNumber(c.typed, c.zone, c.loadedHeader, c.list), c.expected);
}

// 92233720368547757 * 100 + 99 = 9223372036854775799, which is 8 below the long long maximum
// 9223372036854775807. Zone kLargestZone+1 starts at 9223372036854775800, but its suffix 99 would
// overflow.
constexpr long long kLargestZone = 92233720368547757; // its room 99 is the largest long long ending in 99

// Typed text is compared by value, so "003060" is Taken like 3060 and "03001" is Unchanged like
// 3001. Only the top of the zone is enforced: "25" in zone 30 is Accepted, while "3100" is
// Invalid. The loaded room's own number, such as "4711", stays Unchanged even above the zone.
// Anything but plain digits is Invalid, including an empty string, "-5" and a leading blank, and
// so is text beyond long long. In zone kLargestZone+1, "9223372036854775807" is still Accepted.
// Zones below zero accept nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckNewNumberCases,
    ::testing::Values(
        NumberCase{"SameNumber", "3001", NumberCheck::Unchanged},
        NumberCase{"FreeNumber", "3050", NumberCheck::Accepted},
        NumberCase{"LastOfTheZone", "3099", NumberCheck::Accepted},
        NumberCase{"AboveTheZone", "3100", NumberCheck::Invalid},
        NumberCase{"BelowTheZoneIsNotRefused", "25", NumberCheck::Accepted},
        NumberCase{"AnotherRoomsNumber", "3060", NumberCheck::Taken},
        NumberCase{"AnotherRoomsNumberWithLeadingZeros", "003060", NumberCheck::Taken},
        NumberCase{"Letters", "30a5", NumberCheck::Invalid}, NumberCase{"Empty", "", NumberCheck::Invalid},
        NumberCase{"Negative", "-5", NumberCheck::Invalid},
        NumberCase{"Spaces", " 3050", NumberCheck::Invalid},
        NumberCase{"LeadingZeroOfAFreeNumber", "03050", NumberCheck::Accepted},
        NumberCase{"LeadingZeroOfTheSameNumber", "03001", NumberCheck::Unchanged},
        NumberCase{"Huge", "123456789012345678901234", NumberCheck::Invalid},
        NumberCase{"PaddedHeaderLeftAlone", "03001", NumberCheck::Unchanged, 30, "#03001", {"3000", "03001"}},
        NumberCase{"PaddedHeaderTypedPlain", "3001", NumberCheck::Unchanged, 30, "#03001", {"3000", "03001"}},
        NumberCase{"ShortPaddedHeaderLeftAlone", "05", NumberCheck::Unchanged, 30, "#05", {"05", "3001"}},
        NumberCase{"ListedWithLeadingZero", "3001", NumberCheck::Taken, 30, "#05", {"05", "03001"}},
        NumberCase{
            "HeaderWithTrailingBlank", "3001", NumberCheck::Unchanged, 30, "#3001 ", {"3000", "3001 "}},
        NumberCase{
            "TakenByAHeaderWithTrailingBlank", "3002", NumberCheck::Taken, 30, "#3000", {"3000", "3002 "}},
        NumberCase{"NumberAboveTheZoneLeftAlone", "4711", NumberCheck::Unchanged, 30, "#4711", {"4711"}},
        NumberCase{"ZoneZeroSkeletonRoom", "000", NumberCheck::Unchanged, 0, "#000", {"000"}},
        NumberCase{"ZoneZeroOneIsZeroZeroOne", "1", NumberCheck::Unchanged, 0, "#001", {"000", "001"}},
        NumberCase{"ZoneZeroPlainRoom", "0", NumberCheck::Unchanged, 0, "#0", {"0", "1", "3"}},
        NumberCase{"ZoneZeroPaddedTypedForPlain", "003", NumberCheck::Taken, 0, "#0", {"0", "1", "3"}},
        NumberCase{"ZoneZeroFree", "02", NumberCheck::Accepted, 0, "#0", {"0", "1", "3"}},
        NumberCase{"ZoneZeroLast", "099", NumberCheck::Accepted, 0, "#0", {"0", "1", "3"}},
        NumberCase{"ZoneZeroAbove", "100", NumberCheck::Invalid, 0, "#0", {"0", "1", "3"}},
        NumberCase{"LargestZoneLastRoom",
                   "9223372036854775799",
                   NumberCheck::Accepted,
                   kLargestZone,
                   "#9223372036854775700",
                   {"9223372036854775700"}},
        NumberCase{"BeyondALongLong",
                   "9223372036854775808",
                   NumberCheck::Invalid,
                   kLargestZone + 1,
                   "#9223372036854775800",
                   {"9223372036854775800"}},
        NumberCase{"LargestLongLongInAZoneBeyondIt",
                   "9223372036854775807",
                   NumberCheck::Accepted,
                   kLargestZone + 1,
                   "#9223372036854775800",
                   {"9223372036854775800"}},
        NumberCase{"NegativeZoneHasNoNumbers", "5", NumberCheck::Invalid, -1, "#9", {"9"}},
        NumberCase{"SmallestZoneNumber",
                   "5",
                   NumberCheck::Invalid,
                   std::numeric_limits<long long>::min(),
                   "#9",
                   {"9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected is nullopt where the zone and suffix give no room number.
struct NewNumberCase {
    const char* name;
    long long zone;
    std::string suffix;
    std::optional<std::string> expected;
};

void PrintTo(const NewNumberCase& c, std::ostream* os) {
    *os << c.name << " zone " << c.zone << " suffix " << c.suffix << " -> " << c.expected.value_or("none");
}

class NewRoomNumberCases : public ::testing::TestWithParam<NewNumberCase> {};

TEST_P(NewRoomNumberCases, JoinsTheZoneAndTheSuffix) {
    // Zone 0 pads to three digits ("07" gives "007"), and zone 30 with "02" gives "3002". A zone
    // whose hundredfold exceeds long long, or a negative zone, gives nullopt.
    EXPECT_EQ(NewRoomNumber(GetParam().zone, GetParam().suffix), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewRoomNumberCases,
    ::testing::Values(NewNumberCase{"Zone30", 30, "02", "3002"},
                      NewNumberCase{"ZoneZeroFirstIsTheSkeletonsForm", 0, "00", "000"},
                      NewNumberCase{"ZoneZero", 0, "07", "007"},
                      NewNumberCase{"LargestZone", kLargestZone, "99", "9223372036854775799"},
                      NewNumberCase{"ZoneBeyondTheLargest", kLargestZone + 1, "00", std::nullopt},
                      NewNumberCase{"LargestLongLongAsZone", std::numeric_limits<long long>::max(), "00",
                                    std::nullopt},
                      NewNumberCase{"NegativeZone", -3, "00", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// MoveRoom takes the record under the loaded header out and puts the moved record in number order.
// Here 3050 lands between 3000 and 3060.
TEST(MoveRoom, PlacesTheRoomBetweenItsNeighbours) {
    const Lines lines = file({room("3000", "A"), room("3001", "B"), room("3060", "C")});
    const Lines moved = room("3050", "B");
    EXPECT_EQ(MoveRoom(lines, "#3001", "3050", moved), file({room("3000", "A"), moved, room("3060", "C")}));
}

// 3099 sorts after 3060, so the moved record goes directly before the closing "#9999" and "$~".
TEST(MoveRoom, SuffixNinetyNineGoesLast) {
    const Lines lines = file({room("3000", "A"), room("3001", "B"), room("3060", "C")});
    const Lines moved = room("3099", "B");
    EXPECT_EQ(MoveRoom(lines, "#3001", "3099", moved), file({room("3000", "A"), room("3060", "C"), moved}));
}

// 3000 is below every remaining number, so it becomes the first record of the file.
TEST(MoveRoom, SmallestSuffixGoesFirst) {
    const Lines lines = file({room("3001", "A"), room("3002", "B")});
    const Lines moved = room("3000", "B");
    EXPECT_EQ(MoveRoom(lines, "#3002", "3000", moved), file({moved, room("3001", "A")}));
}

// The record ending in "S " is carried over unchanged. The line after "$~" is gone, because the
// file's end is written anew.
TEST(MoveRoom, OtherRecordsTravelUnchangedAndTheEndIsRewritten) {
    const Lines odd = room("3005", "Odd", "S ");
    Lines lines = file({room("3000", "A"), odd, room("3010", "C")});
    lines.emplace_back("trailing garbage");
    const Lines moved = room("3007", "A");
    EXPECT_EQ(MoveRoom(lines, "#3000", "3007", moved), file({odd, moved, room("3010", "C")}));
}

// The input has "$~" without "#9999". The result still has exactly one "#9999" and "$~" pair.
TEST(MoveRoom, EndMarkerWithoutItsHeaderIsNotDoubled) {
    Lines lines = room("3000", "A");
    lines.emplace_back("$~");
    const Lines moved = room("3050", "A");
    EXPECT_EQ(MoveRoom(lines, "#3000", "3050", moved), file({moved}));
}

// NewRoomBody gives the record without its header. InsertRoom adds "#3002" plus that body directly
// after the room with suffix 01.
TEST(InsertRoom, NewRoomGoesAfterThePreviousSuffix) {
    const Lines lines = file({room("3000", "A"), room("3001", "B"), room("3003", "D")});
    const Lines body = NewRoomBody(30);
    Lines added = {"#3002"};
    added.insert(added.end(), body.begin(), body.end());
    EXPECT_EQ(InsertRoom(lines, 30, "02", body),
              file({room("3000", "A"), room("3001", "B"), added, room("3003", "D")}));
}

// Suffix 00 has no previous room, so the new record opens the file.
TEST(InsertRoom, SuffixZeroGoesFirst) {
    const Lines lines = file({room("3001", "B")});
    const Lines body = NewRoomBody(30);
    Lines added = {"#3000"};
    added.insert(added.end(), body.begin(), body.end());
    EXPECT_EQ(InsertRoom(lines, 30, "00", body), file({added, room("3001", "B")}));
}

// Room 3001 is absent, so InsertRoom has nowhere to place suffix 02 and gives an empty result
// rather than searching for another spot.
TEST(InsertRoom, MissingPreviousRoomGivesNothing) {
    const Lines lines = file({room("3000", "A"), room("3003", "D")});
    EXPECT_FALSE(InsertRoom(lines, 30, "02", NewRoomBody(30)));
}

// In zone zero the new header takes the three-digit form "#002", matching the neighbours.
TEST(InsertRoom, ZoneZeroRoomsTakeTheSkeletonsForm) {
    const Lines lines = file({room("000", "A"), room("001", "B"), room("003", "D")});
    const Lines body = NewRoomBody(0);
    Lines added = {"#002"};
    added.insert(added.end(), body.begin(), body.end());
    EXPECT_EQ(InsertRoom(lines, 0, "02", body),
              file({room("000", "A"), room("001", "B"), added, room("003", "D")}));
}

// The removed span runs from "#3001" up to, but not including, the next header.
TEST(RemoveRoomLines, TakesTheRecordUpToTheNextHeader) {
    const Lines lines = file({room("3000", "A"), room("3001", "B"), room("3002", "C")});
    EXPECT_EQ(RemoveRoomLines(lines, "3001"), file({room("3000", "A"), room("3002", "C")}));
}

// The line after "$~" disappears as well, since the file's end is rewritten.
TEST(RemoveRoomLines, DropsLinesAfterTheEndMarker) {
    Lines lines = file({room("3000", "A"), room("3001", "B")});
    lines.emplace_back("after the end");
    EXPECT_EQ(RemoveRoomLines(lines, "3000"), file({room("3001", "B")}));
}

// An unknown number returns the lines as they came in.
TEST(RemoveRoomLines, UnknownNumberChangesNothing) {
    const Lines lines = file({room("3000", "A")});
    EXPECT_EQ(RemoveRoomLines(lines, "3005"), lines);
}

// Builds list entries shaped like the room list: the number, and the text "N - Room N".
std::vector<ListEntry> entries(const std::vector<std::string>& numbersList) {
    std::vector<ListEntry> out;
    for (const std::string& n : numbersList) {
        out.push_back({n, n + " - Room " + n});
    }
    return out;
}

TEST(Selection, LastEntryStartingWithTheNumberText) {
    // LastEntryStartingWith gives the index of the last entry whose text starts with the given
    // text, or -1 if none does.
    EXPECT_EQ(LastEntryStartingWith(entries({"3001", "3002"}), "300"), 1);
    EXPECT_EQ(LastEntryStartingWith(entries({"3001", "3002"}), "301"), -1);
}

TEST(Selection, ExactNumberWinsOverLongerNumbers) {
    // An exact number wins, so "5" picks index 0 over "50" and "59". Without an exact match, "300"
    // falls back to the last prefix match, index 1.
    EXPECT_EQ(EntryIndexForNumber(entries({"5", "50", "59"}), "5"), 0);
    EXPECT_EQ(EntryIndexForNumber(entries({"3001", "3002"}), "300"), 1);
    EXPECT_EQ(EntryNumber("3001 - The Temple Square"), "3001");
}

} // namespace
} // namespace quarven
