#pragma once

#include "defs/DefTable.h"
#include "store/ReadFinding.h"
#include "store/WorkingCopy.h"
#include "world/RoomRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// Room records in the world file. A record runs from its header "#<number>" to its line "S" (blanks
// after the "S" allowed); inside, "D<digit>" starts an exit block and "E" an extra description, other lines
// are dropped. Texts end at a line "~" or at a text line ending with "~".

// True for a line that ends a room: "S", or "S" with blanks after it.
bool IsRoomEnd(const std::string& line);

// Index of the first line after the room whose header is at lines[header]: the line after its
// "S" line (the header itself is tested first), never beyond lines.size(). The record passes hold
// it to the file's end (ScanRecords).
std::size_t SkipRoom(const Lines& lines, std::size_t header);

// Index of the line after a text that starts at lines[i], as the room reader takes texts: the text
// ends at a line beginning with "~" or at a line holding a "~" later on ("A cellar.~"); never
// beyond end.
std::size_t SkipRoomText(const Lines& lines, std::size_t i, std::size_t end);

// The record rules of the room editor (name on the line after the header, SkipRoom).
RecordRules RoomRecordRules();

// Reads the room whose header is "#" + number, found where a record can begin (ScanRecords with
// SkipRoom: a "#3001" line inside another room is not room 3001); nullopt when it is not there.
// Nothing past the record's "S" line or the file's end is read, and a record cut short reads as
// far as it goes. An exit block of a direction other than 0 to 5 is read past and dropped; an
// exit numbers line is cut at its first two spaces (missing parts stay empty). Every extra
// description is kept.
std::optional<RoomRecord> ReadRoom(const Lines& lines, const std::string& number);

// Reads the room of one record of ScanRecords(lines, SkipRoom); nullopt for a span outside lines.
std::optional<RoomRecord> ReadRoomAt(const Lines& lines, const RecordSpan& span);

// The lines of a room, header first, with zoneNumber in place of the room's own zone field. A "~"
// typed into a field is left out and line breaks inside a text become file lines, so no field can
// end its text early or split the record.
Lines WriteRoom(const RoomRecord& room, long long zoneNumber);

// The lines of a new room as Add Room writes it.
Lines NewRoomBody(long long zoneNumber);

// Number to name: flags through ValueToNames of RoomFlags.def, terrain through ValueToName of
// WorldTerrain.def (which throws FatalError for a value the file lacks). Field text that is not a
// plain number cannot be named: flags show the text as it stands, terrain UnlistedTerrainName.
// Trailing blanks after a number do not count (the number is named).
RoomForm ToRoomForm(const RoomRecord& room, const DefTable& defs);

// Throws the FatalError that ToRoomForm throws for this room (a numeric terrain value that
// WorldTerrain.def lacks), without building the form.
void CheckRoomCodes(const RoomRecord& room, const DefTable& defs);

// Throws the FatalError that CheckRoomCodes throws for a room whose terrain field is the plain
// number terrain (WorldTerrain.def lacks the value).
void CheckTerrainValue(long long terrain, const DefTable& defs);

// A room whose lines WriteRoom would write again unchanged (see RoomAsWritten).
struct RoomAsWritten {
    // The lines are exactly what WriteRoom(ReadRoomAt(...), zone) gives for them.
    bool asWritten = false;
    // Loading the room looks its terrain value up (the field is a plain number): CheckRoomCodes
    // is CheckTerrainValue(terrain).
    bool namesTerrain = false;
    long long terrain = 0;
};
// Tells whether the record lines[header, end) (a span of ScanRecords with SkipRoom) is a room in
// the form the writer leaves it for the zone written zoneText, without reading it into a record.
// asWritten is false for every room it is not sure of: those go through ReadRoomAt and WriteRoom.
RoomAsWritten CheckRoomAsWritten(const std::vector<std::string_view>& lines, std::size_t header,
                                 std::size_t end, std::string_view zoneText);

// What the terrain field shows for terrain text that is not a number: "0 0 0 0 (not listed)".
std::string UnlistedTerrainName(const std::string& terrainText);

// Name to number: flags through NamesToSum, terrain through NameToValue.
RoomRecord FromRoomForm(const RoomForm& form, const DefTable& defs);

// What the reader cannot take in from the room "#" + number, one finding per problem, each
// "Room <number>, line <n>: ...": lines that are no part of the record grammar, exit blocks that
// are dropped at the next write of the room, texts without their closing "~", a missing numbers or
// "S" line, and flags or terrain fields that are not plain numbers (kept as they stand until the
// builder changes them). Empty when the room reads fully, or is not there.
std::vector<std::string> UnreadableLines(const Lines& lines, const std::string& number);

// The findings of every room of a working copy in file order (a room number that appears twice is
// named, the later room is kept as it stands), lines between rooms other than trigger lines
// ("T 24", kept), and lines after the end of the file (dropped by the next rewrite). One pass.
std::vector<ReadFinding> WorldFindings(const Lines& lines);

// The texts of WorldFindings.
std::vector<std::string> UnreadableRooms(const Lines& lines);

// The message telling the builder about findings in file: a heading naming the file, at most
// limit findings one per line, and "... and N more" for the rest. Empty when there are none.
std::string UnreadableLinesMessage(const std::string& file, const std::vector<std::string>& findings,
                                   std::size_t limit = 10);

// True when text can stand as an exit's destination or key: a whole number, an optional "-" and
// digits. The exit editor stores nothing else: other text (a "~" above all, which the writer
// leaves out) would be written as a line the next read misreads, and the exit dropped.
bool IsExitNumber(std::string_view text);

// Splits a text held by a window (lines separated by CR LF, CR or LF) into lines.
std::vector<std::string> TextToLines(const std::string& text);

} // namespace quarven
