/*
 * Unit tests of def-file parsing and DefTable lookups. ReadDefFields splits text into records with
 * a fixed field count. Commas and line breaks both separate fields, unquoted fields are trimmed,
 * quoted fields are kept whole, and an incomplete last record is dropped. DefTable maps between
 * names and values in a named file: flag names sum into a value and a value splits back into
 * names, codes map to single names, and spells.def maps spell names to numbers. DefDir gives each
 * test a fresh directory, and the plain table rereads each file on every lookup.
 */
#include "defs/DefTable.h"
#include "store/FatalError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// A def directory holding the small files the lookups are tried on.
class DefDir {
public:
    // m_defs is built before any file exists. This works because lookups read the files anew, and
    // because m_dir is declared first and so is constructed first.
    DefDir() : m_defs(m_dir.file("def")) {
        // The third field is the marker: SECOND's -1 and M_FOUR's -3 decide what OfferedNames
        // returns.
        m_dir.writeLines("def/Flags.def", {"FIRST,1,0", "SECOND,2,-1", "THIRD,4,0"});
        m_dir.writeLines("def/Codes.def", {"CODE_A,0,0", "CODE_B,1,0"});
        m_dir.writeLines("def/Misc.def", {"M_ONE,1,0", "M_TWO,2,0", "M_FOUR,4,-3"});
        m_dir.writeLines("def/Gaps.def", {"ONE,1,0", "FOUR,4,0", "SIXTEEN,16,0"});
        // Spell records have six fields. Heal and Old Heal share number 28, which SpellLookups
        // uses to show that the later record wins.
        m_dir.writeLines("def/spells.def", {"Armor,1,0,0,0,0", "Heal,28,0,0,0,0", "Old Heal,28,-1,1,1,1",
                                            "Fireball,26,1,0,0,0"});
    }
    const DefTable& defs() const { return m_defs; }
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
    DefTable m_defs;
};

TEST(ReadDefFields, SplitsRecordsOfThreeFieldsAcrossLines) {
    // CR LF, a bare LF and a bare CR each end a line, and the trailing CR still closes the last
    // record.
    const auto records = ReadDefFields("A,1,0\r\nB,2,-1\nC,4,0\r", 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"A", "1", "0"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"B", "2", "-1"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"C", "4", "0"}));
}

TEST(ReadDefFields, QuotedFieldKeepsCommasAndInnerSpaces) {
    // Spaces outside the quotes are trimmed, so " 3 " becomes "3", while " padded " keeps its
    // spaces.
    const auto records = ReadDefFields("\"Slash, heavy\" , 3 ,0\r\n\" padded \",4,0\r\n", 3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"Slash, heavy", "3", "0"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{" padded ", "4", "0"}));
}

TEST(ReadDefFields, SpacesAroundUnquotedFieldsAreDropped) {
    const auto records = ReadDefFields("  Dark Room  ,\t1 , 0  \r\n", 3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"Dark Room", "1", "0"}));
}

TEST(ReadDefFields, LineBreaksAnywhereSeparateFields) {
    // One record split over three lines, one record per line, and two records on one line.
    const auto records = ReadDefFields("A,\r\n1\r\n,0\r\nB\r\n2\r\n0\r\nC,4,0,D,8,0\r\n", 3);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"A", "1", "0"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"B", "2", "0"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"C", "4", "0"}));
    EXPECT_EQ(records[3], (std::vector<std::string>{"D", "8", "0"}));
}

TEST(ReadDefFields, BlankLinesAndIncompleteLastRecordAreIgnored) {
    // Blank lines add no empty fields, and "B,2" lacks its third field, so only A's record comes
    // back.
    const auto records = ReadDefFields("\r\n\r\nA,1,0\r\n\r\n\r\nB,2\r\n", 3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"A", "1", "0"}));
}

TEST(ReadDefFields, EmptyFieldBetweenCommasIsKept) {
    // Two adjacent commas give an empty field, unlike a blank line.
    const auto records = ReadDefFields("A,,0\r\n", 3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"A", "", "0"}));
}

