/*
 * Tests the conversion of zone command lines (a letter, a flag and arguments) into readable
 * entries and back. Command-to-entry lookups use References built from the keep's lists and
 * LoadSlots read from a fresh copy of the default definition files. The tests also cover
 * ReferenceIndex lookups, EntryLineCache agreeing with a fresh conversion after each kind of list
 * change, entry kinds, bracket extraction, opposite directions, renumbering entries and numbers
 * between zones, and how CutCommand splits a line. Each test builds its own Defs, so no state
 * passes between tests.
 */
#include "zone/ZoneEntry.h"

#include "store/FatalError.h"
#include "support/TempDir.h"
#include "zone/ZoneCommand.h"
#include "zone/ZoneTestLists.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

// A program directory with the default definition files, whose LoadSlot.def names 16 "Wield".
struct Defs {
    // Because dir is declared before defs, the temporary directory exists by the time defs takes
    // the path of its "def" file.
    Defs() { dir.installDefaultDefs(); }
    test::TempDir dir;
    DefTable defs{dir.file("def")};
};

// One row of the round-trip table. The name becomes the test's name, and back can differ from line
// because conversion drops comments and extra arguments and sets each letter's flag.
struct CommandCase {
    const char* name;
    std::string line;
    std::string entry; // CommandToEntry of line
    std::string back;  // EntryToCommand of entry
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case this way in
// failure messages instead of as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << "\"";
}

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

// A command line must convert to exactly the expected entry, and that entry must convert back to a
// Command line equal to back.
TEST_P(CommandLines, BecomeTheirEntryAndComeBack) {
    const CommandCase& c = GetParam();
    Defs d;
    LoadSlots slots(d.defs);
    const References references(test::keepLists());
    const std::string entry = CommandToEntry(c.line, references, slots);
    EXPECT_EQ(entry, c.entry);
    const EntryLine back = EntryToCommand(entry, slots);
    EXPECT_EQ(back.status, EntryLine::Status::Command);
    EXPECT_EQ(back.line, c.back);
}

// Each row is a name, a command line, the entry it should become, and the command line that entry
// should convert back to. Four-digit numbers found in the keep's lists gain " - name", as in 3001
// becoming "3001 - the keep guard". An unlisted number (3099) or a number of three digits or fewer
// (105) stays bare. The flag is fixed by the letter: M 1 comes back as M 0, and G 0 as G 1.
// Out-of-range values and a non-numeric slot pass through as written. A missing last argument
// gives an empty Max Existing and a trailing space on the way back.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        CommandCase{"LoadMob", "M 0 3001 1 3005",
                    "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]",
                    "M 0 3001 1 3005"},
        CommandCase{"LoadMobNotListed", "M 0 3099 2 3005",
                    "Load Mob [3099] in room [3005 - The Gatehouse]  Max Existing:[2]", "M 0 3099 2 3005"},
        CommandCase{"ShortNumbersAreNotLookedUp", "O 0 105 1 110",
                    "Load Object [105] in room [110]  Max Existing:[1]", "O 0 105 1 110"},
        CommandCase{"Equip", "E 1 3020 1 16",
                    "---Equip [3020 - a short sword] to [Wield] on above mob.  Max Existing:[1]",
                    "E 1 3020 1 16"},
        CommandCase{"PutInAContainerOfAnotherZone", "P 1 3012 1 3150",
                    "---Put Object [3012 - a bag] in [3150]  Max Existing:[1]", "P 1 3012 1 3150"},
        CommandCase{"Door", "D 0 3005 0 2", "Set exit [3005 - The Gatehouse] [North] to [Closed & Locked]",
                    "D 0 3005 0 2"},
        CommandCase{"DoorOfAnotherZone", "D 0 3150 1 1", "Set exit [3150] [East] to [Closed]",
                    "D 0 3150 1 1"},
        CommandCase{"Remove", "R 0 3006 3013", "Remove from [3006 - The Well] any [3013 - a bucket]",
                    "R 0 3006 3013"},
        CommandCase{"Give", "G 1 3010 5", "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]",
                    "G 1 3010 5"},
        CommandCase{"FlagOfTheTableM", "M 1 3001 2 3005",
                    "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[2]",
                    "M 0 3001 2 3005"},
        CommandCase{"FlagOfTheTableG", "G 0 3010 1",
                    "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[1]", "G 1 3010 1"},
        CommandCase{"TabComment", "O 0 3011 1 3006\tthe chest",
                    "Load Object [3011 - a chest] in room [3006 - The Well]  Max Existing:[1]",
                    "O 0 3011 1 3006"},
        CommandCase{"SpaceComment", "O 0 3011 1 3006 the chest",
                    "Load Object [3011 - a chest] in room [3006 - The Well]  Max Existing:[1]",
                    "O 0 3011 1 3006"},
        CommandCase{"TabOneWordComment", "G 1 3010 5\tbread",
                    "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]", "G 1 3010 5"},
        CommandCase{"ExtraArgumentsAreNotKept", "R 0 3006 3013 -1\t(a bucket)",
                    "Remove from [3006 - The Well] any [3013 - a bucket]", "R 0 3006 3013"},
        // A value without a name is shown as it stands, so the line survives a commit unchanged.
        CommandCase{"DirectionOutOfRange", "D 0 3005 7 1", "Set exit [3005 - The Gatehouse] [7] to [Closed]",
                    "D 0 3005 7 1"},
        CommandCase{"StateOutOfRange", "D 0 3005 1 5", "Set exit [3005 - The Gatehouse] [East] to [5]",
                    "D 0 3005 1 5"},
        CommandCase{"SlotNotANumber", "E 1 3020 1 x",
                    "---Equip [3020 - a short sword] to [x] on above mob.  Max Existing:[1]", "E 1 3020 1 x"},
        CommandCase{"ShortLine", "G 1 3010",
                    "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[]", "G 1 3010 "}),
    [](const auto& info) { return std::string(info.param.name); });

