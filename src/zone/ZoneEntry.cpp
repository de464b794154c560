#include "zone/ZoneEntry.h"

#include "zone/ZoneCommand.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace quarven {

namespace {

constexpr const char* kLoadSlotDef = "LoadSlot.def";
constexpr std::size_t kKeyLength = 8;
constexpr std::size_t kSpacerLength = 93;
constexpr std::size_t kShortestLookedUp = 4;

// The fixed parts of an entry's text around its bracketed fields, and which fields name records.
struct Pattern {
    ZoneEntryKind kind;
    const char* key;
    std::vector<std::string_view> parts; // one more than there are fields
    std::vector<std::size_t> references; // field indices holding a room, mob or object
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> table = {
        {ZoneEntryKind::LoadMob, "Load Mob", {"Load Mob [", "] in room [", "]  Max Existing:[", "]"}, {0, 1}},
        {ZoneEntryKind::Give, "---Give ", {"---Give [", "] to above mob.  Max Existing:[", "]"}, {0}},
        {ZoneEntryKind::Equip,
         "---Equip",
         {"---Equip [", "] to [", "] on above mob.  Max Existing:[", "]"},
         {0}},
        {ZoneEntryKind::LoadObject,
         "Load Obj",
         {"Load Object [", "] in room [", "]  Max Existing:[", "]"},
         {0, 1}},
        {ZoneEntryKind::Put, "---Put O", {"---Put Object [", "] in [", "]  Max Existing:[", "]"}, {0, 1}},
        {ZoneEntryKind::SetDoor, "Set exit", {"Set exit [", "] [", "] to [", "]"}, {0}},
        {ZoneEntryKind::Remove, "Remove f", {"Remove from [", "] any [", "]"}, {0, 1}},
    };
    return table;
}

const Pattern* patternOf(ZoneEntryKind kind) {
    for (const Pattern& pattern : patterns()) {
        if (pattern.kind == kind) {
            return &pattern;
        }
    }
    return nullptr;
}

std::string build(ZoneEntryKind kind, const std::vector<std::string>& fields) {
    const Pattern& pattern = *patternOf(kind);
    std::string entry(pattern.parts[0]);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        entry += fields[i];
        entry += pattern.parts[i + 1];
    }
    return entry;
}

struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
};

// The spans of an entry's fields: no entry has more than three, so they are kept without a heap
// allocation (the commit reads them for every entry of the list).
class Spans {
public:
    void push_back(Span span) { m_spans[m_count++] = span; }
    const Span& operator[](std::size_t i) const { return m_spans[i]; }
    const Span* begin() const { return m_spans.data(); }
    const Span* end() const { return m_spans.data() + m_count; }
    std::size_t size() const { return m_count; }

private:
    std::array<Span, 3> m_spans{};
    std::size_t m_count = 0;
};

// Where the fields of an entry stand. The entry's pattern is matched first, so that a name with
// brackets in it is read whole; an entry that does not follow its pattern is read bracket by
// bracket: the n-th field runs from the n-th "[" to the first "]" after it.
std::optional<Spans> fieldSpans(const std::string& entry, const Pattern& pattern) {
    const std::size_t fieldCount = pattern.parts.size() - 1;
    const std::string_view first = pattern.parts.front();
    const std::string_view last = pattern.parts.back();
    if (entry.size() >= first.size() + last.size() && entry.compare(0, first.size(), first) == 0 &&
        entry.compare(entry.size() - last.size(), last.size(), last) == 0) {
        Spans spans;
        std::size_t at = first.size();
        const std::size_t end = entry.size() - last.size();
        bool matched = true;
        for (std::size_t i = 1; i < fieldCount; ++i) {
            const std::size_t separator = entry.find(pattern.parts[i], at);
            if (separator == std::string::npos || separator + pattern.parts[i].size() > end) {
                matched = false;
                break;
            }
            spans.push_back({at, separator - at});
            at = separator + pattern.parts[i].size();
        }
        if (matched) {
            spans.push_back({at, end - at});
            return spans;
        }
    }
    Spans spans;
    std::size_t open = 0;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        open = entry.find('[', i == 0 ? 0 : open + 1);
        if (open == std::string::npos) {
            return std::nullopt;
        }
        const std::size_t close = entry.find(']', open + 1);
        if (close == std::string::npos) {
            return std::nullopt;
        }
        spans.push_back({open + 1, close - open - 1});
    }
    return spans;
}

