/*
 * Tests the mob file format: reading one record from a file's lines into a MobRecord, writing it
 * back, and turning it into the window's MobForm and back through the def files. Most tests are
 * round trips: a worked example held as CRLF text is split into lines, read, compared field by
 * field, then written, joined and compared byte for byte. Other tests check SkipMob's idea of
 * where a record ends, listing, text sanitising, and the findings that report lines a later write
 * will keep, move or drop. Tests that need def lookups use the MobFormatDefs fixture, which
 * installs the default def files in a fresh temporary directory before each test.
 */
#include "mob/MobFormat.h"

#include "mob/MobFileLines.h"
#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::mobFile;
using test::TempDir;

// A whole one-mob file with CRLF line ends and the usual "#9999" and "$~" end.
// WritesTheWorkedExampleByteForByte compares joinLines output with this string, so joinLines must
// end every line, the last one included, with "\r\n".
const char* const kWorkedExample = "#3005\r\n"
                                   "guard city E~\r\n"
                                   "the city guard~\r\n"
                                   "A city guard stands here, watching the crowd.\r\n"
                                   "~\r\n"
                                   "The guard is tall and broad, and his armour is polished to a\r\n"
                                   "shine.\r\n"
                                   "~\r\n"
                                   "64 0 500 E\r\n"
                                   "12 15 -3 3d8+40 1d8+2\r\n"
                                   "150 2000\r\n"
                                   "8 8 1\r\n"
                                   "ATT: 50 2d6 5 3 -1 1026\r\n"
                                   "FAME: 25\r\n"
                                   "SPELL: 28 100\r\n"
                                   "E\r\n"
                                   "#9999\r\n"
                                   "$~\r\n";

// The record ReadMob is expected to give for kWorkedExample. The bare fields and the raw line
// fields are left at their defaults; expectSameMob compares those too, so the read of this example
// is expected to leave them at their defaults.
MobRecord workedExampleMob() {
    MobRecord mob;
    mob.number = "3005";
    mob.keywords = "guard city E";
    mob.shortDescription = "the city guard";
    mob.longDescription = {"A city guard stands here, watching the crowd."};
    mob.description = {"The guard is tall and broad, and his armour is polished to a", "shine."};
    mob.actFlags = "64";
    mob.affectFlags = "0";
    mob.alignment = "500";
    mob.modeText = "E";
    mob.espec = true;
    mob.level = "12";
    mob.hitrollField = "15";
    mob.armourField = "-3";
    // "3d8+40" in the file is held as its three parts: dice count, sides and bonus. Damage "1d8+2"
    // becomes {"1", "8", "2"} the same way.
    mob.hitPoints = {"3", "8", "40"};
    mob.damage = {"1", "8", "2"};
    mob.gold = "150";
    mob.experience = "2000";
    mob.loadPosition = "8";
    mob.defaultPosition = "8";
    mob.sex = "1";
    // The E-Spec lines are kept as whole text lines, in file order, without the closing "E".
    mob.especEntries = {"ATT: 50 2d6 5 3 -1 1026", "FAME: 25", "SPELL: 28 100"};
    return mob;
}

// Each field gets its own EXPECT_EQ, so a failure names the field that differs. The list includes
// the bare and raw line fields, which the worked example record never sets.
void expectSameMob(const MobRecord& a, const MobRecord& b) {
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.keywords, b.keywords);
    EXPECT_EQ(a.shortDescription, b.shortDescription);
    EXPECT_EQ(a.longDescription, b.longDescription);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.longDescriptionBare, b.longDescriptionBare);
    EXPECT_EQ(a.descriptionBare, b.descriptionBare);
    EXPECT_EQ(a.actFlags, b.actFlags);
    EXPECT_EQ(a.affectFlags, b.affectFlags);
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.modeText, b.modeText);
    EXPECT_EQ(a.espec, b.espec);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.hitrollField, b.hitrollField);
    EXPECT_EQ(a.armourField, b.armourField);
    EXPECT_EQ(a.hitPoints, b.hitPoints);
    EXPECT_EQ(a.damage, b.damage);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.experience, b.experience);
    EXPECT_EQ(a.loadPosition, b.loadPosition);
    EXPECT_EQ(a.defaultPosition, b.defaultPosition);
    EXPECT_EQ(a.sex, b.sex);
    EXPECT_EQ(a.especEntries, b.especEntries);
    EXPECT_EQ(a.flagsLine, b.flagsLine);
    EXPECT_EQ(a.levelLine, b.levelLine);
    EXPECT_EQ(a.goldLine, b.goldLine);
    EXPECT_EQ(a.positionLine, b.positionLine);
}