// A number matches only the whole number in front of " - ", so 3001 does not match "30010 - a long
// pole". When two entries share a number, the first one is returned. A number with no match comes
// back unchanged.
TEST(ReferenceIndex, MatchesWholeNumbersOnlyAndTheFirstEntryOfANumber) {
    const ReferenceIndex index({"30010 - a long pole", "3001 - a loaf", "3001 - a second loaf"});
    EXPECT_EQ(index.lookUp("3001"), "3001 - a loaf");
    EXPECT_EQ(index.lookUp("30010"), "30010 - a long pole");
    EXPECT_EQ(index.lookUp("300"), "300");
    EXPECT_EQ(index.lookUp("3002"), "3002");
    const ReferenceIndex onlyLonger({"30010 - a long pole"});
    EXPECT_EQ(onlyLonger.lookUp("3001"), "3001");
}

// The three-character limit applies even when the number is listed: "105" stays bare while "1050"
// is found.
TEST(ReferenceIndex, NumbersOfThreeCharactersOrFewerAreNotLookedUp) {
    const ReferenceIndex index({"105 - a box", "1050 - a crate"});
    EXPECT_EQ(index.lookUp("105"), "105");
    EXPECT_EQ(index.lookUp("1050"), "1050 - a crate");
}

// Slot 99 is not in LoadSlot.def, so converting this Equip command throws FatalError. A
// non-numeric slot such as "x" is shown as it stands instead.
TEST(ZoneEntry, ASlotValueLoadSlotDefLacksEndsTheProgram) {
    Defs d;
    LoadSlots slots(d.defs);
    const References references(test::keepLists());
    EXPECT_THROW(CommandToEntry("E 1 3020 1 99", references, slots), FatalError);
}

// Empty text and unknown text both give Placeholder, which writes no command. The spacer bar is
// exactly 93 dashes and converts to a lone "*".
TEST(ZoneEntry, OtherEntriesWriteNothingAndASpacerBarWritesAStar) {
    Defs d;
    LoadSlots slots(d.defs);
    EXPECT_EQ(EntryToCommand("", slots).status, EntryLine::Status::Placeholder);
    EXPECT_EQ(EntryToCommand("Something else", slots).status, EntryLine::Status::Placeholder);
    const EntryLine spacer = EntryToCommand(SpacerEntry(), slots);
    EXPECT_EQ(spacer.status, EntryLine::Status::Spacer);
    EXPECT_EQ(spacer.line, "*");
    EXPECT_EQ(SpacerEntry(), std::string(93, '-'));
}

// Brackets inside a name do not end the field. Reading back still yields 3001 and 3005, and
// renumbering zone 30 to 31 changes only the leading numbers (3001 to 3101, 3005 to 3105) while
// keeping the bracketed names.
TEST(ZoneEntry, ANameWithBracketsIsReadWhole) {
    Defs d;
    LoadSlots slots(d.defs);
    const std::string entry = LoadMobEntry("3001 - a [big] guard", "3005 - The [Old] Gate", "1");
    EXPECT_EQ(EntryToCommand(entry, slots).line, "M 0 3001 1 3005");
    EXPECT_EQ(RenumberEntry(entry, 30, 31),
              LoadMobEntry("3101 - a [big] guard", "3105 - The [Old] Gate", "1"));
}

