#include "world/RoomEditor.h"

#include "store/FatalError.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarven {

namespace {

constexpr const char* kMissingSuffix = " is missing or has been moved.";
constexpr int kRoomsPerZone = 100;

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number as the builder types it: digits only, leading zeros allowed ("001" is room 1). nullopt
// for anything else and for numbers a long long cannot hold.
std::optional<long long> typedValue(const std::string& text) {
    if (!allDigits(text)) {
        return std::nullopt;
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A number as a header holds it: blanks after the digits do not count ("#3001 " is room 3001).
std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

std::optional<long long> storedValue(const std::string& text) {
    return typedValue(withoutTrailingBlanks(text));
}

// The largest zone whose room 99 a long long holds.
constexpr long long kLargestZone = (std::numeric_limits<long long>::max() - 99) / 100;

// The last room number of a zone, its number followed by "99"; the largest number held when
// that is beyond it, and -1 (no number at all) for a negative zone.
long long lastNumberOf(long long zoneNumber) {
    if (zoneNumber < 0) {
        return -1;
    }
    if (zoneNumber > kLargestZone) {
        return std::numeric_limits<long long>::max();
    }
    return zoneNumber * 100 + 99;
}

// The suffix of a room number: its last two digits as a number (zone 0's room 5 has suffix 5).
int suffixOf(const std::string& number) {
    std::string digits;
    for (char c : withoutTrailingBlanks(number)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else {
            digits.clear();
        }
    }
    if (digits.empty()) {
        return 0;
    }
    if (digits.size() > 2) {
        digits.erase(0, digits.size() - 2);
    }
    return std::stoi(digits);
}

std::string twoDigits(int suffix) {
    const std::string digits = std::to_string(suffix);
    return digits.size() < 2 ? "0" + digits : digits;
}

// A new room's number: the zone number followed by the two-digit suffix, as text, so that zone 0
// numbers its rooms "000" to "099" like its skeleton room and no arithmetic can overflow.
std::string roomNumber(long long zoneNumber, int suffix) {
    return std::to_string(zoneNumber) + twoDigits(suffix);
}

} // namespace

std::string ChooseNewSuffix(const std::vector<std::string>& listNumbers) {
    int previous = -1;
    for (const std::string& number : listNumbers) {
        const int suffix = suffixOf(number);
        if (suffix > previous + 1) {
            break;
        }
        previous = suffix;
    }
    int chosen = previous + 1;
    // The walk assumes ascending numbers; in a list out of order its gap may be taken already.
    auto taken = [&](int suffix) {
        return std::any_of(listNumbers.begin(), listNumbers.end(),
                           [&](const std::string& n) { return suffixOf(n) == suffix; });
    };
    if (chosen >= kRoomsPerZone || taken(chosen)) {
        chosen = 0;
        while (chosen < kRoomsPerZone && taken(chosen)) {
            ++chosen;
        }
    }
    if (chosen >= kRoomsPerZone) {
        return "100";
    }
    return twoDigits(chosen);
}

NumberCheck CheckNewNumber(const std::string& typed, long long zoneNumber, const std::string& loadedHeader,
                           const std::vector<std::string>& listNumbers) {
    const std::string loaded = loadedHeader.empty() ? std::string() : loadedHeader.substr(1);
    const std::optional<long long> value = typedValue(typed);
    // Numbers are compared, not texts: "03001" and "3001 " are room 3001, "000" and "0" room 0.
    if (typed == loaded || (value && value == storedValue(loaded))) {
        return NumberCheck::Unchanged;
    }
    if (!value || *value > lastNumberOf(zoneNumber)) {
        return NumberCheck::Invalid;
    }
    for (const std::string& number : listNumbers) {
        if (number == typed || storedValue(number) == value) {
            return NumberCheck::Taken;
        }
    }
    return NumberCheck::Accepted;
}

std::optional<std::string> NewRoomNumber(long long zoneNumber, const std::string& suffix) {
    // Every number of the zone, up to its room 99, must be one the program can hold.
    if (zoneNumber < 0 || zoneNumber > kLargestZone) {
        return std::nullopt;
    }
    return roomNumber(zoneNumber, suffixOf(suffix));
}

namespace {

// True for a record cut short by the file's end before its "S" line (only the last record can
// be: one in the middle runs on to the next "S"). A room written right after it would be read as
// part of it, so new rooms go before it.
bool cutShort(const Lines& lines, const RecordSpan& span) {
    return SkipRoom(lines, span.header) != span.end;
}

} // namespace

Lines MoveRoom(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
               const Lines& roomLines) {
    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    const RecordSpan* moved = loadedHeader.empty() ? nullptr : layout.find(lines, loadedHeader.substr(1));

    // The room goes with the lines between it and the next room (trigger lines are its own).
    Lines room = roomLines;
    if (moved != nullptr) {
        room.insert(room.end(), at(moved->end), at(moved->next));
    }

    Lines out;
    out.reserve(lines.size() + roomLines.size());
    // Lines before the first record stay first.
    const std::size_t first = layout.records.empty() ? layout.end.begin : layout.records.front().header;
    out.insert(out.end(), lines.begin(), at(first));
    const int newSuffix = suffixOf(newNumber);
    int previous = -1;
    bool written = false;
    std::size_t lastStart = out.size();
    bool lastCutShort = false;
    for (const RecordSpan& span : layout.records) {
        if (&span == moved) {
            continue;
        }
        const int suffix = suffixOf(lines[span.header]);
        if (!written && newSuffix > previous && newSuffix < suffix) {
            out.insert(out.end(), room.begin(), room.end());
            written = true;
        }
        previous = suffix;
        lastStart = out.size();
        lastCutShort = cutShort(lines, span);
        out.insert(out.end(), at(span.header), at(span.next));
    }
    if (!written) {
        const auto place = lastCutShort ? out.begin() + static_cast<std::ptrdiff_t>(lastStart) : out.end();
        out.insert(place, room.begin(), room.end());
    }
    // Whatever end the file had, it now ends as the editor writes it.
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

std::optional<Lines> InsertRoom(const Lines& lines, long long zoneNumber, const std::string& suffix,
                                const Lines& body) {
    const int newSuffix = suffixOf(suffix);
    Lines room;
    room.reserve(body.size() + 1);
    room.push_back("#" + roomNumber(zoneNumber, newSuffix));
    room.insert(room.end(), body.begin(), body.end());

    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    std::size_t insertAt = 0;
    if (newSuffix != 0) {
        const RecordSpan* previous = layout.find(lines, roomNumber(zoneNumber, newSuffix - 1));
        if (previous == nullptr) {
            return std::nullopt;
        }
        // After the previous room and the lines that belong to it (before it when it is cut short).
        insertAt = cutShort(lines, *previous) ? previous->header : previous->next;
    }
    Lines out;
    out.reserve(layout.end.after + room.size());
    out.insert(out.end(), lines.begin(), at(insertAt));
    out.insert(out.end(), room.begin(), room.end());
    out.insert(out.end(), at(insertAt), at(layout.end.after));
    return out;
}

Lines RemoveRoomLines(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    const RecordSpan* span = layout.find(lines, number);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    if (span == nullptr) {
        return UpToEndMarker(lines);
    }
    // The room and the lines between it and the next room go.
    Lines out(lines.begin(), at(span->header));
    out.insert(out.end(), at(span->next), at(layout.end.after));
    return out;
}

Lines CommitEveryRoom(const Lines& read, long long zoneNumber, const DefTable& defs) {
    // A name "$" is written as the line "$~": in a file without its end it would become the end.
    // A file with its end (nearly every one) is walked as it stands, without a copy.
    std::optional<Lines> withEnd;
    if (FindFileEnd(read).begin == read.size()) {
        if (ScanRecords(read, SkipRoom).records.empty()) {
            return read;
        }
        withEnd = WithFileEnd(read);
    }
    const Lines& lines = withEnd ? *withEnd : read;
    const RecordLayout layout = ScanRecords(lines, SkipRoom);
    if (layout.records.empty()) {
        return read;
    }
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    Lines out;
    out.reserve(layout.end.after + layout.records.size());
    out.insert(out.end(), lines.begin(), at(layout.records.front().header));
    std::unordered_set<std::string_view> committed;
    committed.reserve(layout.records.size());
    for (const RecordSpan& span : layout.records) {
        const std::string_view number = std::string_view(lines[span.header]).substr(1);
        if (!committed.insert(number).second) {
            // The editor loads and commits the first room of a number, never this one.
            out.insert(out.end(), at(span.header), at(span.next));
            continue;
        }
        std::optional<RoomRecord> room = ReadRoomAt(lines, span);
        // Loaded into the form and committed unchanged, the room is written back as read: every
        // name is as loaded, so the stored codes stay (RoomEditor::recordOf), and it keeps its
        // header's number. Loading it ends the program where the form would.
        CheckRoomCodes(*room, defs);
        room->number = std::string(number);
        Lines written = WriteRoom(*room, zoneNumber);
        out.insert(out.end(), std::make_move_iterator(written.begin()),
                   std::make_move_iterator(written.end()));
        out.insert(out.end(), at(span.end), at(span.next));
    }
    out.insert(out.end(), at(layout.end.begin), at(layout.end.after));
    return out;
}

namespace {

using LineViews = std::vector<std::string_view>;

// A file's lines as views into its bytes, as splitLines would split them.
struct FileLines {
    std::string_view bytes;
    LineViews lines;
    // Lines below this index are views into bytes, one after the other; the others (an end an
    // editor adds, "#9999" in place of another end header) are not.
    std::size_t inBytes = 0;
    // Every line in bytes is ended by CR LF, the last one too.
    bool crLfOnly = true;
};

FileLines splitViews(std::string_view bytes) {
    FileLines file;
    file.bytes = bytes;
    LineViews& lines = file.lines;
    const char* const data = bytes.data();
    const std::size_t n = bytes.size();
    lines.reserve(n / 24 + 16);
    std::size_t start = 0;
    bool crLfOnly = true;
    // The line before a line end at `at` (a CR, a CR LF or a lone LF) ends there.
    const auto lineEnd = [&lines, &start, &crLfOnly, data, n](std::size_t at) {
        lines.emplace_back(data + start, at - start);
        const bool crLf = data[at] == '\r' && at + 1 < n && data[at + 1] == '\n';
        crLfOnly = crLfOnly && crLf;
        start = at + (crLf ? 2 : 1);
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time (the last ones padded): most bytes of a file are not line ends. The
    // LF of a CR LF is no line end of its own.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    unsigned crBefore = 0;
    for (std::size_t i = 0; i < n; i += 16) {
        __m128i block;
        if (n - i >= 16) {
            block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        } else {
            char last[16] = {};
            std::memcpy(last, data + i, n - i);
            block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last));
        }
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        unsigned ends = crs | (lfs & ~((crs << 1) | crBefore));
        crBefore = crs >> 15;
        while (ends != 0) {
            lineEnd(i + static_cast<std::size_t>(std::countr_zero(ends)));
            ends &= ends - 1;
        }
    }
#else
    for (std::size_t i = 0; i < n; ++i) {
        if ((data[i] == '\n' || data[i] == '\r') && i >= start) {
            lineEnd(i);
        }
    }
#endif
    if (start < n) {
        lines.emplace_back(data + start, n - start);
        crLfOnly = false;
    }
    file.crLfOnly = crLfOnly;
    file.inBytes = lines.size();
    return file;
}

bool isHeaderView(std::string_view line) {
    return !line.empty() && line[0] == '#';
}

// FindFileEnd of the views.
FileEnd fileEndOf(const LineViews& lines) {
    for (std::size_t i = lines.size(); i > 0; --i) {
        if (lines[i - 1] == "$~" || lines[i - 1] == "$") {
            const std::size_t marker = i - 1;
            const bool header = marker > 0 && isHeaderView(lines[marker - 1]);
            return {header ? marker - 1 : marker, marker + 1};
        }
    }
    return {lines.size(), lines.size()};
}

// SkipRoom of the views, held to the record as ScanRecords holds it.
std::size_t roomEndOf(const LineViews& lines, std::size_t header, std::size_t limit) {
    std::size_t i = header;
    while (i < limit && !(!lines[i].empty() && lines[i][0] == 'S' &&
                          lines[i].find_first_not_of(' ', 1) == std::string_view::npos)) {
        ++i;
    }
    // An "S" line at or past the file's end leaves the record at the end.
    return i < limit ? i + 1 : limit;
}

// The room numbers met so far, as views into the file: a set without an allocation per number
// (open addressing, at most half full).
class NumberSet {
public:
    // Adds number; false when it was there already.
    bool insert(std::string_view number) {
        if ((m_count + 1) * 2 > m_slots.size()) {
            grow();
        }
        if (!place(number)) {
            return false;
        }
        ++m_count;
        return true;
    }

private:
    bool place(std::string_view number) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = std::hash<std::string_view>()(number) & mask;; at = (at + 1) & mask) {
            std::string_view& slot = m_slots[at];
            if (slot.data() == nullptr) {
                slot = number;
                return true;
            }
            if (slot == number) {
                return false;
            }
        }
    }

    void grow() {
        std::vector<std::string_view> old = std::move(m_slots);
        m_slots.assign(std::max<std::size_t>(64, old.size() * 2), std::string_view());
        for (const std::string_view number : old) {
            if (number.data() != nullptr) {
                place(number);
            }
        }
    }

    // Empty slots hold no view at all (a null data pointer); a number is never that, even "".
    std::vector<std::string_view> m_slots;
    std::size_t m_count = 0;
};

// Appends lines [from, to) as joinLines writes them. Lines in the bytes ended by CR LF are copied
// in runs, as they stand.
void appendLines(std::string& out, const FileLines& file, std::size_t from, std::size_t to) {
    const LineViews& lines = file.lines;
    const auto runEnd = [&](std::size_t last) { return lines[last].data() + lines[last].size() + 2; };
    if (file.crLfOnly && from < to && to <= file.inBytes) {
        out.append(lines[from].data(), static_cast<std::size_t>(runEnd(to - 1) - lines[from].data()));
        return;
    }
    const auto endedByCrLf = [&](std::size_t j) {
        const auto end = static_cast<std::size_t>(lines[j].data() - file.bytes.data()) + lines[j].size();
        return end + 1 < file.bytes.size() && file.bytes[end] == '\r' && file.bytes[end + 1] == '\n';
    };
    std::size_t i = from;
    while (i < to) {
        std::size_t j = i;
        while (j < to && j < file.inBytes && endedByCrLf(j)) {
            ++j;
        }
        if (j > i) {
            out.append(lines[i].data(), static_cast<std::size_t>(runEnd(j - 1) - lines[i].data()));
            i = j;
            continue;
        }
        out.append(lines[i]);
        out.append("\r\n");
        ++i;
    }
}

} // namespace

