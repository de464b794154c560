#include "object/ObjectEditor.h"

#include "store/FatalError.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace quarven {

namespace {

constexpr const char* kMissingSuffix = " is missing or has moved.";
constexpr int kObjectsPerZone = 100;

std::string trimEnd(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The suffix of an object number: its last two digits as a number (blanks after it aside).
int suffixOf(const std::string& number) {
    const std::string trimmed = trimEnd(number);
    std::string digits;
    for (char c : trimmed) {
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

// Two numbers are the same object number when their digits are equal, or their values are.
bool sameNumber(const std::string& a, const std::string& b) {
    const std::string x = trimEnd(a);
    const std::string y = trimEnd(b);
    if (x == y) {
        return true;
    }
    if (!allDigits(x) || !allDigits(y)) {
        return false;
    }
    const std::size_t xs = std::min(x.find_first_not_of('0'), x.size());
    const std::size_t ys = std::min(y.find_first_not_of('0'), y.size());
    return x.substr(xs) == y.substr(ys);
}

} // namespace

std::string ObjectNumber(long long zoneNumber, const std::string& suffix) {
    return std::to_string(zoneNumber) + suffix;
}

std::string ChooseObjectSuffix(const std::vector<std::string>& listNumbers) {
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
    if (chosen >= kObjectsPerZone || taken(chosen)) {
        chosen = 0;
        while (chosen < kObjectsPerZone && taken(chosen)) {
            ++chosen;
        }
    }
    if (chosen >= kObjectsPerZone) {
        return "100";
    }
    return twoDigits(chosen);
}

ObjectNumberCheck CheckObjectNumber(const std::string& typed, long long zoneNumber,
                                    const std::string& loadedNumber,
                                    const std::vector<std::string>& listNumbers) {
    if (sameNumber(typed, loadedNumber)) {
        return ObjectNumberCheck::Unchanged;
    }
    if (!allDigits(typed) || typed.size() != std::to_string(zoneNumber).size() + 2) {
        return ObjectNumberCheck::Invalid;
    }
    for (const std::string& number : listNumbers) {
        if (sameNumber(number, typed)) {
            return ObjectNumberCheck::Taken;
        }
    }
    return ObjectNumberCheck::Accepted;
}

namespace {

// True when an object written right after the record would be read as part of it: a text of the
// record that is not closed runs to the file's end and takes in whatever follows. Only the last
// record of a file can do so.
bool takesInWhatFollows(const Lines& lines, const RecordSpan& span) {
    Lines probe(lines.begin() + static_cast<std::ptrdiff_t>(span.header),
                lines.begin() + static_cast<std::ptrdiff_t>(span.end));
    probe.emplace_back("#0");
    const Lines body = NewObjectBody();
    probe.insert(probe.end(), body.begin(), body.end());
    probe.emplace_back("#9999");
    probe.emplace_back("$~");
    return ScanRecords(probe, SkipObject).records.size() != 2;
}

} // namespace

Lines MoveObject(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
                 const Lines& objectLines) {
    const RecordLayout layout = ScanRecords(lines, SkipObject);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    const RecordSpan* moved = loadedHeader.empty() ? nullptr : layout.find(lines, loadedHeader.substr(1));

    // The object goes with the lines between it and the next object.
    Lines object = objectLines;
    if (moved != nullptr) {
        object.insert(object.end(), at(moved->end), at(moved->next));
    }

    Lines out;
    out.reserve(lines.size() + objectLines.size());
    // Lines before the first record stay first.
    const std::size_t first = layout.records.empty() ? layout.end.begin : layout.records.front().header;
    out.insert(out.end(), lines.begin(), at(first));
    const int newSuffix = suffixOf(newNumber);
    int previous = -1;
    bool written = false;
    const RecordSpan* last = nullptr;
    std::size_t lastAt = out.size();
    for (const RecordSpan& span : layout.records) {
        if (&span == moved) {
            continue;
        }
        const int suffix = suffixOf(lines[span.header].substr(1));
        if (!written && newSuffix > previous && newSuffix < suffix) {
            out.insert(out.end(), object.begin(), object.end());
            written = true;
        }
        previous = suffix;
        last = &span;
        lastAt = out.size();
        out.insert(out.end(), at(span.header), at(span.next));
    }
    if (!written) {
        // After the last object, unless a text of it left open would take the object in: then
        // before it, and the damaged object stays as read.
        const bool before = last != nullptr && takesInWhatFollows(lines, *last);
        out.insert(before ? out.begin() + static_cast<std::ptrdiff_t>(lastAt) : out.end(), object.begin(),
                   object.end());
    }
    // Whatever end the file had, it now ends as the editor writes it.
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

std::optional<Lines> InsertObject(const Lines& lines, long long zoneNumber, const std::string& suffix,
                                  const Lines& body) {
    Lines object;
    object.reserve(body.size() + 1);
    object.push_back("#" + ObjectNumber(zoneNumber, suffix));
    object.insert(object.end(), body.begin(), body.end());

    const RecordLayout layout = ScanRecords(lines, SkipObject);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    std::size_t insertAt = 0;
    if (suffix != "00") {
        const RecordSpan* previous =
            layout.find(lines, ObjectNumber(zoneNumber, twoDigits(suffixOf(suffix) - 1)));
        if (previous == nullptr) {
            return std::nullopt;
        }
        // After the previous object and the lines that belong to it, or before it when a text of
        // it left open would take the new object in.
        insertAt = takesInWhatFollows(lines, *previous) ? previous->header : previous->next;
    }
    Lines out;
    out.reserve(layout.end.after + object.size());
    out.insert(out.end(), lines.begin(), at(insertAt));
    out.insert(out.end(), object.begin(), object.end());
    out.insert(out.end(), at(insertAt), at(layout.end.after));
    return out;
}

Lines RemoveObjectLines(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipObject);
    const RecordSpan* span = layout.find(lines, number);
    if (span == nullptr) {
        return UpToEndMarker(lines);
    }
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    // The object and the lines between it and the next object go.
    Lines out(lines.begin(), at(span->header));
    out.insert(out.end(), at(span->next), at(layout.end.after));
    return out;
}

std::optional<Lines> ObjectBody(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipObject);
    const RecordSpan* span = layout.find(lines, number);
    if (span != nullptr && takesInWhatFollows(lines, *span)) {
        // A copy of a text left open would take in every object after the place it goes to: the
        // copy is the object as read, written whole.
        Lines body = WriteObject(ReadObjectAt(lines, *span));
        body.erase(body.begin());
        return body;
    }
    return CloneBody(lines, number, SkipObject);
}

namespace {

// An object loaded into the form, shown in its panel and committed unchanged, as the editor does it.
ObjectRecord committed(ObjectRecord record, const DefTable& defs) {
    ObjectForm form = ToObjectForm(record, defs);
    const ObjectAsRead asRead{std::move(record), form};
    ApplyPanelFill(form, defs);
    RestoreAntiMortal(form, defs);
    ObjectRecord object = FromObjectForm(form, defs, &asRead);
    object.number = asRead.record.number;
    return object;
}

} // namespace

Lines CommitEveryObject(const Lines& read, const DefTable& defs) {
    const Lines lines = WithFileEnd(read);
    const RecordLayout layout = ScanRecords(lines, SkipObject);
    if (layout.records.empty()) {
        return lines;
    }
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    Lines out;
    out.reserve(layout.end.after + layout.records.size());
    out.insert(out.end(), lines.begin(), at(layout.records.front().header));
    std::set<std::string_view> seen;
    for (const RecordSpan& span : layout.records) {
        if (!seen.insert(std::string_view(lines[span.header]).substr(1)).second) {
            // The editor loads and commits the first object of a number, never this one.
            out.insert(out.end(), at(span.header), at(span.next));
            continue;
        }
        const Lines written = WriteObject(committed(ReadObjectAt(lines, span), defs));
        out.insert(out.end(), written.begin(), written.end());
        out.insert(out.end(), at(span.end), at(span.next));
    }
    out.insert(out.end(), at(layout.end.begin), at(layout.end.after));
    return out;
}

std::vector<std::string> ObjectListTexts(const Lines& lines) {
    std::vector<std::string> texts;
    for (ListEntry& entry : GenerateList(lines, ObjectRecordRules())) {
        texts.push_back(std::move(entry.text));
    }
    return texts;
}

int ObjectEntryIndex(const std::vector<ListEntry>& entries, const std::string& numberText) {
    for (std::size_t i = entries.size(); i > 0; --i) {
        if (trimEnd(entries[i - 1].number) == numberText) {
            return static_cast<int>(i - 1);
        }
    }
    int found = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.compare(0, numberText.size(), numberText) == 0) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

// --- ObjectEditor ---

ObjectEditor::ObjectEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs,
                           std::string programDir)
    : m_zone(zone), m_settings(settings), m_defs(defs), m_programDir(std::move(programDir)),
      m_workingCopy(ObjectRecordRules()) {}

OpenResult ObjectEditor::Open() {
    m_typeNames = m_defs.OfferedNames(kItemTypeDef, m_settings.restrictFlags);
    m_applyNames = m_defs.OfferedNames(kObjApplyDef, m_settings.restrictFlags);
    m_liquidNames = m_defs.OfferedNames(kObjLiqDef, m_settings.restrictFlags);
    m_spellNames.clear();
    for (SpellKind kind : {SpellKind::Potion, SpellKind::Scroll, SpellKind::Wand, SpellKind::Staff}) {
        m_spellNames.push_back(OfferedSpells(m_defs, kind, m_settings.restrictFlags));
    }
    m_list.clear();
    m_loadedHeader.clear();
    m_loaded.reset();
    const OpenResult result = m_workingCopy.Open(m_zone, kMissingSuffix);
    m_open = result.opened();
    if (m_open) {
        GenerateList();
    }
    return result;
}

const std::vector<std::string>& ObjectEditor::spellNames(SpellKind kind) const {
    static const std::vector<std::string> none;
    const auto at = static_cast<std::size_t>(kind);
    return at < m_spellNames.size() ? m_spellNames[at] : none;
}

std::vector<std::string> ObjectEditor::listTexts() const {
    std::vector<std::string> texts;
    texts.reserve(m_list.size());
    for (const ListEntry& entry : m_list) {
        texts.push_back(entry.text);
    }
    return texts;
}

void ObjectEditor::GenerateList() {
    m_list = m_open ? m_workingCopy.GenerateList() : std::vector<ListEntry>{};
}

std::string ObjectEditor::UnreadableMessage() const {
    if (!m_open) {
        return {};
    }
    const std::optional<Lines> lines = m_workingCopy.read();
    if (!lines) {
        return {};
    }
    return UnreadableObjectsMessage(m_zone.areaPath(AreaKind::Object), UnreadableObjects(*lines));
}

WriteResult ObjectEditor::writeAndList(Lines lines, std::optional<std::vector<ListEntry>> list,
                                       std::optional<RecordLayout> layout) {
    // Builders commit field after field: the working copy keeps what it wrote for the next pass.
    const WriteResult result = m_workingCopy.writeKeeping(std::move(lines), std::move(layout));
    // The list of what was written is the list of the working copy; a failed write leaves the file
    // as it was, so it is read again.
    if (result.ok && m_workingCopy.keptLines() != nullptr) {
        m_list =
            list ? std::move(*list) : quarven::GenerateList(*m_workingCopy.keptLines(), ObjectRecordRules());
    } else {
        GenerateList();
    }
    return result;
}

std::vector<std::string> ObjectEditor::listNumbers() const {
    std::vector<std::string> numbers;
    numbers.reserve(m_list.size());
    for (const ListEntry& entry : m_list) {
        numbers.push_back(entry.number);
    }
    return numbers;
}

std::string ObjectEditor::loadedNumber() const {
    return m_loadedHeader.empty() ? std::string() : m_loadedHeader.substr(1);
}

std::optional<ObjectForm> ObjectEditor::LoadObject(const std::string& entryText) {
    if (!m_open) {
        return std::nullopt;
    }
    // The entry's own number, as its header stands (a header may carry blanks after it).
    std::string number = entryText.substr(0, entryText.find(' '));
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
    std::optional<ObjectRecord> record = ReadObject(*lines, number);
    if (!record) {
        return std::nullopt;
    }
    ObjectForm form = ToObjectForm(*record, m_defs);
    m_loaded = ObjectAsRead{std::move(*record), form};
    m_loadedHeader = "#" + number;
    ApplyPanelFill(form, m_defs);
    return form;
}

void ObjectEditor::ChangeType(ObjectForm& form, const std::string& typeName) const {
    ChangeItemType(form, typeName, m_defs);
    if (m_loaded && typeName == m_loaded->form.typeName) {
        form.itemType = m_loaded->form.itemType;
    }
}

ObjectEditor::CommitResult ObjectEditor::Commit(const ObjectForm& form) {
    CommitResult result;
    if (!m_open || !m_loaded) {
        result.write = {false, "No object is loaded."};
        return result;
    }
    ObjectForm shown = form;
    result.antiMortalRestored = RestoreAntiMortal(shown, m_defs);
    ObjectRecord object = FromObjectForm(shown, m_defs, &*m_loaded);
    object.number = loadedNumber();
    std::optional<WorkingCopy::TakenLines> taken = m_workingCopy.takeLinesForPass();
    if (!taken) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    std::optional<ReplacedRecord> replaced =
        ReplaceRecordAndList(std::move(taken->lines), object.number, ObjectRecordRules(), WriteObject(object),
                             taken->layout ? &*taken->layout : nullptr);
    if (!replaced) {
        result.write = {false, "Object " + object.number + " is not in " + m_workingCopy.path()};
        GenerateList();
        return result;
    }
    result.write =
        writeAndList(std::move(replaced->lines), std::move(replaced->list), std::move(replaced->layout));
    result.select = ObjectEntryIndex(m_list, trimEnd(object.number));
    return result;
}

ObjectEditor::RenumberResult ObjectEditor::Renumber(const ObjectForm& form) {
    RenumberResult result;
    if (!m_open || !m_loaded) {
        result.write = {false, "No object is loaded."};
        return result;
    }
    result.check = CheckObjectNumber(form.number, m_zone.zoneNumber, loadedNumber(), listNumbers());
    if (result.check == ObjectNumberCheck::Unchanged) {
        return result;
    }
    if (result.check != ObjectNumberCheck::Accepted) {
        result.select = ObjectEntryIndex(m_list, trimEnd(loadedNumber()));
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    ObjectForm shown = form;
    result.antiMortalRestored = RestoreAntiMortal(shown, m_defs);
    ObjectRecord object = FromObjectForm(shown, m_defs, &*m_loaded);
    object.number = form.number;
    result.write = writeAndList(MoveObject(*lines, m_loadedHeader, form.number, WriteObject(object)));
    if (result.write.ok) {
        m_loadedHeader = "#" + form.number;
    }
    result.select = ObjectEntryIndex(m_list, trimEnd(loadedNumber()));
    return result;
}

ObjectEditor::AddResult ObjectEditor::AddObject(const std::optional<std::string>& cloneNumber) {
    AddResult result;
    if (!m_open) {
        result.write = {false, "The object editor is not open."};
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    const std::string suffix = ChooseObjectSuffix(listNumbers());

    Lines body;
    if (cloneNumber) {
        const std::optional<Lines> cloned = ObjectBody(*lines, *cloneNumber);
        if (!cloned) {
            result.write = {false, "Object " + *cloneNumber + " is not in the working copy."};
            return result;
        }
        // clone.tmp is only a buffer: when it cannot be written the body in hand serves.
        WriteCloneBuffer(m_programDir, *cloned);
        body = ReadCloneBuffer(m_programDir).value_or(*cloned);
    }
    if (suffix == "100") {
        result.zoneFull = true;
        return result;
    }
    if (!cloneNumber) {
        body = NewObjectBody();
    }

    result.number = ObjectNumber(m_zone.zoneNumber, suffix);
    std::optional<Lines> updated = InsertObject(*lines, m_zone.zoneNumber, suffix, body);
    if (!updated) {
        // The object before the gap is not where its number says (numbers out of order or from
        // another zone): put the new object in suffix order instead of giving up.
        Lines object{"#" + result.number};
        object.insert(object.end(), body.begin(), body.end());
        updated = MoveObject(*lines, std::string(), result.number, object);
    }
    result.write = writeAndList(std::move(*updated));
    result.select = ObjectEntryIndex(m_list, result.number);
    return result;
}

ObjectEditor::RemoveResult ObjectEditor::RemoveObject(std::string number, int selectedIndex) {
    RemoveResult result;
    if (!m_open || selectedIndex < 0) {
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    result.write = writeAndList(RemoveObjectLines(*lines, number));
    if (!result.write.ok) {
        result.select = std::min(selectedIndex, static_cast<int>(m_list.size()) - 1);
        return result;
    }
    if ("#" + number == m_loadedHeader) {
        m_loadedHeader.clear();
        m_loaded.reset();
    }
    if (m_list.empty()) {
        // A zone always keeps at least one object.
        const AddResult added = AddObject();
        result.write = added.write;
        result.select = added.select;
        return result;
    }
    result.select = std::clamp(selectedIndex - 1, 0, static_cast<int>(m_list.size()) - 1);
    return result;
}

} // namespace quarven
