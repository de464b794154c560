#pragma once

#include <string>
#include <vector>

namespace quarven::bench {

// A room with six exits and four extra descriptions, as a well-built zone has them.
inline std::vector<std::string> fullRoom(int number) {
    const std::string n = std::to_string(number);
    std::vector<std::string> lines = {
        "#" + n,
        "Room " + n + " of the Benchmark Town~",
        "   A long street runs past the shops of the town, busy with traders and",
        "carts from dawn to dusk.  The temple rises to the north, and the harbour",
        "lies somewhere to the south beyond the roofs.",
        "~",
        "30 8 1"};
    for (int d = 0; d < 6; ++d) {
        lines.push_back("D" + std::to_string(d));
        lines.push_back("The street goes on in that direction, past more shops.");
        lines.push_back("~");
        lines.push_back(d % 2 == 0 ? "door~" : "~");
        lines.push_back((d % 2 == 0 ? "1 3010 " : "0 -1 ") + std::to_string(3000 + (number + d + 1) % 100));
    }
    for (int e = 0; e < 4; ++e) {
        lines.push_back("E");
        lines.push_back("sign" + std::to_string(e) + " board~");
        lines.push_back("The sign reads: welcome to the town, traveller.  Mind the carts.");
        lines.push_back("Below it someone has scratched a crude drawing of a fish.");
        lines.push_back("~");
    }
    lines.push_back("S");
    return lines;
}

// The world file of a full zone 30: rooms 3000 to 3099 (without the room of gapSuffix when it is
// 0 to 99), then "#9999" and "$~".
inline std::vector<std::string> fullZone(int gapSuffix = -1) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) {
        if (i == gapSuffix) {
            continue;
        }
        const std::vector<std::string> room = fullRoom(3000 + i);
        lines.insert(lines.end(), room.begin(), room.end());
    }
    lines.push_back("#9999");
    lines.push_back("$~");
    return lines;
}

} // namespace quarven::bench
