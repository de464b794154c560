#pragma once

#include "store/OpenZone.h"
#include "store/ReadFinding.h"

#include <ostream>
#include <string>

namespace quarven {

// The world verbs of quarven-cli. They read the zone's world file into memory the way the room
// editor makes its working copy and write nothing beside it, so they never touch the working copy
// of a zone that is open in the editor or waiting for crash recovery. Definition files are read
// once per run.

// "quarven-cli list world": the room editor's list entries, one per line.
// Returns the exit code; messages go to err.
int RunListWorld(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err);

// "quarven-cli normalize": writes outDir/<world file name>, the world working copy as the room
// editor leaves it after loading and committing every room once, in list order (one pass).
int RunNormalizeWorld(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                      std::ostream& out, std::ostream& err);

// What the room editor would tell the builder when the world file opens (every finding), and
// whether writing it would lose lines. Empty when the file reads fully or cannot be read at all
// (the verbs above say why).
FileFindings WorldFileFindings(const OpenZone& zone, const std::string& programDir);

} // namespace quarven
