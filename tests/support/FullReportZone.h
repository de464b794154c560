#pragma once

#include "store/OpenZone.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"

#include <string>
#include <vector>

namespace quarven::test {

// A full zone 30 for the readable documents: 100 rooms, 100 mobs and 100 objects made from the
// records of the report fixture zone 40 (exits in every direction, E-Spec mobs with every attack
// form, an object of every item-type panel), renumbered 3000 to 3099, and a zone file of reset
// commands naming them.

// The records of an area file (each from its "#" header to the next), without the file's end.
inline std::vector<Lines> recordsOf(const Lines& lines) {
    std::vector<Lines> records;
    for (const std::string& line : lines) {
        if (line == "#9999" || line == "$~") {
            break;
        }
        if (!line.empty() && line[0] == '#') {
            records.emplace_back();
        }
        if (!records.empty()) {
            records.back().push_back(line);
        }
    }
    return records;
}

// 100 records numbered 3000 to 3099, the fixture's records taken in turn.
inline Lines fullAreaFile(const std::string& fixturePath) {
    const std::vector<Lines> templates = recordsOf(readTextLines(fixturePath).value_or(Lines{}));
    Lines lines;
    for (std::size_t i = 0; i < 100 && !templates.empty(); ++i) {
        const Lines& record = templates[i % templates.size()];
        lines.push_back("#" + std::to_string(3000 + i));
        lines.insert(lines.end(), record.begin() + 1, record.end());
    }
    lines.insert(lines.end(), {"#9999", "$~"});
    return lines;
}

// A zone file of commands reset commands, in blocks of a load mob with its give and equip, a load
// object with its put, a door, a remove and a spacer.
inline Lines fullZoneFile(int commands) {
    Lines lines = {"#30", "Benchmark Town~", "3099 15 2", "*"};
    for (int i = 0; i < commands; ++i) {
        const std::string a = std::to_string(3000 + i % 100);
        const std::string b = std::to_string(3000 + (i * 7 + 3) % 100);
        switch (i % 7) {
        case 0:
            lines.push_back("M 0 " + a + " 1 " + b);
            break;
        case 1:
            lines.push_back("G 1 " + a + " 5");
            break;
        case 2:
            lines.push_back("E 1 " + a + " 1 16");
            break;
        case 3:
            lines.push_back("O 0 " + a + " 1 " + b);
            break;
        case 4:
            lines.push_back("P 1 " + b + " 1 " + a);
            break;
        case 5:
            lines.push_back("D 0 " + a + " " + std::to_string(i % 6) + " 2");
            break;
        default:
            lines.push_back("R 0 " + a + " " + b);
            lines.push_back("*");
            break;
        }
    }
    lines.insert(lines.end(), {"S", "#999", "$~"});
    return lines;
}

// Writes the four files of the full zone into dir (as 30.wld, 30.mob, 30.obj, 30.zon) and returns
// the zone opened on them.
template <typename Dir> OpenZone writeFullReportZone(const Dir& dir, int commands) {
    const std::string fixtures = std::string(QUARVEN_TEST_DATA_DIR) + "/reports/data/zone40/";
    OpenZone zone;
    zone.areaPaths = {dir.writeLines("30.wld", fullAreaFile(fixtures + "40.wld")),
                      dir.writeLines("30.mob", fullAreaFile(fixtures + "40.mob")),
                      dir.writeLines("30.obj", fullAreaFile(fixtures + "40.obj")),
                      dir.writeLines("30.zon", fullZoneFile(commands))};
    zone.zoneNumber = 30;
    zone.zoneName = "Benchmark Town";
    return zone;
}

} // namespace quarven::test