std::string NormalizeWorldBytes(std::string_view bytes, long long zoneNumber, const DefTable& defs) {
    FileLines file = splitViews(bytes);
    LineViews& lines = file.lines;
    std::string out;
    out.reserve(bytes.size() + lines.size() + 64);
    // The lines as the working copy holds them (WorkingCopyLinesFrom).
    FileEnd end = fileEndOf(lines);
    if (end.begin + 1 < end.after && end.begin + 1 < lines.size() &&
        lines[end.begin].substr(0, 4) == "#999" && lines[end.begin + 1] == "$~") {
        lines[end.begin] = "#9999";
        file.inBytes = end.begin;
    }
    const auto firstHeader = [&]() {
        std::size_t i = 0;
        while (i < end.begin && !isHeaderView(lines[i])) {
            ++i;
        }
        return i;
    };
    std::size_t i = firstHeader();
    if (i == end.begin) {
        // A file without rooms is left as it is.
        appendLines(out, file, 0, lines.size());
        return out;
    }
    if (end.begin == lines.size()) {
        // A name "$" is written as the line "$~": in a file without its end it would become the end.
        lines.emplace_back("#9999");
        lines.emplace_back("$~");
        end = {lines.size() - 2, lines.size()};
    }
    const std::size_t limit = end.begin;
    appendLines(out, file, 0, i);
    const std::string zoneText = std::to_string(zoneNumber);
    NumberSet committed;
    // Terrain values already looked up: most rooms of a file share a few.
    std::vector<long long> knownTerrain;
    while (i < limit) {
        const std::size_t header = i;
        const std::size_t roomEnd = roomEndOf(lines, header, limit);
        std::size_t next = roomEnd;
        while (next < limit && !isHeaderView(lines[next])) {
            ++next;
        }
        i = next;
        const std::string_view number = lines[header].substr(1);
        if (!committed.insert(number)) {
            // The editor loads and commits the first room of a number, never this one.
            appendLines(out, file, header, next);
            continue;
        }
        const RoomAsWritten asWritten = CheckRoomAsWritten(lines, header, roomEnd, zoneText);
        if (asWritten.asWritten) {
            if (asWritten.namesTerrain && std::find(knownTerrain.begin(), knownTerrain.end(),
                                                    asWritten.terrain) == knownTerrain.end()) {
                CheckTerrainValue(asWritten.terrain, defs);
                knownTerrain.push_back(asWritten.terrain);
            }
            appendLines(out, file, header, next);
            continue;
        }
        // Loaded into the form and committed unchanged (see CommitEveryRoom).
        const Lines record(lines.begin() + static_cast<std::ptrdiff_t>(header),
                           lines.begin() + static_cast<std::ptrdiff_t>(roomEnd));
        std::optional<RoomRecord> room = ReadRoomAt(record, {0, record.size(), record.size()});
        CheckRoomCodes(*room, defs);
        room->number = std::string(number);
        for (const std::string& line : WriteRoom(*room, zoneNumber)) {
            out += line;
            out += "\r\n";
        }
        appendLines(out, file, roomEnd, next);
    }
    appendLines(out, file, end.begin, end.after);
    return out;
}

