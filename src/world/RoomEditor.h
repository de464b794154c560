#pragma once

#include "defs/DefTable.h"
#include "store/AppSettings.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"
#include "world/RoomRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// --- Pure operations on the world working copy's lines ---

// The two-digit suffix for a new room ("00" to "99"), or "100" when the zone is full. The numbers
// are those of the room list, in list order: the first gap of the ascending suffixes, else the one
// after the last. A list out of order never yields a suffix already in it (the smallest free one
// is taken then).
std::string ChooseNewSuffix(const std::vector<std::string>& listNumbers);

enum class NumberCheck {
    Unchanged, // the typed number is the loaded room's, as a number ("03001", "3001" and "#3001 " agree)
    Invalid,   // empty, not plain digits, too large to hold, or above the zone's last number:
               // "Room number invalid for zone!"
    Taken,     // another room has that number: "This room number already exists!"
    Accepted,
};
// Judges a typed room number (the number field left). Numbers are compared as numbers, so leading
// zeros and blanks after a stored header change nothing; the zone's last number is the zone
// number followed by "99", worked out without overflow for any zone number.
NumberCheck CheckNewNumber(const std::string& typed, long long zoneNumber, const std::string& loadedHeader,
                           const std::vector<std::string>& listNumbers);

// The number of a new room: the zone number followed by the two-digit suffix ("3002"; zone 0
// gives "002", the form of its skeleton room "000"). nullopt when the zone's numbers up to its
// room 99 are too large to hold (or the zone number is negative): such a zone takes no new room.
std::optional<std::string> NewRoomNumber(long long zoneNumber, const std::string& suffix);

// The working copy with the record of loadedHeader removed and roomLines (the room written with
// its new number) inserted in suffix order; the file ends "#9999", "$~". Lines between records
// stay with the record before them. An empty loadedHeader removes nothing. A last room cut short
// by the file's end before its "S" line would take in a room written after it: the room goes
// before it then.
Lines MoveRoom(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
               const Lines& roomLines);

// The working copy with a new room "#" + NewRoomNumber + body inserted after the room of the previous
// suffix (first for "00"), or before it when it is cut short (see MoveRoom); nullopt when the
// previous room cannot be found.
std::optional<Lines> InsertRoom(const Lines& lines, long long zoneNumber, const std::string& suffix,
                                const Lines& body);

// The working copy without the record "#" + number (up to the next line beginning with "#").
Lines RemoveRoomLines(const Lines& lines, const std::string& number);

// Normalize: the lines of a world working copy after loading and committing every room once, in
// list order, as the room editor leaves them, found in one pass over the records (linear in the
// file). A room number that stands twice is committed at its first record only, as the editor
// does; a file without rooms is left as it is, any other file without an end gets "#9999" and
// "$~" (WithFileEnd). May throw FatalError like loading a room (a terrain
// value WorldTerrain.def lacks).
Lines CommitEveryRoom(const Lines& lines, long long zoneNumber, const DefTable& defs);

// The bytes normalize writes for a world file that holds bytes: joinLines of CommitEveryRoom of
// its working-copy lines (WorkingCopyLinesFrom of splitLines), found without copying the file into
// lines. Rooms already in the writer's form (CheckRoomAsWritten) are copied as they stand, the
// others read and written. Throws FatalError where CommitEveryRoom does.
std::string NormalizeWorldBytes(std::string_view bytes, long long zoneNumber, const DefTable& defs);

// The index of the last entry whose text begins with numberText, or -1.
int LastEntryStartingWith(const std::vector<ListEntry>& entries, const std::string& numberText);

// The entry to select after a pass that wrote room numberText: the last entry of exactly that
// number, else LastEntryStartingWith (so room 5 is not mistaken for room 59 in zone 0).
int EntryIndexForNumber(const std::vector<ListEntry>& entries, const std::string& numberText);

// The number of a list entry: its text before the first space.
std::string EntryNumber(const std::string& entryText);

// --- The operations behind the room editor window ---

