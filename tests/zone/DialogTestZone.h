#pragma once

// The keep of zone 30 as the command dialogs see it: its area files on disk, with a few more rooms
// and objects than the listing tests need.

#include "defs/DefTable.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"
#include "zone/ZoneEntry.h"
#include "zone/ZoneTestLists.h"

#include <string>
#include <vector>

namespace quarven::test {

// The keep's rooms and one more: 3007, "Dark Alley", whose name begins with "D" like an exit
// line, with a door north to the hall and a doorless way south to the gatehouse.
inline std::vector<std::string> dialogWorldFile() {
    std::vector<std::string> lines = keepWorldFile();
    lines.resize(lines.size() - 2);
    for (const char* line : {"#3007", "Dark Alley~", "Dim.", "~", "30 0 0", "D0", "~", "gate~", "1 -1 3001",
                             "D2", "~", "~", "0 -1 3005", "S", "#9999", "$~"}) {
        lines.emplace_back(line);
    }
    return lines;
}

// The keep's objects and three more: a ring worn on a finger or held (3014), a lantern that is
// held (3015), and a cloak whose wear flags are written as letters (3016).
inline std::vector<std::string> dialogObjectFile() {
    std::vector<std::string> lines = keepObjectFile();
    lines.resize(lines.size() - 2);
    for (const auto& object : {objectLines("3014", "a ring", "9 0 16387 +0", "0 0 0 0"),
                               objectLines("3015", "a lantern", "1 0 16385 +0", "0 0 10 0"),
                               objectLines("3016", "a cloak", "9 0 ak +0", "0 0 0 0")}) {
        lines.insert(lines.end(), object.begin(), object.end());
    }
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    return lines;
}

inline ReferenceLists dialogLists() {
    ReferenceLists lists = keepLists();
    lists.rooms.emplace_back("3007 - Dark Alley");
    for (const char* object : {"3014 - a ring", "3015 - a lantern", "3016 - a cloak"}) {
        lists.objects.emplace_back(object);
    }
    return lists;
}

// The four area files of the keep in a program directory with the default definition files.
struct DialogZone {
    DialogZone() {
        dir.installDefaultDefs();
        zone.areaPaths = {
            dir.writeLines("zone/30.wld", dialogWorldFile()), dir.writeLines("zone/30.mob", keepMobFile()),
            dir.writeLines("zone/30.obj", dialogObjectFile()), dir.writeLines("zone/30.zon", keepZoneFile())};
        zone.zoneNumber = 30;
        zone.zoneName = "The Old Keep";
    }

    TempDir dir;
    OpenZone zone;
    DefTable defs{dir.file("def")};
};

} // namespace quarven::test
