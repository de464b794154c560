#pragma once

#include "defs/DefTable.h"
#include "reports/ZoneReports.h"
#include "store/OpenZone.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quarven {

// Export: the ticked documents written into one directory under one base name, each with the
// suffix of its kind.

// The order documents are exported in: mobs, objects, world, zone.
inline constexpr std::array<AreaKind, 4> kExportOrder{AreaKind::Mob, AreaKind::Object, AreaKind::World,
                                                      AreaKind::Zone};

// "_Wld.txt", "_Mob.txt", "_Obj.txt", "_Zon.txt".
const char* ExportSuffix(AreaKind kind);

// The name box holds at most this many characters.
inline constexpr int kExportNameLimit = 10;

enum class ExportProblem {
    None,
    NoPath,        // "You mush select a path!"
    NoName,        // "You must select a name!"
    NameWithSlash, // the name would put the files into another directory
    NothingTicked, // "No files selected for export."
};

// The first problem of the dialog's fields, in the order the builder is told about them.
ExportProblem CheckExport(const std::string& dir, const std::string& name, const std::array<bool, 4>& ticked);

// The message of a problem (empty for None).
std::string ExportProblemMessage(ExportProblem problem);

// The file of one document: dir, name and the kind's suffix.
std::string ExportTarget(const std::string& dir, const std::string& name, AreaKind kind);

// True when a file of that name can be opened for reading (the overwrite question is asked then).
bool TargetExists(const std::string& path);

// target + " Exists!  Do you wish to overwrite this file?", asked under the title "Overwrite?".
std::string OverwriteQuestion(const std::string& target);

// One document's turn in an export.
struct ExportStep {
    AreaKind kind = AreaKind::World;
    bool skipped = false; // the builder answered No to the overwrite question
    ReportResult result;  // when not skipped
};

// Writes the ticked documents (ticked[index(kind)]) in kExportOrder. For a target that exists,
// overwrite(target) is asked first and false skips that document. A document that cannot be
// written does not stop the others. Nothing is checked here: see CheckExport.
std::vector<ExportStep> RunExport(const std::string& dir, const std::string& name,
                                  const std::array<bool, 4>& ticked, const ReportSources& sources,
                                  const DefTable& defs,
                                  const std::function<bool(const std::string& target)>& overwrite);

} // namespace quarven
