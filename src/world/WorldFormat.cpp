#include "world/WorldFormat.h"

#include "store/TextFile.h"

#include <string_view>

namespace quarven {

namespace {

constexpr const char* kRoomFlagsDef = "RoomFlags.def";
constexpr const char* kTerrainDef = "WorldTerrain.def";

bool isRoomEnd(const std::string& line) {
    return line == "S" || line == "S ";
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
// holding "~" later on (its text before the "~" is the last line). Stops at end as well. A single
// empty line is an empty text. Returns the index of the line after the one that ended the text.
std::size_t readText(const Lines& lines, std::size_t i, std::size_t end, std::vector<std::string>& text) {
    text.clear();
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
        break;
    }
    if (text.size() == 1 && text.front().empty()) {
        text.clear();
    }
    return i;
}

// A field written on one line must not carry a line break or the "~" that ends it in the file.
std::string oneLineField(const std::string& text) {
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
// "~" (which would end the text early) is left out.
Lines textLines(const std::vector<std::string>& text) {
    Lines out;
    for (const std::string& line : text) {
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
        out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
}

void writeText(Lines& out, const std::vector<std::string>& text, bool emptyAsBlankLine) {
    Lines lines = textLines(text);
    if (lines.empty() && emptyAsBlankLine) {
        lines.emplace_back();
    }
    out.insert(out.end(), lines.begin(), lines.end());
}

} // namespace

std::size_t SkipRoom(const Lines& lines, std::size_t header) {
    for (std::size_t i = header; i < lines.size(); ++i) {
        if (isRoomEnd(lines[i])) {
            return i + 1;
        }
    }
    return lines.size();
}

RecordRules RoomRecordRules() {
    RecordRules rules;
    rules.kind = AreaKind::World;
    rules.nameOffset = 1;
    rules.skip = SkipRoom;
    return rules;
}

std::optional<RoomRecord> ReadRoom(const Lines& lines, const std::string& number) {
    const std::string header = "#" + number;
    std::size_t h = 0;
    while (h < lines.size() && lines[h] != header) {
        ++h;
    }
    if (h == lines.size()) {
        return std::nullopt;
    }
    // The record ends at its "S" line; nothing past it is read, however short the record is.
    std::size_t end = SkipRoom(lines, h);
    if (end > h + 1 && isRoomEnd(lines[end - 1])) {
        --end;
    }

    RoomRecord room;
    room.number = number;
    std::size_t i = h + 1;
    if (i < end) {
        room.name = beforeTilde(lines[i]);
        ++i;
    }
    i = readText(lines, i, end, room.description);
    if (i < end) {
        const std::string& numbers = lines[i];
        const std::size_t first = numbers.find(' ');
        room.zone = leadingNumber(numbers);
        if (first != std::string::npos) {
            const std::size_t second = numbers.find(' ', first + 1);
            room.flags = leadingNumber(std::string_view(numbers).substr(first + 1, second - first - 1));
            if (second != std::string::npos) {
                room.terrain = leadingNumber(std::string_view(numbers).substr(second + 1));
            }
        }
        ++i;
    }

    while (i < end) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == 'D') {
            ExitSlot exit;
            i = readText(lines, i + 1, end, exit.description);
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
            if (known) {
                room.exits[static_cast<std::size_t>(line[1] - '0')] = std::move(exit);
            }
        } else if (!line.empty() && line[0] == 'E') {
            ExtraDescription extra;
            ++i;
            if (i < end) {
                extra.keywords = beforeTilde(lines[i]);
                ++i;
            }
            i = readText(lines, i, end, extra.description);
            room.extras.push_back(std::move(extra));
        } else {
            ++i; // not part of the grammar: dropped at the next write
        }
    }
    return room;
}

Lines WriteRoom(const RoomRecord& room, long long zoneNumber) {
    Lines out;
    out.push_back("#" + room.number);
    out.push_back(oneLineField(room.name) + "~");
    writeText(out, room.description, true);
    out.emplace_back("~");
    out.push_back(std::to_string(zoneNumber) + " " + std::to_string(room.flags) + " " +
                  std::to_string(room.terrain));
    for (std::size_t d = 0; d < room.exits.size(); ++d) {
        const ExitSlot& exit = room.exits[d];
        if (!exit.inUse()) {
            continue;
        }
        out.push_back("D" + std::to_string(d));
        writeText(out, exit.description, false);
        out.emplace_back("~");
        out.push_back(oneLineField(exit.keywords) + "~");
        out.push_back(oneLineField(exit.doorFlags) + " " + oneLineField(exit.key) + " " +
                      oneLineField(exit.destination));
    }
    for (const ExtraDescription& extra : room.extras) {
        out.emplace_back("E");
        out.push_back(oneLineField(extra.keywords) + "~");
        writeText(out, extra.description, true);
        out.emplace_back("~");
    }
    out.emplace_back("S");
    return out;
}

Lines NewRoomBody(long long zoneNumber) {
    return {"New Room~", "Guess what?", "This is a new room!", "~", std::to_string(zoneNumber) + " 0 0", "S"};
}

RoomForm ToRoomForm(const RoomRecord& room, const DefTable& defs) {
    RoomForm form;
    form.number = room.number;
    form.name = room.name;
    form.description = room.description;
    form.flagNames = defs.ValueToNames(kRoomFlagsDef, room.flags);
    form.terrainName = defs.ValueToName(kTerrainDef, room.terrain);
    form.exits = room.exits;
    form.extras = room.extras;
    return form;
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

std::vector<std::string> TextToLines(const std::string& text) {
    return splitLines(text);
}

} // namespace quarven
