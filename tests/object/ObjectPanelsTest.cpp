/*
 * Tests the object editor's item-type panels against the default definition files. For each item
 * type they check which controls the panel shows, how ApplyPanelFill rewrites the four values,
 * what ShownText displays, and what StoreControl writes back. They also cover the container key
 * list, the Shadow Affect box with its Anti-Mortal name, type changes and the decay switch. Each
 * PanelsTest installs the default definitions into a temporary directory and builds a DefTable
 * from its "def" file, which the fill, show and store calls read. Most cases first fill a form as
 * if it were shown, then act on it and compare the resulting values line.
 */
#include "object/ObjectPanels.h"

#include "object/ObjectFormat.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;
using Values = std::array<std::string, 4>;

// Splits a values line at single spaces into exactly four values, so "24 3 2 0 " gives
// "24","3","2","0" and the trailing space is dropped. A line with fewer fields leaves the
// remaining values empty, because start is moved to the end once no space is found. Text after a
// fourth space is discarded.
Values valuesOf(const std::string& line) {
    Values values;
    std::size_t start = 0;
    for (std::size_t v = 0; v < 4; ++v) {
        const std::size_t space = line.find(' ', start);
        values[v] = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        start = space == std::string::npos ? line.size() : space + 1;
    }
    return values;
}

// Joins the four values with single spaces, so a filled form can be compared with an expected line
// written in the same form as the input.
std::string lineOf(const Values& values) {
    return values[0] + " " + values[1] + " " + values[2] + " " + values[3];
}

class PanelsTest : public ::testing::Test {
protected:
    // Runs before each test so that defs() finds the default definition files in the temporary
    // directory.
    void SetUp() override { m_dir.installDefaultDefs(); }
    // Builds a new DefTable from the "def" file on each call rather than keeping one in the
    // fixture.
    DefTable defs() const { return DefTable(m_dir.file("def")); }

    // Mimics showing an object: sets its type and values, then runs the panel fill, so the
    // returned form holds the values as the panel leaves them.
    ObjectForm shown(std::optional<long long> type, const std::string& values) const {
        ObjectForm form;
        form.itemType = type;
        form.values = valuesOf(values);
        ApplyPanelFill(form, defs());
        return form;
    }

    // Owns the temporary directory holding the definition files for the life of each test.
    TempDir m_dir;
};

// Each item type's panel, shown from one values line: the controls it shows, the values it sets to
// 0 (and the poison and flag values it rewrites), and what its controls show.
struct PanelCase {
    const char* name;
    // std::nullopt stands for a type text that is no number.
    std::optional<long long> type;
    std::string values;
    // Expected control names in panel order; the vector comparison fails if the order differs.
    std::vector<std::string> controls;
    // Expected values line after ApplyPanelFill.
    std::string filled;
    // Only the controls listed here have their text checked; others in the panel are not read.
    std::map<std::string, std::string> shownTexts;
};

// Lets gtest print a failing case as its name, input line and expected line instead of raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.values << "\" -> \"" << c.filled << "\"";
}

class Panel : public PanelsTest, public ::testing::WithParamInterface<PanelCase> {};

// The control list depends only on the type, so it is read from PanelFor before any values are
// filled; the texts are then read from the filled form, not from the input line.
TEST_P(Panel, ShowsItsControlsAndSetsTheUnusedValuesToZero) {
    const PanelCase& c = GetParam();
    std::vector<std::string> names;
    for (const PanelControl* control : ControlsOfPanel(PanelFor(c.type))) {
        names.emplace_back(control->name);
    }
    EXPECT_EQ(names, c.controls);
    const ObjectForm form = shown(c.type, c.values);
    EXPECT_EQ(lineOf(form.values), c.filled);
    const DefTable table = defs();
    for (const auto& [name, text] : c.shownTexts) {
        const PanelControl* control = FindPanelControl(name);
        // Stops this case on an unknown control name, because the next line dereferences the
        // pointer.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(ShownText(*control, form, table), text) << name;
    }
}

// Shared empty control list for the types whose panel shows nothing.
const std::vector<std::string> kNoControls;

