/*
 * Tests which equipment slots a load entry offers. LoadSlotNames is a fixed list of eighteen
 * names, each defined in LoadSlot.def. SlotsForWear turns an item type and comma-separated wear
 * flag names into slots. SlotsOfObject reads the object from the object file. It offers every
 * slot, with a note, when the object is missing, when its wear flags are not a number, or when the
 * file cannot be read.
 */
#include "zone/EquipSlots.h"

#include "store/TextFile.h"
#include "zone/DialogTestZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarven {
namespace {

using Slots = std::vector<std::string>;

// Default definitions are installed in a temporary directory, so each slot name is checked against
// LoadSlot.def as shipped.
TEST(EquipSlots, TheEighteenSlotsAreNamesOfLoadSlotDef) {
    test::TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    ASSERT_EQ(LoadSlotNames().size(), 18U);
    EXPECT_EQ(LoadSlotNames().front(), "Light");
    EXPECT_EQ(LoadSlotNames().back(), "Hold");
    for (const std::string& slot : LoadSlotNames()) {
        EXPECT_TRUE(defs.NameToValue("LoadSlot.def", slot).has_value()) << slot;
    }
}

// The wear flags are given as one comma-separated string of names, as the definitions name them.
struct WearCase {
    const char* name;
    std::string itemType;
    std::string wearNames;
    Slots expected;
};

void PrintTo(const WearCase& c, std::ostream* os) {
    *os << c.name << ": type " << c.itemType << ", " << c.wearNames;
}

class SlotsForWearTable : public ::testing::TestWithParam<WearCase> {};

TEST_P(SlotsForWearTable, OffersTheSlotsOfTheFlags) {
    const WearCase& c = GetParam();
    EXPECT_EQ(SlotsForWear(c.itemType, c.wearNames), c.expected);
}

// Finger and wrist flags each give a right and a left slot. Item type "1" adds Light even with no
// wear flags, but "10" does not. Take adds no slot. With every flag, the slots come out in
// LoadSlotNames order.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotsForWearTable,
    ::testing::Values(
        WearCase{"RingAndHold", "9", "Take, Wear Finger, Hold", {"Right Finger", "Left Finger", "Hold"}},
        WearCase{"Light", "1", "Take, Hold", {"Light", "Hold"}},
        WearCase{"LightWithoutWearFlags", "1", "", {"Light"}}, WearCase{"TypeTenIsNoLight", "10", "Take", {}},
        WearCase{"Weapon", "5", "Take, Wield", {"Wield"}},
        WearCase{"Wrists", "9", "Wear Wrist", {"Right Wrist", "Left Wrist"}},
        WearCase{"EveryFlag", "1",
                 "Take, Wear Finger, Wear Neck, Wear Body, Wear Head, Wear Legs, Wear Feet, Wear Hands, "
                 "Wear Arms, Wear Shield, Wear About, Wear Waist, Wear Wrist, Wield, Hold",
                 LoadSlotNames()}),
    [](const auto& info) { return std::string(info.param.name); });

struct ObjectCase {
    const char* name;
    std::string number;
    Slots expected;
    std::string note;
};

void PrintTo(const ObjectCase& c, std::ostream* os) {
    *os << c.name << ": object " << c.number;
}

class SlotsOfObjectTable : public ::testing::TestWithParam<ObjectCase> {};

// Each row builds a fresh DialogZone, so the object file is written anew per case.
TEST_P(SlotsOfObjectTable, ReadsTheObjectFromItsFile) {
    const ObjectCase& c = GetParam();
    test::DialogZone keep;
    const OfferedSlots offered =
        SlotsOfObject(readTextLines(keep.zone.areaPath(AreaKind::Object)), c.number, keep.defs);
    EXPECT_EQ(offered.names, c.expected);
    EXPECT_EQ(offered.note, c.note);
}

// Bread offers no slot and gives no note, unlike a missing object, which offers all eighteen.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotsOfObjectTable,
    ::testing::Values(ObjectCase{"Ring", "3014", {"Right Finger", "Left Finger", "Hold"}, ""},
                      ObjectCase{"Lantern", "3015", {"Light", "Hold"}, ""},
                      ObjectCase{"Sword", "3020", {"Wield"}, ""}, ObjectCase{"Bread", "3010", {}, ""},
                      ObjectCase{"Missing", "3099", LoadSlotNames(),
                                 "Object 3099 is not in the object file: every slot is offered."},
                      ObjectCase{
                          "LetterFlags", "3016", LoadSlotNames(),
                          "The wear flags of object 3016 (ak) are not a number: every slot is offered."}),
    [](const auto& info) { return std::string(info.param.name); });

// std::nullopt stands for an object file that could not be read.
TEST(EquipSlots, AnUnreadableObjectFileOffersEverySlot) {
    test::DialogZone keep;
    const OfferedSlots offered = SlotsOfObject(std::nullopt, "3014", keep.defs);
    EXPECT_EQ(offered.names, LoadSlotNames());
    EXPECT_EQ(offered.note, "The object file cannot be read: every slot is offered.");
}

} // namespace
} // namespace quarven
