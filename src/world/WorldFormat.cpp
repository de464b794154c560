#include "world/WorldFormat.h"

#include "store/TextFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

namespace quarven {

namespace {

constexpr const char* kRoomFlagsDef = "RoomFlags.def";
constexpr const char* kTerrainDef = "WorldTerrain.def";

// "S" ends a record, and so does "S" with blanks after it (files from elsewhere have "S       "):
// read as anything else, the next room would run into this one and be lost at its next write.
bool isRoomEnd(const std::string& line) {
    return !line.empty() && line[0] == 'S' && line.find_first_not_of(' ', 1) == std::string::npos;
}

// A field the numbers line holds as a plain decimal number: an optional "-", digits, and nothing
// after them but blanks.
bool isPlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    return i > digits && text.find_first_not_of(' ', i) == std::string_view::npos;
}

// The number at the front of a text, as the server's reader takes it: leading spaces, an
// optional sign, digits; anything else ends it. No digits give 0.
long long leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (9'000'000'000'000'000'000LL - 9) / 10) {
            break; // absurdly long: keep what fits
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// The text of a one-line field: everything before its first "~".
std::string beforeTilde(const std::string& line) {
    return line.substr(0, line.find('~'));
}

// Reads a text that ends at a line beginning with "~" (that line is not part of it) or at a line
// holding "~" later on (its text before the "~" is the last line). Stops at end as well, which
// leaves closed false. A single empty line is an empty text. Returns the index of the line after
// the one that ended the text.
std::size_t readText(const Lines& lines, std::size_t i, std::size_t end, std::vector<std::string>& text,
                     bool* closed = nullptr) {
    text.clear();
    bool found = false;
    for (; i < end; ++i) {
        const std::string& line = lines[i];
        const std::size_t tilde = line.find('~');
        if (tilde == std::string::npos) {
            text.push_back(line);
            continue;
        }
        if (tilde > 0) {
            text.push_back(line.substr(0, tilde));
        }
        ++i;
        found = true;
        break;
    }
    if (text.size() == 1 && text.front().empty()) {
        text.clear();
    }
    if (closed != nullptr) {
        *closed = found;
    }
    return i;
}

// True when text holds a "~" or a line break. Three memchr scans: find_first_of would call memchr
// once per character, and normalize asks this of every line of every room.
bool hasTildeOrBreak(std::string_view text) {
    return std::memchr(text.data(), '~', text.size()) != nullptr ||
           std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

// A field written on one line must not carry a line break or the "~" that ends it in the file.
std::string oneLineField(const std::string& text) {
    if (!hasTildeOrBreak(text)) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '~') {
            continue;
        }
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return out;
}

// The lines of a multi-line text as the file holds them: embedded line breaks split a line, and
// "~" (which would end the text early) is left out. Appended to out.
void appendTextLines(Lines& out, const std::vector<std::string>& text) {
    for (const std::string& line : text) {
        if (!hasTildeOrBreak(line)) {
            out.push_back(line);
            continue;
        }
        std::string clean;
        clean.reserve(line.size());
        for (char c : line) {
            if (c != '~') {
                clean += c;
            }
        }
        if (clean.find_first_of("\r\n") == std::string::npos) {
            out.push_back(std::move(clean));
            continue;
        }
        Lines parts = splitLines(clean);
        if (parts.empty()) {
            parts.emplace_back();
        }
        // A line break at the very end of a line does not add an empty line.
        out.insert(out.end(), std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
    }
}

// Writes a text and the "~" that closes it. A last line that reads as a room's "S" line ("S",
// "S  ") takes the "~" itself, as files from elsewhere write it ("S~"): on a line of its own the
// "~" would follow a line that ends the room, and the rest of the room would fall out of it.
void writeText(Lines& out, const std::vector<std::string>& text, bool emptyAsBlankLine) {
    const std::size_t before = out.size();
    appendTextLines(out, text);
    if (out.size() == before && emptyAsBlankLine) {
        out.emplace_back();
    }
    if (out.size() > before && isRoomEnd(out.back())) {
        out.back() += '~';
    } else {
        out.emplace_back("~");
    }
}

} // namespace

bool IsRoomEnd(const std::string& line) {
    return isRoomEnd(line);
}

std::size_t SkipRoom(const Lines& lines, std::size_t header) {
    for (std::size_t i = header; i < lines.size(); ++i) {
        if (isRoomEnd(lines[i])) {
            return i + 1;
        }
    }
    return lines.size();
}

std::size_t SkipRoomText(const Lines& lines, std::size_t i, std::size_t end) {
    std::vector<std::string> text;
    return readText(lines, i, std::min(end, lines.size()), text);
}

RecordRules RoomRecordRules() {
    RecordRules rules;
    rules.kind = AreaKind::World;
    rules.nameOffset = 1;
    rules.skip = SkipRoom;
    return rules;
}

namespace {

// Collects what the reader of one room cannot take in.
class Findings {
public:
    Findings(std::vector<ReadFinding>* out, std::string number) : m_out(out), m_number(std::move(number)) {}

    void add(std::size_t lineIndex, const std::string& what, bool lost = true) {
        if (m_out) {
            m_out->push_back(
                {"Room " + m_number + ", line " + std::to_string(lineIndex + 1) + ": " + what, lost});
        }
    }

private:
    std::vector<ReadFinding>* m_out;
    std::string m_number;
};

// A line as a finding quotes it: long lines are cut.
std::string quoted(const std::string& text) {
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) {
        return "\"" + text + "\"";
    }
    return "\"" + text.substr(0, kShown) + "...\"";
}

// A text that runs to the end of its room without its "~": the next write closes it, and the lines
// the text took in (the numbers line, blocks) are lost from their places.
void checkClosed(bool closed, std::size_t start, const char* what, Findings& findings) {
    if (!closed) {
        findings.add(start, std::string(what) + " has no closing \"~\" before the end of the room");
    }
}

// Reads the room whose record is span, telling findings what it passes over. Nothing outside the
// record is read: a room cut short reads as far as it goes.
RoomRecord readRoomAt(const Lines& lines, const RecordSpan& span, Findings& findings) {
    const std::size_t h = span.header;
    std::size_t end = span.end;
    const bool hasEnd = end > h + 1 && isRoomEnd(lines[end - 1]);
    if (hasEnd) {
        --end;
    }

    RoomRecord room;
    room.number = lines[h].substr(1);
    std::size_t i = h + 1;
    if (i < end) {
        room.name = beforeTilde(lines[i]);
        if (lines[i].find('~') == std::string::npos) {
            findings.add(i, "the name " + quoted(lines[i]) + " has no closing \"~\"");
        }
        ++i;
    } else {
        findings.add(h, "the room ends before its name line");
    }
    bool closed = true;
    const std::size_t descriptionStart = i;
    i = readText(lines, i, end, room.description, &closed);
    checkClosed(closed, descriptionStart, "the description", findings);
    if (i < end) {
        const std::string& numbers = lines[i];
        const std::size_t first = numbers.find(' ');
        room.zone = leadingNumber(numbers);
        if (first != std::string::npos) {
            const std::size_t second = numbers.find(' ', first + 1);
            room.flagsText = numbers.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                   : second - first - 1);
            room.flags = leadingNumber(*room.flagsText);
            if (!isPlainNumber(*room.flagsText)) {
                findings.add(i,
                             "flags " + quoted(*room.flagsText) +
                                 " are not a number; they are kept until the flags are changed",
                             false);
            }
            if (second != std::string::npos) {
                room.terrainText = numbers.substr(second + 1);
                room.terrain = leadingNumber(*room.terrainText);
                if (!isPlainNumber(*room.terrainText)) {
                    findings.add(i,
                                 "terrain " + quoted(*room.terrainText) +
                                     " is not a number; it is kept until the terrain is changed",
                                 false);
                }
            }
        }
        ++i;
    } else if (closed) {
        findings.add(std::min(i, span.end - 1), "the room ends before its numbers line");
    }

    std::array<bool, kDirectionCount> seen{};
    while (i < end) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == 'D') {
            const std::size_t blockStart = i;
            ExitSlot exit;
            i = readText(lines, i + 1, end, exit.description, &closed);
            checkClosed(closed, blockStart, ("the text of the exit block " + quoted(line)).c_str(), findings);
            if (i < end) {
                exit.keywords = beforeTilde(lines[i]);
                ++i;
            }
            if (i < end) {
                // Door flags and key are cut at the first two spaces; the destination is the rest.
                const std::string& numbers = lines[i];
                const std::size_t first = numbers.find(' ');
                exit.doorFlags = numbers.substr(0, first);
                if (first != std::string::npos) {
                    const std::size_t second = numbers.find(' ', first + 1);
                    exit.key = numbers.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                     : second - first - 1);
                    if (second != std::string::npos) {
                        exit.destination = numbers.substr(second + 1);
                    }
                }
                ++i;
            }
            // A direction the editor does not know ("D6", "Dx", "D") is read past and dropped.
            const bool known = line.size() >= 2 && line[1] >= '0' && line[1] <= '5';
            if (!known) {
                findings.add(blockStart, "the exit block " + quoted(line) + " will be dropped");
                continue;
            }
            const auto direction = static_cast<std::size_t>(line[1] - '0');
            if (!exit.inUse()) {
                findings.add(blockStart,
                             "the exit block " + quoted(line) + " has no destination and will be dropped");
            } else if (oneLineField(exit.destination).empty()) {
                findings.add(blockStart, "the exit block " + quoted(line) + " leads to " +
                                             quoted(exit.destination) +
                                             ", which is not a room number; the exit "
                                             "will be dropped");
            } else if (seen[direction]) {
                findings.add(blockStart, "the exit block " + quoted(line) +
                                             " repeats a direction and will replace the one before it");
            }
            seen[direction] = seen[direction] || exit.inUse();
            room.exits[direction] = std::move(exit);
        } else if (!line.empty() && line[0] == 'E') {
            const std::size_t blockStart = i;
            ExtraDescription extra;
            ++i;
            if (i < end) {
                extra.keywords = beforeTilde(lines[i]);
                ++i;
            }
            i = readText(lines, i, end, extra.description, &closed);
            checkClosed(closed, blockStart, "the extra description", findings);
            room.extras.push_back(std::move(extra));
        } else if (!line.empty() && line[0] == '#') {
            // A header where the room should have ended: the room before it has no "S" line.
            findings.add(i, quoted(line) +
                                " stands inside the room (the room has no \"S\" line before it) and "
                                "will be dropped");
            ++i;
        } else {
            findings.add(i, quoted(line) + " will be dropped");
            ++i; // not part of the grammar: dropped at the next write
        }
    }
    if (!hasEnd) {
        findings.add(span.end - 1, "the room has no \"S\" line; the next write adds one");
    }
    return room;
}