// WriteMob gives one record without the file end, as
// EmptyLongDescriptionReadsEmptyAndIsWrittenBackAsRead shows. Adding "#9999" and "$~" makes it a
// whole file that ReadMob can read or that can be compared with kWorkedExample.
Lines withEnd(Lines lines) {
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    return lines;
}

// The default def files of a program directory.
class MobFormatDefs : public ::testing::Test {
protected:
    // A fresh temporary directory with the default defs is installed for each test. defs() builds
    // a new DefTable from its "def" file on each call.
    void SetUp() override { m_dir.installDefaultDefs(); }
    DefTable defs() const { return DefTable(m_dir.file("def")); }
    TempDir m_dir;
};

TEST(MobFormat, WritesTheWorkedExampleByteForByte) {
    EXPECT_EQ(joinLines(withEnd(WriteMob(workedExampleMob()))), kWorkedExample);
}

TEST(MobFormat, ReadsTheWorkedExample) {
    const auto mob = ReadMob(splitLines(kWorkedExample), "3005");
    ASSERT_TRUE(mob);
    expectSameMob(*mob, workedExampleMob());
}

TEST(MobFormat, ListsTheWorkedExampleByItsShortDescription) {
    const std::vector<ListEntry> list = GenerateList(splitLines(kWorkedExample), MobRecordRules());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "3005 - the city guard");
}

// The form shows act flags 64 as "Stay Zone" and the file's 0 affect flags as an empty name list.
// Hitroll field 15 is shown as 20 - 15 = 5 and armour field -3 as -30. Position 8 is shown as
// "Standing" and sex 1 as "Male". FromMobForm must undo each of these for the final byte-for-byte
// compare to hold.
TEST_F(MobFormatDefs, WorkedExampleShowsItsWindowValuesAndWritesBackByteForByte) {
    const auto mob = ReadMob(splitLines(kWorkedExample), "3005");
    ASSERT_TRUE(mob);
    const MobForm form = ToMobForm(*mob, defs());
    EXPECT_EQ(form.actNames, "Stay Zone");
    EXPECT_EQ(form.affectNames, "");
    EXPECT_EQ(form.alignment, "500");
    EXPECT_TRUE(form.espec);
    EXPECT_EQ(form.level, "12");
    EXPECT_EQ(form.hitroll, "5");
    EXPECT_EQ(form.armourClass, "-30");
    EXPECT_EQ(form.hitPoints, (std::array<std::string, 3>{"3", "8", "40"}));
    EXPECT_EQ(form.damage, (std::array<std::string, 3>{"1", "8", "2"}));
    EXPECT_EQ(form.gold, "150");
    EXPECT_EQ(form.experience, "2000");
    EXPECT_EQ(form.loadPosition, "Standing");
    EXPECT_EQ(form.defaultPosition, "Standing");
    EXPECT_EQ(form.sex, "Male");
    EXPECT_EQ(form.especEntries.size(), 3u);
    EXPECT_EQ(joinLines(withEnd(WriteMob(FromMobForm(form, defs())))), kWorkedExample);
}