TEST(ReadDefFields, SixFieldSpellRecords) {
    // The comma after "1" ends that field, so the line break after it adds no empty field. The
    // last record counts without a final newline.
    const auto records = ReadDefFields("\"Cure Light\",16,0,-1,1,\r\n0\r\nHeal,28,0,0,0,0", 6);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"Cure Light", "16", "0", "-1", "1", "0"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"Heal", "28", "0", "0", "0", "0"}));
}

TEST(DefTable, FileWithQuotedCommasAndSplitRecordsIsLookedUp) {
    TempDir dir;
    // Values 1, 2 and 4 make 7 name all three records. The comma inside "Slash, heavy" is kept in
    // the name.
    dir.write("def/Odd.def", "\"Slash, heavy\",1,\r\n0\r\n  \"Crush\" ,\r\n2,0\r\nPlain , 4 , 0");
    const DefTable defs(dir.file("def"));
    EXPECT_EQ(defs.NameToValue("Odd.def", "Slash, heavy"), 1);
    EXPECT_EQ(defs.ValueToNames("Odd.def", 7), "Slash, heavy, Crush, Plain");
    EXPECT_EQ(defs.ValueToName("Odd.def", 4), "Plain");
}

// Marker "0" is always offered, and "-1" only when restrict is false. The other markers tried
// here, "-3", "-2" and "1", are never offered.
TEST(IsOffered, FollowsMarkerAndRestrictOption) {
    EXPECT_TRUE(IsOffered("0", true));
    EXPECT_TRUE(IsOffered("0", false));
    EXPECT_TRUE(IsOffered("-1", false));
    EXPECT_FALSE(IsOffered("-1", true));
    EXPECT_FALSE(IsOffered("-3", false));
    EXPECT_FALSE(IsOffered("-2", false));
    EXPECT_FALSE(IsOffered("1", false));
}

// The separator is exactly ", ". An empty string gives no names, not one empty name.
TEST(NameLists, SplitAndJoinAtCommaSpace) {
    EXPECT_EQ(SplitNameList(""), std::vector<std::string>{});
    EXPECT_EQ(SplitNameList("A"), std::vector<std::string>{"A"});
    EXPECT_EQ(SplitNameList("A, B C, D"), (std::vector<std::string>{"A", "B C", "D"}));
    EXPECT_EQ(JoinNameList({"A", "B C"}), "A, B C");
    EXPECT_EQ(JoinNameList({}), "");
}

// With restrict on, SECOND (-1) is left out. M_FOUR (-3) is left out either way.
TEST(DefTable, OfferedNamesFollowRestrictOptionInFileOrder) {
    DefDir d;
    EXPECT_EQ(d.defs().OfferedNames("Flags.def", true), (std::vector<std::string>{"FIRST", "THIRD"}));
    EXPECT_EQ(d.defs().OfferedNames("Flags.def", false),
              (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
    EXPECT_EQ(d.defs().OfferedNames("Misc.def", false), (std::vector<std::string>{"M_ONE", "M_TWO"}));
}

struct SumCase {
    std::string name;
    std::string file;
    std::string list;
    long long sum;
};

void PrintTo(const SumCase& c, std::ostream* os) {
    *os << c.file << " \"" << c.list << "\"";
}

class NamesToSumCases : public testing::TestWithParam<SumCase> {};

// Records are walked in file order while names are taken from the front of the list. For "FIRST,
// THIRD", FIRST matches record 1 (sum 1), SECOND is passed, and THIRD matches record 3 (sum 5).
// For "THIRD, FIRST", FIRST's record has already been passed by then, so the sum is 4.
TEST_P(NamesToSumCases, TakesNamesFromTheFrontAsRecordsPass) {
    DefDir d;
    EXPECT_EQ(d.defs().NamesToSum(GetParam().file, GetParam().list), GetParam().sum);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, NamesToSumCases,
    testing::Values(SumCase{"EmptyList", "Flags.def", "", 0},
                    SumCase{"TwoNames", "Flags.def", "FIRST, THIRD", 5},
                    SumCase{"AllNames", "Flags.def", "FIRST, SECOND, THIRD", 7},
                    SumCase{"RestrictedName", "Flags.def", "SECOND", 2},
                    SumCase{"LastRecordAlone", "Flags.def", "THIRD", 4},
                    // Out of file order: FIRST has passed by the time THIRD is matched.
                    SumCase{"OutOfFileOrder", "Flags.def", "THIRD, FIRST", 4},
                    // Names match only exactly.
                    SumCase{"OtherCase", "Flags.def", "first", 0},
                    SumCase{"OtherCaseAfterAMatch", "Flags.def", "FIRST, third", 1},
                    // A name the file lacks stops the walk: the names after it add nothing.
                    SumCase{"UnknownNameStopsTheWalk", "Flags.def", "FIRST, BOGUS, THIRD", 1},
                    // The last record counts even when names of another file follow it.
                    SumCase{"LastRecordBeforeOtherNames", "Flags.def", "THIRD, M_ONE", 4},
                    SumCase{"MissingFile", "Missing.def", "FIRST", 0},
                    SumCase{"CodeFile", "Codes.def", "CODE_B", 1}),
    [](const auto& info) { return info.param.name; });

// Zero and negative values give an empty list, not an error.
TEST(DefTable, ValueToNamesOfZeroOrLessIsEmpty) {
    DefDir d;
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 0), "");
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", -4), "");
}

