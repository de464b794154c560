#pragma once

#include "store/WorkingCopy.h"
#include "zone/ZoneEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The zone file: three header lines ("#30", the name with "~", then top room, reset time and
// reset mode: "3099 15 2"), the commands and comment lines ("*"), and the end "S", "#999", "$~".
// The editor rewrites the whole file from its list at every commit, so it normalises by design:
// the flag field of each command comes from its letter, a comment keeps only its "*" (a run of
// them becomes one), text after a command's last argument, lines of other kinds and the top room
// are not kept. ListZone tells which lines of a file that normalising would change.

// The header fields as the zone editor shows them.
struct ZoneHeader {
    std::string number;    // the zone number
    std::string name;      // without its "~"
    std::string resetTime; // ticks, as typed
    std::string resetMode; // "Never", "Empty" or "Always"
};

// "Never", "Empty", "Always": reset modes 0, 1 and 2, in this order.
const std::vector<std::string>& ResetModeNames();
// The name of a reset mode as the file holds it: 0 "Never", 1 "Empty", anything else "Always".
std::string ResetModeName(const std::string& modeText);
// The digit written for a reset mode name: "0" for "Never", "1" for "Empty", else "2".
std::string ResetModeDigit(const std::string& name);

// The result of reading a zone file for the zone editor's list.
struct ZoneListing {
    enum class Status {
        Listed,
        Unlistable, // reason says why: fewer than three lines, line 1 not "#" and a number, line 3
                    // without two spaces
    };
    Status status = Status::Unlistable;
    std::string reason;

    // Line 1 does not end with the zone number the zone was opened under ("Zone number dose not
    // mach file!"); fileNumber is the number it holds, which the zone takes.
    bool numberMismatch = false;
    long long fileNumber = 0;
    // Line 2 without its last character is the zone name the zone was opened under.
    bool nameMatches = false;

    ZoneHeader header; // number: fileNumber; name: as line 2 holds it
    std::vector<std::string> entries;
    std::vector<EntryLine> entryLines; // EntryToCommand of each entry, as the listing checked them
    // "Line <n>: ..." for every line the next commit changes beyond the normalising of a file this
    // editor wrote: comment text, lines of other kinds, commands written otherwise (another flag
    // field, text or arguments after the last one), header fields beyond three or a top room
    // other than the zone's, lines after the end of the file. In file order, except that commands
    // that lose no more than a comment after their last argument come last.
    std::vector<std::string> findings;
};

// Reads a zone file's lines: the header, then every line up to the file's end (FindFileEnd: the
// last "$~", or "$" as some servers end their files, with the "#999" line before it) by its first
// character: "*" gives a spacer bar unless the list is
// empty or already ends with one, a command letter gives its entry (CommandToEntry), anything else
// is passed over. May throw FatalError (a load slot LoadSlot.def lacks).
ZoneListing ListZone(const Lines& lines, long long expectedNumber, const std::string& expectedName,
                     const References& references, LoadSlots& slots);

// A commit's zone file.
struct ZoneFileLines {
    Lines lines;
    std::vector<std::string> leftOut; // command entries that could not be converted (EntryLine::Failed)
};

// The zone file of a header and list: "#" number, name "~", number "99 " reset time " " mode
// digit, "*", one line per entry (EntryToCommand; placeholders write nothing), "*" unless the last
// line written for an entry is a spacer bar's, "S", "#999", "$~". A "~" or line break typed into the name,
// and blanks in the reset time, are left out, so the header always reads back the same.
ZoneFileLines WriteZoneFile(const ZoneHeader& header, const std::vector<std::string>& entries,
                            LoadSlots& slots);
// The same with the entries' lines already converted (entryLines[i] of entries[i]).
ZoneFileLines WriteZoneFile(const ZoneHeader& header, const std::vector<std::string>& entries,
                            const std::vector<EntryLine>& entryLines);

// The naming rule: the zone file's name ends, just before its four-character extension, with the
// zone number (zone 30: 30.zon, zone30.zon and 130.zon pass, keep.zon does not).
bool FollowsNamingRule(const std::string& zonePath, long long zoneNumber);

// The zone name a zone file holds: its second line without the closing "~"; nullopt when the file
// cannot be read or its second line does not end with "~".
std::optional<std::string> ZoneNameOfFile(const std::string& zonePath);

// The information box telling the builder about findings: a heading naming the file, at most
// limit findings one per line, and "... and N more" for the rest. Empty when there are none.
std::string ZoneFindingsMessage(const std::string& file, const std::vector<std::string>& findings,
                                std::size_t limit = 10);

} // namespace quarven
