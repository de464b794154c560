#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace quarven {

// One thing a record reader cannot take in as the file holds it.
struct ReadFinding {
    std::string text; // "Room 3001, line 9: ..." or "Line 120: ..." (lines count from 1)
    // True when the next write of the record (or any rewrite, for lines after the end of the file)
    // drops or changes these lines; false when they are kept as they stand.
    bool lost = true;
};

// True when writing would drop or change lines: some finding is lost.
inline bool AnyLost(const std::vector<ReadFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const ReadFinding& f) { return f.lost; });
}

// What an editor's reader cannot take in from the zone's file of its kind, for the command line:
// the message the editor's window shows when the file opens, with every finding in it (empty when
// there are none), and whether writing the file would lose lines.
struct FileFindings {
    std::string message;
    bool lost = false;
};

} // namespace quarven
