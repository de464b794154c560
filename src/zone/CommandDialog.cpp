/*
 * Holds the state of one zone command dialog without its controls, and places the entries it
 * builds into the zone editor's list. The constructor sets up the pickers and the room list by
 * kind. Each choice rereads the world or object lines to work out slots, exits and door states,
 * and writes a note when a list is empty. fill replays those choices from an existing entry, and
 * ok turns the fields into entry text. BeginAdd, BeginPut or BeginEdit yields a DialogRun whose
 * index FinishOk or FinishCancel later uses, so a Begin call must come first.
 */
#include "zone/CommandDialog.h"

#include "store/TextFile.h"
#include "zone/EquipSlots.h"

#include <utility>

namespace quarven {

namespace {

// The pickers of each dialog, top to bottom: which list each one offers.
enum class PickerList { Rooms, Mobs, Objects };

// The order matters: fill and ok reach the pickers by position. LoadMob takes its room from picker
// 1, while LoadObject, Door and Remove use m_rooms instead. Door has no picker at all.
std::vector<PickerList> pickersOf(CommandDialogKind kind) {
    switch (kind) {
    case CommandDialogKind::LoadMob:
        return {PickerList::Mobs, PickerList::Rooms};
    case CommandDialogKind::Put:
        return {PickerList::Objects, PickerList::Objects};
    case CommandDialogKind::LoadObject:
    case CommandDialogKind::Give:
    case CommandDialogKind::Equip:
    case CommandDialogKind::Remove:
        return {PickerList::Objects};
    case CommandDialogKind::Door:
        break;
    }
    return {};
}

// Objects breaks out to the final return, so every path returns a reference into the given lists.
const std::vector<std::string>& listOf(const ReferenceLists& lists, PickerList which) {
    switch (which) {
    case PickerList::Rooms:
        return lists.rooms;
    case PickerList::Mobs:
        return lists.mobs;
    case PickerList::Objects:
        break;
    }
    return lists.objects;
}

// The lines of an editor's working copy, or of its area file while it has none.
std::optional<Lines> areaLines(const OpenZone& zone, AreaKind kind) {
    // A working path is used only when it is set and the file is on disk. Otherwise the area file
    // is read.
    const std::string& working = zone.workingPath(kind);
    return readTextLines(!working.empty() && fileExists(working) ? working : zone.areaPath(kind));
}

// Only emptiness counts: a field holding just spaces passes.
bool filled(const std::string& text) {
    return !text.empty();
}

} // namespace

// Spacer and Placeholder break out to nullopt along with any text that has no dialog.
std::optional<CommandDialogKind> DialogForEntry(const std::string& entry) {
    switch (KindOfZoneEntry(entry)) {
    case ZoneEntryKind::LoadMob:
        return CommandDialogKind::LoadMob;
    case ZoneEntryKind::Give:
        return CommandDialogKind::Give;
    case ZoneEntryKind::Equip:
        return CommandDialogKind::Equip;
    case ZoneEntryKind::LoadObject:
        return CommandDialogKind::LoadObject;
    case ZoneEntryKind::Put:
        return CommandDialogKind::Put;
    case ZoneEntryKind::SetDoor:
        return CommandDialogKind::Door;
    case ZoneEntryKind::Remove:
        return CommandDialogKind::Remove;
    case ZoneEntryKind::Spacer:
    case ZoneEntryKind::Placeholder:
        break;
    }
    return std::nullopt;
}

CommandDialog::CommandDialog(CommandDialogKind kind, ReferenceLists lists, const OpenZone& zone,
                             const DefTable& defs)
    : m_kind(kind), m_lists(std::move(lists)), m_zone(zone), m_defs(defs) {
    // The lists are read from the member, because the parameter has already been moved from.
    for (PickerList which : pickersOf(kind)) {
        m_pickers.emplace_back(listOf(m_lists, which));
    }
    // For Door, "Not Listed." takes index 0 and the rooms follow from 1. This is why chooseRoom
    // tests index 0, and chooseExit and ok test chosen <= 0.
    if (kind == CommandDialogKind::Door) {
        m_rooms.items.emplace_back(kNotListed);
    }
    // LoadMob, Give, Equip and Put leave m_rooms empty.
    if (kind == CommandDialogKind::Door || kind == CommandDialogKind::LoadObject ||
        kind == CommandDialogKind::Remove) {
        m_rooms.items.insert(m_rooms.items.end(), m_lists.rooms.begin(), m_lists.rooms.end());
    }
}

std::optional<Lines> CommandDialog::worldLines() const {
    return areaLines(m_zone, AreaKind::World);
}

std::optional<Lines> CommandDialog::objectLines() const {
    return areaLines(m_zone, AreaKind::Object);
}

void CommandDialog::choosePicker(std::size_t which, int index) {
    // An out-of-range picker, or a choice the picker refuses, changes nothing.
    if (which >= m_pickers.size() || !m_pickers[which].choose(index)) {
        return;
    }
    if (m_kind == CommandDialogKind::Equip) {
        listSlots();
    }
}

// Unlike choosePicker, typing does not rebuild the equip slots.
void CommandDialog::typeNumber(std::size_t which, const std::string& text) {
    if (which < m_pickers.size()) {
        m_pickers[which].type(text);
    }
}

void CommandDialog::listSlots() {
    // Cleared first, so the slots and note of a previous object never outlive a new choice or an
    // unchosen object.
    m_slots.clear();
    m_note.clear();
    // Equip always has exactly one picker, so front() exists here.
    const ReferencePicker& object = m_pickers.front();
    if (object.list().chosen < 0) {
        return;
    }
    // The object's own file is not read, so every slot name is offered.
    if (!object.fromThisZone()) {
        m_slots.items = LoadSlotNames();
        return;
    }
    OfferedSlots offered = SlotsOfObject(objectLines(), ReferenceNumber(object.number()), m_defs);
    m_slots.items = std::move(offered.names);
    m_note = std::move(offered.note);
}

// NoExit and Found share a case: the note is set only when no exits were listed. For example, room
// 3001 with none gives "Room 3001 has no exits.", and otherwise the note is cleared.
void CommandDialog::noteRoom(const ExitLookup& lookup, const std::string& room) {
    switch (lookup.status) {
    case ExitLookup::Status::NoFile:
        m_note = "The world file cannot be read: there are no exits to offer.";
        break;
    case ExitLookup::Status::NoRoom:
        m_note = "Room " + room + " is not in the world file: there are no exits to offer.";
        break;
    case ExitLookup::Status::NoExit:
    case ExitLookup::Status::Found:
        m_note = lookup.exits.empty() ? "Room " + room + " has no exits." : std::string();
        break;
    }
}

// Only Door goes further. Exits and states are cleared so that a previous room's lists are never
// offered.
void CommandDialog::chooseRoom(int index) {
    if (!m_rooms.choose(index) || m_kind != CommandDialogKind::Door) {
        return;
    }
    m_exits.clear();
    m_states.clear();
    if (index == 0) {
        m_note = "\"Not Listed.\" names no room: there are no exits to offer.";
        return;
    }
    const std::string room = ReferenceNumber(m_rooms.text());
    const ExitLookup lookup = ExitsOfRoom(worldLines(), room);
    m_exits.items = lookup.exits;
    noteRoom(lookup, room);
}

// Returns true only when the exit is found and has no door. When there is a door, its states are
// listed and the result is false. No room, or "Not Listed.", also gives false with the states
// cleared.
bool CommandDialog::chooseExit(int index) {
    if (m_kind != CommandDialogKind::Door || !m_exits.choose(index)) {
        return false;
    }
    m_states.clear();
    if (m_rooms.chosen <= 0) {
        return false;
    }
    const std::string room = ReferenceNumber(m_rooms.text());
    const std::string direction = m_exits.text();
    const ExitLookup lookup = FindExit(worldLines(), room, direction);
    if (lookup.status != ExitLookup::Status::Found) {
        noteRoom(lookup, room);
        // This replaces the note noteRoom just wrote.
        if (lookup.status == ExitLookup::Status::NoExit) {
            m_note = "Room " + room + " has no exit " + direction +
                     " in the world file: there are no door states to offer.";
        }
        return false;
    }
    m_note.clear();
    if (!HasDoor(lookup.doorFlags)) {
        return true;
    }
    m_states.items = DoorStateNames();
    return false;
}

void CommandDialog::chooseSlot(int index) {
    m_slots.choose(index);
}

void CommandDialog::chooseState(int index) {
    m_states.choose(index);
}

// Brackets are read by position for each kind. For example, LoadMob reads b[0] as the mob, b[1] as
// the room and b[2] as the max.
bool CommandDialog::fill(const std::string& entry) {
    if (DialogForEntry(entry) != m_kind) {
        return false;
    }
    const std::optional<std::vector<std::string>> brackets = EntryBrackets(entry);
    if (!brackets) {
        return false;
    }
    const std::vector<std::string>& b = *brackets;
    m_editMode = true;
    bool noDoor = false;
    switch (m_kind) {
    case CommandDialogKind::LoadMob:
        m_pickers[0].fill(b[0]);
        m_pickers[1].fill(b[1]);
        m_max = b[2];
        break;
    case CommandDialogKind::LoadObject:
        m_pickers[0].fill(b[0]);
        m_rooms.setText(b[1]);
        m_max = b[2];
        break;
    case CommandDialogKind::Give:
        m_pickers[0].fill(b[0]);
        m_max = b[1];
        break;
    case CommandDialogKind::Equip:
        m_pickers[0].fill(b[0]);
        // The slots are listed from the filled object before the slot text is set, so the text can
        // match a listed slot.
        listSlots();
        m_slots.setText(b[1]);
        m_max = b[2];
        break;
    case CommandDialogKind::Put:
        m_pickers[0].fill(b[0]);
        m_pickers[1].fill(b[1]);
        m_max = b[2];
        break;
    case CommandDialogKind::Door:
        // setText returns the index that chooseRoom needs. Each step lists the next list's items
        // before that list's text is set, so the exits exist before b[1] and the states before
        // b[2].
        chooseRoom(m_rooms.setText(b[0]));
        noDoor = chooseExit(m_exits.setText(b[1]));
        m_states.setText(b[2]);
        break;
    case CommandDialogKind::Remove:
        m_rooms.setText(b[0]);
        m_pickers[0].fill(b[1]);
        break;
    }
    return noDoor;
}

// Other kinds ignore the preset.
void CommandDialog::presetContainer(const std::string& bracket) {
    if (m_kind == CommandDialogKind::Put) {
        m_pickers[1].fill(bracket);
    }
}

std::optional<CommandDialog::Result> CommandDialog::ok() const {
    // Entries are built from each picker's number field, not from its list text.
    auto number = [this](std::size_t which) { return m_pickers[which].number(); };
    Result result;
    switch (m_kind) {
    case CommandDialogKind::LoadMob:
        if (!filled(number(0)) || !filled(m_max) || !filled(number(1))) {
            return std::nullopt;
        }
        result.entry = LoadMobEntry(number(0), number(1), m_max);
        break;
    case CommandDialogKind::LoadObject:
        if (!filled(number(0)) || !filled(m_max) || !filled(m_rooms.text())) {
            return std::nullopt;
        }
        result.entry = LoadObjectEntry(number(0), m_rooms.text(), m_max);
        break;
    case CommandDialogKind::Give:
        if (!filled(number(0)) || !filled(m_max)) {
            return std::nullopt;
        }
        result.entry = GiveEntry(number(0), m_max);
        break;
    case CommandDialogKind::Equip:
        if (!filled(number(0)) || !filled(m_slots.text()) || !filled(m_max)) {
            return std::nullopt;
        }
        result.entry = EquipEntry(number(0), m_slots.text(), m_max);
        break;
    case CommandDialogKind::Put:
        if (!filled(number(0)) || !filled(number(1)) || !filled(m_max)) {
            return std::nullopt;
        }
        result.entry = PutEntry(number(0), number(1), m_max);
        break;
    case CommandDialogKind::Door: {
        // "Not Listed." names no room.
        if (m_rooms.chosen <= 0 || !filled(m_rooms.text()) || !filled(m_exits.text()) ||
            !filled(m_states.text())) {
            return std::nullopt;
        }
        result.entry = DoorEntry(m_rooms.text(), m_exits.text(), m_states.text());
        // The world lines are reread here to find where the exit leads. ReturnDoorEntry is given
        // the room list to build the way back.
        if (m_setReturn) {
            const ExitLookup exit = FindExit(worldLines(), ReferenceNumber(m_rooms.text()), m_exits.text());
            result.returnEntry = ReturnDoorEntry(exit, m_lists.rooms, m_exits.text(), m_states.text());
        }
        break;
    }
    case CommandDialogKind::Remove:
        if (!filled(m_rooms.text()) || !filled(number(0))) {
            return std::nullopt;
        }
        // Room comes first, then object, matching b[0] and b[1] in fill.
        result.entry = RemoveEntry(m_rooms.text(), number(0));
        break;
    }
    return result;
}

// --- The dialog's place in the list ---

DialogRun BeginAdd(ZoneEditor& editor, CommandDialogKind kind) {
    // selectedBefore is taken before the insert. The placeholder lands right after the selection,
    // or at 0 when nothing is selected. For example, with entry 4 selected the placeholder is 5,
    // and cancelling removes 5 and selects 4 again.
    DialogRun run;
    run.kind = kind;
    run.selectedBefore = editor.selected();
    editor.IncertBlank();
    run.index = run.selectedBefore < 0 ? 0 : run.selectedBefore + 1;
    editor.select(run.index);
    return run;
}

// The container is checked before anything is inserted, so a nullopt leaves the list untouched.
std::optional<DialogRun> BeginPut(ZoneEditor& editor) {
    std::optional<std::string> container = PutContainerPreset(editor.list());
    if (!container) {
        return std::nullopt;
    }
    DialogRun run = BeginAdd(editor, CommandDialogKind::Put);
    run.container = std::move(container);
    return run;
}

// Nothing is inserted: the run points at the selected entry itself.
std::optional<DialogRun> BeginEdit(const ZoneEditor& editor) {
    const int selected = editor.selected();
    if (selected < 0 || selected >= static_cast<int>(editor.entries().size())) {
        return std::nullopt;
    }
    const std::string& entry = editor.entries()[static_cast<std::size_t>(selected)];
    const std::optional<CommandDialogKind> kind = DialogForEntry(entry);
    if (!kind) {
        return std::nullopt;
    }
    DialogRun run;
    run.kind = *kind;
    run.editMode = true;
    run.index = selected;
    run.selectedBefore = selected;
    run.entry = entry;
    return run;
}

void FinishOk(ZoneEditor& editor, const DialogRun& run, const CommandDialog::Result& result) {
    // This overwrites the placeholder or the edited entry.
    editor.setEntry(run.index, result.entry);
    editor.select(run.index);
    if (result.returnEntry) {
        // run.index was just selected, so the blank goes at run.index + 1. For example, a door at
        // 5 puts its return at 6.
        editor.IncertBlank();
        editor.setEntry(run.index + 1, *result.returnEntry);
        editor.select(run.index + 1);
    }
}

void FinishCancel(ZoneEditor& editor, const DialogRun& run) {
    // Edit mode changes nothing. Add removes the placeholder and restores the earlier selection,
    // which may be -1.
    if (run.editMode) {
        return;
    }
    editor.removeEntry(run.index);
    editor.select(run.selectedBefore);
}

} // namespace quarven
