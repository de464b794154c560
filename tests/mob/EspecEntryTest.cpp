/*
 * Checks how attack, spell and fame forms turn into text entries and back, how an entry's kind is
 * read from its prefix, and where new entries are inserted into a list. Most checks are table rows
 * fed to parameterized suites: each attack row starts from allFightAttack, changes one field
 * through with or withHitStrings, and states the exact entry or a refusal. The round-trip suite
 * builds an entry, parses it back, compares every form field and builds again, so build and parse
 * must agree on quoting and numeric codes. The fame and insertion tests change a vector of strings
 * in place and check the final order.
 */
#include "mob/EspecEntry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using Entries = std::vector<std::string>;

// The attack of the edge cases: percent 50, dice 2 and 6, to-hit 5, to-damage 3, "Weapon",
// "All Fight" with "NPCs".
AttackForm allFightAttack() {
    // Every field holds text as typed, so BuildAttackEntry does the checking and rounding. The
    // rows below expect "50 2d6 5 3", then -1 for "Weapon", then 1026 for "All Fight" with npcs.
    // Comparing expected codes, npcs adds 1024 (Room 5 becomes 1029) and switchTarget adds 256
    // (Room 5 becomes 261).
    AttackForm form;
    form.percent = "50";
    form.diceCount = "2";
    form.diceSides = "6";
    form.toHit = "5";
    form.toDamage = "3";
    form.attackType = "Weapon";
    form.target = "All Fight";
    form.npcs = true;
    return form;
}

// Takes the form by value and returns a changed copy, so a base form shared by several rows stays
// unaltered. Ticking hitStrings is what makes the build append "# name description", quoting each
// part that contains a space.
AttackForm withHitStrings(AttackForm form, const std::string& name, const std::string& description) {
    form.hitStrings = true;
    form.hitName = name;
    form.hitDescription = description;
    return form;
}

// One table row. The name becomes the test's name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct BuildCase {
    const char* name;
    AttackForm form;
    std::string expected; // empty: refused with "One or more values won't work."
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a failing
// parameter, instead of dumping its bytes.
void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name << " -> " << (c.expected.empty() ? std::string("refused") : "\"" + c.expected + "\"");
}

// A pointer to a string member lets one helper change any text field of a copy. The bool fields
// are set by hand elsewhere.
AttackForm with(AttackForm form, std::string AttackForm::*field, const std::string& value) {
    form.*field = value;
    return form;
}

class BuildAttackCases : public ::testing::TestWithParam<BuildCase> {};

// A refused build must also leave entry empty, so a refusal never yields a partial entry.
TEST_P(BuildAttackCases, BuildsTheEntryOrRefuses) {
    const AttackBuild built = BuildAttackEntry(GetParam().form);
    if (GetParam().expected.empty()) {
        EXPECT_EQ(built.refusal, AttackRefusal::Values);
        EXPECT_EQ(built.entry, "");
    } else {
        EXPECT_TRUE(built.ok());
        EXPECT_EQ(built.entry, GetParam().expected);
    }
}