std::vector<std::string> fieldsOf(const std::string& entry, const Spans& spans) {
    std::vector<std::string> fields;
    fields.reserve(spans.size());
    for (const Span& span : spans) {
        fields.push_back(entry.substr(span.start, span.length));
    }
    return fields;
}

// A whole number as a definition value is compared: an optional "-" and digits, nothing else.
std::optional<long long> wholeNumber(const std::string& text) {
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    constexpr std::size_t kMaxDigits = 18;
    if (i == text.size() || text.size() - i > kMaxDigits) {
        return std::nullopt;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    return std::stoll(text);
}

// The name of a coded value given as one digit ("0" to the last), else the text as it stands.
std::string nameOfDigit(const std::string& text, const std::vector<std::string>& names) {
    if (text.size() == 1 && text[0] >= '0' && static_cast<std::size_t>(text[0] - '0') < names.size()) {
        return names[static_cast<std::size_t>(text[0] - '0')];
    }
    return text;
}

// The digit of a name, else the text as it stands (a value that had no name when it was listed).
std::string_view digitOfName(std::string_view text, const std::vector<std::string>& names) {
    static constexpr std::string_view kDigits = "0123456789";
    for (std::size_t i = 0; i < names.size() && i < kDigits.size(); ++i) {
        if (names[i] == text) {
            return kDigits.substr(i, 1);
        }
    }
    return text;
}

} // namespace

ZoneEntryKind KindOfZoneEntry(const std::string& entry) {
    if (entry.size() < kKeyLength) {
        return ZoneEntryKind::Placeholder;
    }
    const std::string_view key(entry.data(), kKeyLength);
    if (key == "--------") {
        return ZoneEntryKind::Spacer;
    }
    for (const Pattern& pattern : patterns()) {
        if (key == pattern.key) {
            return pattern.kind;
        }
    }
    return ZoneEntryKind::Placeholder;
}

bool IsNestedEntry(const std::string& entry) {
    return entry.compare(0, 3, "---") == 0;
}

std::string LoadMobEntry(const std::string& mob, const std::string& room, const std::string& max) {
    return build(ZoneEntryKind::LoadMob, {mob, room, max});
}

std::string GiveEntry(const std::string& object, const std::string& max) {
    return build(ZoneEntryKind::Give, {object, max});
}

std::string EquipEntry(const std::string& object, const std::string& slot, const std::string& max) {
    return build(ZoneEntryKind::Equip, {object, slot, max});
}

std::string LoadObjectEntry(const std::string& object, const std::string& room, const std::string& max) {
    return build(ZoneEntryKind::LoadObject, {object, room, max});
}

std::string PutEntry(const std::string& object, const std::string& container, const std::string& max) {
    return build(ZoneEntryKind::Put, {object, container, max});
}

std::string DoorEntry(const std::string& room, const std::string& direction, const std::string& state) {
    return build(ZoneEntryKind::SetDoor, {room, direction, state});
}

std::string RemoveEntry(const std::string& room, const std::string& object) {
    return build(ZoneEntryKind::Remove, {room, object});
}

std::string SpacerEntry() {
    return std::string(kSpacerLength, '-');
}

std::optional<std::vector<std::string>> EntryBrackets(const std::string& entry) {
    const Pattern* pattern = patternOf(KindOfZoneEntry(entry));
    if (pattern == nullptr) {
        return std::nullopt;
    }
    const auto spans = fieldSpans(entry, *pattern);
    if (!spans) {
        return std::nullopt;
    }
    return fieldsOf(entry, *spans);
}

std::string ReferenceNumber(const std::string& reference) {
    return reference.substr(0, reference.find(' '));
}

