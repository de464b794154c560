#pragma once

#include "store/OpenZone.h"
#include "store/ReadFinding.h"

#include <ostream>
#include <string>

namespace quarven {

// The mob verbs of quarven-cli. They read the zone's mob file into memory the way the mob editor
// makes its working copy and write nothing beside it.

// "quarven-cli list mob": the mob editor's list entries, one per line.
// Returns the exit code; messages go to err.
int RunListMob(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err);

// "quarven-cli normalize": writes outDir/<mob file name>, the mob working copy as the mob editor
// leaves it after loading and committing every mob once, in list order (CommitEveryMob).
int RunNormalizeMob(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                    std::ostream& out, std::ostream& err);

// What the mob editor would tell the builder about the zone's mob file when it opens, every finding
// named, and whether writing it would lose lines. Empty when the file reads fully or cannot be read
// (RunListMob and RunNormalizeMob name that).
FileFindings MobFileFindings(const OpenZone& zone, const std::string& programDir);

} // namespace quarven
