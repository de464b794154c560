#pragma once

#include "defs/DefTable.h"
#include "reports/ReportSource.h"
#include "reports/ZoneReport.h"
#include "store/OpenZone.h"

#include <array>
#include <optional>
#include <string>

namespace quarven {

// The four readable documents of the open zone, one per editor, named by the editor's AreaKind:
// World the rooms, Mob the mobs, Object the objects, Zone the reset commands.

// What the documents are rendered from. A document whose source is missing cannot be rendered;
// missing[kind] says why.
struct ReportSources {
    std::optional<RecordSource> rooms;
    std::optional<RecordSource> mobs;
    std::optional<RecordSource> objects;
    std::optional<ZoneReportData> zone;
    std::array<std::string, 4> missing;
};

// The record rules of the room, mob and object editors (the zone editor lists commands instead).
RecordRules RecordRulesOf(AreaKind kind);

// Fills the source of kind from an editor that is closed: its area file, read as the editor reads
// it when it opens again (room, mob and object documents; see SourceOfAreaFile).
void TakeSourceFromAreaFile(ReportSources& sources, AreaKind kind, const std::string& areaPath);

// One document rendered: bytes is nullopt when the editor's list is empty (no file, nothing to
// print); error is not empty when it could not be rendered (its source is missing, or a
// definition file cannot name a value).
struct RenderedReport {
    std::optional<std::string> bytes;
    int especTargetErrors = 0;
    std::string error;
};

// Renders the document of kind with the definition files of defs, each read at most once (a
// snapshot of defs is taken).
RenderedReport RenderReport(AreaKind kind, const ReportSources& sources, const DefTable& defs);

// Renders the document of kind and writes it to path (WriteWorldReport and its siblings).
ReportResult WriteReport(AreaKind kind, const std::string& path, const ReportSources& sources,
                         const DefTable& defs);

} // namespace quarven
