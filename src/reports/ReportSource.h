#pragma once

#include "store/OpenZone.h"
#include "store/WorkingCopy.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// What a room, mob or object document is rendered from: the lines of the editor's working copy,
// read once, and the editor's record list built from them. Each record is read from the lines as
// the editor reads it when its entry is clicked, without loading it into the editor, so the
// editor's selection and loaded record stay as they were.
struct RecordSource {
    Lines lines;
    std::vector<ListEntry> list;
};

// The source of an open editor: its working copy as it stands. nullopt when it cannot be read.
std::optional<RecordSource> SourceOfWorkingCopy(const WorkingCopy& workingCopy);

// The source of an editor that is closed: its area file, taken as the editor takes it into a new
// working copy when it opens again (so what the builder turned down on closing is not shown).
// nullopt when the file cannot be read or is binary.
std::optional<RecordSource> SourceOfAreaFile(const std::string& areaPath, const RecordRules& rules);

// What writing one document came to.
struct ReportResult {
    enum class Outcome {
        Written,
        NoRecords, // the editor's list is empty: no file is made
        Failed,    // error says which file and why (nothing was written to it)
    };
    Outcome outcome = Outcome::Written;
    std::string path;
    std::string error;
    // Mob document: attack entries whose target holds options the program cannot name; each is
    // written all the same, and the window says "Error in target data for E-Spec!" once for each.
    int especTargetErrors = 0;

    bool failed() const { return outcome == Outcome::Failed; }
};

// Writes a rendered document to path (replacing it whole, or leaving it as it was when the write
// fails). nullopt bytes (no records) write nothing: NoRecords.
ReportResult WriteReportFile(const std::string& path, const std::optional<std::string>& bytes);

// A document that could not be rendered or written: Failed, with why.
ReportResult FailedReport(const std::string& path, const std::string& error);

} // namespace quarven
