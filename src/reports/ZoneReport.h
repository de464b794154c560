#pragma once

#include "reports/ReportSource.h"

#include <string>
#include <vector>

namespace quarven {

// What the zone document shows: the zone editor's header fields and its command list, each entry
// as the list displays it.
struct ZoneReportData {
    std::string number;
    std::string name;
    std::string resetMode; // "Never", "Empty" or "Always"
    std::string resetTime;
    std::vector<std::string> entries;
};

// The zone document: "Zone Number: ", "Zone Name: ", "Reset Mode: ", "Reset Time: ", a rule of
// 50 "-", then every entry in order. Written even when the list is empty.
std::string RenderZoneReport(const ZoneReportData& zone);

// Renders and writes the document to path (created or replaced).
ReportResult WriteZoneReport(const std::string& path, const ZoneReportData& zone);

} // namespace quarven
