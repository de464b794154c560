/*
 * Drives the command-list editing functions through a table of cases. Each case builds a
 * CommandList from its entries and selected index, applies one operation, and checks the resulting
 * entries, the selection and the flag the operation returns. A moved unnested entry carries the
 * "---" entries after it as one block. A nested entry moves alone, and the selection index stays
 * where it was. A separate test checks which entries PutContainerPreset can preset a container
 * from.
 */
#include "zone/CommandList.h"

#include "zone/ZoneEntry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using Entries = std::vector<std::string>;

// Each table row performs exactly one of these operations; the "Commit" rows use
// SelectFirstWhenNone.
enum class Op { MoveUp, MoveDown, IncertBlank, AddSpacer, Remove, SelectFirstWhenNone };

// Gives the operation's name for PrintTo; the trailing "?" answers any value the switch does not
// list.
const char* opName(Op op) {
    switch (op) {
    case Op::MoveUp:
        return "MoveUp";
    case Op::MoveDown:
        return "MoveDown";
    case Op::IncertBlank:
        return "IncertBlank";
    case Op::AddSpacer:
        return "AddSpacer";
    case Op::Remove:
        return "Remove";
    case Op::SelectFirstWhenNone:
        return "SelectFirstWhenNone";
    }
    return "?";
}

// Entries beginning with "---" are nested, as give, equip, put and spacer entries are.
const std::string spacer = SpacerEntry();

// One table row: the starting list and selection, the operation, and the list, selection and
// return flag expected afterwards; a selection of -1 means nothing is selected.
struct ListCase {
    const char* name;
    Entries entries;
    int selected;
    Op op;
    Entries expected;
    int expectedSelected;
    bool changed; // what the move and remove operations answer
};

// gtest calls this to name a failing parameter; a spacer entry prints as <spacer> rather than as
// its own text.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name << ": " << opName(c.op) << " at " << c.selected << " of {";
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        *os << (i ? ", " : "") << "\"" << (c.entries[i] == spacer ? "<spacer>" : c.entries[i]) << "\"";
    }
    *os << "}";
}

class ListOperations : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListOperations, ChangeTheListAndItsSelection) {
    const ListCase& c = GetParam();
    CommandList list{c.entries, c.selected};
    // Starts true so that the operations returning nothing (IncertBlank, AddSpacer,
    // SelectFirstWhenNone) match rows whose changed is true, as every such row here is.
    bool changed = true;
    switch (c.op) {
    case Op::MoveUp:
        changed = MoveUp(list);
        break;
    case Op::MoveDown:
        changed = MoveDown(list);
        break;
    case Op::IncertBlank:
        IncertBlank(list);
        break;
    case Op::AddSpacer:
        AddSpacer(list);
        break;
    case Op::Remove:
        changed = RemoveSelected(list);
        break;
    case Op::SelectFirstWhenNone:
        SelectFirstWhenNone(list);
        break;
    }
    // The entries, the selection and the flag are each compared, so a failing row shows every
    // value that went wrong.
    EXPECT_EQ(list.entries, c.expected);
    EXPECT_EQ(list.selected, c.expectedSelected);
    EXPECT_EQ(changed, c.changed);
}

// Three blocks: "Load Mob A" with its give and equip, "Load Object B" with its put, and "Set exit
// C" alone. In sixBlocksMoved the first two blocks are swapped, so moving down from 0 leaves the
// selection at 2, where the moved block now begins.
const Entries sixBlocks = {"Load Mob A",    "---Give x", "---Equip y",
                           "Load Object B", "---Put z",  "Set exit C"};
const Entries sixBlocksMoved = {"Load Object B", "---Put z",   "Load Mob A",
                                "---Give x",     "---Equip y", "Set exit C"};