int LastEntryStartingWith(const std::vector<ListEntry>& entries, const std::string& numberText) {
    int found = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.compare(0, numberText.size(), numberText) == 0) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

int EntryIndexForNumber(const std::vector<ListEntry>& entries, const std::string& numberText) {
    for (std::size_t i = entries.size(); i > 0; --i) {
        if (entries[i - 1].number == numberText) {
            return static_cast<int>(i - 1);
        }
    }
    return LastEntryStartingWith(entries, numberText);
}

std::string EntryNumber(const std::string& entryText) {
    return entryText.substr(0, entryText.find(' '));
}

// --- RoomEditor ---

RoomEditor::RoomEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs,
                       std::string programDir)
    : m_zone(zone), m_settings(settings), m_defs(defs), m_programDir(std::move(programDir)),
      m_workingCopy(RoomRecordRules()) {}

OpenResult RoomEditor::Open() {
    m_terrainNames = m_defs.OfferedNames("WorldTerrain.def", m_settings.restrictFlags);
    m_list.clear();
    m_loadedHeader.clear();
    const OpenResult result = m_workingCopy.Open(m_zone, kMissingSuffix);
    m_open = result.opened();
    if (m_open) {
        GenerateList();
    }
    return result;
}

std::string RoomEditor::loadedNumber() const {
    return m_loadedHeader.empty() ? std::string() : m_loadedHeader.substr(1);
}