// A script trigger line ("T 24") that some servers put between rooms: they read it, the passes
// keep it.
bool isTriggerLine(const std::string& line) {
    if (line.size() < 3 || line[0] != 'T' || line[1] != ' ') {
        return false;
    }
    const std::size_t digits = line.find_first_not_of(' ', 1);
    return digits != std::string::npos &&
           std::all_of(line.begin() + static_cast<std::ptrdiff_t>(digits), line.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

bool isBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::optional<RoomRecord> ReadRoom(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    const RecordSpan* span = layout.find(lines, number);
    if (span == nullptr) {
        return std::nullopt;
    }
    Findings none(nullptr, number);
    return readRoomAt(lines, *span, none);
}

std::optional<RoomRecord> ReadRoomAt(const Lines& lines, const RecordSpan& span) {
    if (span.header >= lines.size() || span.end > lines.size() || span.end <= span.header) {
        return std::nullopt;
    }
    Findings none(nullptr, lines[span.header].substr(1));
    return readRoomAt(lines, span, none);
}

std::vector<std::string> UnreadableLines(const Lines& lines, const std::string& number) {
    std::vector<ReadFinding> found;
    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    if (const RecordSpan* span = layout.find(lines, number)) {
        Findings findings(&found, number);
        readRoomAt(lines, *span, findings);
    }
    std::vector<std::string> out;
    for (ReadFinding& finding : found) {
        out.push_back(std::move(finding.text));
    }
    return out;
}

std::vector<ReadFinding> WorldFindings(const Lines& lines) {
    std::vector<ReadFinding> out;
    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    std::set<std::string_view> numbers;
    for (const RecordSpan& span : layout.records) {
        const std::string number = lines[span.header].substr(1);
        Findings findings(&out, number);
        if (!numbers.insert(std::string_view(lines[span.header]).substr(1)).second) {
            findings.add(span.header,
                         "room " + number + " appears again; Quarven shows and changes only the first",
                         false);
            continue;
        }
        readRoomAt(lines, span, findings);
        for (std::size_t i = span.end; i < span.next; ++i) {
            if (!isBlankLine(lines[i]) && !isTriggerLine(lines[i])) {
                out.push_back({"Line " + std::to_string(i + 1) + ": " + quoted(lines[i]) +
                                   " stands between rooms; it is kept where it is",
                               false});
            }
        }
    }
    for (std::size_t i = layout.end.after; i < lines.size(); ++i) {
        if (!isBlankLine(lines[i])) {
            out.push_back({"Line " + std::to_string(i + 1) + ": " + quoted(lines[i]) + " and the " +
                               std::to_string(lines.size() - i - 1) +
                               " lines after it follow the end of the file and will be dropped",
                           true});
            break;
        }
    }
    return out;
}

std::vector<std::string> UnreadableRooms(const Lines& lines) {
    std::vector<std::string> out;
    for (ReadFinding& finding : WorldFindings(lines)) {
        out.push_back(std::move(finding.text));
    }
    return out;
}

std::string UnreadableLinesMessage(const std::string& file, const std::vector<std::string>& findings,
                                   std::size_t limit) {
    if (findings.empty()) {
        return {};
    }
    std::string message = "Some lines of " + file +
                          " cannot be read by Quarven. What happens to them when the room holding them is "
                          "changed:\n";
    const std::size_t shown = std::min(limit, findings.size());
    for (std::size_t i = 0; i < shown; ++i) {
        message += findings[i];
        message += '\n';
    }
    if (findings.size() > shown) {
        message += "... and " + std::to_string(findings.size() - shown) + " more\n";
    }
    message.pop_back();
    return message;
}

Lines WriteRoom(const RoomRecord& room, long long zoneNumber) {
    Lines out;
    out.reserve(6 + room.description.size() + 6 * 6 + room.extras.size() * 5);
    out.push_back("#" + room.number);
    out.push_back(oneLineField(room.name) + "~");
    writeText(out, room.description, true);
    // Flags and terrain as read stay as they stand; the zone is always the open zone's.
    out.push_back(std::to_string(zoneNumber) + " " + room.flagsText.value_or(std::to_string(room.flags)) +
                  " " + room.terrainText.value_or(std::to_string(room.terrain)));
    for (std::size_t d = 0; d < room.exits.size(); ++d) {
        const ExitSlot& exit = room.exits[d];
        // A destination that is nothing once its "~" is left out (a "~" read from a file) would be
        // written as an exit without one, which reads as no exit: it is dropped now, as the
        // findings say, so that a second write writes the same.
        if (!exit.inUse() || oneLineField(exit.destination).empty()) {
            continue;
        }
        out.push_back("D" + std::to_string(d));
        writeText(out, exit.description, false);
        out.push_back(oneLineField(exit.keywords) + "~");
        out.push_back(oneLineField(exit.doorFlags) + " " + oneLineField(exit.key) + " " +
                      oneLineField(exit.destination));
    }
    for (const ExtraDescription& extra : room.extras) {
        out.emplace_back("E");
        out.push_back(oneLineField(extra.keywords) + "~");
        writeText(out, extra.description, true);
    }
    out.emplace_back("S");
    return out;
}

Lines NewRoomBody(long long zoneNumber) {
    return {"New Room~", "Guess what?", "This is a new room!", "~", std::to_string(zoneNumber) + " 0 0", "S"};
}

void CheckRoomCodes(const RoomRecord& room, const DefTable& defs) {
    if (!room.terrainText || isPlainNumber(*room.terrainText)) {
        CheckTerrainValue(room.terrain, defs);
    }
}

void CheckTerrainValue(long long terrain, const DefTable& defs) {
    defs.ValueToName(kTerrainDef, terrain);
}

namespace {

constexpr std::size_t kNotAsWritten = std::string_view::npos;

bool hasTilde(std::string_view text) {
    return std::memchr(text.data(), '~', text.size()) != nullptr;
}

bool isRoomEndView(std::string_view line) {
    return !line.empty() && line[0] == 'S' && line.find_first_not_of(' ', 1) == std::string_view::npos;
}

// A one-line field as the writer leaves it: text without a "~", then the "~" that ends it.
bool isWrittenField(std::string_view line) {
    return !line.empty() && line.back() == '~' && !hasTilde(line.substr(0, line.size() - 1));
}

// An exit's numbers line the reader cuts into door flags, key and a destination that the writer
// puts back as they stand: two spaces, something after the second, no "~" anywhere.
bool isWrittenExitNumbers(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    return second != std::string_view::npos && second + 1 < line.size() && !hasTilde(line);
}

// The line after a text that starts at lines[i] and that writeText would write again as it stands
// (readText then writeText), or kNotAsWritten. Lines hold no line breaks.
std::size_t skipWrittenText(const std::vector<std::string_view>& lines, std::size_t i, std::size_t end,
                            bool emptyAsBlankLine) {
    const std::size_t first = i;
    for (; i < end; ++i) {
        const std::string_view line = lines[i];
        const void* found = std::memchr(line.data(), '~', line.size());
        if (found == nullptr) {
            continue;
        }
        const auto tilde = static_cast<std::size_t>(static_cast<const char*>(found) - line.data());
        if (tilde + 1 != line.size()) {
            return kNotAsWritten; // text after the "~" is not written again
        }
        if (tilde > 0) {
            // Only a last line that reads as an "S" line carries the "~" (writeText).
            return isRoomEndView(line.substr(0, tilde)) ? i + 1 : kNotAsWritten;
        }
        const std::size_t count = i - first;
        if (count == 0) {
            // No text: the writer puts a blank line before the "~" where emptyAsBlankLine.
            return emptyAsBlankLine ? kNotAsWritten : i + 1;
        }
        if (count == 1 && lines[first].empty()) {
            // A single blank line reads as no text.
            return emptyAsBlankLine ? i + 1 : kNotAsWritten;
        }
        return isRoomEndView(lines[i - 1]) ? kNotAsWritten : i + 1;
    }
    return kNotAsWritten; // unclosed: the writer closes it
}

} // namespace

RoomAsWritten CheckRoomAsWritten(const std::vector<std::string_view>& lines, std::size_t header,
                                 std::size_t end, std::string_view zoneText) {
    RoomAsWritten result;
    // Header, name, text, numbers line and the bare "S" the writer ends a room with.
    if (end > lines.size() || end < header + 5 || lines[end - 1] != "S") {
        return result;
    }
    const std::size_t last = end - 1;
    if (!isWrittenField(lines[header + 1])) {
        return result;
    }
    std::size_t i = skipWrittenText(lines, header + 2, last, true);
    if (i >= last) {
        return result;
    }
    // The zone is always written as the open zone's; flags and terrain as they stand.
    const std::string_view numbers = lines[i];
    if (numbers.size() <= zoneText.size() || numbers.compare(0, zoneText.size(), zoneText) != 0 ||
        numbers[zoneText.size()] != ' ') {
        return result;
    }
    const std::size_t second = numbers.find(' ', zoneText.size() + 1);
    if (second == std::string_view::npos) {
        return result;
    }
    const std::string_view terrainText = numbers.substr(second + 1);
    ++i;
    // Exits in ascending directions (the writer's order, none twice), each with its keywords and
    // a destination, then the extra descriptions.
    int direction = -1;
    while (i < last && lines[i].size() == 2 && lines[i][0] == 'D' && lines[i][1] >= '0' &&
           lines[i][1] <= '5' && lines[i][1] - '0' > direction) {
        direction = lines[i][1] - '0';
        i = skipWrittenText(lines, i + 1, last, false);
        if (i == kNotAsWritten || i + 2 > last || !isWrittenField(lines[i]) ||
            !isWrittenExitNumbers(lines[i + 1])) {
            return result;
        }
        i += 2;
    }
    while (i < last && lines[i] == "E") {
        if (i + 2 > last || !isWrittenField(lines[i + 1])) {
            return result;
        }
        i = skipWrittenText(lines, i + 2, last, true);
        if (i == kNotAsWritten) {
            return result;
        }
    }
    if (i != last) {
        return result;
    }
    result.asWritten = true;
    result.namesTerrain = isPlainNumber(terrainText);
    result.terrain = result.namesTerrain ? leadingNumber(terrainText) : 0;
    return result;
}

RoomForm ToRoomForm(const RoomRecord& room, const DefTable& defs) {
    RoomForm form;
    form.number = room.number;
    form.name = room.name;
    form.description = room.description;
    // Text that is not a number has no names: the builder sees it as it stands, and no lookup of
    // a made-up value can end the program.
    if (room.flagsText && !isPlainNumber(*room.flagsText)) {
        form.flagNames = *room.flagsText;
    } else {
        form.flagNames = defs.ValueToNames(kRoomFlagsDef, room.flags);
    }
    if (room.terrainText && !isPlainNumber(*room.terrainText)) {
        form.terrainName = UnlistedTerrainName(*room.terrainText);
    } else {
        form.terrainName = defs.ValueToName(kTerrainDef, room.terrain);
    }
    form.exits = room.exits;
    form.extras = room.extras;
    return form;
}

std::string UnlistedTerrainName(const std::string& terrainText) {
    const std::size_t last = terrainText.find_last_not_of(' ');
    if (last == std::string::npos) {
        return "(not listed)";
    }
    return terrainText.substr(0, last + 1) + " (not listed)";
}

RoomRecord FromRoomForm(const RoomForm& form, const DefTable& defs) {
    RoomRecord room;
    room.number = form.number;
    room.name = form.name;
    room.description = form.description;
    room.flags = defs.NamesToSum(kRoomFlagsDef, form.flagNames);
    room.terrain = defs.NameToValue(kTerrainDef, form.terrainName).value_or(0);
    room.exits = form.exits;
    room.extras = form.extras;
    return room;
}

bool IsExitNumber(std::string_view text) {
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

std::vector<std::string> TextToLines(const std::string& text) {
    return splitLines(text);
}

} // namespace quarven
