#pragma once

#include "defs/DefTable.h"
#include "reports/ZoneReports.h"
#include "store/OpenZone.h"

#include <string>

namespace quarven {

// Fills the zone document's source for a zone editor that is closed: the zone file at path (its
// working copy or its area file) listed as the editor lists it when it opens, naming rooms, mobs
// and objects by the other editors' lists (ReadReferenceLists). The number is the zone's. When the
// file cannot be read or listed, sources.zone is left empty and missing says why.
void TakeZoneSourceFromFile(ReportSources& sources, const std::string& path, const OpenZone& zone,
                            const DefTable& defs);

} // namespace quarven
