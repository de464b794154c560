/*
 * Checks how area-file lines are split into records. FindFileEnd locates the file's end, and
 * ScanRecords gives each record's header, end and next line using a skip rule. GenerateList,
 * FindHeader, ReplaceRecordLines, CloneBody, UpToEndMarker and WorkingCopyLinesFrom must all agree
 * with those spans. Two skip rules are used: room-like records end after "S", and object-like
 * records run to the next "#" line. Cases with a "$~" line inside a record check that only the
 * file's last end marker ends the records. ReplaceRecordAndList is compared with separate replace,
 * list and scan calls, both after walking the lines and after being handed the previous layout.
 */
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

// A room-like rule: a record ends after its line "S" (the header is tested first).
std::size_t skipToS(const Lines& lines, std::size_t header) {
    // The scan starts at the header itself and returns one past "S". With no "S" it returns
    // lines.size(), which the caller then caps.
    for (std::size_t i = header; i < lines.size(); ++i) {
        if (lines[i] == "S") {
            return i + 1;
        }
    }
    return lines.size();
}

// An object-like rule: a record runs to the next line that begins with "#".
std::size_t skipToHeader(const Lines& lines, std::size_t header) {
    std::size_t i = header + 1;
    // Empty lines are tested before [0] is read, and they count as part of the record.
    while (i < lines.size() && (lines[i].empty() || lines[i][0] != '#')) {
        ++i;
    }
    return i;
}

Lines room(const std::string& number, const std::string& name) {
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 0 0", "S"};
}

Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Keeps only the record numbers, so checks compare the list's order and membership.
std::vector<std::string> numbers(const std::vector<ListEntry>& entries) {
    std::vector<std::string> out;
    for (const ListEntry& entry : entries) {
        out.push_back(entry.number);
    }
    return out;
}

// --- the end of the file ------------------------------------------------------------------------

