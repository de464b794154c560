/*
 * Builds record sources from a working copy or an area file, and turns a rendered document into a
 * written file or a result that says why it was not written.
 */
#include "reports/ReportSource.h"

#include "store/TextFile.h"

namespace quarven {

std::optional<RecordSource> SourceOfWorkingCopy(const WorkingCopy& workingCopy) {
    // The lines are read once, and the list is built from those same lines, so the entries match
    // what the renderers read.
    std::optional<Lines> lines = workingCopy.read();
    if (!lines) {
        return std::nullopt;
    }
    RecordSource source;
    source.list = GenerateList(*lines, workingCopy.rules());
    source.lines = std::move(*lines);
    return source;
}

std::optional<RecordSource> SourceOfAreaFile(const std::string& areaPath, const RecordRules& rules) {
    const std::optional<Lines> areaLines = readTextLines(areaPath);
    if (!areaLines) {
        return std::nullopt;
    }
    RecordSource source;
    // The area lines are first converted as a new working copy would take them; the list is then
    // built from the converted lines, not the raw ones.
    source.lines = WorkingCopyLinesFrom(*areaLines, rules.kind);
    source.list = GenerateList(source.lines, rules);
    return source;
}

ReportResult WriteReportFile(const std::string& path, const std::optional<std::string>& bytes) {
    ReportResult result;
    result.path = path;
    // With no bytes, no file is touched and the result is NoRecords.
    if (!bytes) {
        result.outcome = ReportResult::Outcome::NoRecords;
        return result;
    }
    // A write failure returns Failed with the writer's error; success keeps the default outcome,
    // Written.
    const WriteResult written = writeFileAtomic(path, *bytes);
    if (!written.ok) {
        return FailedReport(path, written.error);
    }
    return result;
}

ReportResult FailedReport(const std::string& path, const std::string& error) {
    ReportResult result;
    result.outcome = ReportResult::Outcome::Failed;
    result.path = path;
    result.error = error;
    return result;
}

} // namespace quarven
