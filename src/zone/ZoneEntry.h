#pragma once

#include "defs/DefTable.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarven {

// The entries of the zone editor's list: the readable text of one reset command each, which is
// also what the reports print. An entry names the rooms, mobs and objects of its command by the
// other editors' list entries ("3001 - the keep guard") or by a bare number ("3150"):
//
//   Load Mob [<mob>] in room [<room>]  Max Existing:[<max>]                 M 0 mob max room
//   ---Give [<object>] to above mob.  Max Existing:[<max>]                   G 1 object max
//   ---Equip [<object>] to [<slot>] on above mob.  Max Existing:[<max>]      E 1 object max slot
//   Load Object [<object>] in room [<room>]  Max Existing:[<max>]           O 0 object max room
//   ---Put Object [<object>] in [<container>]  Max Existing:[<max>]         P 1 object max container
//   Set exit [<room>] [<direction>] to [<state>]                            D 0 room direction state
//   Remove from [<room>] any [<object>]                                     R 0 room object
//   ------...------ (93 "-", a spacer bar)                                  *
//
// An entry is told by its first eight characters; any other text (normally the empty placeholder
// that stands in the list while a command dialog is open) writes nothing. Entries whose text begins
// with "---" are nested: they belong to the entry above them and move with it.
//
// For the command dialogs: build an entry with the *Entry functions from the dialog's field texts
// (the references as the pickers hold them), and fill a dialog in edit mode from EntryBrackets.

enum class ZoneEntryKind { LoadMob, Give, Equip, LoadObject, Put, SetDoor, Remove, Spacer, Placeholder };

// The kind of an entry, by its first eight characters.
ZoneEntryKind KindOfZoneEntry(const std::string& entry);

// True for entries that begin with "---": give, equip, put and the spacer bar.
bool IsNestedEntry(const std::string& entry);

std::string LoadMobEntry(const std::string& mob, const std::string& room, const std::string& max);
std::string GiveEntry(const std::string& object, const std::string& max);
std::string EquipEntry(const std::string& object, const std::string& slot, const std::string& max);
std::string LoadObjectEntry(const std::string& object, const std::string& room, const std::string& max);
std::string PutEntry(const std::string& object, const std::string& container, const std::string& max);
std::string DoorEntry(const std::string& room, const std::string& direction, const std::string& state);
std::string RemoveEntry(const std::string& room, const std::string& object);
// The spacer bar: 93 "-".
std::string SpacerEntry();

// The texts between the brackets of an entry, in the order it shows them (load mob: mob, room,
// max; give: object, max; equip: object, slot, max; load object: object, room, max; put: object,
// container, max; door: room, direction, state; remove: room, object). A name holding brackets is
// read whole, as the entry's pattern places it. nullopt for a spacer bar, a placeholder, or an
// entry that has lost its brackets.
std::optional<std::vector<std::string>> EntryBrackets(const std::string& entry);

// The number of a reference: its text up to the first space ("3005 - The Gatehouse" gives "3005").
std::string ReferenceNumber(const std::string& reference);

// "North", "East", "South", "West", "Up", "Down": the names of directions 0 to 5.
const std::vector<std::string>& DirectionNames();
// "Open", "Closed", "Closed & Locked": the names of door states 0 to 2.
const std::vector<std::string>& DoorStateNames();
// The direction a return exit takes: North and South, East and West, Up and Down; empty text for
// any other name.
std::string OppositeDirection(const std::string& direction);

// The lists of the room, mob and object editors ("3001 - The Temple Square"), in their order.
struct ReferenceLists {
    std::vector<std::string> rooms;
    std::vector<std::string> mobs;
    std::vector<std::string> objects;
};

// One list's entries by number, so that naming a reference costs the same however long the list.
class ReferenceIndex {
public:
    explicit ReferenceIndex(const std::vector<std::string>& entries);

    // The first entry whose number is exactly numberText (3001 never names 30010); numberText
    // itself when no entry has that number or when it has three characters or fewer (records of
    // zones 0 to 9 are shown by number).
    std::string lookUp(const std::string& numberText) const;

private:
    std::unordered_map<std::string, std::string> m_byNumber;
};

struct References {
    explicit References(const ReferenceLists& lists);
    ReferenceIndex rooms;
    ReferenceIndex mobs;
    ReferenceIndex objects;
};

// The load slots of LoadSlot.def for one listing or one commit: each value or name is looked up
// through the definition file once and remembered until the pass ends.
class LoadSlots {
public:
    explicit LoadSlots(const DefTable& defs);

    // The name of the slot value (ValueToName); throws FatalError "Def File: LoadSlot.def is
    // missing" when the file cannot be read or lacks the value.
    std::string nameOf(long long value);
    // The value of the slot named name (NameToValue); nullopt when the file has no such name.
    std::optional<long long> valueOf(const std::string& name);

private:
    const DefTable& m_defs;
    std::map<long long, std::string> m_names;
    std::map<std::string, std::optional<long long>> m_values;
};

// The entry of one command line of the zone file (letter M, O, G, E, P, D or R). References of
// more than three characters are named by the matching list entry, else shown by number; the
// direction and state of a door and the slot of an equip are shown by name. A value without a name
// (a direction outside 0 to 5, a state outside 0 to 2, a slot that is not a number) is shown as it
// stands, so that the entry still gives back the line. Throws FatalError when LoadSlot.def lacks
// a slot value. Empty text for a line of any other letter.
std::string CommandToEntry(const std::string& line, const References& references, LoadSlots& slots);

// What one entry writes into the zone file at a commit.
struct EntryLine {
    enum class Status {
        Command,     // line holds the command line
        Spacer,      // line holds "*"
        Placeholder, // writes nothing
        Failed,      // a command entry whose brackets are gone: writes nothing
    };
    Status status = Status::Placeholder;
    std::string line;
};

// The command line of an entry, with the arguments in file order and the flag of the table. The
// number of a reference is written, never its name. A slot, direction or state without a name is
// written as the entry shows it.
EntryLine EntryToCommand(const std::string& entry, LoadSlots& slots);

// The command lines of a list as last converted. A line depends on its entry's text and the def
// files alone, and builders commit field after field with the list mostly as it was: a commit
// converts only the entries the last one did not hold, wherever they moved to.
class EntryLineCache {
public:
    // The lines of entries (EntryToCommand of each, in order), kept for the next call.
    const std::vector<EntryLine>& linesOf(const std::vector<std::string>& entries, LoadSlots& slots);
    // Takes lines already converted from entries (lines[i] from entries[i]), as a listing has them.
    void keep(std::vector<std::string> entries, std::vector<EntryLine> lines);

private:
    std::vector<std::string> m_entries;
    std::vector<EntryLine> m_lines;
};

// The entry with every reference to a record of oldZone renumbered into newZone ("[3005 - The
// Gatehouse]" from zone 30 to 31 gives "[3105 - The Gatehouse]"). Max existing, slots, directions,
// states and references to other zones are left as they are.
std::string RenumberEntry(const std::string& entry, long long oldZone, long long newZone);

} // namespace quarven
