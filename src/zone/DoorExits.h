#pragma once

#include "store/WorkingCopy.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The first entry of the door dialog's room list; it names no room.
inline constexpr const char* kNotListed = "Not Listed.";

// What the world working copy says of a room and one of its exits, read as the room editor reads
// the room (a name or description beginning with "D" is text, not an exit).
struct ExitLookup {
    enum class Status {
        NoFile, // the world file cannot be read
        NoRoom, // no room with that number
        NoExit, // the room has no exit in that direction (or the direction is no direction name)
        Found,
    };
    Status status = Status::NoFile;
    std::vector<std::string> exits; // NoExit and Found: the room's exits, as ExitsOfRoom gives them
    std::string doorFlags;          // Found: the exit's door flags as the file holds them
    std::string destination;        // Found: the room the exit leads to, blanks around it dropped
};

// The room numbered roomNumber and its exit towards direction ("North" to "Down"; any other text
// finds the room but no exit).
ExitLookup FindExit(const std::optional<Lines>& world, const std::string& roomNumber,
                    const std::string& direction);

// The exits of the room, as direction names in direction order ("North", "South"); the status
// tells when the file or the room is missing (NoFile, NoRoom) and is NoExit otherwise.
ExitLookup ExitsOfRoom(const std::optional<Lines>& world, const std::string& roomNumber);

// True when the door flags (their leading whole number) are odd: the exit has a door.
bool HasDoor(const std::string& doorFlags);

// The door entry of the way back through an exit that was found: "Set exit [" the room-list
// entry of the exit's destination "] [" the opposite direction "] to [" state "]". nullopt when
// no room-list entry has the destination's number (a room of another zone) or the exit was not
// found.
std::optional<std::string> ReturnDoorEntry(const ExitLookup& exit, const std::vector<std::string>& roomList,
                                           const std::string& direction, const std::string& state);

} // namespace quarven
