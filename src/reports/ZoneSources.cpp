/*
 * Collects the report sources of the open zone without any window. For each kind it picks the file
 * (the working copy of an open editor, the area file otherwise), reads its lines and builds the
 * editor's list with that kind's record rules. The zone document is then listed against the entry
 * texts of those three lists. Rooms, mobs and objects are read whenever the zone document is
 * wanted, even if their own documents are not, and are dropped again at the end. Each failed read
 * leaves its reason in missing for its kind.
 */
#include "reports/ZoneSources.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "zone/ZoneFormat.h"

namespace quarven {

namespace {

constexpr const char* kMissingSuffix = " is missing or has moved.";

// The file an editor's document comes from: its working copy while it is open, else its area file.
std::string sourcePath(const OpenZone& zone, AreaKind kind, bool editorOpen) {
    // An open editor whose working path is empty falls back to the area file.
    return editorOpen && !zone.workingPath(kind).empty() ? zone.workingPath(kind) : zone.areaPath(kind);
}

// The lines of that file, as the editor holds them; nullopt with why in error.
std::optional<Lines> sourceLines(const OpenZone& zone, AreaKind kind, bool editorOpen, std::string& error) {
    const std::string path = sourcePath(zone, kind, editorOpen);
    // Only the area file goes through ReadAreaLines, with kMissingSuffix for its message; a
    // working copy is read as plain text, and a failure there gives "<path> cannot be read.".
    if (path == zone.areaPath(kind)) {
        AreaLines area = ReadAreaLines(path, kind, kMissingSuffix);
        error = area.message;
        return std::move(area.lines);
    }
    std::optional<Lines> lines = readTextLines(path);
    if (!lines) {
        error = path + " cannot be read.";
    }
    return lines;
}

// The same mapping as in the report dispatch: Mob, Object, and rooms for every other kind.
std::optional<RecordSource>& recordSourceOf(ReportSources& sources, AreaKind kind) {
    switch (kind) {
    case AreaKind::Mob:
        return sources.mobs;
    case AreaKind::Object:
        return sources.objects;
    default:
        return sources.rooms;
    }
}

// A missing source gives an empty vector instead of failing the zone document.
std::vector<std::string> entryTexts(const std::optional<RecordSource>& source) {
    std::vector<std::string> texts;
    if (source) {
        for (const ListEntry& entry : source->list) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

} // namespace

std::optional<ZoneReportData> ZoneReportDataOf(const Lines& lines, const OpenZone& zone,
                                               const ReferenceLists& lists, const DefTable& defs,
                                               std::string& error) {
    const References references(lists);
    LoadSlots slots(defs);
    ZoneListing listing;
    try {
        // ListZone can throw FatalError when a load slot cannot be named; catching it here turns
        // that into error and nullopt.
        listing = ListZone(lines, zone.zoneNumber, zone.zoneName, references, slots);
    } catch (const FatalError& fatal) {
        error = fatal.what();
        return std::nullopt;
    }
    if (listing.status != ZoneListing::Status::Listed) {
        // The reason names the zone's area path whichever file the lines came from.
        error = zone.areaPath(AreaKind::Zone) + " cannot be read as a zone file: " + listing.reason + ".";
        return std::nullopt;
    }
    ZoneReportData data;
    // Unlike TakeZoneSourceFromFile, the number here is the one in the listed header.
    data.number = listing.header.number;
    data.name = listing.header.name;
    data.resetMode = listing.header.resetMode;
    data.resetTime = listing.header.resetTime;
    data.entries = std::move(listing.entries);
    return data;
}

ReportSources CollectReportSources(const OpenZone& zone, const std::array<bool, 4>& editorOpen,
                                   const std::array<bool, 4>& wanted, const DefTable& defs) {
    ReportSources sources;
    const bool zoneWanted = wanted[index(AreaKind::Zone)];
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
        // The zone's commands name records by all three lists.
        if (!wanted[index(kind)] && !zoneWanted) {
            continue;
        }
        std::string error;
        std::optional<Lines> lines = sourceLines(zone, kind, editorOpen[index(kind)], error);
        std::optional<RecordSource>& source = recordSourceOf(sources, kind);
        if (!lines) {
            sources.missing[index(kind)] = error;
            continue;
        }
        // The list is built before the lines are moved into the source, since GenerateList reads
        // *lines.
        source.emplace();
        source->list = GenerateList(*lines, RecordRulesOf(kind));
        source->lines = std::move(*lines);
    }
    if (zoneWanted) {
        std::string error;
        const std::optional<Lines> lines =
            sourceLines(zone, AreaKind::Zone, editorOpen[index(AreaKind::Zone)], error);
        if (lines) {
            const ReferenceLists lists{entryTexts(sources.rooms), entryTexts(sources.mobs),
                                       entryTexts(sources.objects)};
            // ZoneReportDataOf sets error only on failure; when the lines could not be read, error
            // already holds the reason from sourceLines.
            sources.zone = ZoneReportDataOf(*lines, zone, lists, defs, error);
        }
        if (!sources.zone) {
            sources.missing[index(AreaKind::Zone)] = error;
        }
    }
    // Sources read only to name the zone's records are not documents of their own.
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
        // With only Zone wanted, the three record sources read for naming are reset and their
        // reasons cleared, so only the zone document is left.
        if (!wanted[index(kind)]) {
            recordSourceOf(sources, kind).reset();
            sources.missing[index(kind)].clear();
        }
    }
    return sources;
}

} // namespace quarven