// Traces: the spacer at 1 travels with "Load Mob A", so moving down from 0 puts "Load Mob B" first
// and the selection at 1. Removing index 1 of A, B, C selects 0, but removing index 0 selects -1.
// AddSpacer selects the new spacer, while IncertBlank keeps the old selection and puts the blank
// at index 0 when there is none.
INSTANTIATE_TEST_SUITE_P(
    Table, ListOperations,
    ::testing::Values(
        ListCase{"BlockDownPastTheNextBlock", sixBlocks, 0, Op::MoveDown, sixBlocksMoved, 2, true},
        ListCase{"BlockUpRestores", sixBlocksMoved, 2, Op::MoveUp, sixBlocks, 0, true},
        ListCase{"BlockReachingTheEndMovesWhole",
                 {"Set exit C", "Load Mob A", "---Give x"},
                 1,
                 Op::MoveUp,
                 {"Load Mob A", "---Give x", "Set exit C"},
                 0,
                 true},
        ListCase{"NestedDownKeepsThePosition",
                 {"Load Mob A", "---Give x", "Load Mob B"},
                 1,
                 Op::MoveDown,
                 {"Load Mob A", "Load Mob B", "---Give x"},
                 1,
                 true},
        ListCase{"NestedUpKeepsThePosition",
                 {"Load Mob A", "---Give x"},
                 1,
                 Op::MoveUp,
                 {"---Give x", "Load Mob A"},
                 1,
                 true},
        ListCase{"SpacerMovesWithTheBlockAboveIt",
                 {"Load Mob A", spacer, "Load Mob B"},
                 0,
                 Op::MoveDown,
                 {"Load Mob B", "Load Mob A", spacer},
                 1,
                 true},
        ListCase{"UpStopsAtTheFirstEntryEvenWhenNested",
                 {"---Give x", "---Give y", "Load Mob A"},
                 2,
                 Op::MoveUp,
                 {"Load Mob A", "---Give x", "---Give y"},
                 0,
                 true},
        ListCase{"UpOfTheFirstIsIgnored",
                 {"Load Mob A", "Load Mob B"},
                 0,
                 Op::MoveUp,
                 {"Load Mob A", "Load Mob B"},
                 0,
                 false},
        ListCase{"UpWithoutSelectionIsIgnored",
                 {"Load Mob A", "Load Mob B"},
                 -1,
                 Op::MoveUp,
                 {"Load Mob A", "Load Mob B"},
                 -1,
                 false},
        ListCase{"DownWithoutSelectionIsIgnored",
                 {"Load Mob A", "Load Mob B"},
                 -1,
                 Op::MoveDown,
                 {"Load Mob A", "Load Mob B"},
                 -1,
                 false},
        ListCase{"DownOfTheLastBlockDoesNothing",
                 {"Load Mob A", "Load Mob B", "---Give x"},
                 1,
                 Op::MoveDown,
                 {"Load Mob A", "Load Mob B", "---Give x"},
                 1,
                 false},
        ListCase{"DownOfANestedLastEntryDoesNothing",
                 {"Load Mob A", "---Give x"},
                 1,
                 Op::MoveDown,
                 {"Load Mob A", "---Give x"},
                 1,
                 false},
        ListCase{"IncertBlankAfterTheSelection",
                 {"A", "B", "C"},
                 1,
                 Op::IncertBlank,
                 {"A", "B", "", "C"},
                 1,
                 true},
        ListCase{
            "IncertBlankAfterTheLast", {"A", "B", "C"}, 2, Op::IncertBlank, {"A", "B", "C", ""}, 2, true},
        ListCase{"IncertBlankWithoutSelection", {"A", "B"}, -1, Op::IncertBlank, {"", "A", "B"}, -1, true},
        ListCase{"IncertBlankIntoAnEmptyList", {}, -1, Op::IncertBlank, {""}, -1, true},
        ListCase{"SpacerAfterTheSelection", {"A", "B"}, 0, Op::AddSpacer, {"A", spacer, "B"}, 1, true},
        ListCase{"SpacerIntoAnEmptyList", {}, -1, Op::AddSpacer, {spacer}, 0, true},
        ListCase{"SpacerWithoutSelectionGoesFirst", {"A"}, -1, Op::AddSpacer, {spacer, "A"}, 0, true},
        ListCase{"RemoveSelectsTheEntryAbove", {"A", "B", "C"}, 1, Op::Remove, {"A", "C"}, 0, true},
        ListCase{"RemoveTheFirstSelectsNothing", {"A", "B", "C"}, 0, Op::Remove, {"B", "C"}, -1, true},
        ListCase{"RemoveWithoutSelection", {"A", "B"}, -1, Op::Remove, {"A", "B"}, -1, false},
        ListCase{"CommitSelectsTheFirst", {"A", "B"}, -1, Op::SelectFirstWhenNone, {"A", "B"}, 0, true},
        ListCase{"CommitOfAnEmptyListSelectsNothing", {}, -1, Op::SelectFirstWhenNone, {}, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The preset is the selected entry's object text: the whole list text "3011 - a chest" of a Load
// Object entry, or the bare number of a Give entry. A Load Mob entry, or a selection of -1, gives
// no preset.
TEST(CommandList, PutPresetsTheObjectOfALoadObjectOrGiveEntry) {
    EXPECT_EQ(PutContainerPreset({{LoadObjectEntry("3011 - a chest", "3006", "1")}, 0}), "3011 - a chest");
    EXPECT_EQ(PutContainerPreset({{GiveEntry("3150", "1")}, 0}), "3150");
    EXPECT_FALSE(PutContainerPreset({{LoadMobEntry("3001", "3005", "1")}, 0}));
    EXPECT_FALSE(PutContainerPreset({{GiveEntry("3150", "1")}, -1}));
}

} // namespace
} // namespace quarven