TEST(DefTable, ValueToNamesListsBitsInAscendingOrder) {
    DefDir d;
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 7), "FIRST, SECOND, THIRD");
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 5), "FIRST, THIRD");
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 4), "THIRD");
}

// The round trip holds for SECOND's -1 marker too, since NamesToSum adds restricted names.
TEST(DefTable, ValueToNamesRoundTripsThroughNamesToSumWhateverTheMarkers) {
    DefDir d;
    for (long long sum = 0; sum <= 7; ++sum) {
        EXPECT_EQ(d.defs().NamesToSum("Flags.def", d.defs().ValueToNames("Flags.def", sum)), sum) << sum;
    }
}

TEST(DefTable, ValueToNamesKeepsLaterBitsAfterAnUndefinedBit) {
    DefDir d;
    // 2 and 8 are not in the file; 1, 4 and 16 are.
    EXPECT_EQ(d.defs().ValueToNames("Gaps.def", 1 + 2 + 4 + 8 + 16), "ONE, FOUR, SIXTEEN");
    EXPECT_EQ(d.defs().ValueToNames("Gaps.def", 2 + 16), "SIXTEEN");
    // Flags.def defines no 8, so 9 names FIRST alone.
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 8 + 1), "FIRST");
}

TEST(DefTable, ValueToNamesOfMissingFileIsEmpty) {
    DefDir d;
    EXPECT_EQ(d.defs().ValueToNames("Missing.def", 3), "");
}

TEST(DefTable, NameToValueTakesFirstExactMatch) {
    TempDir dir;
    dir.writeLines("def/Dup.def", {"A,3,0", "B,5,0", "A,7,0"});
    const DefTable defs(dir.file("def"));
    // With A listed twice, the first record's 3 is returned. Matching is case-sensitive, so "a"
    // has no value.
    EXPECT_EQ(defs.NameToValue("Dup.def", "A"), 3);
    EXPECT_EQ(defs.NameToValue("Dup.def", "B"), 5);
    EXPECT_EQ(defs.NameToValue("Dup.def", "a"), std::nullopt);
    EXPECT_EQ(defs.NameToValue("Missing.def", "A"), std::nullopt);
}

// Values compare as numbers: "01" matches 1 and "10.0" matches 10. "x2" matches nothing, so 2
// finds TWO. ONE comes before OTHER, so 1 gives ONE.
TEST(DefTable, ValueToNameComparesAsNumbers) {
    TempDir dir;
    dir.writeLines("def/Codes.def",
                   {"ZERO,0,0", "ONE,01,0", "TEN,10.0,-1", "WORD,x2,0", "OTHER,1,0", "TWO,2,0"});
    const DefTable defs(dir.file("def"));
    EXPECT_EQ(defs.ValueToName("Codes.def", 0), "ZERO");
    EXPECT_EQ(defs.ValueToName("Codes.def", 1), "ONE");
    EXPECT_EQ(defs.ValueToName("Codes.def", 10), "TEN");
    EXPECT_EQ(defs.ValueToName("Codes.def", 2), "TWO");
}

