#pragma once

#include "defs/DefTable.h"
#include "reports/ZoneReports.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"
#include "zone/ZoneEntry.h"

#include <array>
#include <optional>
#include <string>

namespace quarven {

// Where the documents of the open zone come from, without a window: the export dialog, print and
// the command line all render from these.

// The zone document of a zone file's lines (a zone file, or the zone editor's working copy): its
// header fields and its commands named by lists, as the zone editor lists them. nullopt with error
// set when the lines cannot be listed as a zone file or a load slot cannot be named.
std::optional<ZoneReportData> ZoneReportDataOf(const Lines& lines, const OpenZone& zone,
                                               const ReferenceLists& lists, const DefTable& defs,
                                               std::string& error);

// The sources of the wanted documents (wanted[index(kind)]) of the open zone. An editor that is
// open (editorOpen[index(kind)]) gives its working copy as it stands; a closed one its area file,
// taken as the editor takes it when it opens again (what the builder turned down on closing is not
// shown). The zone's commands name rooms, mobs and objects by the lists of the same files. A
// document whose source cannot be read has its reason in missing.
ReportSources CollectReportSources(const OpenZone& zone, const std::array<bool, 4>& editorOpen,
                                   const std::array<bool, 4>& wanted, const DefTable& defs);

} // namespace quarven