// Dice and bonuses round toward minus infinity: 2.7 becomes 2 and -1.5 becomes -2. Percent is
// written as typed and accepted from above 0 up to 101 inclusive, so 7.5 and 101 pass while 0,
// 101.5 and 102 are refused. A leading blank or trailing letter makes a number invalid, since
// nothing is trimmed. A default form with only type, target and switch set builds to "1 1d1 0 0".
INSTANTIATE_TEST_SUITE_P(
    Table, BuildAttackCases,
    ::testing::Values(
        BuildCase{"AllFightWithNpcs", allFightAttack(), "ATT: 50 2d6 5 3 -1 1026"},
        BuildCase{"HitStringWithASpaceIsQuoted", withHitStrings(allFightAttack(), "sting", "stings hard"),
                  "ATT: 50 2d6 5 3 -1 1026 # sting \"stings hard\""},
        BuildCase{"BothStringsWithSpaces", withHitStrings(allFightAttack(), "acid spit", "spits acid on"),
                  "ATT: 50 2d6 5 3 -1 1026 # \"acid spit\" \"spits acid on\""},
        BuildCase{"DiceRoundedDown", with(allFightAttack(), &AttackForm::diceCount, "2.7"),
                  "ATT: 50 2d6 5 3 -1 1026"},
        BuildCase{"NegativeToHitRoundedDown", with(allFightAttack(), &AttackForm::toHit, "-1.5"),
                  "ATT: 50 2d6 -2 3 -1 1026"},
        BuildCase{"PercentAsTyped", with(allFightAttack(), &AttackForm::percent, "7.5"),
                  "ATT: 7.5 2d6 5 3 -1 1026"},
        BuildCase{"Percent101Accepted", with(allFightAttack(), &AttackForm::percent, "101"),
                  "ATT: 101 2d6 5 3 -1 1026"},
        BuildCase{"Percent0Refused", with(allFightAttack(), &AttackForm::percent, "0"), ""},
        BuildCase{"Percent102Refused", with(allFightAttack(), &AttackForm::percent, "102"), ""},
        BuildCase{"Percent101AndABitRefused", with(allFightAttack(), &AttackForm::percent, "101.5"), ""},
        BuildCase{"PercentNotANumber", with(allFightAttack(), &AttackForm::percent, "many"), ""},
        BuildCase{"EmptyDice", with(allFightAttack(), &AttackForm::diceSides, ""), ""},
        BuildCase{"ToDamageNotANumber", with(allFightAttack(), &AttackForm::toDamage, "3x"), ""},
        BuildCase{"BlankInANumber", with(allFightAttack(), &AttackForm::diceCount, " 2"), ""},
        BuildCase{"BiteRoomSwitch",
                  [] {
                      AttackForm form;
                      form.attackType = "Bite";
                      form.target = "Room";
                      form.switchTarget = true;
                      return form;
                  }(),
                  "ATT: 1 1d1 0 0 6 261"}),
    [](const auto& info) { return std::string(info.param.name); });

// A quotation mark cannot be carried inside the quoted hit strings, so it gets its own refusal,
// Quote, rather than Values.
TEST(EspecEntry, HitStringWithAQuotationMarkIsRefused) {
    const AttackBuild built = BuildAttackEntry(withHitStrings(allFightAttack(), "say \"hi\"", "says"));
    EXPECT_EQ(built.refusal, AttackRefusal::Quote);
    EXPECT_EQ(built.entry, "");
    // Without the hit strings ticked the strings are not written, so nothing is refused.
    AttackForm unticked = withHitStrings(allFightAttack(), "say \"hi\"", "says");
    unticked.hitStrings = false;
    EXPECT_TRUE(BuildAttackEntry(unticked).ok());
}

// Compares field by field, so a failure names the field that did not survive the round trip.
void expectSameAttack(const AttackForm& a, const AttackForm& b) {
    EXPECT_EQ(a.percent, b.percent);
    EXPECT_EQ(a.diceCount, b.diceCount);
    EXPECT_EQ(a.diceSides, b.diceSides);
    EXPECT_EQ(a.toHit, b.toHit);
    EXPECT_EQ(a.toDamage, b.toDamage);
    EXPECT_EQ(a.attackType, b.attackType);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.npcs, b.npcs);
    EXPECT_EQ(a.cantSee, b.cantSee);
    EXPECT_EQ(a.switchTarget, b.switchTarget);
    EXPECT_EQ(a.hitStrings, b.hitStrings);
    EXPECT_EQ(a.hitName, b.hitName);
    EXPECT_EQ(a.hitDescription, b.hitDescription);
}