void RoomEditor::GenerateList() {
    m_list = m_open ? m_workingCopy.GenerateList() : std::vector<ListEntry>{};
}

std::string RoomEditor::UnreadableMessage() const {
    if (!m_open) {
        return {};
    }
    const std::optional<Lines> lines = m_workingCopy.read();
    if (!lines) {
        return {};
    }
    return UnreadableLinesMessage(m_zone.areaPath(AreaKind::World), UnreadableRooms(*lines));
}

std::vector<std::string> RoomEditor::listNumbers() const {
    std::vector<std::string> numbers;
    numbers.reserve(m_list.size());
    for (const ListEntry& entry : m_list) {
        numbers.push_back(EntryNumber(entry.text));
    }
    return numbers;
}

std::optional<RoomForm> RoomEditor::LoadRoom(const std::string& entryText) {
    if (!m_open) {
        return std::nullopt;
    }
    // The entry's number is its header as it stands, blanks after the digits included.
    std::string number = EntryNumber(entryText);
    for (const ListEntry& entry : m_list) {
        if (entry.text == entryText) {
            number = entry.number;
            break;
        }
    }
    const std::optional<Lines> lines = m_workingCopy.read();
    if (!lines) {
        return std::nullopt;
    }
    const std::optional<RoomRecord> room = ReadRoom(*lines, number);
    if (!room) {
        return std::nullopt;
    }
    RoomForm form = ToRoomForm(*room, m_defs);
    form.number = withoutTrailingBlanks(number);
    m_loadedHeader = "#" + number;
    m_loadedFlags = room->flags;
    m_loadedTerrain = room->terrain;
    m_loadedFlagsText = room->flagsText;
    m_loadedTerrainText = room->terrainText;
    m_loadedFlagNames = form.flagNames;
    m_loadedTerrainName = form.terrainName;
    return form;
}

