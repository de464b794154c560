#pragma once

#include "reports/ZoneReports.h"
#include "ui/AppContext.h"

#include <QList>

#include <array>

namespace quarven {

class EditorWindow;

// The sources of the wanted documents (wanted[index(kind)]) as the editor windows show them: the
// field being typed in is committed first, an open editor gives its working copy and the zone
// editor its list as displayed; a closed editor gives its area file.
ReportSources reportSourcesOfWindows(AppContext& context, const QList<EditorWindow*>& openEditors,
                                     const std::array<bool, 4>& wanted);

} // namespace quarven
