/*
 * Renders the rooms document and writes it to a file. RenderWorldReport scans the room file once
 * for record spans, then takes each entry of the list in order: it reads the room at its span,
 * turns it into the form the room editor shows and appends its block. A room whose number has no
 * span, or whose record cannot be read, is left out without a message. WriteWorldReport renders
 * with a snapshot of the definitions and turns a FatalError into a failed report for the path
 * instead of letting it escape.
 */
#include "reports/WorldReport.h"

#include "store/FatalError.h"
#include "world/WorldFormat.h"

#include <cerrno>
#include <cstdlib>

namespace quarven {

namespace {

// Indexed by direction 0 to 5, the same index the loop in AppendRoomBlock uses for room.exits.
constexpr const char* kExitNames[kDirectionCount] = {
    "Exit North:", "Exit East:", "Exit South:", "Exit West:", "Exit Up:", "Exit Down:"};

// The door flags as the exit editor reads them: the number at the front, 0 when there is none.
long long doorFlagValue(const std::string& text) {
    // errno must be cleared first because strtoll sets it only on a range error; a value left over
    // from an earlier call would otherwise turn a valid number into 0.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Both an out-of-range number and text with no leading digits give 0; "12abc" gives 12, "abc"
    // gives 0, and " 7" gives 7 because strtoll skips leading whitespace.
    if (errno != 0 || end == text.c_str()) {
        return 0;
    }
    return value;
}

std::string withoutTrailingBlanks(std::string text) {
    // Only spaces and tabs are removed, and only at the end: "3001  " becomes "3001", while "
    // 3001" stays as it is.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

} // namespace

void AppendRoomBlock(ReportText& out, const RoomForm& room, const DefTable& defs) {
    out.line("");
    out.rule('*', 80);
    out.line("");
    out.line("Room Number: " + room.number);
    out.line("Room Name: " + room.name);
    out.line("Description:");
    // The room description goes through WindowText alone; the exit and extra descriptions below
    // also go through CleanText.
    out.line(WindowText(room.description));
    out.line("Room flags: " + CleanText(room.flagNames));
    out.line("Terrain: " + room.terrainName);
    for (int direction = 0; direction < kDirectionCount; ++direction) {
        const ExitSlot& exit = room.exits[static_cast<std::size_t>(direction)];
        if (!exit.inUse()) {
            continue;
        }
        out.rule('-', 80);
        out.line(kExitNames[direction]);
        out.line("To Room: " + CleanText(exit.destination));
        out.line("Exit Description:");
        out.line(CleanText(WindowText(exit.description)));
        out.line("Key words: " + CleanText(exit.keywords));
        // The exit editor names no flags for a door-flags field the file leaves empty.
        const std::string flags = exit.doorFlags.empty()
                                      ? std::string()
                                      : defs.ValueToNames("ExitFlag.def", doorFlagValue(exit.doorFlags));
        // An empty door-flags field prints the label with nothing after it; "3" is looked up in
        // ExitFlag.def as the value 3.
        out.line("Exit flags: " + flags);
        out.line("Key number: " + CleanText(exit.key));
    }
    for (const ExtraDescription& extra : room.extras) {
        out.rule('-', 80);
        out.line("Extra Description: " + extra.keywords);
        out.line(CleanText(WindowText(extra.description)));
    }
}

std::optional<std::string> RenderWorldReport(const RecordSource& rooms, const DefTable& defs) {
    // Only an empty list gives nullopt; a list whose records all fail to read still gives a
    // document, with no room blocks in it.
    if (rooms.list.empty()) {
        return std::nullopt;
    }
    // One walk over the file finds every room, however many there are.
    const RecordLayout layout = ScanRecords(rooms.lines, SkipRoom);
    ReportText out;
    for (const ListEntry& entry : rooms.list) {
        // find returns null for a listed number the scan did not see; that room is skipped, the
        // same as one whose record cannot be read.
        const RecordSpan* span = layout.find(rooms.lines, entry.number);
        const std::optional<RoomRecord> record =
            span != nullptr ? ReadRoomAt(rooms.lines, *span) : std::optional<RoomRecord>();
        if (!record) {
            continue;
        }
        // As the room editor loads a room: its names, and the number without blanks after it.
        RoomForm room = ToRoomForm(*record, defs);
        room.number = withoutTrailingBlanks(entry.number);
        AppendRoomBlock(out, room, defs);
    }
    return out.take();
}

ReportResult WriteWorldReport(const std::string& path, const RecordSource& rooms, const DefTable& defs) {
    try {
        // The snapshot is taken here, so each definition file is read once for the whole document;
        // a nullopt render is passed on to WriteReportFile as it is.
        return WriteReportFile(path, RenderWorldReport(rooms, defs.Snapshot()));
    } catch (const FatalError& error) {
        return FailedReport(path, error.what());
    }
}

} // namespace quarven