const std::vector<std::string>& DirectionNames() {
    static const std::vector<std::string> names = {"North", "East", "South", "West", "Up", "Down"};
    return names;
}

const std::vector<std::string>& DoorStateNames() {
    static const std::vector<std::string> names = {"Open", "Closed", "Closed & Locked"};
    return names;
}

std::string OppositeDirection(const std::string& direction) {
    const auto& names = DirectionNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == direction) {
            // North-South, East-West and Up-Down stand two apart, or side by side for Up and Down.
            return names[i < 4 ? (i + 2) % 4 : 9 - i];
        }
    }
    return {};
}

ReferenceIndex::ReferenceIndex(const std::vector<std::string>& entries) {
    m_byNumber.reserve(entries.size());
    for (const std::string& entry : entries) {
        // The first entry of a number names it, as a walk from the top would find it.
        m_byNumber.emplace(ReferenceNumber(entry), entry);
    }
}

std::string ReferenceIndex::lookUp(const std::string& numberText) const {
    if (numberText.size() < kShortestLookedUp) {
        return numberText;
    }
    const auto found = m_byNumber.find(numberText);
    return found == m_byNumber.end() ? numberText : found->second;
}

References::References(const ReferenceLists& lists)
    : rooms(lists.rooms), mobs(lists.mobs), objects(lists.objects) {}

LoadSlots::LoadSlots(const DefTable& defs) : m_defs(defs) {}

std::string LoadSlots::nameOf(long long value) {
    const auto known = m_names.find(value);
    if (known != m_names.end()) {
        return known->second;
    }
    std::string name = m_defs.ValueToName(kLoadSlotDef, value);
    m_names.emplace(value, name);
    return name;
}

std::optional<long long> LoadSlots::valueOf(const std::string& name) {
    const auto known = m_values.find(name);
    if (known != m_values.end()) {
        return known->second;
    }
    const std::optional<long long> value = m_defs.NameToValue(kLoadSlotDef, name);
    m_values.emplace(name, value);
    return value;
}

std::string CommandToEntry(const std::string& line, const References& references, LoadSlots& slots) {
    const ZoneCommand command = CutCommand(line);
    const std::vector<std::string>& a = command.args;
    switch (command.letter) {
    case 'M':
        return LoadMobEntry(references.mobs.lookUp(a[0]), references.rooms.lookUp(a[2]), a[1]);
    case 'O':
        return LoadObjectEntry(references.objects.lookUp(a[0]), references.rooms.lookUp(a[2]), a[1]);
    case 'G':
        return GiveEntry(references.objects.lookUp(a[0]), a[1]);
    case 'E': {
        const std::optional<long long> slot = wholeNumber(a[2]);
        return EquipEntry(references.objects.lookUp(a[0]), slot ? slots.nameOf(*slot) : a[2], a[1]);
    }
    case 'P':
        return PutEntry(references.objects.lookUp(a[0]), references.objects.lookUp(a[2]), a[1]);
    case 'D':
        return DoorEntry(references.rooms.lookUp(a[0]), nameOfDigit(a[1], DirectionNames()),
                         nameOfDigit(a[2], DoorStateNames()));
    case 'R':
        return RemoveEntry(references.rooms.lookUp(a[0]), references.objects.lookUp(a[1]));
    default:
        return {};
    }
}

