/*
 * Moves a zone's world, mob and object records to a new zone number. RenumberZone reads each
 * working copy and hands its lines to a pass for that kind. Each pass walks the records through
 * renumberRecords, which rewrites the header and lets the pass rewrite in-zone references inside
 * the record. All three files are written only after every pass has succeeded. If a write fails,
 * the copies already written are rewritten from the lines read earlier, and the zone number
 * changes only after all three writes succeed.
 */
#include "zone/RenumberZone.h"

#include "store/TextFile.h"
#include "world/WorldFormat.h"
#include "zone/EditorRules.h"
#include "zone/ZoneCommand.h"

#include <algorithm>
#include <array>
#include <functional>

namespace quarven {

namespace {

bool isHeader(const std::string& line) {
    return !line.empty() && line[0] == '#';
}

// The word that names a record in failure messages; the zone kind has no records here and falls
// back to "Record".
const char* recordName(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return "Room";
    case AreaKind::Mob:
        return "Mob";
    case AreaKind::Object:
        return "Object";
    case AreaKind::Zone:
        break;
    }
    return "Record";
}

// Walks the records of lines by the editor's skip rule (ScanRecords), renumbers each header and
// hands the record [header, end) to body for the lines inside it. Lines between records, and the
// file's end, stay as they are.
RenumberPass renumberRecords(const Lines& lines, AreaKind kind, long long oldZone, long long newZone,
                             const std::function<void(Lines&, std::size_t, std::size_t)>& body) {
    // The skip rule is the one the editor uses, so records are cut exactly where the editor would
    // cut them.
    const SkipRule skip = EditorRecordRules(kind).skip;
    const RecordLayout layout = ScanRecords(lines, skip);
    RenumberPass pass;
    Lines out = lines;
    for (const RecordSpan& span : layout.records) {
        // The header is '#' followed by the number, so "#3001" gives "3001".
        const std::string number = lines[span.header].substr(1);
        const std::string what = std::string(recordName(kind)) + " " + number;
        const std::optional<std::string> moved = MoveToZone(number, oldZone, newZone);
        // A single record outside the old zone stops the whole pass with no lines, so no file is
        // ever half renumbered.
        if (!moved) {
            pass.failure = what + " is not numbered in zone " + std::to_string(oldZone) + ".";
            return pass;
        }
        // A record the skip rule follows past the file's end (a room without its "S") cannot be told
        // from the records after it.
        if (skip && skip(lines, span.header) > layout.end.begin) {
            pass.failure = what + " does not end before the end of the file.";
            return pass;
        }
        // out starts as a copy of lines, so the body reads the original text from lines while it
        // writes into out.
        out[span.header] = "#" + *moved;
        body(out, span.header, span.end);
    }
    pass.lines = std::move(out);
    return pass;
}

// The field of line after its count-th space up to the next space (the rest of the line for the
// last field), renumbered in place when it belongs to the zone.
void renumberField(std::string& line, std::size_t count, bool rest, long long oldZone, long long newZone) {
    std::size_t start = 0;
    for (std::size_t n = 0; n < count; ++n) {
        start = line.find(' ', start);
        if (start == std::string::npos) {
            return;
        }
        ++start;
    }
    // find gives npos for the last field, and min turns that into the line's size.
    const std::size_t end = rest ? line.size() : std::min(line.find(' ', start), line.size());
    if (const auto moved = MoveToZone(line.substr(start, end - start), oldZone, newZone)) {
        line.replace(start, end - start, *moved);
    }
}

// Only "S" alone, or "S" followed by nothing but blanks, closes a room; "S" followed by any other
// text does not.
bool isRoomEnd(const std::string& line) {
    return !line.empty() && line[0] == 'S' && line.find_first_not_of(' ', 1) == std::string::npos;
}

// The leading whole number of a field ("15" of "15 0 1 +0"); nullopt when it has none.
std::optional<long long> leadingNumber(const std::string& line) {
    std::size_t i = 0;
    long long value = 0;
    // Reading stops once the value reaches the limit, so a long run of digits cannot overflow;
    // such a capped value never equals a small type number.
    constexpr long long kLimit = 1'000'000'000'000LL;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < kLimit) {
        value = value * 10 + (line[i] - '0');
        ++i;
    }
    // A line that does not start with a digit (empty, a sign or a letter) gives nullopt.
    if (i == 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

RenumberPass RenumberWorldLines(const Lines& lines, long long oldZone, long long newZone) {
    // The zone field is set to the new number whether or not it held the old one.
    const std::string zoneText = std::to_string(newZone);
    return renumberRecords(
        lines, AreaKind::World, oldZone, newZone, [&](Lines& out, std::size_t h, std::size_t next) {
            // The room's own lines end before its "S" line.
            const std::size_t end = next > h + 1 && isRoomEnd(lines[next - 1]) ? next - 1 : next;
            // h is the header and the name takes one line; SkipRoomText then passes the
            // description up to its "~" line.
            std::size_t i = h + 1;
            if (i < end) {
                ++i; // the name
            }
            i = SkipRoomText(lines, i, end);
            if (i < end) {
                // Only the first field is replaced, so "30 8 0" becomes "31 8 0"; a line without a
                // space becomes the new number alone.
                const std::size_t space = lines[i].find(' ');
                out[i] = zoneText + (space == std::string::npos ? std::string() : lines[i].substr(space));
                ++i;
            }
            while (i < end) {
                const std::string& line = lines[i];
                // An exit: after its description and keywords comes the numbers line. For example,
                // "0 3010 3005" moved from zone 30 to 31 becomes "0 3110 3105".
                if (!line.empty() && line[0] == 'D') {
                    i = SkipRoomText(lines, i + 1, end);
                    if (i < end) {
                        ++i; // the keywords
                    }
                    if (i < end) {
                        renumberField(out[i], 1, false, oldZone, newZone); // the key
                        renumberField(out[i], 2, true, oldZone, newZone);  // the destination
                        ++i;
                    }
                } else if (!line.empty() && line[0] == 'E') {
                    // The "E" line and its keywords line are passed over by count, and min keeps i
                    // inside the room if they run past it.
                    i += 2; // "E" and the keywords
                    i = SkipRoomText(lines, std::min(i, end), end);
                } else {
                    ++i;
                }
            }
        });
}

RenumberPass RenumberMobLines(const Lines& lines, long long oldZone, long long newZone) {
    return renumberRecords(lines, AreaKind::Mob, oldZone, newZone, [](Lines&, std::size_t, std::size_t) {});
}

RenumberPass RenumberObjectLines(const Lines& lines, long long oldZone, long long newZone) {
    constexpr long long kContainer = 15;
    constexpr int kTexts = 4; // keywords, short, long and action description
    return renumberRecords(
        lines, AreaKind::Object, oldZone, newZone, [&](Lines& out, std::size_t h, std::size_t next) {
            // Each text ends at the first line holding "~", as the object reader takes them.
            std::size_t i = h + 1;
            // Each inner loop stops at a line holding "~" and ++i steps past it, so i ends on the
            // line after the fourth text, read as the type line.
            for (int text = 0; text < kTexts && i < next; ++text) {
                while (i < next && lines[i].find('~') == std::string::npos) {
                    ++i;
                }
                ++i;
            }
            // The key is the third field of the next line, so "0 0 3020 0" moved from zone 30 to
            // 31 becomes "0 0 3120 0".
            const std::size_t values = i + 1;
            // A missing values line, a values line that is already the next header, or a type
            // other than 15 leaves the object as it is.
            if (values >= next || isHeader(lines[values]) || leadingNumber(lines[i]) != kContainer) {
                return;
            }
            renumberField(out[values], 2, false, oldZone, newZone); // the container's key
        });
}

RenumberOutcome RenumberZone(OpenZone& zone, long long newZone) {
    // old keeps each file as it was read so that a failed write can be undone; renumbered holds
    // what will be written.
    struct Pass {
        AreaKind kind;
        const char* name;
        RenumberPass (*run)(const Lines&, long long, long long);
        Lines old;
        Lines renumbered;
    };
    std::array<Pass, 3> passes{{{AreaKind::World, "world", RenumberWorldLines, {}, {}},
                                {AreaKind::Mob, "mob", RenumberMobLines, {}, {}},
                                {AreaKind::Object, "object", RenumberObjectLines, {}, {}}}};
    const long long oldZone = zone.zoneNumber;
    RenumberOutcome outcome;
    // Every refusal returns the reason followed by the unchanged number, with ok left false.
    auto refuse = [&](const std::string& why) {
        outcome.message = why + " The zone keeps the number " + std::to_string(oldZone) + ".";
        return outcome;
    };
    for (Pass& pass : passes) {
        const std::string& path = zone.workingPath(pass.kind);
        // An empty working path counts as unreadable, and then the message names no path.
        const std::optional<Lines> lines = path.empty() ? std::nullopt : readTextLines(path);
        if (!lines) {
            return refuse(std::string("The ") + pass.name + " working copy " +
                          (path.empty() ? std::string() : path + " ") + "cannot be read.");
        }
        // Every file is read and renumbered before any write, so a bad record in the object file
        // stops the run with nothing written.
        RenumberPass done = pass.run(*lines, oldZone, newZone);
        if (!done.lines) {
            return refuse(done.failure);
        }
        pass.old = *lines;
        pass.renumbered = std::move(*done.lines);
    }
    for (std::size_t n = 0; n < passes.size(); ++n) {
        const std::string& path = zone.workingPath(passes[n].kind);
        // Files are written in world, mob, object order, so when one fails only those with a lower
        // index need to be put back.
        const WriteResult written = writeOwnLinesAtomic(path, passes[n].renumbered, false, ScratchPath(path));
        if (written.ok) {
            continue;
        }
        std::string why = std::string("The ") + passes[n].name + " working copy " + path +
                          " could not be rewritten: " + written.error;
        // Putting back uses the lines read in the first loop; a copy that cannot be restored is
        // named in the message, and the renumbering is still refused.
        for (std::size_t back = 0; back < n; ++back) {
            const std::string& earlier = zone.workingPath(passes[back].kind);
            if (!writeOwnLinesAtomic(earlier, passes[back].old, false, ScratchPath(earlier)).ok) {
                why += " The " + std::string(passes[back].name) + " working copy " + earlier +
                       " could not be put back and holds the new numbers.";
            }
        }
        return refuse(why);
    }
    // This is reached only after all three writes have succeeded.
    zone.zoneNumber = newZone;
    outcome.ok = true;
    return outcome;
}

} // namespace quarven
