#pragma once

#include "store/OpenZone.h"

#include <ostream>
#include <string>

namespace quarven {

// "quarven-cli list world": the room editor's list entries, one per line.
// Returns the exit code; messages go to err.
int RunListWorld(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err);

// "quarven-cli normalize": writes outDir/<world file name>, the world working copy as the room
// editor leaves it after loading and committing every room once, in list order.
int RunNormalizeWorld(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                      std::ostream& out, std::ostream& err);

} // namespace quarven
