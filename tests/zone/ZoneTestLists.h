#pragma once

// The rooms, mobs and objects of the zone tests: the keep of zone 30.

#include "zone/ZoneEntry.h"

#include <string>
#include <vector>

namespace quarven::test {

inline ReferenceLists keepLists() {
    ReferenceLists lists;
    lists.rooms = {"3001 - The Hall", "3005 - The Gatehouse", "3006 - The Well"};
    lists.mobs = {"3001 - the keep guard"};
    lists.objects = {"3010 - a loaf of bread", "3011 - a chest", "3012 - a bag", "3013 - a bucket",
                     "3020 - a short sword"};
    return lists;
}

// The worked example of the zone file: zone 30, "The Old Keep".
inline std::vector<std::string> keepZoneFile() {
    return {"#30",
            "The Old Keep~",
            "3099 15 2",
            "*",
            "M 0 3001 1 3005",
            "G 1 3010 5",
            "E 1 3020 1 16",
            "*",
            "O 0 3011 1 3006",
            "P 1 3012 1 3011",
            "D 0 3005 0 1",
            "R 0 3006 3013",
            "*",
            "S",
            "#999",
            "$~"};
}

// The rooms of keepLists: a hall, a gatehouse whose description is closed on its last line and
// whose room ends at "S " (each with a door), and a well with an extra description.
inline std::vector<std::string> keepWorldFile() {
    return {"#3001",
            "The Hall~",
            "~",
            "30 0 0",
            "D2",
            "~",
            "~",
            "0 -1 3005",
            "S",
            "#3005",
            "The Gatehouse~",
            "   A gate.~",
            "30 8 0",
            "D0",
            "~",
            "door~",
            "1 3011 3001",
            "D1",
            "The road east.~",
            "~",
            "0 3010 1200",
            "S ",
            "#3006",
            "The Well~",
            "~",
            "30 0 1",
            "E",
            "well~",
            "Deep.",
            "~",
            "S",
            "#9999",
            "$~"};
}

// The mob of keepLists.
inline std::vector<std::string> keepMobFile() {
    return {"#3001",
            "guard keep~",
            "the keep guard~",
            "A guard of the keep stands here.",
            "~",
            "Tall.",
            "~",
            "0 0 0 S",
            "10 20 0 1d1+19 1d1+1",
            "1000 1000",
            "6 6 0",
            "#9999",
            "$~"};
}

// One object's lines.
inline std::vector<std::string> objectLines(const std::string& number, const std::string& shortDescription,
                                            const std::string& typeLine, const std::string& values) {
    return {"#" + number, "keyword~", shortDescription + "~", "It lies here.~", "~", typeLine, values,
            "1 2 1",      "100"};
}

// The objects of keepLists; the chest (type 15) is locked by the loaf of bread, 3010.
inline std::vector<std::string> keepObjectFile() {
    std::vector<std::string> lines;
    for (const auto& object : {objectLines("3010", "a loaf of bread", "19 0 1 +0", "6 0 0 0"),
                               objectLines("3011", "a chest", "15 0 1 +0", "50 1 3010 0"),
                               objectLines("3012", "a bag", "15 0 1 +0", "50 1 -1 0"),
                               objectLines("3013", "a bucket", "17 0 1 +0", "10 10 3010 0"),
                               objectLines("3020", "a short sword", "5 0 8193 +0", "0 1 8 11")}) {
        lines.insert(lines.end(), object.begin(), object.end());
    }
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    return lines;
}

} // namespace quarven::test
