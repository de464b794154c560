/*
 * Reads a zone file's lines into the zone editor's header and entry list, and writes that header
 * and list back as a whole file. ListZone checks the three header lines, turns each body line
 * before the end FindFileEnd finds into an entry with CommandToEntry, converts it straight back
 * with EntryToCommand, and records a finding wherever the written line would differ from the
 * file's. The header is compared against headerLines, the same helper WriteZoneFile writes with.
 * ListZone pushes entries and entryLines in pairs, so entryLines[i] belongs to entries[i], the
 * pairing the second WriteZoneFile takes.
 */
#include "zone/ZoneFormat.h"

#include "store/TextFile.h"
#include "zone/ZoneCommand.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace quarven {

namespace {

// Removes trailing blanks and tabs only, keeping leading ones; a line of nothing but blanks gives
// empty text.
std::string trimRight(const std::string& text) {
    const std::size_t end = text.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// A line as a finding quotes it: long lines are cut.
std::string quoted(const std::string& text) {
    // Example: an 80-character line is quoted as its first 60 characters followed by "..." inside
    // the quotes.
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) {
        return "\"" + text + "\"";
    }
    return "\"" + text.substr(0, kShown) + "...\"";
}

std::string lineNumber(std::size_t index) {
    return "Line " + std::to_string(index + 1) + ": ";
}

// The zone number of line 1: "#" and digits (blanks after them allowed); nullopt otherwise or when
// its records could not be numbered.
std::optional<long long> headerNumber(const std::string& line) {
    const std::string header = trimRight(line);
    if (header.size() < 2 || header[0] != '#') {
        return std::nullopt;
    }
    long long value = 0;
    // The writer appends "99" to the number for the top room (30 gives 3099), so the number is
    // held to (LLONG_MAX - 99) / 100, where number * 100 + 99 still fits a long long.
    constexpr long long kLargest = (LLONG_MAX - 99) / 100;
    for (std::size_t i = 1; i < header.size(); ++i) {
        const char c = header[i];
        // Rejects any non-digit and any digit that would push value * 10 + digit past kLargest.
        // Example: "#30" gives 30, while "# 30" and "#30a" give nullopt.
        if (c < '0' || c > '9' || value > (kLargest - (c - '0')) / 10) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Text that must stay on one line of the file, without the "~" that would end it early.
std::string oneLine(const std::string& text, std::string_view dropped) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (dropped.find(c) == std::string_view::npos) {
            out += c;
        }
    }
    return out;
}

Lines headerLines(const ZoneHeader& header) {
    // The number also loses blanks because it begins the third line; the name keeps its blanks and
    // gets its "~" back. Example: 30, Keep, 15, Always gives "#30", "Keep~", "3099 15 2".
    const std::string number = oneLine(header.number, " \t\r\n~");
    return {"#" + number, oneLine(header.name, "\r\n~") + "~",
            number + "99 " + oneLine(header.resetTime, " \t\r\n") + " " + ResetModeDigit(header.resetMode)};
}

} // namespace

const std::vector<std::string>& ResetModeNames() {
    static const std::vector<std::string> names = {"Never", "Empty", "Always"};
    return names;
}

std::string ResetModeName(const std::string& modeText) {
    // Trailing blanks are dropped and leading zeros ignored: "0" and "000" give Never, "01" gives
    // Empty, and "2", "7", empty text or anything with a non-digit give Always.
    const std::string mode = trimRight(modeText);
    const bool digits = !mode.empty() && mode.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        const std::size_t significant = mode.find_first_not_of('0');
        const std::string value = significant == std::string::npos ? "0" : mode.substr(significant);
        if (value == "0") {
            return "Never";
        }
        if (value == "1") {
            return "Empty";
        }
    }
    return "Always";
}

std::string ResetModeDigit(const std::string& name) {
    if (name == "Never") {
        return "0";
    }
    if (name == "Empty") {
        return "1";
    }
    // Any other text, empty text included, writes mode 2.
    return "2";
}

ZoneListing ListZone(const Lines& lines, long long expectedNumber, const std::string& expectedName,
                     const References& references, LoadSlots& slots) {
    ZoneListing listing;
    if (lines.size() < 3) {
        listing.reason = "it has fewer than the three header lines";
        return listing;
    }
    const std::optional<long long> fileNumber = headerNumber(lines[0]);
    if (!fileNumber) {
        listing.reason = "line 1 " + quoted(lines[0]) + " is not \"#\" followed by the zone number";
        return listing;
    }
    const std::string& modeLine = lines[2];
    const std::size_t first = modeLine.find(' ');
    const std::size_t second = first == std::string::npos ? std::string::npos : modeLine.find(' ', first + 1);
    // Files of some servers carry a builder's name before the zone's name, which then stands here.
    if (second == std::string::npos || trimRight(modeLine).back() == '~') {
        listing.reason =
            "line 3 " + quoted(modeLine) + " does not hold the top room, reset time and reset mode";
        return listing;
    }

    listing.status = ZoneListing::Status::Listed;
    // Compared by how the text ends. With 30 expected, "#130" counts as matching and the zone
    // keeps 30; "#31" is a mismatch, and fileNumber becomes 31.
    listing.numberMismatch = !endsWith(trimRight(lines[0]), std::to_string(expectedNumber));
    listing.fileNumber = listing.numberMismatch ? *fileNumber : expectedNumber;
    const std::string& nameLine = lines[1];
    listing.header.number = std::to_string(listing.fileNumber);
    listing.header.name = nameLine.empty() ? std::string() : nameLine.substr(0, nameLine.size() - 1);
    listing.nameMatches = listing.header.name == expectedName;
    listing.header.resetTime = modeLine.substr(first + 1, second - first - 1);
    listing.header.resetMode = ResetModeName(modeLine.substr(second + 1));

    std::vector<std::string>& findings = listing.findings;
    const Lines written = headerLines(listing.header);
    // A top room other than number + "99", or a field after the mode, makes the file's line differ
    // from what headerLines writes.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (trimRight(lines[i]) != written[i]) {
            findings.push_back(lineNumber(i) + quoted(lines[i]) + " will be written as " +
                               quoted(written[i]));
        }
    }

    std::vector<std::string> trailingComments;
    std::vector<std::string>& entries = listing.entries;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t earlyEnd = kNone; // an "S" line that further commands follow
    // The file ends at its last end marker, with the "#999" line before it (FindFileEnd).
    const FileEnd end = FindFileEnd(lines);
    for (std::size_t i = 3; i < end.begin; ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '*') {
            // A comment before any entry, or one after a spacer, adds nothing. This is because the
            // writer puts its own "*" after the header, and a run of comments collapses into one
            // spacer.
            if (!entries.empty() && KindOfZoneEntry(entries.back()) != ZoneEntryKind::Spacer) {
                entries.push_back(SpacerEntry());
                listing.entryLines.push_back(EntryToCommand(entries.back(), slots));
            }
            if (!isBlank(line.substr(1))) {
                findings.push_back(lineNumber(i) + "the text of the comment " + quoted(line) +
                                   " will be dropped");
            }
            continue;
        }
        if (!line.empty() && IsCommandLetter(line[0])) {
            // A remembered "S" is reported only once a command follows it; when several come
            // first, only the last one is named.
            if (earlyEnd != kNone) {
                findings.push_back(lineNumber(earlyEnd) +
                                   "\"S\" stands before further commands; it will be dropped, so the server "
                                   "will run the commands after it");
                earlyEnd = kNone;
            }
            entries.push_back(CommandToEntry(line, references, slots));
            // The entry goes back through EntryToCommand, the path a commit takes, so the
            // comparison below shows exactly what the next commit changes.
            const EntryLine& back = listing.entryLines.emplace_back(EntryToCommand(entries.back(), slots));
            const std::string kept = trimRight(line);
            if (back.line != kept) {
                // A comment after the last argument is the commonest change and the least telling.
                const bool commentOnly = kept.size() > back.line.size() && kept.rfind(back.line, 0) == 0 &&
                                         (kept[back.line.size()] == ' ' || kept[back.line.size()] == '\t');
                (commentOnly ? trailingComments : findings)
                    .push_back(lineNumber(i) + quoted(line) + " will be written as " + quoted(back.line));
            }
            continue;
        }
        if (isBlank(line)) {
            continue;
        }
        if (trimRight(line) == "S") {
            earlyEnd = i;
            continue;
        }
        findings.push_back(lineNumber(i) + quoted(line) + " will be dropped");
    }
    // end.after is the first line past the end marker.
    for (std::size_t i = end.after; i < lines.size(); ++i) {
        if (!isBlank(lines[i])) {
            findings.push_back(lineNumber(i) + quoted(lines[i]) +
                               " after the end of the file will be dropped");
        }
    }
    // Appended last so that, within ZoneFindingsMessage's limit, the other findings are shown
    // first.
    findings.insert(findings.end(), trailingComments.begin(), trailingComments.end());
    return listing;
}

