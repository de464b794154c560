/*
 * Answers the door dialog's questions about the world working copy: which exits a room has, where
 * one leads with its door flags, and which room-list entry gives the way back. FindExit does the
 * lookup and ExitsOfRoom reuses it. ReturnDoorEntry then takes a Found lookup from it.
 */
#include "zone/DoorExits.h"

#include "object/ObjectFormat.h"
#include "world/WorldFormat.h"
#include "zone/ZoneEntry.h"

#include <cstddef>

namespace quarven {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // Strips blanks and tabs from both ends. A value made only of blanks gives an empty string.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

ExitLookup ExitsOfRoom(const std::optional<Lines>& world, const std::string& roomNumber) {
    return FindExit(world, roomNumber, {});
}

ExitLookup FindExit(const std::optional<Lines>& world, const std::string& roomNumber,
                    const std::string& direction) {
    ExitLookup lookup;
    if (!world) {
        return lookup;
    }
    const std::optional<RoomRecord> room = ReadRoom(*world, roomNumber);
    if (!room) {
        lookup.status = ExitLookup::Status::NoRoom;
        return lookup;
    }
    lookup.status = ExitLookup::Status::NoExit;
    const std::vector<std::string>& names = DirectionNames();
    // Slot d pairs with DirectionNames()[d]. Every used slot is listed, and a slot whose name
    // equals direction sets Found.
    for (std::size_t d = 0; d < room->exits.size() && d < names.size(); ++d) {
        const ExitSlot& slot = room->exits[d];
        if (!slot.inUse()) {
            continue;
        }
        lookup.exits.push_back(names[d]);
        if (names[d] == direction) {
            lookup.status = ExitLookup::Status::Found;
            lookup.doorFlags = slot.doorFlags;
            lookup.destination = trimmed(slot.destination);
        }
    }
    return lookup;
}

bool HasDoor(const std::string& doorFlags) {
    // For example, flags "3" give 3 % 2 = 1, so there is a door. Flags "2" give no door.
    return LeadingNumber(doorFlags) % 2 != 0;
}

std::optional<std::string> ReturnDoorEntry(const ExitLookup& exit, const std::vector<std::string>& roomList,
                                           const std::string& direction, const std::string& state) {
    if (exit.status != ExitLookup::Status::Found || exit.destination.empty()) {
        return std::nullopt;
    }
    for (const std::string& entry : roomList) {
        if (ReferenceNumber(entry) == exit.destination) {
            return DoorEntry(entry, OppositeDirection(direction), state);
        }
    }
    return std::nullopt;
}

} // namespace quarven