struct EndCase {
    // begin is the end's header line when a "#" line comes just before the marker, otherwise the
    // marker itself; after is one past the marker.
    const char* name;
    Lines lines;
    std::size_t begin;
    std::size_t after;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class FileEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(FileEndTest, IsTheLastEndMarkerWithItsHeader) {
    const FileEnd end = FindFileEnd(GetParam().lines);
    EXPECT_EQ(end.begin, GetParam().begin);
    EXPECT_EQ(end.after, GetParam().after);
}

// Rooms 3000 (6 lines) and 3001 (6 lines) followed by each kind of end real files have.
INSTANTIATE_TEST_SUITE_P(
    Ends, FileEndTest,
    ::testing::Values(
        EndCase{"OwnEnd", join({room("3000", "A"), room("3001", "B"), {"#9999", "$~"}}), 12, 14},
        EndCase{"FiveNines", join({room("3000", "A"), room("3001", "B"), {"#99999", "$~"}}), 12, 14},
        EndCase{"OtherHeader", join({room("3000", "A"), room("3001", "B"), {"#22000", "$~"}}), 12, 14},
        EndCase{"BareDollar", join({room("3000", "A"), room("3001", "B"), {"$"}}), 12, 13},
        EndCase{"BareEndMarker", join({room("3000", "A"), room("3001", "B"), {"$~"}}), 12, 13},
        EndCase{"HeaderAndBareDollar", join({room("3000", "A"), room("3001", "B"), {"#99999", "$"}}), 12, 14},
        EndCase{"TriggerBeforeTheEnd", join({room("3000", "A"), room("3001", "B"), {"T 2", "$"}}), 13, 14},
        EndCase{"LinesAfterTheEnd", join({room("3000", "A"), {"#9999", "$~", "junk", ""}}), 6, 8},
        EndCase{"NameDollarAboveTheEnd", join({room("3000", "$"), room("3001", "B"), {"#9999", "$~"}}), 12,
                14},
        EndCase{"NoEnd", join({room("3000", "A"), room("3001", "B")}), 12, 12}, EndCase{"Empty", {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileEndTest, EndMarkersAreDollarTildeAndBareDollar) {
    // Only the exact lines "$~" and "$" are end markers: a trailing blank, a lone tilde or an
    // empty line are not.
    EXPECT_TRUE(IsEndMarker("$~"));
    EXPECT_TRUE(IsEndMarker("$"));
    EXPECT_FALSE(IsEndMarker("$~ "));
    EXPECT_FALSE(IsEndMarker("~"));
    EXPECT_FALSE(IsEndMarker(""));
}

// --- records ------------------------------------------------------------------------------------

TEST(ScanRecordsTest, LinesBetweenRecordsBelongToTheRecordBefore) {
    const Lines lines = join({room("100", "A"), {"T 24"}, room("101", "B"), {"T 158", "$~"}});
    const RecordLayout layout = ScanRecords(lines, skipToS);
    ASSERT_EQ(layout.records.size(), 2u);
    EXPECT_EQ(layout.records[0].header, 0u);
    EXPECT_EQ(layout.records[0].end, 6u);
    EXPECT_EQ(layout.records[0].next, 7u);
    EXPECT_EQ(layout.records[1].header, 7u);
    EXPECT_EQ(layout.records[1].end, 13u);
    EXPECT_EQ(layout.records[1].next, 14u);
    EXPECT_EQ(layout.end.begin, 14u);
}

TEST(ScanRecordsTest, ASkipRuleCannotRunPastTheEnd) {
    const Lines lines{"#100", "A~", "no S line", "#9999", "$~"};
    const RecordLayout layout = ScanRecords(lines, skipToS);
    ASSERT_EQ(layout.records.size(), 1u);
    EXPECT_EQ(layout.records[0].end, 3u);
}

TEST(ScanRecordsTest, ObjectLikeRecordsRunToTheNextHeader) {
    const Lines lines{"#3000", "sword~", "a sword~", "$~", "#3001", "axe~", "an axe~", "$~"};
    EXPECT_EQ(numbers(GenerateList(lines, RecordRules{AreaKind::Object, 2, skipToHeader})),
              (std::vector<std::string>{"3000", "3001"}));
}

// A "$" typed as a name, exit keyword or extra-description keyword is written as the line "$~":
// it stands inside its record and ends nothing, whichever end the file has.
struct DollarCase {
    const char* name;
    Lines end;
};

void PrintTo(const DollarCase& c, std::ostream* os) {
    *os << c.name;
}

class DollarNameTest : public ::testing::TestWithParam<DollarCase> {};

Lines roomNamedDollarThenTwo(const Lines& end) {
    Lines dollar = room("3000", "$");
    Lines extra{"#3001", "B~", "~", "30 0 0", "D0", "~", "$~", "0 -1 3000", "E", "$~", "~", "S"};
    return join({dollar, extra, room("3002", "C"), end});
}

TEST_P(DollarNameTest, ListKeepsEveryRecord) {
    const Lines lines = roomNamedDollarThenTwo(GetParam().end);
    const auto entries = GenerateList(lines, RecordRules{AreaKind::World, 1, skipToS});
    EXPECT_EQ(numbers(entries), (std::vector<std::string>{"3000", "3001", "3002"}));
    // The list text is "number - name" with the name's closing tilde dropped.
    EXPECT_EQ(entries[0].text, "3000 - $");
}

TEST_P(DollarNameTest, CommitKeepsTheRecordsAfterIt) {
    const Lines lines = roomNamedDollarThenTwo(GetParam().end);
    // Putting back the identical record gives the input unchanged, end lines included.
    const auto replaced = ReplaceRecordLines(lines, "3000", skipToS, room("3000", "$"));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, lines);
    const auto later = ReplaceRecordLines(lines, "3002", skipToS, room("3002", "Changed"));
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, join({room("3000", "$"),
                            {"#3001", "B~", "~", "30 0 0", "D0", "~", "$~", "0 -1 3000", "E", "$~", "~", "S"},
                            room("3002", "Changed"),
                            GetParam().end}));
}

TEST_P(DollarNameTest, HeaderLookupFindsTheRecordsAfterIt) {
    const Lines lines = roomNamedDollarThenTwo(GetParam().end);
    EXPECT_EQ(FindHeader(lines, "3002", skipToS), 18u);
    // The last marker is the file's last line, so UpToEndMarker keeps every line and does not stop
    // at the earlier "$~" lines.
    EXPECT_EQ(UpToEndMarker(lines), lines);
}

INSTANTIATE_TEST_SUITE_P(Ends, DollarNameTest,
                         ::testing::Values(DollarCase{"OwnEnd", {"#9999", "$~"}},
                                           DollarCase{"FiveNines", {"#99999", "$~"}},
                                           DollarCase{"OtherHeader", {"#22000", "$~"}},
                                           DollarCase{"BareDollar", {"$"}},
                                           DollarCase{"BareEndMarker", {"$~"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderLookupTest, AHeaderLineInsideAnotherRecordIsNotTheRecord) {
    const Lines lines = join({{"#3000", "A~", "#3001", "is what the sign says.", "~", "30 0 0", "S"},
                              room("3001", "B"),
                              {"#9999", "$~"}});
    EXPECT_EQ(FindHeader(lines, "3001", skipToS), 7u);
    const auto replaced = ReplaceRecordLines(lines, "3001", skipToS, room("3001", "Changed"));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, join({{"#3000", "A~", "#3001", "is what the sign says.", "~", "30 0 0", "S"},
                               room("3001", "Changed"),
                               {"#9999", "$~"}}));
}

TEST(HeaderLookupTest, NothingPastTheEndIsFound) {
    // A record placed after the file's end is never found, and replacing it fails.
    const Lines lines = join({room("3000", "A"), {"#9999", "$~"}, room("3001", "Past the end")});
    EXPECT_FALSE(FindHeader(lines, "3001", skipToS));
    EXPECT_FALSE(ReplaceRecordLines(lines, "3001", skipToS, room("3001", "X")));
}

TEST(CloneBodyTest, AHeaderLineInsideTheRecordDoesNotCutTheBody) {
    const Lines lines =
        join({{"#3000", "A~", "#1 in the zone", "~", "30 0 0", "S"}, room("3001", "B"), {"#9999", "$~"}});
    // The body drops the header but keeps the "#1 in the zone" line, since that line is not a
    // record header.
    EXPECT_EQ(CloneBody(lines, "3000", skipToS), (Lines{"A~", "#1 in the zone", "~", "30 0 0", "S"}));
}

TEST(CloneBodyTest, TakesTheLinesBetweenRecordsAfterIt) {
    const Lines lines = join({room("100", "A"), {"T 24"}, room("101", "B"), {"$~"}});
    // Room 100's body takes "T 24" with it, while room 101's body stops before the "$~".
    EXPECT_EQ(CloneBody(lines, "100", skipToS), (Lines{"A~", "About A.", "~", "30 0 0", "S", "T 24"}));
    EXPECT_EQ(CloneBody(lines, "101", skipToS), (Lines{"B~", "About B.", "~", "30 0 0", "S"}));
}

TEST(WorkingCopyLinesTest, OnlyTheHeaderThatEndsTheFileIsRewritten) {
    // Zone 99: room 9995 named "$" reads "#9995", "$~" and is a room, not the end.
    const Lines area = join({room("9995", "$"), room("9996", "B"), {"#99999", "$~"}});
    const Lines expected = join({room("9995", "$"), room("9996", "B"), {"#9999", "$~"}});
    // Only the file's final "#99999" becomes "#9999". The "#9995" and "$~" lines that open the
    // room stay as they are, and both rooms are still listed.
    EXPECT_EQ(WorkingCopyLinesFrom(area, AreaKind::World), expected);
    EXPECT_EQ(numbers(GenerateList(expected, RecordRules{AreaKind::World, 1, skipToS})),
              (std::vector<std::string>{"9995", "9996"}));
}

// --- a commit's replace and list in one walk ----------------------------------------------------

struct ReplaceListCase {
    const char* name;
    Lines lines;
    std::string number;
    Lines record;
    bool objectLike = false; // records run to the next header, else to their "S"
};

void PrintTo(const ReplaceListCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> texts(const std::vector<ListEntry>& entries) {
    std::vector<std::string> out;
    for (const ListEntry& entry : entries) {
        // Number and text are joined so that one comparison checks both.
        out.push_back(entry.number + "|" + entry.text);
    }
    return out;
}

const Lines kEnd{"#9999", "$~"};

// Flattens each record's header, end and next, then the end's begin and after, so two layouts
// compare as plain vectors.
std::vector<std::size_t> spans(const RecordLayout& layout) {
    std::vector<std::size_t> out;
    for (const RecordSpan& span : layout.records) {
        out.insert(out.end(), {span.header, span.end, span.next});
    }
    out.insert(out.end(), {layout.end.begin, layout.end.after});
    return out;
}

class ReplaceAndListTest : public ::testing::TestWithParam<ReplaceListCase> {};

TEST_P(ReplaceAndListTest, GivesTheReplacedLinesAndTheirList) {
    const ReplaceListCase& c = GetParam();
    const RecordRules rules{AreaKind::World, 1, c.objectLike ? SkipRule(skipToHeader) : SkipRule(skipToS)};
    // The separate replace is the reference, and the combined call must fail in exactly the same
    // cases, as Absent does.
    const auto expected = ReplaceRecordLines(c.lines, c.number, rules.skip, c.record);
    const auto replaced = ReplaceRecordAndList(c.lines, c.number, rules, c.record);
    ASSERT_EQ(replaced.has_value(), expected.has_value());
    if (!expected) {
        return;
    }
    EXPECT_EQ(replaced->lines, *expected);
    // The list and layout must be what GenerateList and ScanRecords give for the replaced lines.
    EXPECT_EQ(texts(replaced->list), texts(GenerateList(*expected, rules)));
    EXPECT_EQ(spans(replaced->layout), spans(ScanRecords(*expected, rules.skip)));

    // The next commit, handed the layout this one made, gives what walking the file gives.
    const Lines again = join({c.record, {"again"}});
    const auto walked = ReplaceRecordAndList(replaced->lines, c.number, rules, again);
    // The layout from the previous commit is passed as a starting point; the results must equal
    // those of walking the lines afresh.
    const auto handed = ReplaceRecordAndList(replaced->lines, c.number, rules, again, &replaced->layout);
    ASSERT_EQ(handed.has_value(), walked.has_value());
    if (walked) {
        EXPECT_EQ(handed->lines, walked->lines);
        EXPECT_EQ(texts(handed->list), texts(walked->list));
        EXPECT_EQ(spans(handed->layout), spans(walked->layout));
    }
}

TEST(ReplaceAndList, ALayoutThatDoesNotFitTheLinesIsNotUsed) {
    const RecordRules rules{AreaKind::World, 1, skipToS};
    const Lines lines = join({room("3000", "A"), room("3001", "B"), kEnd});
    // Dropping the last record and pushing the end 3 lines further gives a layout that does not
    // match the lines. The call must ignore it and still replace 3001 correctly.
    RecordLayout wrong = ScanRecords(lines, skipToS);
    wrong.records.pop_back();
    wrong.end.after += 3;
    const auto replaced = ReplaceRecordAndList(lines, "3001", rules, room("3001", "Changed"), &wrong);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->lines, join({room("3000", "A"), room("3001", "Changed"), kEnd}));
}

// In ReadsOn, the new record has no "S", so under skipToS it reads into room 3001. In OtherHeader,
// the replacement carries header 3005. In DollarNameInAFileWithoutItsEnd, the file has no end and
// the new name adds a "$~" line. The last two cases use the object-like rule, one with a record
// that is just its header.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAndListTest,
    ::testing::Values(
        ReplaceListCase{"Renamed", join({room("3000", "A"), room("3001", "B"), room("3002", "C"), kEnd}),
                        "3001", room("3001", "Changed")},
        ReplaceListCase{"Longer", join({room("3000", "A"), room("3001", "B"), kEnd}), "3000",
                        join({room("3000", "A"), {"extra"}})},
        ReplaceListCase{"LinesBetweenRecords",
                        join({room("3000", "A"), {"T 12", "T 13"}, room("3001", "B"), kEnd}), "3000",
                        room("3000", "Changed")},
        ReplaceListCase{"Absent", join({room("3000", "A"), kEnd}), "3005", room("3005", "X")},
        ReplaceListCase{"Duplicate", join({room("3000", "A"), room("3000", "Second"), kEnd}), "3000",
                        room("3000", "First")},
        // The new record reads on into the next one: the list is made afresh.
        ReplaceListCase{
            "ReadsOn", join({room("3000", "A"), room("3001", "B"), kEnd}), "3000", {"#3000", "A~", "no end"}},
        ReplaceListCase{"OtherHeader", join({room("3000", "A"), room("3001", "B"), kEnd}), "3000",
                        room("3005", "Moved")},
        ReplaceListCase{"DollarNameInAFileWithoutItsEnd", join({room("3000", "A"), room("3001", "B")}),
                        "3000", room("3000", "$")},
        ReplaceListCase{"NameOutsideAShortRecord",
                        join({room("3000", "A"), room("3001", "B"), kEnd}),
                        "3000",
                        {"#3000"},
                        true},
        ReplaceListCase{"HeaderToHeader",
                        join({{"#1", "one~", "x"}, {"#2", "two~"}, {"#3", "three~"}, kEnd}),
                        "2",
                        {"#2", "second~", "more", "lines"},
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarven
