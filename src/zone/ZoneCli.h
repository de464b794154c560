#pragma once

#include "store/OpenZone.h"
#include "store/ReadFinding.h"

#include <ostream>
#include <string>

namespace quarven {

// The zone editor's commands of quarven-cli. Each works on copies of the zone's area files in a
// private directory, so that no working copy of a zone open in the editor is touched. What the
// zone editor would tell the builder when the file opens (another zone number, the naming rule)
// goes to err; the lines the next commit changes are ZoneFileFindings, told by the caller. Each returns the
// exit code: 0 done, 1 failed, 2 wrong arguments.

// "quarven-cli list zone": the zone editor's entries, one per line, with the rooms, mobs and
// objects named by the other editors' lists.
int RunListZone(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err);

// "quarven-cli normalize": writes outDir/<zone file name>, the zone working copy as the zone
// editor leaves it after one commit.
int RunNormalizeZone(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                     std::ostream& out, std::ostream& err);

// What the zone editor would tell the builder, when the zone file opens, about the lines its next
// commit changes beyond the editor's own form, every one named; lost when there is any. Empty
// when there is none or the file cannot be opened (RunListZone and RunNormalizeZone name that).
FileFindings ZoneFileFindings(const OpenZone& zone, const std::string& programDir);

// "quarven-cli renumber NEW OUTDIR FILE...": what typing NEW into the zone editor's zone-number
// field does (the world, mob and object files renumbered, the zone's list renumbered and
// committed); the four resulting files are written into outDir under their own names. Nothing is
// written when the renumbering is refused.
int RunRenumberZone(const OpenZone& zone, const std::string& programDir, const std::string& newNumber,
                    const std::string& outDir, std::ostream& out, std::ostream& err);

} // namespace quarven
