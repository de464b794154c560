#pragma once

#include "defs/DefTable.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"
#include "world/RoomRecord.h"

#include <optional>
#include <string>

namespace quarven {

// The rooms document: for every room of the room editor's list, in list order, the room as the
// room editor shows it (its exits as the exit editor shows them).

// The block of one room: a rule of 80 "*" between empty lines, number, name, description, flags
// and terrain, then each exit in use (North, East, South, West, Up, Down) and each extra
// description, each after a rule of 80 "-".
void AppendRoomBlock(ReportText& out, const RoomForm& room, const DefTable& defs);

// The whole document; nullopt when the list is empty (no file is made then). defs should be a
// snapshot (DefTable::Snapshot) so that no definition file is read again for every room. Throws
// FatalError where the room editor would end the program showing a room (a terrain value
// WorldTerrain.def lacks).
std::optional<std::string> RenderWorldReport(const RecordSource& rooms, const DefTable& defs);

// Renders and writes the document to path (created or replaced), reading each definition file
// once for the document (a snapshot of defs). A definition file that cannot
// name a room's values fails the document, saying why, instead of ending the program.
ReportResult WriteWorldReport(const std::string& path, const RecordSource& rooms, const DefTable& defs);

} // namespace quarven
