#pragma once

#include "store/OpenZone.h"
#include "store/WorkingCopy.h"

#include <array>
#include <string>
#include <vector>

namespace quarven {

// Save As: the zone's four files written under new names, which become the zone's files.

// "Make all file names the same as the .wld file with correct extentions.": the mob, object and
// zone targets become the world target with ".mob", ".obj" and ".zon" in place of its extension.
// A world file name without a four-character extension (".wld", ".WLD") gets them appended.
AreaPaths SameNamesAsWorld(const AreaPaths& targets);

// "Make all file names match the zone number and old directory": the directory of worldPath (the
// zone's current world file), the zone number and ".wld", then SameNamesAsWorld.
AreaPaths ZoneNumberNames(const std::string& worldPath, long long zoneNumber);

// Why the targets cannot be taken; empty when they can: a target is empty, or two targets name
// the same file (the second would replace the first).
std::string CheckSaveAsTargets(const AreaPaths& targets);

// Writes the four targets (world, mob, object, zone). An open editor's target gets its working
// copy as it stands. An editor that is closed has no current work (what it held was saved or
// turned down when it closed): its target gets a copy of its area file, so the four files of the
// zone travel together; nothing is written when that file is the target itself or does not exist.
// Every source is read before any target is written, so targets that name another kind's old file
// get what they should. Each write is flushed and atomic; the files that could not be read or
// written are returned, the others are written all the same.
std::vector<SaveFailure> WriteSaveAsTargets(const OpenZone& zone, const AreaPaths& targets,
                                            const std::array<bool, 4>& editorOpen);

// After the targets were written: they become the zone's area paths, the old working copies go
// (the editors are closed by then), Temp.dat names the new paths and the zone becomes the first
// recent entry with them (replacing its entry with the old paths). The zone number and name stay.
// Returns what could not be written (Temp.dat, the settings file), in words for a message box.
std::vector<std::string> AdoptSaveAsTargets(OpenZone& zone, const AreaPaths& targets,
                                            const std::string& programDir);

} // namespace quarven