// A value missing from a file that exists raises FatalError with the same "is missing" text as a
// missing file.
TEST(DefTable, ValueToNameOfMissingValueIsFatal) {
    DefDir d;
    try {
        d.defs().ValueToName("Codes.def", 9);
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def File: Codes.def is missing");
    }
}

TEST(DefTable, ValueToNameOfMissingFileIsFatal) {
    DefDir d;
    try {
        d.defs().ValueToName("Gone.def", 0);
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def File: Gone.def is missing");
    }
}

// OfferedNames reports a missing file with its own wording, which differs from ValueToName's.
TEST(DefTable, OfferedNamesOfMissingFileIsFatal) {
    DefDir d;
    try {
        d.defs().OfferedNames("WorldTerrain.def", false);
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def file WorldTerrain.def is missing! Please reinstall");
    }
}

struct SumsCase {
    std::string name;
    std::string list;
    std::string sums;
};

void PrintTo(const SumsCase& c, std::ostream* os) {
    *os << "\"" << c.list << "\"";
}

class NamesToSumsCases : public testing::TestWithParam<SumsCase> {};

// The list is walked against the first file, then its remaining names against the second file. The
// result is the two sums joined by a space.
TEST_P(NamesToSumsCases, SplitsOneListOverTwoFiles) {
    DefDir d;
    EXPECT_EQ(d.defs().NamesToSums("Flags.def", "Misc.def", GetParam().list), GetParam().sums);
}

// In BothFiles, FIRST gives 1 in Flags.def, then M_ONE and M_FOUR give 1 + 4 = 5 in Misc.def. In
// SecondFileFirst, M_ONE ends the first walk at 0, and in Misc.def FIRST stops the walk after
// M_ONE's 1.
INSTANTIATE_TEST_SUITE_P(Lookups, NamesToSumsCases,
                         testing::Values(SumsCase{"EmptyList", "", "0 0"},
                                         SumsCase{"FirstFileOnly", "THIRD", "4 0"},
                                         SumsCase{"SecondFileOnly", "M_TWO", "0 2"},
                                         SumsCase{"BothFiles", "FIRST, M_ONE, M_FOUR", "1 5"},
                                         SumsCase{"AllOfTheFirstFile", "FIRST, SECOND, THIRD, M_TWO", "7 2"},
                                         // The second file's names must follow the first's.
                                         SumsCase{"SecondFileFirst", "M_ONE, FIRST", "0 1"}),
                         [](const auto& info) { return info.param.name; });

// Name lookup is case-sensitive. An unknown number, 99 or 0, gives an empty string rather than an
// error.
TEST(DefTable, SpellLookups) {
    DefDir d;
    EXPECT_EQ(d.defs().SpellNameToNumber("Heal"), 28);
    EXPECT_EQ(d.defs().SpellNameToNumber("Fireball"), 26);
    EXPECT_EQ(d.defs().SpellNameToNumber("heal"), std::nullopt);
    EXPECT_EQ(d.defs().SpellNumberToName(1), "Armor");
    // The last of two records with the same number wins.
    EXPECT_EQ(d.defs().SpellNumberToName(28), "Old Heal");
    EXPECT_EQ(d.defs().SpellNumberToName(99), "");
    EXPECT_EQ(d.defs().SpellNumberToName(0), "");
}

// Without spells.def, Spells() has no value and both lookups come back empty instead of throwing.
TEST(DefTable, SpellLookupsWithoutSpellFile) {
    TempDir dir;
    const DefTable defs(dir.file("def"));
    EXPECT_EQ(defs.Spells(), std::nullopt);
    EXPECT_EQ(defs.SpellNameToNumber("Heal"), std::nullopt);
    EXPECT_EQ(defs.SpellNumberToName(28), "");
}

// After the rewrite FIRST no longer exists, so its sum drops to 0.
TEST(DefTable, EveryLookupReadsTheFileAnew) {
    DefDir d;
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 1), "FIRST");
    d.dir().writeLines("def/Flags.def", {"PRIMO,1,0"});
    EXPECT_EQ(d.defs().ValueToNames("Flags.def", 1), "PRIMO");
    EXPECT_EQ(d.defs().NamesToSum("Flags.def", "FIRST"), 0);
}

} // namespace
} // namespace quarven