// Worked examples: Light with "5 3 24 7" keeps only the third value and gives "0 0 24 0". Drink
// poison 3 becomes 1. Weapon value 131 drops to 3. Types 26 and nullopt keep all four values and
// show generic Value0 to Value3 controls. The lambda names each instance after its case, so every
// name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, Panel,
    ::testing::Values(
        PanelCase{"Undefined", 0, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Light", 1, "5 3 24 7", {"LightHours"}, "0 0 24 0", {{"LightHours", "24"}}},
        PanelCase{"Scroll",
                  2,
                  "12 4 16 99",
                  {"ScrollLevel", "ScrollSpell1", "ScrollSpell2", "ScrollSpell3"},
                  "12 4 16 99",
                  {{"ScrollLevel", "12"},
                   {"ScrollSpell1", "Blindness"},
                   {"ScrollSpell2", "Cure Light"},
                   {"ScrollSpell3", ""}}},
        PanelCase{
            "Wand",
            3,
            "12 3 2 32",
            {"WandLevel", "WandSpell", "WandMax", "WandCharge"},
            "12 3 2 32",
            {{"WandLevel", "12"}, {"WandSpell", "Magic Missile"}, {"WandMax", "3"}, {"WandCharge", "2"}}},
        PanelCase{"Staff",
                  4,
                  "20 5 4 44",
                  {"StaffLevel", "StaffSpell", "StaffMax", "StaffCharge"},
                  "20 5 4 44",
                  {{"StaffSpell", "Sense Life"}, {"StaffMax", "5"}, {"StaffCharge", "4"}}},
        PanelCase{"Weapon",
                  5,
                  "3 2 5 11",
                  {"WeaponAction", "WeaponDD1", "WeaponDD2", "WeaponType", "WeaponMagic"},
                  "3 2 5 11",
                  {{"WeaponMagic", "Lance, Casts Magic Missile"},
                   {"WeaponDD1", "2"},
                   {"WeaponDD2", "5"},
                   {"WeaponType", "Pierce \"pierce/pierces\""}}},
        PanelCase{"WeaponMagicBitsTheFileLacksDrop",
                  5,
                  "131 2 5 3",
                  {"WeaponAction", "WeaponDD1", "WeaponDD2", "WeaponType", "WeaponMagic"},
                  "3 2 5 3",
                  {{"WeaponType", "Slash \"slash/slashes\""}}},
        PanelCase{"WeaponTypeOutsideTheTableShowsNoChoice",
                  5,
                  "0 2 5 9",
                  {"WeaponAction", "WeaponDD1", "WeaponDD2", "WeaponType", "WeaponMagic"},
                  "0 2 5 9",
                  {{"WeaponType", ""}, {"WeaponMagic", ""}}},
        PanelCase{"Fireweapon",
                  6,
                  "1 20 2 6",
                  {"FireWeaponNum", "FireWeaponRounds", "FireWeaponDD1", "FireWeaponDD2"},
                  "1 20 2 6",
                  {{"FireWeaponNum", "1"}, {"FireWeaponDD2", "6"}}},
        PanelCase{"Missile", 7, "5 3 24 7", {"MissileDD1", "MissileDD2"}, "0 3 24 0", {{"MissileDD1", "3"}}},
        PanelCase{"Treasure", 8, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Armor", 9, "5 3 24 7", {"ArmorAC"}, "5 0 0 0", {{"ArmorAC", "5"}}},
        PanelCase{"Potion",
                  10,
                  "30 1 26 28",
                  {"PotionLV", "PotionSpell1", "PotionSpell2", "PotionSpell3"},
                  "30 1 26 28",
                  {{"PotionSpell1", "Armor"}, {"PotionSpell2", "Fireball"}, {"PotionSpell3", "Heal"}}},
        PanelCase{"Worn", 11, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Other", 12, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Trash", 13, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Trap", 14, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Container",
                  15,
                  "50 13 705 7",
                  {"ConWeight", "ConFlags", "ConKeyToggle", "ConKey", "ConKeyTxt"},
                  "50 13 705 0",
                  {{"ConWeight", "50"}, {"ConFlags", "Closeable, Closed, Locked"}}},
        PanelCase{"Note", 16, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"DrinkContainerPoisonBecomesOne",
                  17,
                  "10 5 2 3",
                  {"DrinkConMax", "DrinkConUnits", "Liquid", "DrinkPoison"},
                  "10 5 2 1",
                  {{"Liquid", "Wine"}, {"DrinkPoison", "1"}, {"DrinkConUnits", "5"}}},
        PanelCase{"DrinkOfAnUnlistedLiquid",
                  17,
                  "10 5 42 0",
                  {"DrinkConMax", "DrinkConUnits", "Liquid", "DrinkPoison"},
                  "10 5 42 0",
                  {{"Liquid", "42 (not listed)"}, {"DrinkPoison", "0"}}},
        PanelCase{"Key", 18, "5 3 24 7", {"KeyType"}, "5 0 0 0", {{"KeyType", "5"}}},
        PanelCase{"Food", 19, "24 3 2 0 ", {"FoodHours", "FoodPoison"}, "24 0 0 0", {{"FoodPoison", "0"}}},
        PanelCase{"Money", 20, "5 3 24 7", {"Money"}, "5 0 0 0", {{"Money", "5"}}},
        PanelCase{"Pen", 21, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Boat", 22, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{"Buller",
                  23,
                  "5 3 24 7",
                  {"AmoFor", "AmoRounds"},
                  "0 0 24 7",
                  {{"AmoFor", "24"}, {"AmoRounds", "7"}}},
        PanelCase{"Fountain", 24, "5 3 24 7", kNoControls, "0 0 0 0", {}},
        PanelCase{
            "ShadowAffect", 25, "5 3 24 7", {"ShadowAff", "ShadowAffDesc"}, "0 0 0 0", {{"ShadowAff", "0"}}},
        PanelCase{"TypeOutsideTheTableKeepsItsValues",
                  26,
                  "5 3 24 7",
                  {"Value0", "Value1", "Value2", "Value3"},
                  "5 3 24 7",
                  {{"Value0", "5"}, {"Value3", "7"}}},
        PanelCase{"TypeThatIsNoNumberKeepsItsValues",
                  std::nullopt,
                  "a b c d",
                  {"Value0", "Value1", "Value2", "Value3"},
                  "a b c d",
                  {{"Value2", "c"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The code rule of the weapon type list: the words of the entry decide.
struct WeaponCodeCase {
    const char* name;
    // A line of the weapon type list: a type word followed by the quoted verb forms.
    std::string entry;
    // The code WeaponTypeCode must return for that entry.
    long long code;
};

void PrintTo(const WeaponCodeCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.entry << "\" -> " << c.code;
}

// Parameterised only, with no fixture, because WeaponTypeCode is checked without definition files.
class WeaponTypeCodeRule : public ::testing::TestWithParam<WeaponCodeCase> {};

TEST_P(WeaponTypeCodeRule, GivesTheCodeOfTheEntry) {
    EXPECT_EQ(WeaponTypeCode(GetParam().entry), GetParam().code);
}

// Both parts of an entry decide its code: "Slash" with "whip/whips" gives 2 but with
// "slash/slashes" gives 3, and the two Bludgeon entries give 6 and 7 by their verbs. An entry that
// matches no rule, such as Bite, gets 11, the same code as Pierce.
INSTANTIATE_TEST_SUITE_P(Table, WeaponTypeCodeRule,
                         ::testing::Values(WeaponCodeCase{"SlashWhip", "Slash \"whip/whips\"", 2},
                                           WeaponCodeCase{"Slash", "Slash \"slash/slashes\"", 3},
                                           WeaponCodeCase{"Whip", "Whip \"whip/whips\"", 4},
                                           WeaponCodeCase{"Sting", "Sting \"sting/stings\"", 5},
                                           WeaponCodeCase{"Crush", "Bludgeon \"crush/crushes\"", 6},
                                           WeaponCodeCase{"Pound", "Bludgeon \"pound/pounds\"", 7},
                                           WeaponCodeCase{"Claw", "Claw \"claw/claws\"", 8},
                                           WeaponCodeCase{"Pierce", "Pierce \"pierce/pierces\"", 11},
                                           WeaponCodeCase{"AnythingElse", "Bite \"bite/bites\"", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// Round trip entry to code to text to index must land back on the entry's own position, which
// holds only if the eight codes are distinct. "9" matches none of them and "x" is no number, so
// both give -1.
TEST(WeaponTypeEntries, AreTheEightEntriesAndEachShowsItsOwnCode) {
    const std::vector<std::string>& entries = WeaponTypeEntries();
    ASSERT_EQ(entries.size(), 8u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(WeaponTypeIndex(std::to_string(WeaponTypeCode(entries[i]))), static_cast<int>(i));
    }
    EXPECT_EQ(WeaponTypeIndex("9"), -1);
    EXPECT_EQ(WeaponTypeIndex("x"), -1);
}

// What each kind of control stores into the values when the builder edits it.
struct StoreCase {
    const char* name;
    long long type;
    std::string values;
    std::string control;
    std::string shown;
    // The four values after the edit, joined with single spaces.
    std::string stored; // the values line afterwards
    // Expected return of StoreControl: false when the text matches what is already stored or
    // cannot be turned into a value.
    bool changed;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name << " " << c.control << " \"" << c.shown << "\" -> \"" << c.stored << "\"";
}

class Store : public PanelsTest, public ::testing::WithParamInterface<StoreCase> {};

// The form is filled as shown before the edit, so each store starts from the panel's own values.
TEST_P(Store, PutsTheEditIntoItsValue) {
    const StoreCase& c = GetParam();
    ObjectForm form = shown(c.type, c.values);
    const PanelControl* control = FindPanelControl(c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(StoreControl(form, *control, c.shown, defs()), c.changed);
    EXPECT_EQ(lineOf(form.values), c.stored);
}

// Worked examples: choosing "Fireball" as the second potion spell puts 26 into the third value,
// "Lance, Casts Fireball" puts 17 into the first weapon value, and "Milk" stores 10. An unknown
// spell name or an unlisted liquid leaves the line as it was and returns false.
INSTANTIATE_TEST_SUITE_P(
    Table, Store,
    ::testing::Values(
        StoreCase{"LightHours", 1, "0 0 24 0", "LightHours", "-1", "0 0 -1 0", true},
        StoreCase{"WandLevel", 3, "1 3 2 32", "WandLevel", "12", "12 3 2 32", true},
        StoreCase{"SameTextChangesNothing", 3, "1 3 2 32", "WandMax", "3", "1 3 2 32", false},
        StoreCase{"PotionSpell2", 10, "30 1 0 28", "PotionSpell2", "Fireball", "30 1 26 28", true},
        StoreCase{"WandSpell", 3, "1 3 2 0", "WandSpell", "Magic Missile", "1 3 2 32", true},
        StoreCase{"UnknownSpellStoresNothing", 10, "30 1 0 28", "PotionSpell1", "Nothing", "30 1 0 28",
                  false},
        StoreCase{"WeaponTypePound", 5, "0 2 5 11", "WeaponType", "Bludgeon \"pound/pounds\"", "0 2 5 7",
                  true},
        StoreCase{"WeaponMagic", 5, "0 2 5 3", "WeaponMagic", "Lance, Casts Fireball", "17 2 5 3", true},
        StoreCase{"FireWeaponDice", 6, "1 20 2 6", "FireWeaponDD1", "3", "1 20 3 6", true},
        StoreCase{"ContainerFlags", 15, "50 0 -1 0", "ConFlags", "Closeable, Locked", "50 9 -1 0", true},
        StoreCase{"ContainerKeyNumber", 15, "50 0 -1 0", "ConKeyTxt", "899", "50 0 899 0", true},
        StoreCase{"Liquid", 17, "10 5 0 0", "Liquid", "Milk", "10 5 10 0", true},
        StoreCase{"UnlistedLiquidStoresNothing", 17, "10 5 42 0", "Liquid", "42 (not listed)", "10 5 42 0",
                  false},
        StoreCase{"DrinkPoisonTicked", 17, "10 5 0 0", "DrinkPoison", "1", "10 5 0 1", true},
        StoreCase{"FoodPoisonCleared", 19, "24 0 0 1", "FoodPoison", "0", "24 0 0 0", true},
        StoreCase{"AmoFor", 23, "0 0 24 7", "AmoFor", "3001", "0 0 3001 7", true},
        StoreCase{"PlainValue", 26, "5 3 24 7", "Value1", "9", "5 9 24 7", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The action box shows the description lines joined by one space. A stored text replaces them with
// a single line, and an empty text leaves no lines at all; both stores report a change.
TEST_F(PanelsTest, ActionTextBoxStoresTheActionDescription) {
    ObjectForm form = shown(5, "0 2 5 3");
    form.actionDescription = {"You slash", "twice."};
    const PanelControl& box = *FindPanelControl("WeaponAction");
    EXPECT_EQ(ShownText(box, form, defs()), "You slash twice.");
    EXPECT_TRUE(StoreControl(form, box, "You stab.", defs()));
    EXPECT_EQ(form.actionDescription, std::vector<std::string>{"You stab."});
    EXPECT_TRUE(StoreControl(form, box, "", defs()));
    EXPECT_TRUE(form.actionDescription.empty());
}

// With the restriction on, only spells marked for the kind are offered, so Heal is missing from
// the potion list. With it off, the same list includes Heal.
TEST_F(PanelsTest, OfferedSpellsFollowTheirKindsMarker) {
    const DefTable table = defs();
    const std::vector<std::string> staff = OfferedSpells(table, SpellKind::Staff, true);
    EXPECT_NE(std::find(staff.begin(), staff.end(), "Sense Life"), staff.end());
    EXPECT_EQ(std::find(staff.begin(), staff.end(), "Armor"), staff.end()); // staff marker 1
    const std::vector<std::string> potion = OfferedSpells(table, SpellKind::Potion, true);
    EXPECT_EQ(std::find(potion.begin(), potion.end(), "Heal"), potion.end()); // restricted
    const std::vector<std::string> unrestricted = OfferedSpells(table, SpellKind::Potion, false);
    EXPECT_NE(std::find(unrestricted.begin(), unrestricted.end(), "Heal"), unrestricted.end());
}

// --- The container key ---

const std::vector<std::string> kObjects = {"700 - a box", "705 - a small key", "706 - a lamp"};

// The choices are "None" and "Not in list" followed by the zone's objects, so key 705 is chosen at
// index 3, two fixed entries plus its place in the list. The text box stays disabled because the
// list already names the key.
TEST(ContainerKey, KeyOfTheZoneIsChosenFromTheList) {
    const ContainerKeyView view = ShowContainerKey("705", kObjects);
    EXPECT_TRUE(view.lockable);
    EXPECT_TRUE(view.listEnabled);
    EXPECT_EQ(view.choices, (std::vector<std::string>{"None", "Not in list", "700 - a box",
                                                      "705 - a small key", "706 - a lamp"}));
    EXPECT_EQ(view.chosen, 3);
    EXPECT_EQ(view.text, "705");
    EXPECT_FALSE(view.textEnabled);
}

// A key number missing from the zone's objects selects "Not in list" and enables the text box
// showing the number.
TEST(ContainerKey, KeyOutsideTheZoneIsNotInList) {
    const ContainerKeyView view = ShowContainerKey("899", kObjects);
    EXPECT_TRUE(view.lockable);
    EXPECT_EQ(view.chosen, 1);
    EXPECT_EQ(view.text, "899");
    EXPECT_TRUE(view.textEnabled);
}

// A default-constructed view is the no-key state: not lockable, only "None" offered, list and text
// disabled. Both "-1" and a text that is no number produce exactly that view.
TEST(ContainerKey, NoKeyAndTextThatIsNoNumberShowNone) {
    const ContainerKeyView none;
    EXPECT_EQ(ShowContainerKey("-1", kObjects), none);
    EXPECT_EQ(ShowContainerKey("lock", kObjects), none);
    EXPECT_EQ(none.choices, std::vector<std::string>{"None"});
    EXPECT_FALSE(none.listEnabled);
    EXPECT_FALSE(none.textEnabled);
}

// Clearing writes "-1" into the third value and returns the no-key view. Ticking does not invent a
// key: the value stays "-1", the list is enabled with "None" at index 0, and all five choices are
// offered.
TEST(ContainerKey, ClearingLockableWritesMinusOneAndTickingKeepsTheValue) {
    ObjectForm form;
    form.values = {"50", "13", "705", "0"};
    ContainerKeyView view = ToggleContainerKey(form, false, kObjects);
    EXPECT_EQ(form.values[2], "-1");
    EXPECT_EQ(view, ContainerKeyView{});

    form.values[2] = "-1";
    view = ToggleContainerKey(form, true, kObjects);
    EXPECT_EQ(form.values[2], "-1");
    EXPECT_TRUE(view.lockable);
    EXPECT_TRUE(view.listEnabled);
    EXPECT_EQ(view.chosen, 0);
    EXPECT_EQ(view.choices.size(), 5u);
}

// Choosing index 4 stores that object's number and shows it in the disabled text box. "Not in
// list" returns false and only enables the text box, leaving the stored key until a number is
// typed. "None" stores "-1" and empties the text.
TEST(ContainerKey, ChoosingStoresTheKeyNoneStoresMinusOneAndNotInListWaitsForTheNumber) {
    ObjectForm form;
    form.values = {"50", "13", "-1", "0"};
    ContainerKeyView view = ToggleContainerKey(form, true, kObjects);
    EXPECT_TRUE(ChooseContainerKey(form, view, 4));
    EXPECT_EQ(form.values[2], "706");
    EXPECT_EQ(view.text, "706");
    EXPECT_FALSE(view.textEnabled);

    EXPECT_FALSE(ChooseContainerKey(form, view, 1));
    EXPECT_TRUE(view.textEnabled);
    EXPECT_EQ(form.values[2], "706");

    EXPECT_TRUE(ChooseContainerKey(form, view, 0));
    EXPECT_EQ(form.values[2], "-1");
    EXPECT_FALSE(view.textEnabled);
    EXPECT_EQ(view.text, "");
}

// --- Shadow Affect and Anti-Mortal ---

TEST_F(PanelsTest, TickingShadowAffectSetsAntiMortalAndKeepsTheMiscNames) {
    // Ticking sets the flag, puts placeholder text into an empty action description, and adds
    // Anti-Mortal to the affect names. Here it lands between Glow and No Rent rather than being
    // appended.
    ObjectForm form = shown(25, "0 0 0 0");
    form.affectNames = "Glow, No Rent";
    TickShadowAffect(form, defs());
    EXPECT_TRUE(form.shadowAffect);
    EXPECT_EQ(form.actionDescription, std::vector<std::string>{"Place Affect Description here"});
    EXPECT_EQ(form.affectNames, "Glow, Anti-Mortal, No Rent");
}

// Clearing always drops the flag and empties the action text. The second argument decides whether
// Anti-Mortal is taken out of the affect names, so the first call leaves them unchanged.
TEST_F(PanelsTest, ClearingShadowAffectEmptiesTheTextAndRemovesAntiMortalOnlyWhenAsked) {
    ObjectForm form = shown(25, "0 0 0 0");
    form.affectNames = "Anti-Mortal, Unique";
    form.actionDescription = {"Shadowed"};
    form.shadowAffect = true;
    ClearShadowAffect(form, false, defs());
    EXPECT_FALSE(form.shadowAffect);
    EXPECT_TRUE(form.actionDescription.empty());
    EXPECT_EQ(form.affectNames, "Anti-Mortal, Unique");
    ClearShadowAffect(form, true, defs());
    EXPECT_EQ(form.affectNames, "Unique");
}

// RestoreAntiMortal reports true only when it adds the name. That needs the box ticked on a type
// 25 form whose names lack Anti-Mortal, so a second call, an unticked box or type 5 all return
// false.
TEST_F(PanelsTest, AntiMortalRemovedWhileTheBoxIsTickedIsAddedBackBeforeTheWrite) {
    ObjectForm form = shown(25, "0 0 0 0");
    form.shadowAffect = true;
    form.actionDescription = {"Shadowed"};
    form.affectNames = "No Rent";
    EXPECT_TRUE(RestoreAntiMortal(form, defs()));
    EXPECT_EQ(form.affectNames, "Anti-Mortal, No Rent");
    EXPECT_FALSE(RestoreAntiMortal(form, defs())); // present now

    form.affectNames = "No Rent";
    form.shadowAffect = false;
    EXPECT_FALSE(RestoreAntiMortal(form, defs()));
    form.shadowAffect = true;
    form.itemType = 5;
    EXPECT_FALSE(RestoreAntiMortal(form, defs()));
}

struct ShadowShownCase {
    const char* name;
    // Action description lines; an empty vector stands for no text.
    std::vector<std::string> action;
    std::string affectNames;
    // Item type number; 25 is the Shadow Affect type in these cases.
    long long type;
    // Expected state of the box after the fill.
    bool ticked;
};

void PrintTo(const ShadowShownCase& c, std::ostream* os) {
    *os << c.name;
}

class ShadowAffectBox : public PanelsTest, public ::testing::WithParamInterface<ShadowShownCase> {};

// ApplyPanelFill recomputes the box from the form rather than keeping the stale true. It is ticked
// only when the type is 25, the action text is not empty and the affect names hold Anti-Mortal.
TEST_P(ShadowAffectBox, IsTickedForATextWithAntiMortal) {
    const ShadowShownCase& c = GetParam();
    ObjectForm form;
    form.itemType = c.type;
    form.actionDescription = c.action;
    form.affectNames = c.affectNames;
    form.shadowAffect = true; // as left by the object shown before
    ApplyPanelFill(form, defs());
    EXPECT_EQ(form.shadowAffect, c.ticked);
}

// Each case removes one of the three conditions from the first case, which meets all of them.
INSTANTIATE_TEST_SUITE_P(
    Table, ShadowAffectBox,
    ::testing::Values(ShadowShownCase{"TextAndAntiMortal", {"Shadowed"}, "Anti-Mortal", 25, true},
                      ShadowShownCase{"TildeAloneIsNoText", {}, "Anti-Mortal", 25, false},
                      ShadowShownCase{"WithoutAntiMortal", {"Shadowed"}, "Glow", 25, false},
                      ShadowShownCase{"OtherType", {"Shadowed"}, "Anti-Mortal", 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Type change and decay ---

TEST_F(PanelsTest, ChangingTheTypeEmptiesTheActionTextUnlessWeaponOrShadowAffect) {
    // ChangeItemType looks the type up by its name and sets both the number and the name. It keeps
    // the action text when switching to Weapon or Shadow Affect and empties it otherwise. The
    // values are left as they were until the next fill.
    const DefTable table = defs();
    ObjectForm form = shown(5, "0 2 5 3");
    form.actionDescription = {"You slash."};
    ChangeItemType(form, "Shadow Affect", table);
    EXPECT_EQ(form.itemType, 25);
    EXPECT_EQ(form.actionDescription, std::vector<std::string>{"You slash."});
    ChangeItemType(form, "Weapon", table);
    EXPECT_EQ(form.actionDescription, std::vector<std::string>{"You slash."});
    ChangeItemType(form, "Light", table);
    EXPECT_EQ(form.typeName, "Light");
    EXPECT_EQ(form.itemType, 1);
    EXPECT_TRUE(form.actionDescription.empty());
    EXPECT_EQ(lineOf(form.values), "0 2 5 3"); // the values wait for the new panel
    // The fill for the Light panel keeps only the third value, so "0 2 5 3" becomes "0 0 5 0".
    ApplyPanelFill(form, table);
    EXPECT_EQ(lineOf(form.values), "0 0 5 0");
}

// The timer is set by hand after switching on, so this test checks only that switching off clears
// the flag and resets the timer to "0".
TEST(DecaySwitch, ClearingSetsTheTimerToZero) {
    ObjectForm form;
    SwitchDecay(form, true);
    form.decayTimer = "24";
    EXPECT_TRUE(form.decays);
    SwitchDecay(form, false);
    EXPECT_FALSE(form.decays);
    EXPECT_EQ(form.decayTimer, "0");
}

} // namespace
} // namespace quarven
