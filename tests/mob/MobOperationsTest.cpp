/*
 * Tests the editing operations on a whole mob file held as lines. These are: choosing a free
 * two-digit suffix, judging a typed number against the zone and the numbers already taken, moving
 * a mob to a new number, inserting and removing records together with the "T" lines that follow
 * them, copying a body for cloning, and refusing changed form fields the file cannot hold. Inputs
 * and expected results are both built from the MobFileLines helpers and plus, so each test
 * compares whole line vectors.
 */
#include "mob/MobEditor.h"
#include "mob/MobFileLines.h"
#include "mob/MobFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::especMob;
using test::mobFile;
using test::normalMob;

// Concatenates two line lists and adds no file end.
Lines plus(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Full mob numbers zone * 100 + i for i in [from, to]; numbers(0, 2) in zone 30 gives "3000",
// "3001", "3002".
std::vector<std::string> numbers(int from, int to, long long zone = 30) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(std::to_string(zone * 100 + i));
    }
    return out;
}

struct SuffixCase {
    const char* name;
    std::vector<std::string> list;
    std::string expected;
};

void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.name << " (" << c.list.size() << " mobs) -> \"" << c.expected << "\"";
}

class ChooseNewMobSuffixCases : public ::testing::TestWithParam<SuffixCase> {};