// Text between the brackets is not required: three brackets in the Load Mob order are enough. With
// only one bracket the conversion gives Failed, not Placeholder.
TEST(ZoneEntry, AnEntryOffItsPatternIsReadBracketByBracket) {
    Defs d;
    LoadSlots slots(d.defs);
    EXPECT_EQ(EntryToCommand("Load Mob: [3001] [3005] [2]", slots).line, "M 0 3001 2 3005");
    EXPECT_EQ(EntryToCommand("Load Mob [3001] in room", slots).status, EntryLine::Status::Failed);
}

// A slot name that LoadSlot.def does not define is written as the name itself, not turned into a
// number.
TEST(ZoneEntry, AnEquipOfASlotNameTheFileLacksKeepsTheName) {
    Defs d;
    LoadSlots slots(d.defs);
    EXPECT_EQ(EntryToCommand(EquipEntry("3020", "Tail", "1"), slots).line, "E 1 3020 1 Tail");
}

// The list a commit converts, after each change a builder makes between commits: the cache must
// give what converting every entry afresh gives.
struct ListChange {
    const char* name;
    std::vector<std::string> entries;
};

void PrintTo(const ListChange& c, std::ostream* os) {
    *os << c.name;
}

// Fixed entries shared by the cache table. kBroken converts to Failed (see
// AnEntryOffItsPatternIsReadBracketByBracket), so the cache must also reproduce that status.
const std::string kMob = LoadMobEntry("3001 - the keep guard", "3005 - The Gatehouse", "1");
const std::string kGive = GiveEntry("3010 - a loaf of bread", "5");
const std::string kDoor = "Set exit [3005 - The Gatehouse] [North] to [Closed & Locked]";
const std::string kBroken = "Load Mob [3001] in room";

class EntryLineCacheChanges : public ::testing::TestWithParam<ListChange> {};

// The cache is primed with one list and then asked for another. Every line must equal a fresh
// EntryToCommand of the same entry, whatever the cache kept from the first call.
TEST_P(EntryLineCacheChanges, GiveTheLinesOfEveryEntryConvertedAfresh) {
    Defs d;
    LoadSlots slots(d.defs);
    // The primed list holds one entry of each status: Command (mob, give, door), Spacer, Failed
    // (kBroken) and Placeholder ("").
    const std::vector<std::string> before = {kMob, kGive, SpacerEntry(), kDoor, kBroken, ""};
    EntryLineCache cache;
    cache.linesOf(before, slots);
    const std::vector<std::string>& after = GetParam().entries;
    const std::vector<EntryLine>& lines = cache.linesOf(after, slots);
    ASSERT_EQ(lines.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const EntryLine fresh = EntryToCommand(after[i], slots);
        EXPECT_EQ(lines[i].status, fresh.status) << i;
        EXPECT_EQ(lines[i].line, fresh.line) << i;
    }
}