// Starts from the window side. Through the default defs, "Sentinel, Aggressive" must become 34 and
// "Infravision, Sneak" 263168. Hitroll -2 becomes field 22 and armour class 80 becomes 8. Sleeping
// becomes 4 and Female becomes 2. Reading the result, showing it and writing it again must give
// the same lines as the first write.
TEST_F(MobFormatDefs, RoundTripThroughTheFormIsStable) {
    MobForm form;
    form.number = "3010";
    form.keywords = "rat sewer";
    form.shortDescription = "a sewer rat";
    form.longDescription = {"A sewer rat scurries past your feet."};
    form.description = {};
    form.actNames = "Sentinel, Aggressive";
    form.affectNames = "Infravision, Sneak";
    form.alignment = "-200";
    form.level = "2";
    form.hitroll = "-2";
    form.armourClass = "80";
    form.hitPoints = {"2", "4", "3"};
    form.damage = {"1", "3", "0"};
    form.gold = "0";
    form.experience = "40";
    form.loadPosition = "Sleeping";
    form.defaultPosition = "Standing";
    form.sex = "Female";
    const Lines first = WriteMob(FromMobForm(form, defs()));
    EXPECT_EQ(first[3], "A sewer rat scurries past your feet.");
    EXPECT_EQ(first[5], ""); // an empty description is one empty line
    EXPECT_EQ(first[7], "34 263168 -200 S");
    EXPECT_EQ(first[8], "2 22 8 2d4+3 1d3+0");
    EXPECT_EQ(first[10], "4 8 2");
    const auto read = ReadMob(withEnd(first), "3010");
    ASSERT_TRUE(read);
    const MobForm again = ToMobForm(*read, defs());
    EXPECT_EQ(again.actNames, form.actNames);
    EXPECT_EQ(again.affectNames, form.affectNames);
    EXPECT_EQ(again.hitroll, form.hitroll);
    EXPECT_EQ(again.armourClass, form.armourClass);
    EXPECT_EQ(again.loadPosition, form.loadPosition);
    EXPECT_EQ(again.sex, form.sex);
    EXPECT_EQ(WriteMob(FromMobForm(again, defs())), first);
}

// One conversion between the file's field text and the window's text. Each case is checked in both
// directions.
struct ConversionCase {
    const char* name;
    std::string field; // as the file holds it
    std::string shown; // as the window shows it
};

// Lets gtest print a case readably when a parameterised test fails.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.field << "\" <-> \"" << c.shown << "\"";
}

class ArmourClassCases : public ::testing::TestWithParam<ConversionCase> {};

