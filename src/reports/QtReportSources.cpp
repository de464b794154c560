/*
 * Gathers the report sources from the open editor windows. Each window commits its pending edit
 * and is marked open by kind before CollectReportSources reads the files. Then the zone window's
 * displayed entries replace the zone source's entries.
 */
#include "reports/QtReportSources.h"

#include "reports/ZoneSources.h"
#include "ui/QtEditorWindow.h"
#include "zone/frmZone.h"

namespace quarven {

ReportSources reportSourcesOfWindows(AppContext& context, const QList<EditorWindow*>& openEditors,
                                     const std::array<bool, 4>& wanted) {
    std::array<bool, 4> editorOpen{};
    const frmZone* zoneWindow = nullptr;
    for (EditorWindow* open : openEditors) {
        // The commit must come before CollectReportSources so the working copy holds the field
        // that is still being typed.
        open->commitPendingEdit();
        editorOpen[index(open->kind())] = true;
        if (const auto* zone = qobject_cast<const frmZone*>(open)) {
            // When several zone windows are in the list, the last one found is used.
            zoneWindow = zone;
        }
    }
    ReportSources sources = CollectReportSources(context.zone, editorOpen, wanted, context.defs);
    // The commands as the list shows them, an entry the file cannot hold included.
    if (zoneWindow && sources.zone) {
        // This replacement happens only when a zone window is open and the zone source was
        // collected.
        sources.zone->entries = zoneWindow->entries();
    }
    return sources;
}

} // namespace quarven