RoomRecord RoomEditor::recordOf(const RoomForm& form) const {
    RoomRecord room = FromRoomForm(form, m_defs);
    if (form.flagNames == m_loadedFlagNames) {
        room.flags = m_loadedFlags;
        room.flagsText = m_loadedFlagsText;
    }
    if (form.terrainName == m_loadedTerrainName) {
        room.terrain = m_loadedTerrain;
        room.terrainText = m_loadedTerrainText;
    }
    return room;
}

RoomEditor::CommitResult RoomEditor::Commit(const RoomForm& form) {
    CommitResult result;
    if (!m_open || m_loadedHeader.empty()) {
        result.write = {false, "No room is loaded."};
        return result;
    }
    const std::string number = loadedNumber();
    RoomRecord room = recordOf(form);
    room.number = number;
    std::optional<WorkingCopy::TakenLines> taken = m_workingCopy.takeLinesForPass();
    std::optional<ReplacedRecord> replaced =
        taken ? ReplaceRecordAndList(std::move(taken->lines), number, m_workingCopy.rules(),
                                     WriteRoom(room, m_zone.zoneNumber),
                                     taken->layout ? &*taken->layout : nullptr)
              : std::nullopt;
    // Builders commit field after field: the working copy keeps what it wrote for the next pass,
    // and the list is the one the pass made of those lines rather than one of the file read again.
    result.write = replaced
                       ? m_workingCopy.writeKeeping(std::move(replaced->lines), std::move(replaced->layout))
                       : WriteResult{false, "Room #" + number + " is not in " + m_workingCopy.path()};
    if (result.write.ok && m_workingCopy.keptLines() != nullptr) {
        m_list = std::move(replaced->list);
    } else {
        GenerateList();
    }
    result.select = EntryIndexForNumber(m_list, number);
    return result;
}