EntryLine EntryToCommand(const std::string& entry, LoadSlots& slots) {
    const ZoneEntryKind kind = KindOfZoneEntry(entry);
    if (kind == ZoneEntryKind::Spacer) {
        return {EntryLine::Status::Spacer, "*"};
    }
    const Pattern* pattern = patternOf(kind);
    if (pattern == nullptr) {
        return {EntryLine::Status::Placeholder, {}};
    }
    const auto spans = fieldSpans(entry, *pattern);
    if (!spans) {
        return {EntryLine::Status::Failed, {}};
    }
    // Every commit turns the whole list into lines: the fields are read in place and the line is
    // built in one string, with no copy of a field on the way. Most command lines fit in the
    // string's own buffer, so nothing is reserved ahead: a heap block per line costs more than
    // the rest of the conversion.
    const std::string_view text(entry);
    auto field = [&](std::size_t i) { return text.substr((*spans)[i].start, (*spans)[i].length); };
    auto number = [&](std::size_t i) {
        const std::string_view reference = field(i);
        return reference.substr(0, reference.find(' '));
    };
    std::string line;
    auto add = [&line](std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            line += piece;
        }
    };
    switch (kind) {
    case ZoneEntryKind::LoadMob:
        add({"M 0 ", number(0), " ", field(2), " ", number(1)});
        break;
    case ZoneEntryKind::LoadObject:
        add({"O 0 ", number(0), " ", field(2), " ", number(1)});
        break;
    case ZoneEntryKind::Give:
        add({"G 1 ", number(0), " ", field(1)});
        break;
    case ZoneEntryKind::Equip: {
        const std::string slotName(field(1));
        const std::optional<long long> slot = slots.valueOf(slotName);
        add({"E 1 ", number(0), " ", field(2), " "});
        line += slot ? std::to_string(*slot) : slotName;
        break;
    }
    case ZoneEntryKind::Put:
        add({"P 1 ", number(0), " ", field(2), " ", number(1)});
        break;
    case ZoneEntryKind::SetDoor:
        add({"D 0 ", number(0), " ", digitOfName(field(1), DirectionNames()), " ",
             digitOfName(field(2), DoorStateNames())});
        break;
    case ZoneEntryKind::Remove:
        add({"R 0 ", number(0), " ", number(1)});
        break;
    case ZoneEntryKind::Spacer:
    case ZoneEntryKind::Placeholder:
        break;
    }
    return {EntryLine::Status::Command, std::move(line)};
}

const std::vector<EntryLine>& EntryLineCache::linesOf(const std::vector<std::string>& entries,
                                                      LoadSlots& slots) {
    std::size_t same = 0;
    while (same < entries.size() && same < m_entries.size() && m_entries[same] == entries[same]) {
        ++same;
    }
    if (same == entries.size() && same == m_entries.size()) {
        return m_lines;
    }
    // From the first difference on, an entry the last commit held (moved, or after an inserted or
    // removed one) keeps its line; only new text is converted.
    std::unordered_map<std::string_view, std::size_t> held;
    held.reserve(m_entries.size() - same);
    for (std::size_t i = same; i < m_entries.size(); ++i) {
        held.emplace(m_entries[i], i);
    }
    std::vector<EntryLine> lines;
    lines.reserve(entries.size());
    lines.insert(lines.end(), std::make_move_iterator(m_lines.begin()),
                 std::make_move_iterator(m_lines.begin() + static_cast<std::ptrdiff_t>(same)));
    for (std::size_t i = same; i < entries.size(); ++i) {
        const auto found = held.find(entries[i]);
        lines.push_back(found != held.end() ? m_lines[found->second] : EntryToCommand(entries[i], slots));
    }
    m_lines = std::move(lines);
    m_entries = entries;
    return m_lines;
}

void EntryLineCache::keep(std::vector<std::string> entries, std::vector<EntryLine> lines) {
    if (entries.size() != lines.size()) {
        entries.clear();
        lines.clear();
    }
    m_entries = std::move(entries);
    m_lines = std::move(lines);
}

std::string RenumberEntry(const std::string& entry, long long oldZone, long long newZone) {
    const Pattern* pattern = patternOf(KindOfZoneEntry(entry));
    if (pattern == nullptr) {
        return entry;
    }
    const auto spans = fieldSpans(entry, *pattern);
    if (!spans) {
        return entry;
    }
    std::string out = entry;
    // From the last field back, so that the earlier fields keep their places.
    for (auto it = pattern->references.rbegin(); it != pattern->references.rend(); ++it) {
        const Span& span = (*spans)[*it];
        const std::string field = entry.substr(span.start, span.length);
        const std::string number = ReferenceNumber(field);
        if (const auto moved = MoveToZone(number, oldZone, newZone)) {
            out.replace(span.start, number.size(), *moved);
        }
    }
    return out;
}

} // namespace quarven
