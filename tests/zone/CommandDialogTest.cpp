/*
 * Tests the command dialog that builds, checks and reopens the text entries of a zone's command
 * list, and the runs that place those entries in the zone editor's list. Each case builds a dialog
 * over the fixed reference lists and test zone held by Keep. It then drives the dialog's pickers
 * and choosers as a user would, and compares the entry from ok() and, through EntryToCommand, the
 * command line that entry writes. Table-driven suites cover successful builds, builds refused for
 * an empty field, edit-mode round trips and the equip slot list. Single tests cover door exits and
 * states, the return entry, the put container, and the Begin/Finish runs against a ZoneEditor
 * whose commit writes the working zone file.
 */
#include "zone/CommandDialog.h"

#include "store/TextFile.h"
#include "zone/DialogTestZone.h"
#include "zone/EquipSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarven {
namespace {

using Names = std::vector<std::string>;
using Kind = CommandDialogKind;

// Gives the position of text among the list's items. A missing text records a non-fatal failure
// naming it and returns the item count, one past the last index, so the test goes on with that
// index.
int indexOf(const ChoiceList& list, const std::string& text) {
    const auto found = std::find(list.items.begin(), list.items.end(), text);
    EXPECT_NE(found, list.items.end()) << text;
    return static_cast<int>(found - list.items.begin());
}

// Chooses the picker's entry with that text, as the builder does.
void pick(CommandDialog& dialog, std::size_t which, const std::string& text) {
    // which counts the dialog's pickers from 0; in these cases 1 is the room picker of a load mob
    // dialog and the container picker of a put dialog.
    dialog.choosePicker(which, indexOf(dialog.picker(which).list(), text));
}

// Chooses "Not from this zone." and types number.
void typeIn(CommandDialog& dialog, std::size_t which, const std::string& number) {
    // Index 0 of a picker's list is its "Not from this zone." entry, as presetContainer with a
    // bare number shows; choosing it enables the number box that typeNumber then fills.
    dialog.choosePicker(which, 0);
    dialog.typeNumber(which, number);
}

// Fixture used by every test. It takes the test zone, its definitions and the directory holding
// its files from test::DialogZone, and builds dialogs over test::dialogLists().
struct Keep : test::DialogZone {
    // Each call gives a fresh dialog, so no case sees another's choices.
    CommandDialog dialog(Kind kind) const { return CommandDialog(kind, test::dialogLists(), zone, defs); }

    // The command line an entry writes.
    std::string line(const std::string& entry) const {
        // A fresh LoadSlots from the zone's definitions turns slot names into the numbers the
        // command line carries; for example, Wield becomes the 16 in "E 1 3020 1 16".
        LoadSlots slots(defs);
        return EntryToCommand(entry, slots).line;
    }
};

// --- OK builds the entry of its dialog ---

struct OkCase {
    // Names the instance through the generator lambda at the end of INSTANTIATE_TEST_SUITE_P, so
    // each row's name must be unique and hold only letters, digits and underscores.
    const char* name;
    Kind kind;
    // User actions run on the fresh dialog before OK is pressed.
    std::function<void(CommandDialog&)> steps;
    // Entry text that ok() must give.
    std::string entry;
    // Command line that entry must write through EntryToCommand.
    std::string line;
};

// gtest calls this to print a parameter in failure messages, so a failing row shows its name
// instead of raw bytes.
void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogOk : public ::testing::TestWithParam<OkCase> {};

TEST_P(DialogOk, BuildsTheEntryAndItsCommandLine) {
    const OkCase& c = GetParam();
    const Keep keep;
    CommandDialog dialog = keep.dialog(c.kind);
    c.steps(dialog);
    // ok() gives nothing while a needed field is empty, as DialogOkRefused checks; every row here
    // fills all of them.
    const std::optional<CommandDialog::Result> result = dialog.ok();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->entry, c.entry);
    // Parses the built entry back through a fresh LoadSlots and compares the command it writes.
    EXPECT_EQ(keep.line(result->entry), c.line);
    // No row ticks the return box, so no second entry comes back.
    EXPECT_FALSE(result->returnEntry);
}

