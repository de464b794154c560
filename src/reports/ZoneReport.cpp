/*
 * Renders the zone document from ZoneReportData as text and writes it through the shared report
 * writer.
 */
#include "reports/ZoneReport.h"

#include "reports/ReportText.h"

namespace quarven {

std::string RenderZoneReport(const ZoneReportData& zone) {
    ReportText out;
    out.line("Zone Number: " + zone.number);
    out.line("Zone Name: " + zone.name);
    out.line("Reset Mode: " + zone.resetMode);
    out.line("Reset Time: " + zone.resetTime);
    // The rule always follows the four header lines, so an empty command list still gives a
    // document.
    out.rule('-', 50);
    for (const std::string& entry : zone.entries) {
        out.line(entry);
    }
    return out.take();
}

ReportResult WriteZoneReport(const std::string& path, const ZoneReportData& zone) {
    return WriteReportFile(path, RenderZoneReport(zone));
}

} // namespace quarven
