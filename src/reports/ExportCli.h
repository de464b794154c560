#pragma once

#include "store/OpenZone.h"

#include <array>
#include <ostream>
#include <string>

namespace quarven {

// "quarven-cli export OUTDIR NAME [--world] [--mobs] [--objects] [--zone] FILE...": the readable
// documents the export dialog writes, rendered from the zone's area files (as the editors show
// them right after the zone opens) into outDir, named name and each kind's suffix, in the order
// mobs, objects, world, zone. wanted[index(kind)] names the documents. Existing files are replaced
// (there is no one to ask); each file written is named on out, what could not be written (and
// why) on err, and the others are written all the same. Returns the exit code: 0 done, 1 a
// document could not be written, 2 wrong arguments (an empty name, or one that holds "/" or is
// longer than the dialog's name box).
int RunExportZone(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                  const std::string& name, const std::array<bool, 4>& wanted, std::ostream& out,
                  std::ostream& err);

} // namespace quarven
