/*
 * Fills the zone document's source from a zone file on disk. It reads the file's lines and lists
 * them with references built from the other editors' lists, naming the load slots through one
 * snapshot of the definitions.
 */
#include "reports/ZoneDocumentSource.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "zone/ZoneEditor.h"
#include "zone/ZoneFormat.h"

namespace quarven {

void TakeZoneSourceFromFile(ReportSources& sources, const std::string& path, const OpenZone& zone,
                            const DefTable& defs) {
    // missing refers to the zone's slot, so each early return leaves its reason there;
    // sources.zone is reset first so that a failed call never keeps a zone from an earlier call.
    std::string& missing = sources.missing[index(AreaKind::Zone)];
    sources.zone.reset();
    const std::optional<Lines> lines = readTextLines(path);
    if (!lines) {
        missing = path + " cannot be read.";
        return;
    }
    try {
        const ReferenceLists lists = ReadReferenceLists(zone);
        const References references(lists);
        // Every load slot of the list is named through one read of its file.
        const DefTable snapshot = defs.Snapshot();
        LoadSlots slots(snapshot);
        ZoneListing listing = ListZone(*lines, zone.zoneNumber, zone.zoneName, references, slots);
        if (listing.status != ZoneListing::Status::Listed) {
            missing = path + " cannot be read as a zone file: " + listing.reason + ".";
            return;
        }
        // The number comes from the open zone, written in decimal, and not from the listed header.
        sources.zone =
            ZoneReportData{std::to_string(zone.zoneNumber), listing.header.name, listing.header.resetMode,
                           listing.header.resetTime, std::move(listing.entries)};
        missing.clear();
    } catch (const FatalError& error) {
        // A FatalError from reading the lists or naming a slot becomes the reason, and
        // sources.zone stays empty.
        missing = error.what();
    }
}

} // namespace quarven