RoomEditor::RenumberResult RoomEditor::Renumber(const RoomForm& form) {
    RenumberResult result;
    if (!m_open || m_loadedHeader.empty()) {
        result.write = {false, "No room is loaded."};
        return result;
    }
    result.check = CheckNewNumber(form.number, m_zone.zoneNumber, m_loadedHeader, listNumbers());
    if (result.check == NumberCheck::Unchanged) {
        return result;
    }
    if (result.check != NumberCheck::Accepted) {
        result.select = EntryIndexForNumber(m_list, loadedNumber());
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    RoomRecord room = recordOf(form);
    room.number = form.number;
    result.write = m_workingCopy.write(
        MoveRoom(*lines, m_loadedHeader, form.number, WriteRoom(room, m_zone.zoneNumber)));
    GenerateList();
    if (result.write.ok) {
        m_loadedHeader = "#" + form.number;
    }
    result.select = EntryIndexForNumber(m_list, loadedNumber());
    return result;
}

RoomEditor::AddResult RoomEditor::AddRoom(const std::optional<std::string>& cloneNumber) {
    AddResult result;
    if (!m_open) {
        result.write = {false, "The room editor is not open."};
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    const std::string suffix = ChooseNewSuffix(listNumbers());

    Lines body;
    if (cloneNumber) {
        const std::optional<Lines> cloned = CloneBody(*lines, *cloneNumber, SkipRoom);
        if (!cloned) {
            result.write = {false, "Room " + *cloneNumber + " is not in the working copy."};
            return result;
        }
        // clone.tmp is only a buffer: when it cannot be written the body in hand serves.
        WriteCloneBuffer(m_programDir, *cloned);
        body = ReadCloneBuffer(m_programDir).value_or(*cloned);
    }
    const std::optional<std::string> number =
        suffix == "100" ? std::nullopt : NewRoomNumber(m_zone.zoneNumber, suffix);
    if (!number) {
        result.zoneFull = true;
        return result;
    }
    if (!cloneNumber) {
        body = NewRoomBody(m_zone.zoneNumber);
    }

    // The clone of a room cut short before its "S" line would run on into the room written after
    // it and take that room in: the new room gets the "S" that ends it.
    if (std::none_of(body.begin(), body.end(), IsRoomEnd)) {
        body.emplace_back("S");
    }

    result.number = *number;
    std::optional<Lines> updated = InsertRoom(*lines, m_zone.zoneNumber, suffix, body);
    if (!updated) {
        // The room before the gap is not where its number says (numbers out of order or from
        // another zone): put the new room in suffix order instead of giving up.
        Lines room{"#" + result.number};
        room.insert(room.end(), body.begin(), body.end());
        updated = MoveRoom(*lines, std::string(), result.number, room);
    }
    result.write = m_workingCopy.write(*updated);
    GenerateList();
    result.select = EntryIndexForNumber(m_list, result.number);
    return result;
}

RoomEditor::RemoveResult RoomEditor::RemoveRoom(std::string number, int selectedIndex) {
    RemoveResult result;
    if (!m_open || selectedIndex < 0) {
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    result.write = m_workingCopy.write(RemoveRoomLines(*lines, number));
    GenerateList();
    if (!result.write.ok) {
        result.select = std::min(selectedIndex, static_cast<int>(m_list.size()) - 1);
        return result;
    }
    if ("#" + number == m_loadedHeader) {
        m_loadedHeader.clear();
    }
    if (m_list.empty()) {
        // A zone always keeps at least one room.
        const AddResult added = AddRoom();
        result.write = added.write;
        result.select = added.select;
        return result;
    }
    result.select = std::clamp(selectedIndex - 1, 0, static_cast<int>(m_list.size()) - 1);
    return result;
}

} // namespace quarven