// Rows are named by OkCase::name through the lambda that closes this call.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogOk,
    ::testing::Values(
        OkCase{"LoadMob", Kind::LoadMob,
               [](CommandDialog& d) {
                   // Max Existing is left at its default here, which shows as the 1 in both the
                   // entry and the line.
                   pick(d, 0, "3001 - the keep guard");
                   pick(d, 1, "3005 - The Gatehouse");
               },
               "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]",
               "M 0 3001 1 3005"},
        OkCase{"LoadMobNotFromThisZone", Kind::LoadMob,
               [](CommandDialog& d) {
                   // The typed number stands bare in the entry, with no name, because no list item
                   // carries it.
                   typeIn(d, 0, "3150");
                   pick(d, 1, "3005 - The Gatehouse");
                   // Max 2 lands in the line's fourth field: M 0 3150 2 3005.
                   d.setMax("2");
               },
               "Load Mob [3150] in room [3005 - The Gatehouse]  Max Existing:[2]", "M 0 3150 2 3005"},
        OkCase{"LoadObject", Kind::LoadObject,
               [](CommandDialog& d) {
                   pick(d, 0, "3011 - a chest");
                   // The object dialog takes its room from chooseRoom on the rooms list, not from
                   // a second picker.
                   d.chooseRoom(indexOf(d.rooms(), "3006 - The Well"));
               },
               "Load Object [3011 - a chest] in room [3006 - The Well]  Max Existing:[1]", "O 0 3011 1 3006"},
        OkCase{"Give", Kind::Give,
               [](CommandDialog& d) {
                   // Give names no room: the entry refers to the mob above it, and its line
                   // carries 1 where the load lines carry 0.
                   pick(d, 0, "3010 - a loaf of bread");
                   d.setMax("5");
               },
               "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]", "G 1 3010 5"},
        OkCase{"Equip", Kind::Equip,
               [](CommandDialog& d) {
                   pick(d, 0, "3020 - a short sword");
                   // Wield is in slotChoices only once the sword is picked, because the slot list
                   // follows the chosen object; its number 16 ends the line.
                   d.chooseSlot(indexOf(d.slotChoices(), "Wield"));
               },
               "---Equip [3020 - a short sword] to [Wield] on above mob.  Max Existing:[1]", "E 1 3020 1 16"},
        OkCase{"EquipNotFromThisZone", Kind::Equip,
               [](CommandDialog& d) {
                   // An object from another zone is offered every slot (see EquipSlotList), so
                   // Light can be chosen; it writes slot 0.
                   typeIn(d, 0, "3150");
                   d.chooseSlot(indexOf(d.slotChoices(), "Light"));
               },
               "---Equip [3150] to [Light] on above mob.  Max Existing:[1]", "E 1 3150 1 0"},
        OkCase{"Put", Kind::Put,
               [](CommandDialog& d) {
                   // Picker 1 of the put dialog is the container: the bag goes in the chest, and
                   // 3011 ends the line.
                   pick(d, 0, "3012 - a bag");
                   pick(d, 1, "3011 - a chest");
               },
               "---Put Object [3012 - a bag] in [3011 - a chest]  Max Existing:[1]", "P 1 3012 1 3011"},
        OkCase{"Door", Kind::Door,
               [](CommandDialog& d) {
                   // Door needs room, exit and state in that order, because each list is filled
                   // from the choice before it.
                   d.chooseRoom(indexOf(d.rooms(), "3005 - The Gatehouse"));
                   d.chooseExit(indexOf(d.exits(), "North"));
                   // North writes 0 and Closed & Locked writes 2 in "D 0 3005 0 2".
                   d.chooseState(indexOf(d.states(), "Closed & Locked"));
               },
               "Set exit [3005 - The Gatehouse] [North] to [Closed & Locked]", "D 0 3005 0 2"},
        OkCase{"Remove", Kind::Remove,
               [](CommandDialog& d) {
                   // Remove takes the room first and the object second, and its line keeps that
                   // order with no max field.
                   d.chooseRoom(indexOf(d.rooms(), "3006 - The Well"));
                   pick(d, 0, "3013 - a bucket");
               },
               "Remove from [3006 - The Well] any [3013 - a bucket]", "R 0 3006 3013"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A field the entry needs is empty: OK does nothing ---

struct EmptyCase {
    const char* name;
    Kind kind;
    // Steps that leave at least one needed field empty.
    std::function<void(CommandDialog&)> steps;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogOkRefused : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(DialogOkRefused, WhileAFieldIsEmpty) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(GetParam().kind);
    GetParam().steps(dialog);
    // std::nullopt means OK gives no result at all.
    EXPECT_EQ(dialog.ok(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogOkRefused,
    ::testing::Values(
        EmptyCase{"MobNothingChosen", Kind::LoadMob, [](CommandDialog&) {}},
        EmptyCase{"MobNoRoom", Kind::LoadMob, [](CommandDialog& d) { pick(d, 0, "3001 - the keep guard"); }},
        EmptyCase{"MobNothingTyped", Kind::LoadMob,
                  [](CommandDialog& d) {
                      // Choosing "Not from this zone." but typing nothing leaves the mob's number
                      // empty.
                      typeIn(d, 0, "");
                      pick(d, 1, "3005 - The Gatehouse");
                  }},
        EmptyCase{"MobNoMax", Kind::LoadMob,
                  [](CommandDialog& d) {
                      pick(d, 0, "3001 - the keep guard");
                      pick(d, 1, "3005 - The Gatehouse");
                      // An empty max is refused like any other empty field, even though it starts
                      // at 1.
                      d.setMax("");
                  }},
        EmptyCase{"ObjectNoRoom", Kind::LoadObject, [](CommandDialog& d) { pick(d, 0, "3011 - a chest"); }},
        EmptyCase{"GiveNoObject", Kind::Give, [](CommandDialog&) {}},
        EmptyCase{"EquipNoSlot", Kind::Equip, [](CommandDialog& d) { pick(d, 0, "3020 - a short sword"); }},
        EmptyCase{"PutNoContainer", Kind::Put, [](CommandDialog& d) { pick(d, 0, "3012 - a bag"); }},
        EmptyCase{"DoorNoState", Kind::Door,
                  [](CommandDialog& d) {
                      // Room and exit are chosen but no state, so the door entry lacks its last
                      // field.
                      d.chooseRoom(indexOf(d.rooms(), "3005 - The Gatehouse"));
                      d.chooseExit(indexOf(d.exits(), "North"));
                  }},
        EmptyCase{"DoorNotListed", Kind::Door, [](CommandDialog& d) { d.chooseRoom(0); }},
        EmptyCase{"RemoveNoRoom", Kind::Remove, [](CommandDialog& d) { pick(d, 0, "3013 - a bucket"); }},
        EmptyCase{"RemoveNoObject", Kind::Remove,
                  [](CommandDialog& d) { d.chooseRoom(indexOf(d.rooms(), "3006 - The Well")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Edit mode: opening an entry and pressing OK gives it back unchanged ---

struct EditCase {
    const char* name;
    Kind kind;
    // Entry text that fill() loads and ok() must give back byte for byte.
    std::string entry;
};

// Prints the entry as well, because the row name alone does not show which text failed.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name << ": " << c.entry;
}

class DialogEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(DialogEdit, OkGivesTheEntryBackUnchanged) {
    const EditCase& c = GetParam();
    const Keep keep;
    // DialogForEntry must pick the same kind as the row, so the entry's text alone decides which
    // dialog edits it.
    ASSERT_EQ(DialogForEntry(c.entry), c.kind);
    CommandDialog dialog = keep.dialog(c.kind);
    // The result of fill() is ignored here. It is false for some rows (DoorExitGone, see
    // ADoorEntryOfALostExitSaysWhyThereAreNoStates), yet edit mode must still be on.
    dialog.fill(c.entry);
    EXPECT_TRUE(dialog.editMode());
    const std::optional<CommandDialog::Result> result = dialog.ok();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->entry, c.entry);
}

// Rows include names changed since, bare numbers, and rooms, exits or slots that the lists or
// world file lack; each must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogEdit,
    ::testing::Values(
        EditCase{"LoadMob", Kind::LoadMob,
                 "Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]"},
        EditCase{"LoadMobBareNumbers", Kind::LoadMob, "Load Mob [3150] in room [3199]  Max Existing:[30]"},
        EditCase{"LoadMobRenamedSince", Kind::LoadMob,
                 "Load Mob [3001 - the old guard] in room [3005 - The Gatehouse]  Max Existing:[1]"},
        EditCase{"LoadObject", Kind::LoadObject,
                 "Load Object [3011 - a chest] in room [3006 - The Well]  Max Existing:[1]"},
        EditCase{"LoadObjectRoomNotListed", Kind::LoadObject,
                 "Load Object [3011 - a chest] in room [3150]  Max Existing:[1]"},
        EditCase{"Give", Kind::Give, "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]"},
        EditCase{"Equip", Kind::Equip,
                 "---Equip [3020 - a short sword] to [Wield] on above mob.  Max Existing:[1]"},
        EditCase{"EquipSlotNotOffered", Kind::Equip,
                 "---Equip [3010 - a loaf of bread] to [Head] on above mob.  Max Existing:[1]"},
        EditCase{"EquipNotFromThisZone", Kind::Equip,
                 "---Equip [3150] to [Feet] on above mob.  Max Existing:[2]"},
        EditCase{"Put", Kind::Put, "---Put Object [3012 - a bag] in [3150]  Max Existing:[1]"},
        EditCase{"Door", Kind::Door, "Set exit [3005 - The Gatehouse] [North] to [Closed]"},
        EditCase{"DoorRoomNotListed", Kind::Door, "Set exit [3150] [East] to [Closed]"},
        EditCase{"DoorExitGone", Kind::Door, "Set exit [3005 - The Gatehouse] [Up] to [Open]"},
        EditCase{"DoorWithoutDoor", Kind::Door, "Set exit [3005 - The Gatehouse] [East] to [Open]"},
        EditCase{"DoorDirectionOutOfRange", Kind::Door, "Set exit [3005 - The Gatehouse] [7] to [1]"},
        EditCase{"Remove", Kind::Remove, "Remove from [3006 - The Well] any [3013 - a bucket]"},
        EditCase{"RemoveRoomNotListed", Kind::Remove, "Remove from [3150] any [3013 - a bucket]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandDialog, EditModeFillsThePickersAsTheBuilderWouldChoose) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::LoadMob);
    // 3150 is not a listed mob, so picker 0 chooses index 0 and keeps the number as typed; the
    // room is listed, so it is chosen by its text.
    dialog.fill("Load Mob [3150] in room [3005 - The Gatehouse]  Max Existing:[4]");
    EXPECT_EQ(dialog.picker(0).list().chosen, 0);
    EXPECT_EQ(dialog.picker(0).number(), "3150");
    EXPECT_TRUE(dialog.picker(0).numberEnabled());
    EXPECT_EQ(dialog.picker(1).list().text(), "3005 - The Gatehouse");
    // A listed choice also shows its text in the number box, which stays disabled.
    EXPECT_EQ(dialog.picker(1).number(), "3005 - The Gatehouse");
    EXPECT_FALSE(dialog.picker(1).numberEnabled());
    // max() gives the Max Existing field's text from the entry.
    EXPECT_EQ(dialog.max(), "4");
}

TEST(CommandDialog, EditModeOfAnotherKindFillsNothing) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Give);
    // A Load Mob entry cannot fill a give dialog: fill() returns false, edit mode stays off, and
    // ok() refuses because no object was chosen.
    EXPECT_FALSE(dialog.fill("Load Mob [3001] in room [3005]  Max Existing:[1]"));
    EXPECT_FALSE(dialog.editMode());
    EXPECT_EQ(dialog.ok(), std::nullopt);
}

TEST(CommandDialog, EditModeShowsARoomTheListLacksAsItIs) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Remove);
    dialog.fill("Remove from [3150] any [3013 - a bucket]");
    // A room missing from the list is added to it and chosen, shown as the bare number.
    EXPECT_EQ(dialog.rooms().text(), "3150");
    // The list grows by exactly one item over the reference rooms.
    EXPECT_EQ(dialog.rooms().items.size(), test::dialogLists().rooms.size() + 1);
    // Picking another room replaces it.
    dialog.chooseRoom(indexOf(dialog.rooms(), "3006 - The Well"));
    // ok() is dereferenced without a check because room and object are both set at this point.
    EXPECT_EQ(dialog.ok()->entry, "Remove from [3006 - The Well] any [3013 - a bucket]");
}

// --- The equip dialog's slot list ---

struct SlotCase {
    const char* name;
    std::function<void(CommandDialog&)> steps;
    // Expected slotChoices items, in order.
    Names slots;
    // Expected note(); it is empty for the rows whose object's slots could be worked out.
    std::string note;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.name;
}

class EquipSlotList : public ::testing::TestWithParam<SlotCase> {};

TEST_P(EquipSlotList, FollowsTheChosenObject) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Equip);
    // Before an object is chosen there are no slots to offer.
    EXPECT_TRUE(dialog.slotChoices().empty());
    GetParam().steps(dialog);
    EXPECT_EQ(dialog.slotChoices().items, GetParam().slots);
    // No slot is chosen after the list is rebuilt, even when one was chosen before (the
    // ChosenAgain row).
    EXPECT_EQ(dialog.slotChoices().chosen, -1);
    EXPECT_EQ(dialog.note(), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EquipSlotList,
    ::testing::Values(
        SlotCase{"RingAndHold",
                 [](CommandDialog& d) { pick(d, 0, "3014 - a ring"); },
                 {"Right Finger", "Left Finger", "Hold"},
                 ""},
        SlotCase{"Light", [](CommandDialog& d) { pick(d, 0, "3015 - a lantern"); }, {"Light", "Hold"}, ""},
        SlotCase{"NotFromThisZone", [](CommandDialog& d) { d.choosePicker(0, 0); }, LoadSlotNames(), ""},
        SlotCase{"ChosenAgain",
                 [](CommandDialog& d) {
                     // The every-slot list lets a slot be chosen; picking the sword then narrows
                     // the list to Wield and drops that choice.
                     d.choosePicker(0, 0);
                     d.chooseSlot(3);
                     pick(d, 0, "3020 - a short sword");
                 },
                 {"Wield"},
                 ""},
        SlotCase{"LetterFlags", [](CommandDialog& d) { pick(d, 0, "3016 - a cloak"); }, LoadSlotNames(),
                 "The wear flags of object 3016 (ak) are not a number: every slot is offered."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandDialog, AnObjectMissingFromItsFileIsOfferedEverySlot) {
    Keep keep;
    ReferenceLists lists = test::dialogLists();
    // The object is in the reference list but not in the object file, so its wear flags cannot be
    // read.
    lists.objects.emplace_back("3099 - a ghost");
    CommandDialog dialog(Kind::Equip, lists, keep.zone, keep.defs);
    pick(dialog, 0, "3099 - a ghost");
    EXPECT_EQ(dialog.slotChoices().items, LoadSlotNames());
    EXPECT_EQ(dialog.note(), "Object 3099 is not in the object file: every slot is offered.");
}

TEST(CommandDialog, TheObjectsWorkingCopyWinsOverItsFile) {
    Keep keep;
    // Starts from the file's object lines and rewrites the ring's line, then stores the result as
    // the zone's working object file.
    Lines objects = test::dialogObjectFile();
    for (std::string& line : objects) {
        if (line == "9 0 16387 +0") {
            line = "9 0 4 +0"; // the ring now goes round the neck
        }
    }
    // Setting the working path for the object kind makes the dialog read this copy instead of the
    // object file.
    keep.zone.workingPaths[index(AreaKind::Object)] = keep.dir.writeLines("zone/30.otp", objects);
    CommandDialog dialog = keep.dialog(Kind::Equip);
    pick(dialog, 0, "3014 - a ring");
    // The ring's slots now come from the changed line.
    EXPECT_EQ(dialog.slotChoices().items, (Names{"Neck 1", "Neck 2"}));
}

// --- The door dialog ---

TEST(CommandDialog, TheDoorDialogOffersTheRoomsExitsAndTheDoorStates) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Door);
    // Door rooms start with "Not Listed." ahead of the reference rooms.
    EXPECT_EQ(dialog.rooms().items.front(), "Not Listed.");
    EXPECT_EQ(dialog.rooms().items.size(), test::dialogLists().rooms.size() + 1);
    EXPECT_TRUE(dialog.exits().empty());
    EXPECT_TRUE(dialog.states().empty());
    // Choosing a room fills its exits from the world file, with none chosen.
    dialog.chooseRoom(indexOf(dialog.rooms(), "3007 - Dark Alley"));
    EXPECT_EQ(dialog.exits().items, (Names{"North", "South"}));
    EXPECT_EQ(dialog.exits().chosen, -1);
    EXPECT_EQ(dialog.note(), "");
    // No door to the south.
    EXPECT_TRUE(dialog.chooseExit(indexOf(dialog.exits(), "South")));
    EXPECT_TRUE(dialog.states().empty());
    EXPECT_FALSE(dialog.chooseExit(indexOf(dialog.exits(), "North")));
    EXPECT_EQ(dialog.states().items, (Names{"Open", "Closed", "Closed & Locked"}));
    EXPECT_EQ(dialog.states().chosen, -1);
    // Another room forgets exit and states.
    dialog.chooseRoom(indexOf(dialog.rooms(), "3001 - The Hall"));
    EXPECT_EQ(dialog.exits().items, (Names{"South"}));
    EXPECT_TRUE(dialog.states().empty());
}

struct RoomNoteCase {
    const char* name;
    // Text of the room to choose.
    std::string room;
    // Note expected to explain the empty exit list.
    std::string note;
};

void PrintTo(const RoomNoteCase& c, std::ostream* os) {
    *os << c.name;
}

class DoorRoomNote : public ::testing::TestWithParam<RoomNoteCase> {};

TEST_P(DoorRoomNote, SaysWhyThereAreNoExits) {
    Keep keep;
    ReferenceLists lists = test::dialogLists();
    // A room in the reference list that the world file lacks, for the MissingFromTheFile row.
    lists.rooms.emplace_back("3099 - A Lost Room");
    CommandDialog dialog(Kind::Door, lists, keep.zone, keep.defs);
    dialog.chooseRoom(indexOf(dialog.rooms(), GetParam().room));
    EXPECT_TRUE(dialog.exits().empty());
    EXPECT_EQ(dialog.note(), GetParam().note);
    // With no exits, OK has nothing to build.
    EXPECT_EQ(dialog.ok(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoorRoomNote,
    ::testing::Values(RoomNoteCase{"NotListed", "Not Listed.",
                                   "\"Not Listed.\" names no room: there are no exits to offer."},
                      RoomNoteCase{"MissingFromTheFile", "3099 - A Lost Room",
                                   "Room 3099 is not in the world file: there are no exits to offer."},
                      RoomNoteCase{"NoExits", "3006 - The Well", "Room 3006 has no exits."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandDialog, ADoorEntryOfALostExitSaysWhyThereAreNoStates) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Door);
    // fill() returns false when the entry's exit is gone, but still adds Up to the exits and keeps
    // the entry's Open as the only state, so the entry can be given back as it was.
    EXPECT_FALSE(dialog.fill("Set exit [3005 - The Gatehouse] [Up] to [Open]"));
    EXPECT_EQ(dialog.exits().items, (Names{"North", "East", "Up"}));
    EXPECT_EQ(dialog.states().items, (Names{"Open"}));
    EXPECT_EQ(dialog.note(),
              "Room 3005 has no exit Up in the world file: there are no door states to offer.");
}

TEST(CommandDialog, ADoorEntryOfAnExitWithoutDoorTellsSo) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Door);
    // An exit with no door fills without trouble: Open is the only state and is chosen.
    EXPECT_TRUE(dialog.fill("Set exit [3005 - The Gatehouse] [East] to [Open]"));
    EXPECT_EQ(dialog.states().items, (Names{"Open"}));
    EXPECT_EQ(dialog.states().text(), "Open");
}

TEST(CommandDialog, TheReturnBoxAddsTheWayBackToAListedRoom) {
    const Keep keep;
    CommandDialog dialog = keep.dialog(Kind::Door);
    dialog.chooseRoom(indexOf(dialog.rooms(), "3005 - The Gatehouse"));
    dialog.chooseExit(indexOf(dialog.exits(), "North"));
    dialog.chooseState(indexOf(dialog.states(), "Closed"));
    // The return box asks ok() for a second entry that sets the same state on the way back.
    dialog.setSetReturn(true);
    const std::optional<CommandDialog::Result> result = dialog.ok();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->entry, "Set exit [3005 - The Gatehouse] [North] to [Closed]");
    EXPECT_EQ(result->returnEntry,
              std::optional<std::string>("Set exit [3001 - The Hall] [South] to [Closed]"));
    // The return entry writes "D 0 3001 2 1": South as 2 and Closed as 1.
    EXPECT_EQ(keep.line(*result->returnEntry), "D 0 3001 2 1");
}

TEST(CommandDialog, TheReturnBoxAddsNothingForARoomOfAnotherZone) {
    Keep keep;
    // The gatehouse's north door now leads to room 3150 of another zone.
    Lines world = test::dialogWorldFile();
    // Redirects the north exit's line so that it leads to 3150; the other side of the door is then
    // outside this zone's rooms.
    std::replace(world.begin(), world.end(), std::string("1 3011 3001"), std::string("1 3011 3150"));
    // Written over the zone's world file, so the dialog's exits are read from the changed line.
    keep.dir.writeLines("zone/30.wld", world);
    CommandDialog dialog = keep.dialog(Kind::Door);
    dialog.fill("Set exit [3005 - The Gatehouse] [North] to [Closed]");
    dialog.setSetReturn(true);
    const std::optional<CommandDialog::Result> result = dialog.ok();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->entry, "Set exit [3005 - The Gatehouse] [North] to [Closed]");
    // No return entry, because the room on the other side is not in this zone.
    EXPECT_EQ(result->returnEntry, std::nullopt);
}

// --- The put dialog's container ---

TEST(CommandDialog, ThePutContainerIsPresetFromAListEntryOrANumber) {
    const Keep keep;
    CommandDialog listed = keep.dialog(Kind::Put);
    // A text found in the list chooses that item and shows it in the disabled number box.
    listed.presetContainer("3011 - a chest");
    EXPECT_EQ(listed.picker(1).list().text(), "3011 - a chest");
    EXPECT_EQ(listed.picker(1).number(), "3011 - a chest");
    EXPECT_FALSE(listed.picker(1).numberEnabled());
    pick(listed, 0, "3012 - a bag");
    EXPECT_EQ(listed.ok()->entry, "---Put Object [3012 - a bag] in [3011 - a chest]  Max Existing:[1]");

    CommandDialog bare = keep.dialog(Kind::Put);
    // A bare number chooses "Not from this zone." and fills the enabled number box instead.
    bare.presetContainer("3150");
    EXPECT_EQ(bare.picker(1).list().text(), "Not from this zone.");
    EXPECT_EQ(bare.picker(1).number(), "3150");
    EXPECT_TRUE(bare.picker(1).numberEnabled());
}

// --- The dialog's place in the zone editor's list ---

struct EditorKeep : Keep {
    // Writes the zone file before opening it, and fails the test if the editor cannot open it with
    // the reference lists.
    explicit EditorKeep(const Lines& zoneLines = test::keepZoneFile()) {
        dir.writeLines("zone/30.zon", zoneLines);
        EXPECT_TRUE(editor.Open(test::dialogLists()).opened());
    }

    // Reads the working zone file the editor commits to; a missing file gives no lines instead of
    // failing here.
    Lines working() const { return readLines(zone.workingPath(AreaKind::Zone)).value_or(Lines()); }

    // Declared in the derived type, so it is built after the Keep base that owns zone and defs,
    // and before the constructor body writes the zone file and opens it.
    ZoneEditor editor{zone, defs};
};

TEST(DialogRun, AddThenCancelLeavesTheListAsItWas) {
    EditorKeep keep;
    const std::vector<std::string> before = keep.editor.entries();
    keep.editor.select(1);
    // BeginAdd inserts a blank entry below the selection and selects it: with 1 selected, the
    // run's index is 2.
    const DialogRun run = BeginAdd(keep.editor, Kind::Give);
    EXPECT_EQ(run.index, 2);
    EXPECT_EQ(keep.editor.selected(), 2);
    EXPECT_EQ(keep.editor.entries()[2], "");
    EXPECT_EQ(keep.editor.entries().size(), before.size() + 1);
    // Cancel removes the blank entry and restores the old selection.
    FinishCancel(keep.editor, run);
    EXPECT_EQ(keep.editor.entries(), before);
    EXPECT_EQ(keep.editor.selected(), 1);
}

TEST(DialogRun, AddInAnEmptyListThenCancelLeavesItEmpty) {
    Lines empty = test::keepZoneFile();
    // Dropping these zone lines leaves a file with no entries, as the assert below checks.
    empty.erase(empty.begin() + 4, empty.begin() + 13);
    EditorKeep keep(empty);
    ZoneEditor& editor = keep.editor;
    ASSERT_TRUE(editor.entries().empty());
    const DialogRun run = BeginAdd(editor, Kind::LoadMob);
    // Even an empty list gets the blank entry, at index 0.
    EXPECT_EQ(editor.entries(), (Names{""}));
    EXPECT_EQ(editor.selected(), 0);
    FinishCancel(editor, run);
    EXPECT_TRUE(editor.entries().empty());
    // -1 means nothing is selected once the list is empty again.
    EXPECT_EQ(editor.selected(), -1);
}

TEST(DialogRun, AddThenOkPutsTheEntryInPlaceAndTheCommitWritesIt) {
    EditorKeep keep;
    keep.editor.select(2); // the equip entry under the load mob
    const DialogRun run = BeginAdd(keep.editor, Kind::Give);
    // The result holds the entry and no return entry.
    FinishOk(keep.editor, run, {"---Give [3013 - a bucket] to above mob.  Max Existing:[1]", std::nullopt});
    EXPECT_EQ(keep.editor.selected(), 3);
    // Commit writes the working zone file with the header the editor already holds.
    ASSERT_TRUE(keep.editor.Commit(keep.editor.header()).write.ok);
    const Lines lines = keep.working();
    ASSERT_GT(lines.size(), 8U);
    // The give line follows the equip line it was added under, and comes before the "*" line.
    EXPECT_EQ(lines[6], "E 1 3020 1 16");
    EXPECT_EQ(lines[7], "G 1 3013 1");
    EXPECT_EQ(lines[8], "*");
}

TEST(DialogRun, TheReturnEntryStandsUnderTheDoorEntry) {
    EditorKeep keep;
    keep.editor.select(8); // the last entry
    const DialogRun run = BeginAdd(keep.editor, Kind::Door);
    FinishOk(keep.editor, run,
             {"Set exit [3005 - The Gatehouse] [North] to [Closed]",
              std::string("Set exit [3001 - The Hall] [South] to [Closed]")});
    // Nine entries, plus the door entry and its return entry.
    ASSERT_EQ(keep.editor.entries().size(), 11U);
    EXPECT_EQ(keep.editor.entries()[9], "Set exit [3005 - The Gatehouse] [North] to [Closed]");
    EXPECT_EQ(keep.editor.entries()[10], "Set exit [3001 - The Hall] [South] to [Closed]");
    // The last added entry, the return entry, ends up selected.
    EXPECT_EQ(keep.editor.selected(), 10);
    ASSERT_TRUE(keep.editor.Commit(keep.editor.header()).write.ok);
    const Lines lines = keep.working();
    // Past the keep's own door line.
    const auto door = std::find(lines.begin() + 11, lines.end(), std::string("D 0 3005 0 1"));
    ASSERT_NE(door, lines.end());
    // The return line comes right after the new door line.
    EXPECT_EQ(*(door + 1), "D 0 3001 2 1");
}

TEST(DialogRun, PutOnlyFromALoadObjectOrGiveEntry) {
    EditorKeep keep;
    keep.editor.select(0); // load mob
    // BeginPut refuses on a load mob entry and inserts nothing, so the list keeps its 9 entries.
    EXPECT_EQ(BeginPut(keep.editor), std::nullopt);
    EXPECT_EQ(keep.editor.entries().size(), 9U);
    keep.editor.select(4); // load object 3011
    const std::optional<DialogRun> run = BeginPut(keep.editor);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->kind, Kind::Put);
    // The container is the selected entry's object text, used to preset the put dialog.
    EXPECT_EQ(run->container, std::optional<std::string>("3011 - a chest"));
    EXPECT_EQ(keep.editor.entries()[5], "");
    EXPECT_EQ(keep.editor.selected(), 5);
}