struct RoundTripCase {
    const char* name;
    AttackForm form;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class AttackRoundTripCases : public ::testing::TestWithParam<RoundTripCase> {};

// Two checks: parsing restores every field, and building from the parsed form gives the identical
// string, which covers the quoting choices.
TEST_P(AttackRoundTripCases, EditThenOkGivesTheSameEntry) {
    const AttackBuild built = BuildAttackEntry(GetParam().form);
    ASSERT_TRUE(built.ok());
    const AttackForm parsed = ParseAttackEntry(built.entry);
    expectSameAttack(parsed, GetParam().form);
    EXPECT_EQ(BuildAttackEntry(parsed).entry, built.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AttackRoundTripCases,
    ::testing::Values(
        RoundTripCase{"NoHitStrings", allFightAttack()},
        RoundTripCase{"OneStringWithASpace", withHitStrings(allFightAttack(), "sting", "stings hard")},
        RoundTripCase{"BothWithSpaces", withHitStrings(allFightAttack(), "acid spit", "spits acid on")},
        RoundTripCase{"NeitherWithSpaces", withHitStrings(allFightAttack(), "burn", "burns")},
        RoundTripCase{"EmptyStrings", withHitStrings(allFightAttack(), "", "")},
        RoundTripCase{"CantSeeAllRoomCrush",
                      [] {
                          // cantSee is kept through the round trip here, so "All Room" must allow
                          // it.
                          AttackForm form = allFightAttack();
                          form.target = "All Room";
                          form.cantSee = true;
                          form.attackType = "Crush";
                          return form;
                      }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Quotes in the entry only delimit a string with spaces. Parsing strips them, so building again
// quotes only where needed.
TEST(EspecEntry, ParsedStringsCarryNoQuotationMarks) {
    const AttackForm form = ParseAttackEntry("ATT: 50 2d6 5 3 -1 1026 # sting \"stings hard\"");
    EXPECT_TRUE(form.hitStrings);
    EXPECT_EQ(form.hitName, "sting");
    EXPECT_EQ(form.hitDescription, "stings hard");
}

// 1029 splits as 1024 (npcs) plus 5 (Room). Parsing applies the target's rule, so rebuilding gives
// plain 5.
TEST(EspecEntry, OptionATargetDoesNotAllowIsDropped) {
    // 1029 is "Room" with "NPCs", which "Room" does not allow.
    const AttackForm form = ParseAttackEntry("ATT: 50 2d6 5 3 -1 1029");
    EXPECT_EQ(form.target, "Room");
    EXPECT_FALSE(form.npcs);
    EXPECT_FALSE(form.cantSee);
    EXPECT_FALSE(form.switchTarget);
    EXPECT_EQ(BuildAttackEntry(form).entry, "ATT: 50 2d6 5 3 -1 5");
}

// 42 and 7 match no known attack type or target code, so parsing picks the first choices rather
// than failing.
TEST(EspecEntry, UnknownCodesFallBackToWeaponAndDefault) {
    const AttackForm form = ParseAttackEntry("ATT: 10 1d4 0 0 42 7");
    EXPECT_EQ(form.attackType, "Weapon");
    EXPECT_EQ(form.target, "Default");
}

// Fields after the last one present come back empty. Building from them is refused, not filled
// with defaults.
TEST(EspecEntry, AnEntryCutShortLeavesItsLastFieldsEmpty) {
    const AttackForm form = ParseAttackEntry("ATT: 50");
    EXPECT_EQ(form.percent, "50");
    EXPECT_EQ(form.diceCount, "");
    EXPECT_EQ(form.toDamage, "");
    EXPECT_EQ(form.attackType, "Weapon");
    EXPECT_EQ(form.target, "Default");
    EXPECT_FALSE(form.hitStrings);
    EXPECT_EQ(BuildAttackEntry(form).refusal, AttackRefusal::Values);
}

// cantSee follows allowsNpcs, as there is no separate flag for it. ApplyTargetRule clears each
// option the target disallows. The first of the seven targets allows neither option.
TEST(EspecEntry, TargetRuleFollowsTheTarget) {
    for (const EspecTarget& target : Targets()) {
        AttackForm form;
        form.target = target.name;
        form.npcs = form.cantSee = form.switchTarget = true;
        ApplyTargetRule(form);
        EXPECT_EQ(form.npcs, target.allowsNpcs) << target.name;
        EXPECT_EQ(form.cantSee, target.allowsNpcs) << target.name;
        EXPECT_EQ(form.switchTarget, target.allowsSwitch) << target.name;
    }
    EXPECT_EQ(Targets().size(), 7u);
    EXPECT_FALSE(Targets()[0].allowsNpcs || Targets()[0].allowsSwitch);
}

// The prefix match is case-sensitive and needs the exact word, so "att:" and other prefixes count
// as Other.
TEST(EspecEntry, KindsAreToldByTheirBeginning) {
    EXPECT_EQ(KindOfEntry("ATT: 50 2d6 5 3 -1 1026"), EspecKind::Attack);
    EXPECT_EQ(KindOfEntry("SPELL: 28 100"), EspecKind::Spell);
    EXPECT_EQ(KindOfEntry("FAME: 25"), EspecKind::Fame);
    EXPECT_EQ(KindOfEntry("BareHandAttack: 12"), EspecKind::Other);
    EXPECT_EQ(KindOfEntry("att: 5"), EspecKind::Other);
}

// Rows use aggregate order: spell name, unlisted spell number, chance.
struct SpellCase {
    const char* name;
    SpellForm form;
    std::string expected;
    SpellRefusal refusal;
};

void PrintTo(const SpellCase& c, std::ostream* os) {
    *os << c.name << " -> \"" << c.expected << "\"";
}

class BuildSpellCases : public ::testing::TestWithParam<SpellCase> {};

// Unlike the attack table, every row states its refusal, and None goes with a non-empty entry.
TEST_P(BuildSpellCases, BuildsTheEntryOrRefuses) {
    const SpellBuild built = BuildSpellEntry(GetParam().form);
    EXPECT_EQ(built.refusal, GetParam().refusal);
    EXPECT_EQ(built.entry, GetParam().expected);
}

// Chance is written as typed and must lie above 0 and at most 1000, so 999.9 passes. An empty
// spell name with an unlisted number writes that number directly.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildSpellCases,
    ::testing::Values(
        SpellCase{"Heal", {"Heal", "", "100"}, "SPELL: 28 100", SpellRefusal::None},
        SpellCase{"ChanceAsTyped", {"Meteor Swarm", "", "999.9"}, "SPELL: 150 999.9", SpellRefusal::None},
        SpellCase{"Chance0", {"Heal", "", "0"}, "", SpellRefusal::Chance},
        SpellCase{"Chance1001", {"Heal", "", "1001"}, "", SpellRefusal::Chance},
        SpellCase{"ChanceNotANumber", {"Heal", "", "often"}, "", SpellRefusal::Chance},
        SpellCase{"NoSpellChosen", {"", "", "100"}, "", SpellRefusal::NoSpell},
        SpellCase{"UnlistedSpellKept", {"", "33", "50"}, "SPELL: 33 50", SpellRefusal::None}),
    [](const auto& info) { return std::string(info.param.name); });

// A listed number such as 28 is shown by its name. An unknown number such as 33 goes to
// unlistedNumber, and rebuilding from it gives back the same entry.
TEST(EspecEntry, SpellEntryFillsTheDialog) {
    const SpellForm heal = ParseSpellEntry("SPELL: 28 100");
    EXPECT_EQ(heal.spell, "Heal");
    EXPECT_EQ(heal.unlistedNumber, "");
    EXPECT_EQ(heal.chance, "100");
    const SpellForm other = ParseSpellEntry("SPELL: 33 50");
    EXPECT_EQ(other.spell, "");
    EXPECT_EQ(other.unlistedNumber, "33");
    EXPECT_EQ(BuildSpellEntry(other).entry, "SPELL: 33 50");
}

struct FameCase {
    const char* name;
    Entries before;
    std::string answer;
    Entries after;
    FameChange change;
};

void PrintTo(const FameCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.answer << "\"";
}

class SetFameCases : public ::testing::TestWithParam<FameCase> {};

// SetFame reports what it did and edits the vector in place, leaving at most one FAME entry.
TEST_P(SetFameCases, KeepsAtMostOneFameEntry) {
    Entries entries = GetParam().before;
    EXPECT_EQ(SetFame(entries, GetParam().answer), GetParam().change);
    EXPECT_EQ(entries, GetParam().after);
}

// In kWithFame the fame entry sits between the attack and the spell, which is where insertion
// order puts it.
const Entries kAttackAndSpell = {"ATT: 50 2d6 5 3 -1 1026", "SPELL: 28 100"};
const Entries kWithFame = {"ATT: 50 2d6 5 3 -1 1026", "FAME: 25", "SPELL: 28 100"};

// Only the answer's digits count, so "-25" gives 25 and "1,000" gives 1000. A value of zero
// removes an existing entry, or adds nothing when none exists. An answer with no digit leaves the
// list unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, SetFameCases,
    ::testing::Values(FameCase{"AddedInOrder", kAttackAndSpell, "25", kWithFame, FameChange::Added},
                      FameCase{"MinusSignDropped", kAttackAndSpell, "-25", kWithFame, FameChange::Added},
                      FameCase{"CommaDropped",
                               kWithFame,
                               "1,000",
                               {"ATT: 50 2d6 5 3 -1 1026", "FAME: 1000", "SPELL: 28 100"},
                               FameChange::Replaced},
                      FameCase{"ZeroRemoves", kWithFame, "0", kAttackAndSpell, FameChange::Removed},
                      FameCase{"ZeroAddsNothing", kAttackAndSpell, "00", kAttackAndSpell,
                               FameChange::Unchanged},
                      FameCase{"NoDigit", kWithFame, "lots", kWithFame, FameChange::Unchanged},
                      FameCase{"EmptyAnswer", kWithFame, "", kWithFame, FameChange::Unchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// InsertSorted returns the index it inserted at. Comparison ignores case and a new entry goes
// after equal ones. "fame: 25" passes ATT and the equal "FAME: 25", then stops before "SPELL: 26
// 10", at index 2.
TEST(EspecEntry, AttackIsInsertedBeforeFameAndSpells) {
    Entries entries = {"FAME: 25", "SPELL: 28 100"};
    EXPECT_EQ(InsertSorted(entries, "ATT: 50 2d6 5 3 -1 1026"), 0u);
    EXPECT_EQ(entries.front(), "ATT: 50 2d6 5 3 -1 1026");
    EXPECT_EQ(InsertSorted(entries, "SPELL: 26 10"), 2u);
    EXPECT_EQ(InsertSorted(entries, "fame: 25"), 2u); // case does not count; after an equal entry
    EXPECT_EQ(entries,
              (Entries{"ATT: 50 2d6 5 3 -1 1026", "FAME: 25", "fame: 25", "SPELL: 26 10", "SPELL: 28 100"}));
}

// The scan stops at the first entry that sorts after the new one, without re-sorting the rest.
// "Str: 18" already sorts after "FAME: 5", so it lands at index 0 even though "Dex" sorts before
// it.
TEST(EspecEntry, EntriesReadFromAFileKeepTheirOrder) {
    Entries entries = {"Str: 18", "Dex: 18", "Int: 18"};
    InsertSorted(entries, "FAME: 5");
    EXPECT_EQ(entries, (Entries{"FAME: 5", "Str: 18", "Dex: 18", "Int: 18"}));
}

} // namespace
} // namespace quarven
