#pragma once

#include "store/OpenZone.h"
#include "store/ReadFinding.h"

#include <ostream>
#include <string>

namespace quarven {

// The object verbs of quarven-cli. They read the zone's object file into memory the way the object
// editor makes its working copy and write nothing beside it, so they never touch the working copy
// of a zone that is open in the editor or waiting for crash recovery. Definition files are read
// once per run.

// "quarven-cli list object": the object editor's list entries, one per line.
// Returns the exit code; messages go to err.
int RunListObject(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err);

// "quarven-cli normalize": writes outDir/<object file name>, the object working copy as the object
// editor leaves it after loading every object (its panel sets the values its type does not use to
// 0, a poison value to 1, a flag value to the sum of its names) and committing it once, in list
// order (one pass).
int RunNormalizeObject(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                       std::ostream& out, std::ostream& err);

// What the object editor would tell the builder when the object file opens (every finding), and
// whether writing it would lose lines. Empty when the file reads fully or cannot be read at all
// (the verbs above say why).
FileFindings ObjectFileFindings(const OpenZone& zone, const std::string& programDir);

} // namespace quarven
