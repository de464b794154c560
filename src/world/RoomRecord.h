#pragma once

#include "store/ExtraDescription.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// Directions everywhere: 0 North, 1 East, 2 South, 3 West, 4 Up, 5 Down.
constexpr int kDirectionCount = 6;

// One exit of a room, each field as the text that stands in the file.
struct ExitSlot {
    std::string destination;              // empty: no exit in this direction
    std::vector<std::string> description; // zero or more lines
    std::string keywords;
    std::string doorFlags; // bit sum of ExitFlag.def as decimal text
    std::string key;       // object number, "-1" for none
    bool inUse() const { return !destination.empty(); }
};

// A room as the file holds it: coded fields as numbers.
struct RoomRecord {
    std::string number;                   // digits of the header line after "#"
    std::string name;                     // without "~"
    std::vector<std::string> description; // zero or more lines
    long long zone = 0;                   // as read; the writer always writes the open zone's number
    long long flags = 0;                  // bit sum of RoomFlags.def
    long long terrain = 0;                // value of WorldTerrain.def
    // The flags and terrain fields as the numbers line holds them (terrain: all after the second
    // space), so that text the numbers cannot carry ("cg", "0 0 0 0", "1  ") is written back as
    // it stands. When set, the writer writes the text and ignores the number; nullopt for a field
    // the line lacks and for rooms built in the program.
    std::optional<std::string> flagsText;
    std::optional<std::string> terrainText;
    std::array<ExitSlot, kDirectionCount> exits;
    std::vector<ExtraDescription> extras; // in file order, as many as the room has
};

// A room as the window shows it: coded fields as names. The window fills its controls from this
// form and reads them back into it for a commit; the CLI uses it without controls.
struct RoomForm {
    std::string number;
    std::string name;
    std::vector<std::string> description;
    std::string flagNames;   // name list of RoomFlags.def
    std::string terrainName; // name in WorldTerrain.def
    std::array<ExitSlot, kDirectionCount> exits;
    std::vector<ExtraDescription> extras;
};

} // namespace quarven
