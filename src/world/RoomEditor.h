#pragma once

#include "app/AppSettings.h"
#include "defs/DefTable.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"
#include "world/RoomRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// --- Pure operations on the world working copy's lines ---

// The two-digit suffix for a new room ("00" to "99"), or "100" when the zone is full. The numbers
// are those of the room list, in list order.
std::string ChooseNewSuffix(const std::vector<std::string>& listNumbers);

enum class NumberCheck {
    Unchanged, // "#" + typed equals the loaded header
    Invalid,   // not digits, or above the zone's last number: "Room number invalid for zone!"
    Taken,     // another room has it: "This room number already exists!"
    Accepted,
};
NumberCheck CheckNewNumber(const std::string& typed, long long zoneNumber, const std::string& loadedHeader,
                           const std::vector<std::string>& listNumbers);

// The working copy with the record of loadedHeader removed and roomLines (the room written with
// its new number) inserted in suffix order; the file ends "#9999", "$~".
Lines MoveRoom(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
               const Lines& roomLines);

// The working copy with a new room "#<zone><suffix>" + body inserted after the room of the previous
// suffix (first for "00"); nullopt when the previous room cannot be found.
std::optional<Lines> InsertRoom(const Lines& lines, long long zoneNumber, const std::string& suffix, const Lines& body);

// The working copy without the record "#" + number (up to the next line beginning with "#").
Lines RemoveRoomLines(const Lines& lines, const std::string& number);

// The index of the last entry whose text begins with numberText, or -1.
int LastEntryStartingWith(const std::vector<ListEntry>& entries, const std::string& numberText);

// --- The operations behind the room editor window ---

// What the window asks the core to do and what it is told back. The window shows the messages
// named by the outcomes; questions (confirm on delete) are asked by the window before it calls.
class RoomEditor {
public:
    RoomEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs, std::string programDir);

    // Load: fills the terrain names (throws FatalError "Def file WorldTerrain.def is missing!
    // Please reinstall" when unreadable), makes the working copy and builds the list.
    OpenResult Open();

    const std::vector<std::string>& terrainNames() const { return m_terrainNames; }
    const std::vector<ListEntry>& list() const { return m_list; }
    const WorkingCopy& workingCopy() const { return m_workingCopy; }
    const std::string& loadedHeader() const { return m_loadedHeader; }
    bool isOpen() const { return m_open; }

    // Rebuilds the room list from the working copy.
    void GenerateList();

    // Reads the room of a list entry ("3001 - ..."); remembers its header as the loaded header.
    // nullopt when the room is not in the working copy. May throw FatalError (unknown terrain).
    std::optional<RoomForm> LoadRoom(const std::string& entryText);

    // Commit: writes the form's room over the loaded room in the working copy (ReplaceRecord with
    // the form's number) and rebuilds the list. Returns the index of the entry to select, or -1.
    struct CommitResult {
        WriteResult write;
        int select = -1;
    };
    CommitResult Commit(const RoomForm& form);

    // Renumber to form.number: checks it (CheckNewNumber), and when accepted moves the room.
    struct RenumberResult {
        NumberCheck check = NumberCheck::Unchanged;
        WriteResult write;
        int select = -1;
    };
    RenumberResult Renumber(const RoomForm& form);

    // Add Room, or a clone of the room "#" + cloneNumber when given (through clone.tmp).
    struct AddResult {
        bool zoneFull = false; // "Zone is at max rooms!"
        WriteResult write;
        int select = -1;
    };
    AddResult AddRoom(const std::optional<std::string>& cloneNumber = std::nullopt);

    // Remove Room: removes "#" + number; selectedIndex is the list index that was selected.
    // An empty list afterwards gets a new room. Returns the index to select.
    struct RemoveResult {
        WriteResult write;
        int select = -1;
    };
    RemoveResult RemoveRoom(const std::string& number, int selectedIndex);

private:
    OpenZone& m_zone;
    const AppSettings& m_settings;
    const DefTable& m_defs;
    std::string m_programDir;
    WorkingCopy m_workingCopy;
    std::vector<std::string> m_terrainNames;
    std::vector<ListEntry> m_list;
    std::string m_loadedHeader;
    bool m_open = false;
};

} // namespace quarven
