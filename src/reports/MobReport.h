#pragma once

#include "defs/DefTable.h"
#include "mob/MobRecord.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The mobs document: for every mob of the mob editor's list, in list order, the mob as the mob
// editor shows it, with its E-Spec attacks and spells spelt out.

// The E-Spec part of a mob's block: the "FAME:" entries as they stand, then the "ATT:" entries
// under "E-SPEC ATTACK" and a rule of 43 "-" (chance, damage, attack type, target, its options
// and the hit strings, one line each), then a "Cast: ..." line per "SPELL:" entry. Other entries
// are not written. Returns how many attack targets held options that cannot be named (each
// attack is written all the same).
int AppendEspecLines(ReportText& out, const std::vector<std::string>& entries);

// The block of one mob; returns the count of AppendEspecLines (0 for a Normal mob or an empty
// E-Spec list, which write no E-Spec part).
int AppendMobBlock(ReportText& out, const MobForm& mob);

// The whole document; nullopt when the list is empty. especTargetErrors adds up the counts of
// the blocks. Throws FatalError where the mob editor would end the program showing a mob.
std::optional<std::string> RenderMobReport(const RecordSource& mobs, const DefTable& defs,
                                           int* especTargetErrors = nullptr);

// Renders and writes the document (see WriteWorldReport).
ReportResult WriteMobReport(const std::string& path, const RecordSource& mobs, const DefTable& defs);

} // namespace quarven
