#pragma once

#include "defs/DefTable.h"
#include "reports/ZoneReports.h"
#include "store/OpenZone.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace quarven::test {

// The fixture zone 40 under tests/reports/data: rooms with exits in every direction, a mob with
// every attack form, an object of every item-type panel. The golden documents lie beside it.
inline std::string reportData(const std::string& name) {
    return std::string(QUARVEN_TEST_DATA_DIR) + "/reports/data/" + name;
}

inline std::string goldenFile(const std::string& name) {
    return std::string(QUARVEN_TEST_DATA_DIR) + "/reports/golden/" + name;
}

// Compares bytes with a golden file; on a difference writes the bytes beside the test's working
// directory as <name>.actual, so that the difference can be looked at.
inline ::testing::AssertionResult matchesGolden(const std::string& bytes, const std::string& name) {
    const std::optional<std::string> golden = readFileBytes(goldenFile(name));
    if (golden && *golden == bytes) {
        return ::testing::AssertionSuccess();
    }
    std::ofstream(name + ".actual", std::ios::binary) << bytes;
    return ::testing::AssertionFailure()
           << (golden ? "differs from " : "missing: ") << goldenFile(name) << " (see " << name << ".actual)";
}

// A program directory with the default definition files, and zone 40's files copied into zone/.
class ReportZone {
public:
    ReportZone() {
        home.installDefaultDefs();
        for (const char* name : {"40.wld", "40.mob", "40.obj"}) {
            zoneDir.write(name, readFileBytes(reportData(std::string("zone40/") + name)).value_or(""));
        }
        zone.areaPaths = {zoneDir.file("40.wld"), zoneDir.file("40.mob"), zoneDir.file("40.obj"),
                          zoneDir.file("40.zon")};
        zone.zoneNumber = 40;
        zone.zoneName = "The Report Zone";
    }

    DefTable defs() const { return DefTable(home.path() + "/def"); }

    // The room, mob and object documents' sources from the area files.
    ReportSources sources() const {
        ReportSources s;
        TakeSourceFromAreaFile(s, AreaKind::World, zone.areaPath(AreaKind::World));
        TakeSourceFromAreaFile(s, AreaKind::Mob, zone.areaPath(AreaKind::Mob));
        TakeSourceFromAreaFile(s, AreaKind::Object, zone.areaPath(AreaKind::Object));
        return s;
    }

    TempDir home;
    TempDir zoneDir;
    OpenZone zone;
};

} // namespace quarven::test