// The shown value is the field with a digit appended, not a product: "0" shows as "00", and
// writing back drops that last character.
TEST_P(ArmourClassCases, ShowsTenTimesTheFieldAndWritesItBack) {
    EXPECT_EQ(ArmourClassFromField(GetParam().field), GetParam().shown);
    EXPECT_EQ(ArmourClassToField(GetParam().shown), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Table, ArmourClassCases,
                         ::testing::Values(ConversionCase{"Negative", "-3", "-30"},
                                           ConversionCase{"Zero", "0", "00"},
                                           ConversionCase{"Positive", "10", "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

class HitrollCases : public ::testing::TestWithParam<ConversionCase> {};

// Shown value = 20 - field, with decimals kept: 15 gives 5, 22 gives -2, 17.5 gives 2.5 and -5
// gives 25. Writing back applies 20 - shown.
TEST_P(HitrollCases, ShowsTwentyMinusTheFieldAndWritesItBack) {
    EXPECT_EQ(HitrollFromField(GetParam().field), GetParam().shown);
    EXPECT_EQ(HitrollToField(GetParam().shown), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Table, HitrollCases,
                         ::testing::Values(ConversionCase{"Twenty", "20", "0"},
                                           ConversionCase{"Fifteen", "15", "5"},
                                           ConversionCase{"NegativeHitroll", "22", "-2"},
                                           ConversionCase{"Decimal", "17.5", "2.5"},
                                           ConversionCase{"AboveTwenty", "-5", "25"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dropped digit need not be zero. "-35" writes back as "-3", so a shown value that is not a
// multiple of ten loses its last digit and does not round.
TEST(MobFormat, ArmourClassDropsItsLastDigit) {
    EXPECT_EQ(ArmourClassToField("-35"), "-3");
}

// The result tests false when the text is refused. Dropping the last character of "" or "5" leaves
// nothing and of "-5" leaves "-". Text with letters or with blanks at the start or inside is
// refused too.
TEST(MobFormat, ArmourClassThatWouldLeaveNoNumberIsRefused) {
    for (const char* text : {"", "5", "-", "-5", "5a", "a0", " 50", "5 0"}) {
        EXPECT_FALSE(ArmourClassToField(text)) << text;
    }
}

// A leading blank, a lone sign, trailing letters and a second decimal point all make the result
// test false.
TEST(MobFormat, HitrollThatIsNoNumberIsRefused) {
    for (const char* text : {"", "-", "5a", " 5", "1.2.3", "x"}) {
        EXPECT_FALSE(HitrollToField(text)) << text;
    }
}

// The long description is a lone "~" line and the description is an empty line before its "~".
// Both read as empty vectors, yet the write must give back exactly these lines, so the record
// keeps more than the empty text.
TEST(MobFormat, EmptyLongDescriptionReadsEmptyAndIsWrittenBackAsRead) {
    const Lines lines =
        mobFile({{"#3000", "a~", "b~", "~", "", "~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0"}});
    const auto mob = ReadMob(lines, "3000");
    ASSERT_TRUE(mob);
    EXPECT_TRUE(mob->longDescription.empty());
    EXPECT_TRUE(mob->description.empty());
    EXPECT_EQ(WriteMob(*mob), Lines(lines.begin(), lines.end() - 2));
}

TEST(MobFormat, EmptiedTextIsWrittenAsOneEmptyLine) {
    MobRecord mob = workedExampleMob();
    mob.longDescription.clear();
    mob.description.clear();
    const Lines written = WriteMob(mob);
    EXPECT_EQ(Lines(written.begin() + 3, written.begin() + 7), (Lines{"", "~", "", "~"}));
}

// The record read stops at the next header "#3001". Once the form drops E-Spec and its entries,
// the write has the 11 lines of a normal mob: mode "S" on the flags line and no closing "E" after
// the position line.
TEST_F(MobFormatDefs, EspecMobSwitchedToNormalLosesItsEspecLines) {
    const Lines lines = mobFile({{"#3000", "a E~", "b~", "Long.", "~", "Desc.", "~", "0 0 0 E",
                                  "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0", "FAME: 5", "SPELL: 26 10", "E"},
                                 test::normalMob("3001", "next")});
    const auto mob = ReadMob(lines, "3000");
    ASSERT_TRUE(mob);
    EXPECT_TRUE(mob->espec);
    EXPECT_EQ(mob->especEntries, (Lines{"FAME: 5", "SPELL: 26 10"}));
    MobForm form = ToMobForm(*mob, defs());
    form.espec = false;
    form.especEntries.clear();
    const Lines written = WriteMob(FromMobForm(form, defs()));
    EXPECT_EQ(written.size(), 11u);
    EXPECT_EQ(written[7], "0 0 0 S");
    EXPECT_EQ(written.back(), "8 8 0");
}

// SkipMob gives the index of the first line after the record. A normal mob has 11 lines, so
// starting at 0 it returns 11, where "#3001" stands.
TEST(MobFormat, NormalMobIsFollowedDirectlyByTheNextHeader) {
    const Lines lines = mobFile({test::normalMob("3000", "one"), test::normalMob("3001", "two")});
    EXPECT_EQ(SkipMob(lines, 0), 11u);
    EXPECT_EQ(lines[11], "#3001");
    EXPECT_EQ(WriteMob(*ReadMob(lines, "3000")), test::normalMob("3000", "one"));
}

// "E" followed by blanks still selects E-Spec, and the written flags line drops the blanks. The
// added "E" line closes the empty E-Spec section.
TEST(MobFormat, TrailingBlanksAfterTheModeDoNotChangeItAndAreDropped) {
    Lines mob = test::normalMob("3000", "one");
    mob[7] = "36 0 -700 E  ";
    mob.emplace_back("E");
    const auto read = ReadMob(mobFile({mob}), "3000");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->espec);
    EXPECT_EQ(WriteMob(*read)[7], "36 0 -700 E");
}

// Lines that would break the record are cleaned when written. In a one-line field a "~" is dropped
// and each CR or LF becomes a blank, so "guard~ city\r\nE" gives "guard city  E~" with two blanks.
// A break in a description line splits it into two lines, so "two~\nlines" gives "two" and
// "lines". Gold "15\n0" gives "15 0 2000", and "FAME:\r\n 5" gives "FAME:   5" with three blanks.
TEST(MobFormat, TextAndFieldBreaksCannotSplitTheRecord) {
    MobRecord mob = workedExampleMob();
    mob.keywords = "guard~ city\r\nE";
    mob.description = {"two~\nlines"};
    mob.gold = "15\n0";
    mob.especEntries = {"FAME:\r\n 5"};
    const Lines written = WriteMob(mob);
    EXPECT_EQ(written[1], "guard city  E~");
    EXPECT_EQ(written[5], "two");
    EXPECT_EQ(written[6], "lines");
    EXPECT_EQ(written[10], "15 0 2000");
    EXPECT_EQ(written[12], "FAME:   5");
}

// One SkipMob case; expected is the index SkipMob(lines, 0) must return.
struct SkipCase {
    const char* name;
    Lines lines;          // the mob starts at line 0
    std::size_t expected; // the first line after it
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name << " -> " << c.expected;
}

class SkipMobCases : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipMobCases, ReadsPastOneMob) {
    EXPECT_EQ(SkipMob(GetParam().lines, 0), GetParam().expected);
}

// Appends lines to a record without adding the file end, for cases with trigger lines or a
// following mob.
Lines withLines(Lines mob, const Lines& more) {
    mob.insert(mob.end(), more.begin(), more.end());
    return mob;
}

// The cases show where a record ends. A normal mob is 11 lines, and an E-Spec mob is 11 lines plus
// its entries plus "E" (14 with two entries). "T" lines after it are not part of it. A missing "E"
// ends at the next header: 9 lines plus "Str: 18" gives 10. "#" or "$" lines inside a text that a
// "~" closes are text. A file cut short ends at its size, here 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SkipMobCases,
    ::testing::Values(
        SkipCase{"NormalMob", mobFile({test::normalMob("3000", "a")}), 11},
        SkipCase{"EspecMob", mobFile({test::especMob("3000", "a", {"FAME: 5", "ATT: 1 1d1 0 0 -1 0"})}), 14},
        SkipCase{"EspecMobWithoutLines", mobFile({test::especMob("3000", "a", {})}), 12},
        SkipCase{"TriggerLinesAreNoPartOfTheMob",
                 withLines(test::especMob("3000", "a", {}), {"T 118", "#3001"}), 12},
        SkipCase{"MissingEStopsAtTheNextHeader",
                 withLines({"#3000", "a~", "b~", "~", "~", "0 0 0 E", "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0",
                            "Str: 18"},
                           test::normalMob("3001", "b")),
                 10},
        SkipCase{"MissingTildeStopsAtTheNextHeader",
                 withLines({"#3000", "a~", "b~", "Long text without its end"}, test::normalMob("3001", "b")),
                 4},
        SkipCase{"EmptyKeywordsAreALineOfTheirOwn",
                 mobFile({{"#3000", "~", "~", "~", "~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0"}}),
                 9},
        SkipCase{"DescriptionClosedOnItsLastLine",
                 mobFile({{"#3000", "a~", "b~", "Long.~", "Desc.~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0",
                           "8 8 0"}}),
                 9},
        SkipCase{"HashInsideADescriptionIsText",
                 mobFile({{"#3000", "a~", "b~", "~", "#1 in the kingdom", "~", "0 0 0 S",
                           "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0"}}),
                 10},
        SkipCase{"HeaderLikeDescriptionLineIsText",
                 mobFile({{"#3000", "a~", "b~", "~", "#3001", "~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0",
                           "8 8 0"}}),
                 10},
        SkipCase{
            "DollarInsideADescriptionIsText",
            mobFile({{"#3000", "a~", "b~", "$", "~", "~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0"}}),
            10},
        SkipCase{"CutShortAtTheEnd", {"#3000", "a~", "b~", "~"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Every record is listed, across "T" lines and an end that is a bare "$", each as "number - short
// description".
TEST(MobFormat, ListHoldsEveryMobOfAFileWithTriggerLines) {
    Lines lines = withLines(test::especMob("3000", "the first", {}), {"T 118", "T 119"});
    lines = withLines(lines, test::normalMob("3001", "the second"));
    lines = withLines(
        lines, {"#3002", "x~", "the third~", "~", "~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0", "8 8 0", "$"});
    const std::vector<ListEntry> list = GenerateList(lines, MobRecordRules());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, "3000 - the first");
    EXPECT_EQ(list[1].text, "3001 - the second");
    EXPECT_EQ(list[2].text, "3002 - the third");
}

// Input keywords, the E-Spec state, and the keywords ApplyEKeywordRule must return.
struct KeywordCase {
    const char* name;
    std::string keywords;
    bool espec;
    std::string expected;
};

void PrintTo(const KeywordCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.keywords << "\"" << (c.espec ? " E-Spec" : " Normal") << " -> \""
        << c.expected << "\"";
}

class EKeywordRuleCases : public ::testing::TestWithParam<KeywordCase> {};

// For an E-Spec mob, " E" is appended unless an upper-case "E" word is already there, anywhere in
// the keywords. A normal mob's keywords are returned as given, even when they hold an "E".
TEST_P(EKeywordRuleCases, AppendsEOnlyWhenMissing) {
    EXPECT_EQ(ApplyEKeywordRule(GetParam().keywords, GetParam().espec), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EKeywordRuleCases,
    ::testing::Values(KeywordCase{"Appended", "guard city", true, "guard city E"},
                      KeywordCase{"AlreadyAtTheEnd", "guard city E", true, "guard city E"},
                      KeywordCase{"AlreadyInside", "guard E city", true, "guard E city"},
                      KeywordCase{"LowerCaseDoesNotCount", "guard e", true, "guard e E"},
                      KeywordCase{"NormalLeftAlone", "guard city", false, "guard city"},
                      KeywordCase{"NormalKeepsItsE", "guard city E", false, "guard city E"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sex code 7 is not found in the default defs, so ToMobForm must throw FatalError with this exact
// text instead of returning a form.
TEST_F(MobFormatDefs, UnknownSexCodeEndsWithTheLookupsMessage) {
    Lines mob = test::normalMob("3000", "a");
    mob[10] = "8 8 7";
    const auto read = ReadMob(mobFile({mob}), "3000");
    ASSERT_TRUE(read);
    try {
        ToMobForm(*read, defs());
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def File: MobSex.def is missing");
    }
}

// Codes that are not numbers are shown as they stand. A position word that is not in the defs is
// shown with " (not listed)" after it, and "1 " still reads as sex 1. Because nothing was changed,
// writing the record must reproduce the odd lines exactly, trailing blank included.
TEST_F(MobFormatDefs, CodesThatAreNoNumbersAreShownAsTheyStandAndKeptByTheLine) {
    Lines mob = test::normalMob("3000", "a");
    mob[7] = "cfgl dk -350 S";
    mob[10] = "8 stand 1 ";
    const auto read = ReadMob(mobFile({mob}), "3000");
    ASSERT_TRUE(read);
    const MobForm form = ToMobForm(*read, defs());
    EXPECT_EQ(form.actNames, "cfgl");
    EXPECT_EQ(form.affectNames, "dk");
    EXPECT_EQ(form.defaultPosition, "stand (not listed)");
    EXPECT_EQ(form.sex, "Male"); // blanks after a number do not count
    EXPECT_EQ(WriteMob(*read), mob);
}

// Lines with fields missing read what is there: the gold line "500" gives gold "500" and an empty
// experience. The write keeps each short line as it was.
TEST(MobFormat, LinesMissingASeparatorAreKeptAsTheyStand) {
    Lines mob = test::normalMob("3000", "a");
    mob[7] = "0 0";
    mob[8] = "10 20 0 1d1 5";
    mob[9] = "500";
    mob[10] = "8 8";
    const auto read = ReadMob(mobFile({mob}), "3000");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->gold, "500");
    EXPECT_EQ(read->experience, "");
    EXPECT_EQ(WriteMob(*read), mob);
}

TEST(MobFormat, FindingsNameWhatACommitCannotKeepOrRead) {
    const Lines lines = mobFile({{"#3000", "a~ extra", "b~", "Long.", "~", "Desc.", "~",
                                  "cfgl 0 0 0 0 0 0 0 900 E", "1 x 0 1d1+1 1d1+1", "0 0", "8 8 1", "Str: 18"},
                                 test::normalMob("3001", "fine")});
    const std::vector<std::string> findings = UnreadableMobs(lines);
    ASSERT_EQ(findings.size(), 5u) << ::testing::PrintToString(findings);
    EXPECT_EQ(findings[0], "Mob 3000, line 2: the text after \"~\" in \"a~ extra\" will be dropped");
    EXPECT_EQ(findings[1], "Mob 3000, line 8: the flags line \"cfgl 0 0 0 0 0 0 0 900 E\" has 10 fields; act "
                           "flags, affect flags and alignment are read from the first three and the others "
                           "are kept as they stand");
    EXPECT_EQ(
        findings[2],
        "Mob 3000, line 8: act flags \"cfgl\" are not a number; they are kept until the flags are changed");
    EXPECT_EQ(
        findings[3],
        "Mob 3000, line 9: the hitroll field \"x\" is not a number; it is kept until the hitroll is changed");
    EXPECT_EQ(findings[4],
              "Mob 3000, line 13: the E-Spec lines have no closing \"E\"; it is written at the next "
              "change of the mob");
}

TEST(MobFormat, FindingsTellWhatIsKeptFromWhatIsLost) {
    Lines lines = withLines(test::especMob("3000", "one", {}), {"T 118", "stray"});
    lines = withLines(lines, test::normalMob("3000", "twice"));
    lines = withLines(lines, {"#9999", "$~", "after the end", ""});
    const std::vector<MobFinding> findings = MobFindings(lines);
    ASSERT_EQ(findings.size(), 3u) << ::testing::PrintToString(UnreadableMobs(lines));
    EXPECT_EQ(findings[0].text, "Line 14: \"stray\" stands between mobs; it is kept where it is");
    EXPECT_FALSE(findings[0].lost);
    EXPECT_EQ(findings[1].text,
              "Mob 3000, line 15: mob 3000 appears again; Quarven shows and changes only the first");
    EXPECT_FALSE(findings[1].lost);
    EXPECT_EQ(
        findings[2].text,
        "Line 28: \"after the end\" and the 1 lines after it follow the end of the file and will be dropped");
    EXPECT_TRUE(findings[2].lost);
    EXPECT_TRUE(AnyMobFindingLost(findings));
    EXPECT_FALSE(AnyMobFindingLost({findings[0], findings[1]}));
}

// The finding points at the last line, 11, of an 11-line file. WithFileEnd appends "#9999" and
// "$~" only when they are missing; a file that already ends with them comes back unchanged.
TEST(MobFormat, AFileWithoutItsEndIsToldAndGetsOne) {
    const Lines lines = test::normalMob("3000", "one");
    const std::vector<MobFinding> findings = MobFindings(lines);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].text,
              "Line 11: the file has no end line \"$~\"; \"#9999\" and \"$~\" are written after it "
              "at the next change");
    // The end is added after the last mob: no line of the file is dropped or changed.
    EXPECT_FALSE(findings[0].lost);
    EXPECT_EQ(WithFileEnd(lines), mobFile({lines}));
    EXPECT_EQ(WithFileEnd(mobFile({lines})), mobFile({lines}));
}

// A file with no findings gives an empty message, so there is nothing to show.
TEST(MobFormat, AMobThatReadsFullyHasNoFindings) {
    EXPECT_TRUE(UnreadableMobs(splitLines(kWorkedExample)).empty());
    EXPECT_EQ(UnreadableMobsMessage("30.mob", {}), "");
}

// The message opens with a heading naming the file and lists the first ten findings one per line.
// For twelve findings it then adds "... and 2 more" and leaves out "finding 10" and "finding 11".
TEST(MobFormat, FindingsMessageShowsTenAndCountsTheRest) {
    std::vector<std::string> findings;
    for (int i = 0; i < 12; ++i) {
        findings.push_back("finding " + std::to_string(i));
    }
    const std::string message = UnreadableMobsMessage("/z/30.mob", findings);
    EXPECT_EQ(
        message.rfind("Some lines of /z/30.mob cannot be read by Quarven. What happens to them when the mob "
                      "holding them is changed:\nfinding 0\n",
                      0),
        0u);
    EXPECT_NE(message.find("finding 9\n... and 2 more"), std::string::npos);
    EXPECT_EQ(message.find("finding 10"), std::string::npos);
}

// The new mob's body is the mob skeleton for zone 30 without its first line, the header, and its
// last two lines, the file end.
TEST(MobFormat, NewMobBodyIsTheSkeletonsBody) {
    const Lines skeleton = Skeleton(AreaKind::Mob, 30, "Town");
    EXPECT_EQ(NewMobBody(), Lines(skeleton.begin() + 1, skeleton.end() - 2));
}

} // namespace
} // namespace quarven