ZoneFileLines WriteZoneFile(const ZoneHeader& header, const std::vector<std::string>& entries,
                            const std::vector<EntryLine>& entryLines) {
    ZoneFileLines out;
    out.lines = headerLines(header);
    // Three header lines, the opening "*", and "*", "S", "#999", "$~" at the end make the 8 lines
    // beyond one per entry.
    out.lines.reserve(entries.size() + 8);
    out.lines.emplace_back("*");
    // A spacer bar written last is the "*" before the end; placeholders after it write nothing.
    bool spacerLast = false;
    // Stops at the shorter list. Failed entries go to leftOut; neither they nor placeholders
    // change spacerLast.
    for (std::size_t i = 0; i < entries.size() && i < entryLines.size(); ++i) {
        const EntryLine& line = entryLines[i];
        switch (line.status) {
        case EntryLine::Status::Command:
        case EntryLine::Status::Spacer:
            spacerLast = line.status == EntryLine::Status::Spacer;
            out.lines.push_back(line.line);
            break;
        case EntryLine::Status::Failed:
            out.leftOut.push_back(entries[i]);
            break;
        case EntryLine::Status::Placeholder:
            break;
        }
    }
    // Example: a spacer followed by a placeholder ends the list with the spacer's "*", so no
    // second one is written.
    if (!spacerLast) {
        out.lines.emplace_back("*");
    }
    out.lines.emplace_back("S");
    out.lines.emplace_back("#999");
    out.lines.emplace_back("$~");
    return out;
}

ZoneFileLines WriteZoneFile(const ZoneHeader& header, const std::vector<std::string>& entries,
                            LoadSlots& slots) {
    std::vector<EntryLine> lines;
    lines.reserve(entries.size());
    for (const std::string& entry : entries) {
        lines.push_back(EntryToCommand(entry, slots));
    }
    return WriteZoneFile(header, entries, lines);
}

bool FollowsNamingRule(const std::string& zonePath, long long zoneNumber) {
    const std::string digits = std::to_string(zoneNumber);
    // The last four characters are taken as the extension without being looked at. Example: zone
    // 30 with "zone30.zon" compares "30" and passes; "keep.zon" compares "ep" and fails.
    constexpr std::size_t kExtension = 4;
    if (zonePath.size() < digits.size() + kExtension) {
        return false;
    }
    return zonePath.compare(zonePath.size() - kExtension - digits.size(), digits.size(), digits) == 0;
}

std::optional<std::string> ZoneNameOfFile(const std::string& zonePath) {
    const auto lines = readTextLines(zonePath);
    if (!lines || lines->size() < 2 || (*lines)[1].empty() || (*lines)[1].back() != '~') {
        return std::nullopt;
    }
    const std::string& line = (*lines)[1];
    return line.substr(0, line.size() - 1);
}

std::string ZoneFindingsMessage(const std::string& file, const std::vector<std::string>& findings,
                                std::size_t limit) {
    if (findings.empty()) {
        return {};
    }
    std::string message = "The zone editor rewrites the whole of " + file +
                          " at every change. These lines of it will then be changed:\n";
    // Example: 13 findings with limit 10 list ten lines, then "... and 3 more".
    const std::size_t shown = std::min(limit, findings.size());
    for (std::size_t i = 0; i < shown; ++i) {
        message += findings[i];
        message += '\n';
    }
    if (findings.size() > shown) {
        message += "... and " + std::to_string(findings.size() - shown) + " more\n";
    }
    // Drops the line break the last line added always ends with.
    message.pop_back();
    return message;
}

} // namespace quarven
