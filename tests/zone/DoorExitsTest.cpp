/*
 * Tests exit lookups on the dialog test world file. ExitsOfRoom lists a room's exits by direction
 * name, and FindExit reads one exit's door flags and destination. HasDoor judges a flag string,
 * and ReturnDoorEntry builds the entry that sets the door back from the far room. A lookup reports
 * NoFile for an unreadable file and NoRoom when the room is not found.
 */
#include "zone/DoorExits.h"

#include "store/TextFile.h"
#include "zone/DialogTestZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quarven {
namespace {

using Names = std::vector<std::string>;
using Status = ExitLookup::Status;

// Built once and shared by every test; it holds room 3007, whose name begins with "D" like an exit
// line.
const Lines world = test::dialogWorldFile();

// Every row for a found room expects NoExit, even when exits are listed, so only NoRoom marks a
// missing room here.
struct ExitsCase {
    const char* name;
    std::string room;
    Status status;
    Names exits;
};

void PrintTo(const ExitsCase& c, std::ostream* os) {
    *os << c.name << ": room " << c.room;
}

class RoomExits : public ::testing::TestWithParam<ExitsCase> {};

TEST_P(RoomExits, ListTheRoomsExitsInDirectionOrder) {
    const ExitsCase& c = GetParam();
    const ExitLookup lookup = ExitsOfRoom(world, c.room);
    EXPECT_EQ(lookup.status, c.status);
    EXPECT_EQ(lookup.exits, c.exits);
}

// "30" appears in room 3007's "30 0 0" line but is not a room header, so it is NoRoom.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomExits,
    ::testing::Values(ExitsCase{"Gatehouse", "3005", Status::NoExit, {"North", "East"}},
                      ExitsCase{"Hall", "3001", Status::NoExit, {"South"}},
                      ExitsCase{"NameBeginningWithD", "3007", Status::NoExit, {"North", "South"}},
                      ExitsCase{"NoExits", "3006", Status::NoExit, {}},
                      ExitsCase{"RoomOfAnotherZone", "3150", Status::NoRoom, {}},
                      ExitsCase{"NotAHeaderInsideARoom", "30", Status::NoRoom, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// std::nullopt stands for a world file that could not be read; both lookups answer NoFile.
TEST(DoorExits, AnUnreadableWorldFileHasNoRooms) {
    EXPECT_EQ(ExitsOfRoom(std::nullopt, "3005").status, Status::NoFile);
    EXPECT_EQ(FindExit(std::nullopt, "3005", "North").status, Status::NoFile);
}

// The flags and the destination come as text from the exit's numbers line and stay empty unless
// Found: 3007's north line "1 -1 3001" gives flags "1" and destination "3001".
struct ExitCase {
    const char* name;
    std::string room;
    std::string direction;
    Status status;
    std::string doorFlags;
    std::string destination;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name << ": room " << c.room << " " << c.direction;
}

class FindExitTable : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FindExitTable, ReadsTheExitsNumbersLine) {
    const ExitCase& c = GetParam();
    const ExitLookup lookup = FindExit(world, c.room, c.direction);
    EXPECT_EQ(lookup.status, c.status);
    EXPECT_EQ(lookup.doorFlags, c.doorFlags);
    EXPECT_EQ(lookup.destination, c.destination);
}

// "7" is no direction name, so it finds nothing even though the room exists; east from 3005 leads
// to 1200.
INSTANTIATE_TEST_SUITE_P(Table, FindExitTable,
                         ::testing::Values(ExitCase{"DoorNorth", "3005", "North", Status::Found, "1", "3001"},
                                           ExitCase{"NoDoorEast", "3005", "East", Status::Found, "0", "1200"},
                                           ExitCase{"AlleyNorth", "3007", "North", Status::Found, "1",
                                                    "3001"},
                                           ExitCase{"NoExitThatWay", "3005", "Up", Status::NoExit, "", ""},
                                           ExitCase{"NoDirectionName", "3005", "7", Status::NoExit, "", ""},
                                           ExitCase{"NoRoom", "3150", "North", Status::NoRoom, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected door state for one flag string.
struct DoorCase {
    const char* flags;
    bool door;
};

class HasDoorTable : public ::testing::TestWithParam<DoorCase> {};

TEST_P(HasDoorTable, OddFlagsMeanADoor) {
    EXPECT_EQ(HasDoor(GetParam().flags), GetParam().door) << GetParam().flags;
}

// An odd leading number means a door, even with a trailing space ("5 "); empty or non-numeric text
// means none.
INSTANTIATE_TEST_SUITE_P(Table, HasDoorTable,
                         ::testing::Values(DoorCase{"1", true}, DoorCase{"3", true}, DoorCase{"0", false},
                                           DoorCase{"2", false}, DoorCase{"5 ", true}, DoorCase{"", false},
                                           DoorCase{"x", false}));

// North from 3005 reaches 3001, so the entry names 3001 by its room-list text and uses the
// opposite direction, South, with the state passed in.
TEST(DoorExits, TheWayBackLeadsToAListedRoomInTheOppositeDirection) {
    const ExitLookup north = FindExit(world, "3005", "North");
    EXPECT_EQ(ReturnDoorEntry(north, test::dialogLists().rooms, "North", "Closed"),
              std::optional<std::string>("Set exit [3001 - The Hall] [South] to [Closed]"));
}

// No entry when the destination (1200) is not in the room list, or when the lookup did not find
// the exit or the room.
TEST(DoorExits, NoWayBackToARoomOfAnotherZoneOrThroughAMissingExit) {
    const ReferenceLists lists = test::dialogLists();
    EXPECT_EQ(ReturnDoorEntry(FindExit(world, "3005", "East"), lists.rooms, "East", "Open"), std::nullopt);
    EXPECT_EQ(ReturnDoorEntry(FindExit(world, "3005", "Up"), lists.rooms, "Up", "Open"), std::nullopt);
    EXPECT_EQ(ReturnDoorEntry(FindExit(world, "3150", "Up"), lists.rooms, "Up", "Open"), std::nullopt);
}

// Neither "30010" nor "300" is taken for 3001: the whole number must match.
TEST(DoorExits, TheWayBackMatchesTheWholeNumber) {
    const ExitLookup north = FindExit(world, "3005", "North");
    EXPECT_EQ(ReturnDoorEntry(north, {"30010 - A Far Room", "300 - Short"}, "North", "Open"), std::nullopt);
}

} // namespace
} // namespace quarven
