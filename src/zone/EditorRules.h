#pragma once

#include "store/OpenZone.h"
#include "store/WorkingCopy.h"

namespace quarven {

// The record rules of the room, mob and object editors (each editor's list rule and skip rule),
// by kind, for the passes of the zone editor that read the other working copies: the lists it
// names records by, and zone renumbering. The zone kind has no records: its rules skip nothing.
RecordRules EditorRecordRules(AreaKind kind);

} // namespace quarven