// The room editor without its controls: the window (and the CLI) drive it like this:
//
//   RoomEditor editor(zone, settings, defs, programDir);
//   OpenResult r = editor.Open();            // may throw FatalError (WorldTerrain.def missing)
//   if (!r.opened()) show r.message;         // zone.abort is set for a missing world file
//   if (!editor.list().empty()) form = *editor.LoadRoom(editor.list()[0].text);
//   ... the builder edits the form ...
//   auto c = editor.Commit(form);            // a field lost focus
//   if (c.select >= 0) form = *editor.LoadRoom(editor.list()[c.select].text);
//
// Every operation that changes the working copy rebuilds list() and returns the index of the entry
// the window selects next (which it loads with LoadRoom), or -1 for "leave the selection alone".
// The window shows the messages named by the outcomes; questions (confirm on delete) are asked by
// the window before it calls. Reflowing typed descriptions (WrapDescription) is the window's part.
class RoomEditor {
public:
    // The references must outlive the editor. programDir holds clone.tmp.
    RoomEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs, std::string programDir);

    // Load: fills the terrain names (throws FatalError "Def file WorldTerrain.def is missing!
    // Please reinstall" when unreadable), makes the working copy and builds the list. When the
    // result is opened() and the list is not empty, the window selects entry 0 (LoadRoom).
    OpenResult Open();

    // Terrain names offered by the terrain drop-down, in file order.
    const std::vector<std::string>& terrainNames() const { return m_terrainNames; }
    // The room list: "3001 - The Temple Square", in working-copy order.
    const std::vector<ListEntry>& list() const { return m_list; }
    // The world working copy (compare-on-close: SameAsAreaFile, SaveAndDiscard).
    const WorkingCopy& workingCopy() const { return m_workingCopy; }
    // The header line of the room last loaded, as the file holds it ("#3001", or "#3001 " with
    // its blanks); empty before the first LoadRoom.
    const std::string& loadedHeader() const { return m_loadedHeader; }
    // The number of the room last loaded (loadedHeader without "#", blanks included).
    std::string loadedNumber() const;
    long long zoneNumber() const { return m_zone.zoneNumber; }
    bool isOpen() const { return m_open; }

    // Rebuilds the room list from the working copy.
    void GenerateList();

    // What the reader cannot take in from the working copy (UnreadableRooms), told as the message
    // the window shows once it has opened (UnreadableLinesMessage, naming the world file). Empty
    // when every room reads fully or nothing is open.
    std::string UnreadableMessage() const;

    // Reads the room of a list entry ("3001 - ..."; an entry of list() is found by its text, so a
    // header with blanks after the number is read too, else the number is the text before the
    // first space); remembers its header line as the loaded header. The form's number is the
    // header's number without those blanks. nullopt when the room is not in the working copy.
    // May throw FatalError (a terrain value WorldTerrain.def lacks).
    std::optional<RoomForm> LoadRoom(const std::string& entryText);

    // Commit: writes the form's room over the loaded room in the working copy and rebuilds the
    // list. The room keeps its loaded number whatever form.number holds (a changed number goes
    // through Renumber), so the number field and the file cannot drift apart. Flags and terrain
    // whose names are as loaded keep their stored text, whatever it holds (Renumber too). Fails without
    // writing when no room is loaded or the room is gone. select: the loaded room's entry.
    struct CommitResult {
        WriteResult write;
        int select = -1;
    };
    CommitResult Commit(const RoomForm& form);

    // Renumber to form.number (the number field left): checks it (CheckNewNumber); when accepted,
    // writes the form's room under the new number in suffix order and selects it. Invalid and
    // Taken write nothing and select the loaded room again (the window shows the message and
    // reloads, so the field shows the stored number); Unchanged does nothing (select -1).
    struct RenumberResult {
        NumberCheck check = NumberCheck::Unchanged;
        WriteResult write;
        int select = -1;
    };
    RenumberResult Renumber(const RoomForm& form);

    // Add Room, or with cloneNumber the clone of room "#" + cloneNumber (its body goes through
    // clone.tmp, refilled even when the zone turns out full). The new room is numbered by
    // NewRoomNumber. zoneFull: "Zone is at max rooms!", nothing written (also for a zone whose
    // room numbers are too large to hold). select: the new room's entry.
    struct AddResult {
        bool zoneFull = false;
        WriteResult write;
        int select = -1;
        std::string number; // the new room's number
    };
    AddResult AddRoom(const std::optional<std::string>& cloneNumber = std::nullopt);

    // Remove Room: removes "#" + number; selectedIndex is the list index that was selected (-1:
    // nothing selected, nothing done). The entry before it is selected next (the first when it was
    // the first). An empty list afterwards gets a new room, which is selected.
    struct RemoveResult {
        WriteResult write;
        int select = -1;
    };
    RemoveResult RemoveRoom(std::string number, int selectedIndex);

private:
    std::vector<std::string> listNumbers() const;
    RoomRecord recordOf(const RoomForm& form) const;

    OpenZone& m_zone;
    const AppSettings& m_settings;
    const DefTable& m_defs;
    std::string m_programDir;
    WorkingCopy m_workingCopy;
    std::vector<std::string> m_terrainNames;
    std::vector<ListEntry> m_list;
    std::string m_loadedHeader;
    // The coded fields of the loaded room as stored and as shown: names the builder left alone
    // keep the stored number, which a name cannot always carry (bits or values the def file lacks
    // or names twice).
    long long m_loadedFlags = 0;
    long long m_loadedTerrain = 0;
    std::optional<std::string> m_loadedFlagsText;
    std::optional<std::string> m_loadedTerrainText;
    std::string m_loadedFlagNames;
    std::string m_loadedTerrainName;
    bool m_open = false;
};

} // namespace quarven