// Changes between two commits: an edited field (Max Existing 5 to 7), an insertion at the front, a
// removal, a move, repeated entries with two dropped from the end, and an empty list, which must
// give an empty result.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryLineCacheChanges,
    ::testing::Values(
        ListChange{"Unchanged", {kMob, kGive, SpacerEntry(), kDoor, kBroken, ""}},
        ListChange{"FieldEdited",
                   {kMob, GiveEntry("3010 - a loaf of bread", "7"), SpacerEntry(), kDoor, kBroken, ""}},
        ListChange{"Inserted", {"", kMob, kGive, SpacerEntry(), kDoor, kBroken, ""}},
        ListChange{"Removed", {kGive, SpacerEntry(), kDoor, kBroken, ""}},
        ListChange{"Moved", {kDoor, kMob, kGive, SpacerEntry(), kBroken, ""}},
        ListChange{"Duplicated", {kMob, kMob, kGive, kGive, SpacerEntry()}}, ListChange{"Emptied", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// keep stores lines given alongside their entries without converting them, but only when the two
// lists pair up.
TEST(EntryLineCache, KeepsTheLinesOfAListingAndRefusesLinesThatDoNotMatch) {
    Defs d;
    LoadSlots slots(d.defs);
    EntryLineCache cache;
    // A listing's lines are taken as they stand: a commit of the same list converts nothing.
    cache.keep({kMob}, {EntryLine{EntryLine::Status::Command, "as listed"}});
    // "as listed" is not what kMob converts to, so getting it back shows the kept line was used
    // and the entry was not converted again.
    EXPECT_EQ(cache.linesOf({kMob}, slots)[0].line, "as listed");
    // Lines that do not pair with the entries are not kept.
    cache.keep({kMob, kGive}, {EntryLine{EntryLine::Status::Command, "wrong"}});
    // Two entries arrived with one line, so nothing was kept and both entries are converted
    // afresh.
    EXPECT_EQ(cache.linesOf({kMob, kGive}, slots)[1].line, "G 1 3010 5");
    EXPECT_EQ(cache.linesOf({kMob, kGive}, slots)[0].line, "M 0 3001 1 3005");
}

struct KindCase {
    const char* name;
    std::string entry;
    ZoneEntryKind kind;
    bool nested;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.entry << "\"";
}

class EntryKinds : public ::testing::TestWithParam<KindCase> {};

// The kind comes from the first eight characters, so the seven-character "Load Mo" is a
// Placeholder. Give, Equip, Put and the spacer count as nested; Load Mob, Load Object, Door,
// Remove and the empty entry do not.
TEST_P(EntryKinds, AreToldByTheFirstEightCharacters) {
    EXPECT_EQ(KindOfZoneEntry(GetParam().entry), GetParam().kind);
    EXPECT_EQ(IsNestedEntry(GetParam().entry), GetParam().nested);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EntryKinds,
    ::testing::Values(KindCase{"LoadMob", LoadMobEntry("1", "2", "3"), ZoneEntryKind::LoadMob, false},
                      KindCase{"Give", GiveEntry("1", "2"), ZoneEntryKind::Give, true},
                      KindCase{"Equip", EquipEntry("1", "Hold", "2"), ZoneEntryKind::Equip, true},
                      KindCase{"LoadObject", LoadObjectEntry("1", "2", "3"), ZoneEntryKind::LoadObject,
                               false},
                      KindCase{"Put", PutEntry("1", "2", "3"), ZoneEntryKind::Put, true},
                      KindCase{"Door", DoorEntry("1", "North", "Open"), ZoneEntryKind::SetDoor, false},
                      KindCase{"Remove", RemoveEntry("1", "2"), ZoneEntryKind::Remove, false},
                      KindCase{"Spacer", SpacerEntry(), ZoneEntryKind::Spacer, true},
                      KindCase{"Empty", "", ZoneEntryKind::Placeholder, false},
                      KindCase{"Short", "Load Mo", ZoneEntryKind::Placeholder, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Bracket contents come back in the order they appear, with spaces and "&" kept. A spacer or an
// empty entry gives a false result.
TEST(ZoneEntry, BracketsComeInTheOrderTheEntryShowsThem) {
    EXPECT_EQ(EntryBrackets(EquipEntry("3020 - a short sword", "Neck 1", "2")),
              (std::vector<std::string>{"3020 - a short sword", "Neck 1", "2"}));
    EXPECT_EQ(EntryBrackets(DoorEntry("3005", "Up", "Closed & Locked")),
              (std::vector<std::string>{"3005", "Up", "Closed & Locked"}));
    EXPECT_FALSE(EntryBrackets(SpacerEntry()));
    EXPECT_FALSE(EntryBrackets(""));
}

// Only the six named directions have opposites. Any other text, such as the raw value "7", gives
// an empty string.
TEST(ZoneEntry, OppositeDirections) {
    EXPECT_EQ(OppositeDirection("North"), "South");
    EXPECT_EQ(OppositeDirection("South"), "North");
    EXPECT_EQ(OppositeDirection("East"), "West");
    EXPECT_EQ(OppositeDirection("West"), "East");
    EXPECT_EQ(OppositeDirection("Up"), "Down");
    EXPECT_EQ(OppositeDirection("Down"), "Up");
    EXPECT_EQ(OppositeDirection("7"), "");
}

struct RenumberCase {
    const char* name;
    std::string entry;
    long long from;
    long long to;
    std::string expected;
};

void PrintTo(const RenumberCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.entry << "\" " << c.from << " -> " << c.to;
}

class RenumberedEntries : public ::testing::TestWithParam<RenumberCase> {};

// Zone z holds the record numbers z*100 to z*100+99. Only bracketed references in that range move
// to the new zone; Max Existing, directions, states and slots are never touched.
TEST_P(RenumberedEntries, RenumberTheReferencesOfTheZoneOnly) {
    const RenumberCase& c = GetParam();
    EXPECT_EQ(RenumberEntry(c.entry, c.from, c.to), c.expected);
}

// Traces: moving 30 to 31 turns 3005 into 3105. With zone 3 (300 to 399), 3001 stays because it
// belongs to zone 30, while 305 becomes 405. Zone 0 to 12 turns 7 into 1207 and 99 into 1299. Zone
// 30 to 7 turns 3020 into 720. For Put, both the object and the container move, while Max Existing
// 3030 stays.
INSTANTIATE_TEST_SUITE_P(
    Table, RenumberedEntries,
    ::testing::Values(
        RenumberCase{"MaxExistingIsLeftAlone",
                     "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[30]", 30,
                     31,
                     "Load Mob [3101 - the keep guard] in room [3105 - The Gatehouse]  Max Existing:[30]"},
        // 3001 is a record of zone 30, not of zone 3 (which holds 300 to 399).
        RenumberCase{"AnotherZoneThatBeginsTheSame",
                     "Load Mob [3001 - the keep guard] in room [305]  Max Existing:[1]", 3, 4,
                     "Load Mob [3001 - the keep guard] in room [405]  Max Existing:[1]"},
        RenumberCase{"ZoneZero", "Load Object [7] in room [99]  Max Existing:[1]", 0, 12,
                     "Load Object [1207] in room [1299]  Max Existing:[1]"},
        RenumberCase{"PutBothObjects", "---Put Object [3012 - a bag] in [3011]  Max Existing:[3030]", 30, 45,
                     "---Put Object [4512 - a bag] in [4511]  Max Existing:[3030]"},
        RenumberCase{"DoorKeepsItsDirectionAndState", "Set exit [3005] [North] to [Closed]", 30, 31,
                     "Set exit [3105] [North] to [Closed]"},
        RenumberCase{"EquipKeepsItsSlot", "---Equip [3020] to [Neck 1] on above mob.  Max Existing:[30]", 30,
                     7, "---Equip [720] to [Neck 1] on above mob.  Max Existing:[30]"},
        RenumberCase{"Remove", "Remove from [3006 - The Well] any [1200 - a torch]", 30, 31,
                     "Remove from [3106 - The Well] any [1200 - a torch]"},
        RenumberCase{"SpacerAndPlaceholder", SpacerEntry(), 30, 31, SpacerEntry()}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    std::string line;
    std::vector<std::string> args;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << "\"";
}

class CutLines : public ::testing::TestWithParam<CutCase> {};

// After the letter and flag, arguments are split at single spaces, and the letter fixes how many
// there are (M and D take three, G and R two). The last argument ends at the first tab or space,
// so trailing text is dropped. Earlier arguments keep tabs. Two spaces give an empty argument,
// missing arguments are empty strings, and an unknown letter gives none.
TEST_P(CutLines, GiveTheArgumentsTheLetterUses) {
    EXPECT_EQ(CutCommand(GetParam().line).args, GetParam().args);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutLines,
    ::testing::Values(CutCase{"Plain", "M 0 3001 1 3005", {"3001", "1", "3005"}},
                      CutCase{"LastEndsAtATab", "D 0 3005 0 1\t(door)", {"3005", "0", "1"}},
                      CutCase{"LastEndsAtASpace", "R 0 3006 3013 -1", {"3006", "3013"}},
                      CutCase{
                          "TabInsideAnEarlierArgumentStays", "M 0 30\t01 1 3005", {"30\t01", "1", "3005"}},
                      CutCase{"DoubleSpaceGivesAnEmptyArgument", "G 1  3010", {"", "3010"}},
                      CutCase{"NoArguments", "M 0", {"", "", ""}}, CutCase{"LetterAlone", "R", {"", ""}},
                      CutCase{"OtherLetter", "T 1 100", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A number moves only when it is a whole non-negative number in the old zone's hundred.
// Surrounding spaces are kept, 0 in zone 0 becomes 500 in zone 5, and moving to zone 0 gives "5"
// with no leading zeros. 30010 and 3001 lie outside zones 30 and 3 respectively, so they give
// nothing, as do "-1", "30a5" and "".
TEST(ZoneCommand, MoveToZoneTakesNumbersOfTheZoneOnly) {
    EXPECT_EQ(MoveToZone("3005", 30, 31), "3105");
    EXPECT_EQ(MoveToZone(" 3005  ", 30, 31), " 3105  ");
    EXPECT_EQ(MoveToZone("0", 0, 5), "500");
    EXPECT_EQ(MoveToZone("3005", 30, 0), "5");
    EXPECT_FALSE(MoveToZone("30010", 30, 31));
    EXPECT_FALSE(MoveToZone("3001", 3, 4));
    EXPECT_FALSE(MoveToZone("-1", 0, 5));
    EXPECT_FALSE(MoveToZone("30a5", 30, 31));
    EXPECT_FALSE(MoveToZone("", 30, 31));
}

} // namespace
} // namespace quarven
