#pragma once

#include "store/OpenZone.h"
#include "store/WorkingCopy.h"

#include <optional>
#include <string>

namespace quarven {

// Zone renumbering: every record of a zone is numbered with the zone number and two digits, so a
// zone moves to another number by renumbering its records. A number belongs to the zone when its
// value divided by 100 is the zone number (MoveToZone); numbers of other zones are left alone.

// One pass over a working copy's lines.
struct RenumberPass {
    std::optional<Lines> lines; // the renumbered lines; nullopt when a record cannot be followed
    std::string failure;        // then: why, naming the record
};

// The world pass: each room's header, its zone field (the first field of its numbers line), and
// in each exit the key and the destination that belong to the zone. Rooms are followed by the
// room reader's grammar (a text ends at a line holding "~", a room at "S" with or without blanks
// after it). Every other line is kept as it stands.
RenumberPass RenumberWorldLines(const Lines& lines, long long oldZone, long long newZone);

// The mob pass: each mob's header; nothing inside a mob names a record.
RenumberPass RenumberMobLines(const Lines& lines, long long oldZone, long long newZone);

// The object pass: each object's header and, in a container (item type 15), its key (the third
// value) when it belongs to the zone.
RenumberPass RenumberObjectLines(const Lines& lines, long long oldZone, long long newZone);

struct RenumberOutcome {
    bool ok = false;
    std::string message; // when not ok: why, for the builder
};

// Renumbers the world, mob and object working copies of zone into newZone and makes newZone the
// zone's number. All three passes are made before any file is written: a record that cannot be
// followed, or that is not numbered in the zone, stops the renumbering with a message naming it.
// When a working copy cannot be rewritten, the ones already rewritten are put back as they were
// and the message names it. On failure the zone's number does not change.
RenumberOutcome RenumberZone(OpenZone& zone, long long newZone);

} // namespace quarven