// The result is the lowest suffix, from "00", whose number is not in the list, regardless of the
// list's order. When all of "00" to "99" are taken it is "100".
TEST_P(ChooseNewMobSuffixCases, TakesTheFirstFreeSuffix) {
    EXPECT_EQ(ChooseNewMobSuffix(GetParam().list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChooseNewMobSuffixCases,
    ::testing::Values(SuffixCase{"EmptyList", {}, "00"},
                      SuffixCase{"GapInTheMiddle", {"3000", "3001", "3003"}, "02"},
                      SuffixCase{"ZeroBeforeTheFirst", {"3001", "3002"}, "00"},
                      SuffixCase{"FullZone", numbers(0, 99), "100"},
                      SuffixCase{"LastFree", numbers(0, 98), "99"},
                      SuffixCase{"OutOfOrderListNeverGivesATakenSuffix", {"3000", "3002", "3001"}, "03"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    std::string typed;
    MobNumberCheck expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.typed << "\"";
}

class CheckNewMobNumberCases : public ::testing::TestWithParam<NumberCase> {};

// Every case is judged in zone 30, for the mob now at "#3001", with 3000, 3001 and 3060 taken.
// Numbers are compared by value, so "03001" is Unchanged and "03050" Accepted. 3100 is above the
// zone and Invalid, but 25 below it is Accepted. Letters, empty text and a number too large to
// hold are Invalid.
TEST_P(CheckNewMobNumberCases, JudgesTheTypedNumber) {
    EXPECT_EQ(CheckNewMobNumber(GetParam().typed, 30, "#3001", {"3000", "3001", "3060"}),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckNewMobNumberCases,
    ::testing::Values(NumberCase{"SameNumber", "3001", MobNumberCheck::Unchanged},
                      NumberCase{"FreeNumber", "3050", MobNumberCheck::Accepted},
                      NumberCase{"AboveTheZone", "3100", MobNumberCheck::Invalid},
                      NumberCase{"BelowTheZoneIsNotRefused", "25", MobNumberCheck::Accepted},
                      NumberCase{"AnotherMobsNumber", "3060", MobNumberCheck::Taken},
                      NumberCase{"Letters", "30a5", MobNumberCheck::Invalid},
                      NumberCase{"Empty", "", MobNumberCheck::Invalid},
                      NumberCase{"LeadingZeroIsTheSameNumber", "03001", MobNumberCheck::Unchanged},
                      NumberCase{"LeadingZeroFree", "03050", MobNumberCheck::Accepted},
                      NumberCase{"TooLargeToHold", "123456789012345678901234", MobNumberCheck::Invalid}),
    [](const auto& info) { return std::string(info.param.name); });

// The moved record goes where its new number 3050 falls, between 3000 and 3060. The other records
// stay byte for byte as they were, trailing blanks included.
TEST(MoveMob, PlacesTheMobBetweenItsNeighboursAndLeavesTheOthersAlone) {
    Lines first = normalMob("3000", "A");
    first[7] = "0 0 0 S  "; // another mob's trailing blanks stay
    const Lines lines = mobFile({first, especMob("3001", "B", {"FAME: 5"}), normalMob("3060", "C")});
    const Lines moved = especMob("3050", "B", {"FAME: 5"});
    EXPECT_EQ(MoveMob(lines, "#3001", "3050", moved), mobFile({first, moved, normalMob("3060", "C")}));
}

TEST(MoveMob, LastSuffixGoesBeforeTheEnd) {
    const Lines lines = mobFile({normalMob("3000", "A"), normalMob("3001", "B"), normalMob("3002", "C")});
    const Lines moved = normalMob("3099", "A");
    EXPECT_EQ(MoveMob(lines, "#3000", "3099", moved),
              mobFile({normalMob("3001", "B"), normalMob("3002", "C"), moved}));
}

// The "T 118" line after 3000 moves with it, after the new record, while "T 5" stays with 3001.
TEST(MoveMob, TriggerLinesTravelWithTheirMob) {
    const Lines lines = plus(plus(plus(especMob("3000", "A", {}), {"T 118"}), normalMob("3001", "B")),
                             {"T 5", "#9999", "$~"});
    const Lines moved = especMob("3050", "A", {});
    EXPECT_EQ(MoveMob(lines, "#3000", "3050", moved),
              plus(plus(plus(normalMob("3001", "B"), {"T 5"}), moved), {"T 118", "#9999", "$~"}));
}

// A file that ends in a bare "$" comes back with the usual "#9999" and "$~" end.
TEST(MoveMob, AFileEndingInABareDollarGetsTheUsualEnd) {
    const Lines lines = plus(plus(normalMob("3000", "A"), normalMob("3001", "B")), {"$"});
    EXPECT_EQ(MoveMob(lines, "#3001", "3005", normalMob("3005", "B")),
              mobFile({normalMob("3000", "A"), normalMob("3005", "B")}));
}

// The new "#3001" header and body go after mob 3000 and its "T 1" line, not straight after the
// mob.
TEST(InsertMob, GoesAfterThePreviousMobAndItsTriggerLines) {
    const Lines lines =
        plus(plus(plus(especMob("3000", "A", {}), {"T 1"}), normalMob("3002", "C")), {"#9999", "$~"});
    const auto inserted = InsertMob(lines, 30, "01", {"body~"});
    ASSERT_TRUE(inserted);
    EXPECT_EQ(*inserted,
              plus(plus(plus(especMob("3000", "A", {}), {"T 1", "#3001", "body~"}), normalMob("3002", "C")),
                   {"#9999", "$~"}));
}

// Suffix "00" is inserted before every other line. Any other suffix needs its previous mob; for
// "05", with only 3001 in the file, the result is empty.
TEST(InsertMob, SuffixZeroGoesFirstAndAMissingPreviousMobGivesNothing) {
    const Lines lines = mobFile({normalMob("3001", "B")});
    EXPECT_EQ(InsertMob(lines, 30, "00", {"x~"}), plus({"#3000", "x~"}, lines));
    EXPECT_FALSE(InsertMob(lines, 30, "05", {"x~"}));
}

// The removed record takes its "T 9" line with it, and the closing "$" is never removed.
TEST(RemoveMobLines, TakesTheMobAndItsTriggerLinesButNeverTheEnd) {
    const Lines lines = plus(plus(normalMob("3000", "A"), plus(especMob("3001", "B", {}), {"T 9"})), {"$"});
    EXPECT_EQ(RemoveMobLines(lines, "3001"), plus(normalMob("3000", "A"), {"$"}));
    EXPECT_EQ(RemoveMobLines(lines, "3000"), plus(especMob("3001", "B", {}), {"T 9", "$"}));
}

TEST(RemoveMobLines, AHashInsideADescriptionDoesNotEndTheMob) {
    Lines odd = normalMob("3001", "B");
    odd[5] = "#1 in the kingdom";
    const Lines lines = mobFile({normalMob("3000", "A"), odd, normalMob("3002", "C")});
    EXPECT_EQ(RemoveMobLines(lines, "3001"), mobFile({normalMob("3000", "A"), normalMob("3002", "C")}));
}

// The body is every line after the header up to the next mob, "T" lines included and the end line
// not. A number that is not in the file gives no body.
TEST(MobCloneBody, IsEveryLineAfterTheHeaderUpToTheNextMob) {
    Lines source = especMob("3000", "A", {"FAME: 3"});
    source[5] = "#1 in the kingdom"; // a "#" line in the description does not cut the body short
    const Lines lines = plus(plus(source, {"T 4"}), {"$"});
    const auto body = CloneBody(lines, "3000", SkipMob);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, plus(Lines(source.begin() + 1, source.end()), {"T 4"}));
    EXPECT_FALSE(CloneBody(lines, "3001", SkipMob));
}

// Zone 0 gives "001", since the zone is not padded. A negative zone, or one too large to make a
// number, gives no result.
TEST(NewMobNumber, IsTheZoneFollowedByTwoDigits) {
    EXPECT_EQ(NewMobNumber(30, "02"), "3002");
    EXPECT_EQ(NewMobNumber(0, "01"), "001");
    EXPECT_FALSE(NewMobNumber(-1, "00"));
    EXPECT_FALSE(NewMobNumber(999'999'999'999'999'999LL, "00"));
}

struct FieldCase {
    const char* name;
    std::string armourClass;
    std::string hitroll;
    MobFieldProblem expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckMobFieldsCases : public ::testing::TestWithParam<FieldCase> {};

// Only fields that differ from the loaded form are judged, so odd values the file already held
// pass unchanged. A one-character armour class, or a hitroll that is empty or not a number, is
// refused once it is changed.
TEST_P(CheckMobFieldsCases, RefusesOnlyChangedFieldsTheFileCannotHold) {
    MobForm loaded;
    loaded.armourClass = "x0"; // whatever the file held
    loaded.hitroll = "abc";
    MobForm form = loaded;
    form.armourClass = GetParam().armourClass;
    form.hitroll = GetParam().hitroll;
    EXPECT_EQ(CheckMobFields(form, loaded), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckMobFieldsCases,
    ::testing::Values(FieldCase{"UnchangedOddValues", "x0", "abc", MobFieldProblem::None},
                      FieldCase{"GoodValues", "-30", "-2", MobFieldProblem::None},
                      FieldCase{"OneCharacterArmourClass", "5", "abc", MobFieldProblem::ArmourClass},
                      FieldCase{"HitrollNotANumber", "x0", "5a", MobFieldProblem::Hitroll},
                      FieldCase{"EmptyHitroll", "x0", "", MobFieldProblem::Hitroll}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarven
