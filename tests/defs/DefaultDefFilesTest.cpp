/*
 * Checks the def files that TempDir::installDefaultDefs writes. Every file must parse into
 * complete CR LF records. Code files need unique names and values, and flag files must ascend
 * through powers of two and round-trip through name lists. Listed names, codes, wear flags and
 * spell numbers must resolve as given. Each test installs a fresh directory through the
 * DefaultDefs fixture, and DefaultDefNames reuses that fixture for its parameterized cases.
 */
#include "defs/DefTable.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quarven {
namespace {

// Code files map each value to one name. The files in kFlagFiles below hold bit flags whose names
// combine into sums.
const std::vector<std::string> kCodeFiles = {"WorldTerrain.def", "MobPos.def", "MobSex.def",  "ItemType.def",
                                             "ObjApply.def",     "ObjLiq.def", "LoadSlot.def"};
const std::vector<std::string> kFlagFiles = {
    "RoomFlags.def", "ExitFlag.def", "MobAct.def",      "MobAff.def",     "ObjAff.def",
    "ObjMisc.def",   "ObjWear.def",  "MagicWeapon.def", "ObjContain.def", "ObjChAff.def"};

class DefaultDefs : public testing::Test {
protected:
    // installDefs runs while defs is initialised. dir is declared first and so already exists, and
    // the table gets a path whose files have been written.
    DefaultDefs() : defs(installDefs()) {}

    std::string installDefs() {
        dir.installDefaultDefs();
        return dir.file("def");
    }

    test::TempDir dir;
    DefTable defs;
};

TEST_F(DefaultDefs, EveryFileParsesIntoWholeRecordsWithCrLfLines) {
    std::vector<std::string> all = kCodeFiles;
    all.insert(all.end(), kFlagFiles.begin(), kFlagFiles.end());
    all.push_back("spells.def");
    // 7 code files, 10 flag files and spells.def make 18, which catches an edit to either list.
    ASSERT_EQ(all.size(), 18u);
    for (const auto& file : all) {
        const auto bytes = readFileBytes(defs.pathOf(file));
        ASSERT_TRUE(bytes.has_value()) << file;
        const auto lines = splitLines(*bytes);
        ASSERT_FALSE(lines.empty()) << file;
        // Rejoining the split lines reproduces the bytes only if every line end matches what
        // joinLines writes, which the failure message names as CR LF.
        EXPECT_EQ(joinLines(lines), *bytes) << file << " is not written with CR LF";
        const std::size_t fields = file == "spells.def" ? 6 : 3;
        // One record per line, every field present.
        EXPECT_EQ(ReadDefFields(*bytes, fields).size(), lines.size()) << file;
        for (const auto& record : ReadDefFields(*bytes, fields)) {
            EXPECT_FALSE(record[0].empty()) << file;
        }
    }
}

TEST_F(DefaultDefs, CodeFilesHaveUniqueNamesAndValues) {
    for (const auto& file : kCodeFiles) {
        const auto records = defs.Records(file);
        ASSERT_TRUE(records.has_value()) << file;
        std::set<std::string> names;
        std::set<std::string> values;
        for (const auto& r : *records) {
            // set::insert reports false in .second on a duplicate, which is what flags a repeated
            // name or value.
            EXPECT_TRUE(names.insert(r.name).second) << file << ": " << r.name;
            EXPECT_TRUE(values.insert(r.value).second) << file << ": " << r.value;
            // ValueToName returns the first match, so this round trip relies on the values being
            // unique.
            EXPECT_EQ(defs.ValueToName(file, std::stoll(r.value)), r.name) << file;
        }
    }
}

TEST_F(DefaultDefs, FlagFilesAscendInPowersOfTwoAndRoundTrip) {
    for (const auto& file : kFlagFiles) {
        const auto records = defs.Records(file);
        ASSERT_TRUE(records.has_value()) << file;
        ASSERT_FALSE(records->empty()) << file;
        std::set<std::string> names;
        long long all = 0;
        for (std::size_t i = 0; i < records->size(); ++i) {
            const auto& r = (*records)[i];
            // Record i must hold 1 << i, so the records run 1, 2, 4, 8 and on.
            EXPECT_EQ(r.value, std::to_string(1LL << i)) << file << ": " << r.name;
            EXPECT_TRUE(names.insert(r.name).second) << file << ": " << r.name;
            all += 1LL << i;
        }
        // all has every record's bit set, so the list must name each record once and sum back to
        // all.
        const std::string list = defs.ValueToNames(file, all);
        EXPECT_EQ(SplitNameList(list).size(), records->size()) << file;
        EXPECT_EQ(defs.NamesToSum(file, list), all) << file;
    }
}

// At least one flag across these files must carry the "-1" marker and one the "-3" marker.
TEST_F(DefaultDefs, RestrictedAndAlwaysSetEntriesExist) {
    bool restricted = false;
    bool alwaysSet = false;
    for (const auto& file : kFlagFiles) {
        const auto records = defs.Records(file);
        ASSERT_TRUE(records.has_value()) << file;
        for (const auto& r : *records) {
            restricted = restricted || r.marker == "-1";
            alwaysSet = alwaysSet || r.marker == "-3";
        }
    }
    EXPECT_TRUE(restricted);
    EXPECT_TRUE(alwaysSet);
}

TEST_F(DefaultDefs, ItemAffectNamesAreNotAlsoMiscNames) {
    // The item-affect field splits one list over both files: a name in both would be misfiled.
    const auto aff = defs.Records("ObjAff.def");
    const auto misc = defs.Records("ObjMisc.def");
    ASSERT_TRUE(aff.has_value());
    ASSERT_TRUE(misc.has_value());
    std::set<std::string> names;
    for (const auto& r : *aff) {
        names.insert(r.name);
    }
    for (const auto& r : *misc) {
        EXPECT_EQ(names.count(r.name), 0u) << r.name;
    }
}

struct NameCase {
    std::string file;
    std::string name;
    long long value;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.file << " \"" << c.name << "\" = " << c.value;
}

// The file without ".def", then the value: ItemType_1.
std::string caseName(const testing::TestParamInfo<NameCase>& info) {
    const std::string& file = info.param.file;
    return file.substr(0, file.find('.')) + "_" + std::to_string(info.param.value);
}

class DefaultDefNames : public DefaultDefs, public testing::WithParamInterface<NameCase> {};

TEST_P(DefaultDefNames, NameResolvesToItsValue) {
    const auto& c = GetParam();
    EXPECT_EQ(defs.NameToValue(c.file, c.name), c.value);
    EXPECT_EQ(defs.ValueToName(c.file, c.value), c.name);
}

// Each LoadSlot name is expected at its index below: Light 0, Right Finger 1, and so on to Hold
// 17.
std::vector<NameCase> namesThePartsRelyOn() {
    std::vector<NameCase> cases = {
        {"ItemType.def", "Light", 1},
        {"ItemType.def", "Scroll", 2},
        {"ItemType.def", "Wand", 3},
        {"ItemType.def", "Staff", 4},
        {"ItemType.def", "Weapon", 5},
        {"ItemType.def", "Fireweapon", 6},
        {"ItemType.def", "Missile", 7},
        {"ItemType.def", "Armor", 9},
        {"ItemType.def", "Potion", 10},
        {"ItemType.def", "Container", 15},
        {"ItemType.def", "Drink Container", 17},
        {"ItemType.def", "Key", 18},
        {"ItemType.def", "Food", 19},
        {"ItemType.def", "Money", 20},
        {"ItemType.def", "Buller", 23},
        {"ItemType.def", "Shadow Affect", 25},
        {"MobSex.def", "Neutral", 0},
        {"MobSex.def", "Male", 1},
        {"MobSex.def", "Female", 2},
        {"ObjApply.def", "None", 0},
        {"ExitFlag.def", "Door", 1},
        {"ObjWear.def", "Take", 1},
    };
    const std::vector<std::string> slots = {
        "Light", "Right Finger", "Left Finger", "Neck 1",     "Neck 2", "Body",
        "Head",  "Legs",         "Feet",        "Hands",      "Arms",   "Shield",
        "About", "Waist",        "Right Wrist", "Left Wrist", "Wield",  "Hold"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        cases.push_back({"LoadSlot.def", slots[i], static_cast<long long>(i)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Defaults, DefaultDefNames, testing::ValuesIn(namesThePartsRelyOn()), caseName);

TEST_F(DefaultDefs, ItemTypesCoverZeroToTwentyFive) {
    for (long long type = 0; type <= 25; ++type) {
        // ValueToName throws FatalError on a value it lacks, so a gap in 0 to 25 fails the test.
        EXPECT_FALSE(defs.ValueToName("ItemType.def", type).empty()) << type;
    }
}

TEST_F(DefaultDefs, WearFlagsOfTheSlotTableExist) {
    for (const std::string name :
         {"Wear Finger", "Wear Neck", "Wear Body", "Wear Head", "Wear Legs", "Wear Feet", "Wear Hands",
          "Wear Arms", "Wear Shield", "Wear About", "Wear Waist", "Wear Wrist", "Wield", "Hold"}) {
        EXPECT_TRUE(defs.NameToValue("ObjWear.def", name).has_value()) << name;
    }
    // The slot list tests wear names by containment: no flag may contain another's name.
    const auto records = *defs.Records("ObjWear.def");
    // Compares every ordered pair except a record with itself, so neither of two names may contain
    // the other.
    for (const auto& a : records) {
        for (const auto& b : records) {
            if (&a != &b) {
                EXPECT_EQ(a.name.find(b.name), std::string::npos) << a.name << " contains " << b.name;
            }
        }
    }
}

TEST_F(DefaultDefs, AntiMortalIsAnItemAffectFlag) {
    EXPECT_TRUE(defs.NameToValue("ObjAff.def", "Anti-Mortal").has_value());
    // (1 << n) - 1 sets all n bits. Given the line above, find equal to rfind means "Anti-Mortal"
    // occurs exactly once in the full list.
    const std::string all = defs.ValueToNames("ObjAff.def", (1LL << defs.Records("ObjAff.def")->size()) - 1);
    EXPECT_EQ(all.find("Anti-Mortal"), all.rfind("Anti-Mortal"));
}

TEST_F(DefaultDefs, SkeletonCodesHaveNames) {
    // A new room has terrain 0, a new mob positions 6 and sex 0, a new object type 13 and wear 1.
    EXPECT_FALSE(defs.ValueToName("WorldTerrain.def", 0).empty());
    EXPECT_FALSE(defs.ValueToName("MobPos.def", 6).empty());
    EXPECT_FALSE(defs.ValueToName("MobSex.def", 0).empty());
    EXPECT_FALSE(defs.ValueToName("ItemType.def", 13).empty());
    // Wear value 1 must name exactly "Take" and no other flag.
    EXPECT_EQ(defs.ValueToNames("ObjWear.def", 1), "Take");
    EXPECT_FALSE(defs.OfferedNames("WorldTerrain.def", true).empty());
    EXPECT_FALSE(defs.OfferedNames("MobPos.def", true).empty());
    EXPECT_FALSE(defs.OfferedNames("ObjLiq.def", true).empty());
}

TEST_F(DefaultDefs, SpellsOfTheSpecialAttacksHaveTheirNumbers) {
    const std::vector<std::pair<std::string, long long>> spells = {
        {"Fireball", 26}, {"Heal", 28},         {"Death Spray", 80},
        {"Miracle", 85},  {"Thunderball", 109}, {"Meteor Swarm", 150}};
    for (const auto& [name, number] : spells) {
        EXPECT_EQ(defs.SpellNameToNumber(name), number) << name;
        EXPECT_EQ(defs.SpellNumberToName(number), name) << name;
    }
}

TEST_F(DefaultDefs, EveryItemKindOffersSpells) {
    const auto spells = defs.Spells();
    ASSERT_TRUE(spells.has_value());
    int potion = 0, scroll = 0, wand = 0, staff = 0;
    for (const auto& s : *spells) {
        // Each bool adds 1 when the item kind offers the spell with restrict on, and 0 otherwise.
        potion += IsOffered(s.potion, true);
        scroll += IsOffered(s.scroll, true);
        wand += IsOffered(s.wand, true);
        staff += IsOffered(s.staff, true);
    }
    EXPECT_GT(potion, 0);
    EXPECT_GT(scroll, 0);
    EXPECT_GT(wand, 0);
    EXPECT_GT(staff, 0);
}

TEST_F(DefaultDefs, LocalUpdatePageIsInstalledBesideTheDefFiles) {
    const auto page = readFileBytes(defs.pathOf("noupdate.htm"));
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find("Quarven"), std::string::npos);
    // No "http" anywhere in the page means it names no outside address to load.
    EXPECT_EQ(page->find("http"), std::string::npos) << "the page must not load anything from outside";
}

} // namespace
} // namespace quarven