TEST(DialogRun, EditOpensTheDialogOfTheEntrysKindAndCancelKeepsIt) {
    EditorKeep keep;
    keep.editor.select(1);
    const std::optional<DialogRun> run = BeginEdit(keep.editor);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->kind, Kind::Give);
    EXPECT_TRUE(run->editMode);
    EXPECT_EQ(run->entry, "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]");
    const std::vector<std::string> before = keep.editor.entries();
    // Cancel in edit mode leaves the entry in place and keeps the selection.
    FinishCancel(keep.editor, *run);
    EXPECT_EQ(keep.editor.entries(), before);
    EXPECT_EQ(keep.editor.selected(), 1);
    // OK in edit mode replaces the entry instead of inserting one, so the count stays the same.
    FinishOk(keep.editor, *run,
             {"---Give [3010 - a loaf of bread] to above mob.  Max Existing:[7]", std::nullopt});
    EXPECT_EQ(keep.editor.entries()[1], "---Give [3010 - a loaf of bread] to above mob.  Max Existing:[7]");
    EXPECT_EQ(keep.editor.entries().size(), before.size());
}

TEST(DialogRun, NothingToEditOnASpacerBarOrWithoutSelection) {
    EditorKeep keep;
    keep.editor.select(3); // the spacer bar
    // Entry 3 is the spacer text, which no dialog edits.
    EXPECT_EQ(keep.editor.entries()[3], SpacerEntry());
    EXPECT_EQ(BeginEdit(keep.editor), std::nullopt);
    // -1 clears the selection, so BeginEdit has nothing to open.
    keep.editor.select(-1);
    EXPECT_EQ(BeginEdit(keep.editor), std::nullopt);
}

} // namespace
} // namespace quarven
