/*
 * Command-line form of the export dialog. It checks the arguments with CheckExport and the
 * name-length limit, creates the output directory, and collects the report sources from the opened
 * zone. It then runs RunExport without an overwrite callback, so existing files are replaced. Each
 * step's outcome is printed on out or err. The exit code is 2 for bad arguments, 1 if any document
 * failed, else 0; a kind with no records is reported on err without changing the code.
 */
#include "reports/ExportCli.h"

#include "defs/DefTable.h"
#include "reports/Export.h"
#include "reports/ZoneSources.h"
#include "store/ProgramDir.h"

#include <filesystem>
#include <system_error>

namespace quarven {

namespace {

// Plural noun for the "No ...: path is not written" message; Zone falls through to "zone
// commands".
const char* documentOf(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return "rooms";
    case AreaKind::Mob:
        return "mobs";
    case AreaKind::Object:
        return "objects";
    case AreaKind::Zone:
        break;
    }
    return "zone commands";
}

} // namespace

int RunExportZone(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                  const std::string& name, const std::array<bool, 4>& wanted, std::ostream& out,
                  std::ostream& err) {
    const ExportProblem problem = CheckExport(outDir, name, wanted);
    if (problem != ExportProblem::None) {
        // The dialog's hint points to its "..." button, so the slash case gets a message naming
        // OUTDIR instead.
        err << (problem == ExportProblem::NameWithSlash
                    ? "The name cannot hold \"/\": give the directory as OUTDIR."
                    : ExportProblemMessage(problem))
            << "\n";
        return 2;
    }
    // Runs after CheckExport, so an empty name reports NoName first.
    if (name.size() > static_cast<std::size_t>(kExportNameLimit)) {
        err << "The name holds at most " << kExportNameLimit << " characters.\n";
        return 2;
    }
    std::error_code ec;
    // Passing ec keeps create_directories from throwing.
    std::filesystem::create_directories(outDir, ec);
    const DefTable defs(DefDirOf(programDir));
    const ReportSources sources = CollectReportSources(zone, {false, false, false, false}, wanted, defs);
    int result = 0;
    for (const ExportStep& step : RunExport(outDir, name, wanted, sources, defs, nullptr)) {
        // One line per attack target with unnamed options, printed before the step's outcome line.
        for (int i = 0; i < step.result.especTargetErrors; ++i) {
            err << "Error in target data for E-Spec!\n";
        }
        switch (step.result.outcome) {
        case ReportResult::Outcome::Written:
            out << "Wrote " << step.result.path << "\n";
            break;
        case ReportResult::Outcome::NoRecords:
            err << "No " << documentOf(step.kind) << ": " << step.result.path << " is not written.\n";
            break;
        case ReportResult::Outcome::Failed:
            err << step.result.path << " could not be written: " << step.result.error << "\n";
            result = 1;
            break;
        }
    }
    return result;
}

} // namespace quarven
