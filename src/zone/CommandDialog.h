#pragma once

#include "defs/DefTable.h"
#include "store/OpenZone.h"
#include "zone/DoorExits.h"
#include "zone/ReferencePicker.h"
#include "zone/ZoneEditor.h"
#include "zone/ZoneEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The seven command dialogs of the zone editor, one per kind of reset command.
enum class CommandDialogKind { LoadMob, LoadObject, Give, Equip, Put, Door, Remove };

// The dialog that builds and edits entries of the entry's kind; nullopt for a spacer bar, a
// placeholder or any other text.
std::optional<CommandDialogKind> DialogForEntry(const std::string& entry);

// One command dialog without its controls: what its lists offer, what a choice changes, and the
// entry its OK builds. The window shows the state after each call:
//
//   CommandDialog dialog(kind, ReadReferenceLists(zone), zone, defs);
//   edit mode:  dialog.fill(entry)                 (true: tell "This Exit has no door!")
//   put:        dialog.presetContainer(bracket)
//   a choice:   dialog.choosePicker(i, index), chooseRoom(index), chooseExit(index) ...
//   OK:         if (auto result = dialog.ok()) { put result->entry (and returnEntry) }
//
// The controls, top to bottom, by kind (pickers are "Not from this zone." and the other editor's
// list, with the number field the entry is built from):
//
//   LoadMob     picker 0 mobs, picker 1 rooms, max
//   LoadObject  picker 0 objects, rooms() the room list, max
//   Give        picker 0 objects, max
//   Equip       picker 0 objects, slotChoices() (empty until an object is chosen), max
//   Put         picker 0 objects (the object put), picker 1 objects (the container), max
//   Door        rooms() "Not Listed." and the room list, exits(), states(), the return box
//   Remove      rooms() the room list, picker 0 objects
//
// The rooms, mobs and objects are read from the working copies each time a choice needs them
// (the area file when an editor has no working copy); nothing is kept between openings.
class CommandDialog {
public:
    // The references must outlive the dialog.
    CommandDialog(CommandDialogKind kind, ReferenceLists lists, const OpenZone& zone, const DefTable& defs);

    CommandDialogKind kind() const { return m_kind; }
    bool editMode() const { return m_editMode; }

    std::size_t pickerCount() const { return m_pickers.size(); }
    const ReferencePicker& picker(std::size_t which) const { return m_pickers.at(which); }
    const ChoiceList& rooms() const { return m_rooms; }
    const ChoiceList& slotChoices() const { return m_slots; }
    const ChoiceList& exits() const { return m_exits; }
    const ChoiceList& states() const { return m_states; }
    const std::string& max() const { return m_max; }
    bool setReturn() const { return m_setReturn; }
    // Why a list is empty, or offers every slot: empty text when there is nothing to say.
    const std::string& note() const { return m_note; }

    // --- The builder's choices ---

    // Click in a picker's list; the equip dialog then offers the chosen object's slots.
    void choosePicker(std::size_t which, int index);
    // Typing in a picker's number field (ignored while the field takes no typing).
    void typeNumber(std::size_t which, const std::string& text);
    // Click in the room list; the door dialog then lists the room's exits and forgets the states.
    void chooseRoom(int index);
    // Click in the door dialog's exit list: lists the door states when the exit has a door.
    // True when the builder is to be told "This Exit has no door!".
    bool chooseExit(int index);
    void chooseSlot(int index);
    void chooseState(int index);
    void setMax(const std::string& text) { m_max = text; }
    void setSetReturn(bool on) { m_setReturn = on; }

    // Edit mode: fills the fields from the entry's brackets, each list set to its text as a choice
    // would set it. A value a list cannot offer is shown as it is (see ChoiceList::setText), so
    // that OK gives back the same entry. True when "This Exit has no door!" is to be told (the door
    // dialog runs the exit's choice). False and nothing filled when the entry is not of this
    // dialog's kind.
    bool fill(const std::string& entry);

    // The put dialog's container, from the object of the load object or give entry above the
    // placeholder (picker 1, as fill sets it: a bare number is typed, a list entry chosen).
    void presetContainer(const std::string& bracket);

    struct Result {
        std::string entry;
        // The door dialog with the return box ticked: the door of the way back, when the exit
        // leads to a room of the room list.
        std::optional<std::string> returnEntry;
    };
    // OK: the entry built from the fields; nullopt (the dialog stays open, nothing is said) while
    // a field the entry needs is empty. Every field is needed: a load object or remove entry
    // without its room would write a command line the server cannot read.
    std::optional<Result> ok() const;

private:
    std::optional<Lines> worldLines() const;
    std::optional<Lines> objectLines() const;
    void listSlots();
    void noteRoom(const ExitLookup& lookup, const std::string& room);

    CommandDialogKind m_kind;
    ReferenceLists m_lists;
    const OpenZone& m_zone;
    const DefTable& m_defs;
    bool m_editMode = false;
    std::vector<ReferencePicker> m_pickers;
    ChoiceList m_rooms;
    ChoiceList m_slots;
    ChoiceList m_exits;
    ChoiceList m_states;
    std::string m_max = "1";
    bool m_setReturn = false;
    std::string m_note;
};

// --- The dialog's place in the zone editor's list ---

// Where an open dialog puts its entry: the placeholder inserted for it, or the entry it edits.
struct DialogRun {
    CommandDialogKind kind = CommandDialogKind::LoadMob;
    bool editMode = false;
    int index = -1;          // the placeholder, or the entry being edited
    int selectedBefore = -1; // the selection before the placeholder was inserted
    std::string entry;       // edit mode: the entry's text
    // The put dialog: the object of the entry it was opened from (its container).
    std::optional<std::string> container;
};

// Add: inserts the placeholder after the selection (IncertBlank) and selects it.
DialogRun BeginAdd(ZoneEditor& editor, CommandDialogKind kind);

// Put an Object in another Object: with a load object or give entry selected, inserts and selects
// the placeholder and takes that entry's object as the container; nullopt (nothing changes) with
// any other selection.
std::optional<DialogRun> BeginPut(ZoneEditor& editor);

// Edit Selected Entry: the dialog of the selected entry's kind in edit mode; nullopt for a
// spacer bar, a placeholder or no selection.
std::optional<DialogRun> BeginEdit(const ZoneEditor& editor);

// OK: the entry in place of the placeholder or the edited entry, selected; a return entry goes
// into a new entry right after it (IncertBlank) and is selected. The caller commits.
void FinishOk(ZoneEditor& editor, const DialogRun& run, const CommandDialog::Result& result);

// Cancel, and closing the dialog by its frame: the placeholder is removed and the selection
// before it comes back; an edited entry stays as it was. Nothing is to be committed.
void FinishCancel(ZoneEditor& editor, const DialogRun& run);

} // namespace quarven
