/*
 * Picks the source of each area kind and hands the rendering and writing of the four documents to
 * the right code. Rooms, mobs and objects share the RecordSource handling chosen by recordSource;
 * the zone kind uses sources.zone instead. RenderReport returns either bytes or an error: it takes
 * one definitions snapshot and catches FatalError. WriteReport passes the raw definitions to the
 * writer of each kind. A missing source gives, in every path, the reason stored in missing for
 * that kind.
 */
#include "reports/ZoneReports.h"

#include "mob/MobFormat.h"
#include "object/ObjectFormat.h"
#include "reports/MobReport.h"
#include "reports/ObjectReport.h"
#include "reports/WorldReport.h"
#include "store/FatalError.h"
#include "world/WorldFormat.h"

#include <utility>

namespace quarven {

namespace {

const std::optional<RecordSource>& recordSource(const ReportSources& sources, AreaKind kind) {
    switch (kind) {
    case AreaKind::Mob:
        return sources.mobs;
    case AreaKind::Object:
        return sources.objects;
    // Any kind other than Mob or Object, which means World and also Zone, maps to rooms; every
    // caller here deals with Zone before reaching this.
    default:
        return sources.rooms;
    }
}

std::optional<RecordSource>& recordSource(ReportSources& sources, AreaKind kind) {
    // The non-const overload reuses the const one; casting away const hands back a member of the
    // caller's sources, which are non-const here.
    return const_cast<std::optional<RecordSource>&>(recordSource(std::as_const(sources), kind));
}

} // namespace

RecordRules RecordRulesOf(AreaKind kind) {
    switch (kind) {
    case AreaKind::Mob:
        return MobRecordRules();
    case AreaKind::Object:
        return ObjectRecordRules();
    // World, and also Zone, which has no record rules of its own, take the room rules.
    default:
        return RoomRecordRules();
    }
}

void TakeSourceFromAreaFile(ReportSources& sources, AreaKind kind, const std::string& areaPath) {
    // The zone document has no record list and is filled elsewhere, so this call leaves sources
    // unchanged.
    if (kind == AreaKind::Zone) {
        return;
    }
    std::optional<RecordSource>& source = recordSource(sources, kind);
    source = SourceOfAreaFile(areaPath, RecordRulesOf(kind));
    // The reason is cleared on success, so a message from an earlier failed read does not stay
    // behind.
    sources.missing[index(kind)] = source ? std::string() : areaPath + " cannot be read.";
}

RenderedReport RenderReport(AreaKind kind, const ReportSources& sources, const DefTable& defs) {
    RenderedReport rendered;
    if (kind == AreaKind::Zone) {
        if (!sources.zone) {
            rendered.error = sources.missing[index(kind)];
            return rendered;
        }
        rendered.bytes = RenderZoneReport(*sources.zone);
        return rendered;
    }
    const std::optional<RecordSource>& source = recordSource(sources, kind);
    if (!source) {
        rendered.error = sources.missing[index(kind)];
        return rendered;
    }
    // Every record names its codes through the same few files: each is read once for the document.
    const DefTable snapshot = defs.Snapshot();
    try {
        switch (kind) {
        case AreaKind::World:
            rendered.bytes = RenderWorldReport(*source, snapshot);
            break;
        case AreaKind::Mob:
            // Only the mob renderer counts E-Spec target errors, and it counts them into the
            // result.
            rendered.bytes = RenderMobReport(*source, snapshot, &rendered.especTargetErrors);
            break;
        default:
            rendered.bytes = RenderObjectReport(*source, snapshot);
            break;
        }
    } catch (const FatalError& error) {
        // Resetting keeps the rule that a result never carries both bytes and an error.
        rendered.bytes.reset();
        rendered.error = error.what();
    }
    return rendered;
}

ReportResult WriteReport(AreaKind kind, const std::string& path, const ReportSources& sources,
                         const DefTable& defs) {
    if (kind == AreaKind::Zone) {
        return sources.zone ? WriteZoneReport(path, *sources.zone)
                            : FailedReport(path, sources.missing[index(kind)]);
    }
    const std::optional<RecordSource>& source = recordSource(sources, kind);
    if (!source) {
        return FailedReport(path, sources.missing[index(kind)]);
    }
    switch (kind) {
    case AreaKind::World:
        // The writers get the definitions without a snapshot; WriteWorldReport takes its own.
        return WriteWorldReport(path, *source, defs);
    case AreaKind::Mob:
        return WriteMobReport(path, *source, defs);
    default:
        return WriteObjectReport(path, *source, defs);
    }
}

} // namespace quarven
