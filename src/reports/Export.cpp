/*
 * Checks the export dialog's fields, builds each document's path from directory, base name and
 * kind suffix, and writes the ticked documents in kExportOrder. CheckExport is meant to run first,
 * since RunExport validates nothing itself. RunExport asks the overwrite callback only for targets
 * that already open for reading, and pushes one step per ticked kind, whether written, skipped or
 * failed.
 */
#include "reports/Export.h"

#include "store/TextFile.h"

#include <algorithm>
#include <fstream>

namespace quarven {

const char* ExportSuffix(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return "_Wld.txt";
    case AreaKind::Mob:
        return "_Mob.txt";
    case AreaKind::Object:
        return "_Obj.txt";
    case AreaKind::Zone:
        return "_Zon.txt";
    }
    // Reached only for a value outside the four enumerators; the empty suffix makes the target
    // just dir/name.
    return "";
}

ExportProblem CheckExport(const std::string& dir, const std::string& name,
                          const std::array<bool, 4>& ticked) {
    if (dir.empty()) {
        return ExportProblem::NoPath;
    }
    if (name.empty()) {
        return ExportProblem::NoName;
    }
    if (name.find('/') != std::string::npos) {
        return ExportProblem::NameWithSlash;
    }
    // Checked last, so an empty dir with nothing ticked reports NoPath.
    if (std::none_of(ticked.begin(), ticked.end(), [](bool on) { return on; })) {
        return ExportProblem::NothingTicked;
    }
    return ExportProblem::None;
}

std::string ExportProblemMessage(ExportProblem problem) {
    switch (problem) {
    case ExportProblem::None:
        return {};
    case ExportProblem::NoPath:
        return "You mush select a path!";
    case ExportProblem::NoName:
        return "You must select a name!";
    case ExportProblem::NameWithSlash:
        return "The name cannot hold \"/\": choose the directory with the \"...\" button.";
    case ExportProblem::NothingTicked:
        return "No files selected for export.";
    }
    return {};
}

std::string ExportTarget(const std::string& dir, const std::string& name, AreaKind kind) {
    return joinPath(dir, name + ExportSuffix(kind));
}

bool TargetExists(const std::string& path) {
    // Existence means "opens for reading": a file that exists but cannot be read is treated as
    // absent and written over without asking.
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

std::string OverwriteQuestion(const std::string& target) {
    return target + " Exists!  Do you wish to overwrite this file?";
}

std::vector<ExportStep> RunExport(const std::string& dir, const std::string& name,
                                  const std::array<bool, 4>& ticked, const ReportSources& sources,
                                  const DefTable& defs,
                                  const std::function<bool(const std::string& target)>& overwrite) {
    std::vector<ExportStep> steps;
    for (AreaKind kind : kExportOrder) {
        // ticked is indexed by kind, not by position in kExportOrder.
        if (!ticked[index(kind)]) {
            continue;
        }
        ExportStep step;
        step.kind = kind;
        const std::string target = ExportTarget(dir, name, kind);
        // A null callback asks nothing, so existing files are replaced. Example: Mob ticked,
        // out/z1_Mob.txt exists and the callback returns false gives a skipped step whose result
        // holds only the path.
        if (TargetExists(target) && overwrite && !overwrite(target)) {
            step.skipped = true;
            step.result.path = target;
        } else {
            step.result = WriteReport(kind, target, sources, defs);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace quarven
