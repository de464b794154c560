#include "mob/MobEditor.h"

#include "mob/MobFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

namespace quarven {

namespace {

constexpr const char* kMissingSuffix = " is missing or has moved.";
constexpr int kMobsPerZone = 100;

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number as the builder types it: digits only, leading zeros allowed ("001" is mob 1). nullopt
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

// A number as a header holds it: blanks after the digits do not count ("#3001 " is mob 3001).
std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

std::optional<long long> storedValue(const std::string& text) {
    return typedValue(withoutTrailingBlanks(text));
}

// The largest zone whose mob 99 a long long holds.
constexpr long long kLargestZone = (std::numeric_limits<long long>::max() - 99) / 100;

// The last mob number of a zone, its number followed by "99"; the largest number held when that
// is beyond it, and -1 (no number at all) for a negative zone.
long long lastNumberOf(long long zoneNumber) {
    if (zoneNumber < 0) {
        return -1;
    }
    if (zoneNumber > kLargestZone) {
        return std::numeric_limits<long long>::max();
    }
    return zoneNumber * 100 + 99;
}

// The suffix of a mob number: its last two digits as a number (zone 0's mob 5 has suffix 5).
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

// A new mob's number: the zone number followed by the two-digit suffix, as text, so that zone 0
// numbers its mobs "000" to "099" like its skeleton mob and no arithmetic can overflow.
std::string mobNumber(long long zoneNumber, int suffix) {
    return std::to_string(zoneNumber) + twoDigits(suffix);
}

std::string entryNumber(const std::string& entryText) {
    return entryText.substr(0, entryText.find(' '));
}

// The entry to select after a pass that wrote mob numberText: the last entry of exactly that
// number, else the last entry whose text begins with it.
int entryIndexForNumber(const std::vector<ListEntry>& entries, const std::string& numberText) {
    for (std::size_t i = entries.size(); i > 0; --i) {
        if (entries[i - 1].number == numberText) {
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

// The mode letter at the end of the flags line's rest replaced, so that fields after the
// alignment that other servers write ("0 0 0 0 0 900 E") survive a change of the mode.
std::string switchedMode(const std::string& modeText, bool espec) {
    const char letter = espec ? 'E' : 'S';
    const std::size_t n = modeText.size();
    if (n > 0 && (modeText[n - 1] == 'E' || modeText[n - 1] == 'S') && (n == 1 || modeText[n - 2] == ' ')) {
        return modeText.substr(0, n - 1) + letter;
    }
    return std::string(1, letter);
}

} // namespace

std::string ChooseNewMobSuffix(const std::vector<std::string>& listNumbers) {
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
    if (chosen >= kMobsPerZone || taken(chosen)) {
        chosen = 0;
        while (chosen < kMobsPerZone && taken(chosen)) {
            ++chosen;
        }
    }
    if (chosen >= kMobsPerZone) {
        return "100";
    }
    return twoDigits(chosen);
}

MobNumberCheck CheckNewMobNumber(const std::string& typed, long long zoneNumber,
                                 const std::string& loadedHeader,
                                 const std::vector<std::string>& listNumbers) {
    const std::string loaded = loadedHeader.empty() ? std::string() : loadedHeader.substr(1);
    const std::optional<long long> value = typedValue(typed);
    // Numbers are compared, not texts: "03001" and "3001 " are mob 3001, "000" and "0" mob 0.
    if (typed == loaded || (value && value == storedValue(loaded))) {
        return MobNumberCheck::Unchanged;
    }
    if (!value || *value > lastNumberOf(zoneNumber)) {
        return MobNumberCheck::Invalid;
    }
    for (const std::string& number : listNumbers) {
        if (number == typed || storedValue(number) == value) {
            return MobNumberCheck::Taken;
        }
    }
    return MobNumberCheck::Accepted;
}

std::optional<std::string> NewMobNumber(long long zoneNumber, const std::string& suffix) {
    // Every number of the zone, up to its mob 99, must be one the program can hold.
    if (zoneNumber < 0 || zoneNumber > kLargestZone) {
        return std::nullopt;
    }
    return mobNumber(zoneNumber, suffixOf(suffix));
}

namespace {

Lines moveMobOnce(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
                  const Lines& mobLines) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    const RecordSpan* moved = loadedHeader.empty() ? nullptr : layout.find(lines, loadedHeader.substr(1));

    // The mob goes with the lines between it and the next mob (trigger lines are its own).
    Lines mob = mobLines;
    if (moved != nullptr) {
        mob.insert(mob.end(), at(moved->end), at(moved->next));
    }

    Lines out;
    out.reserve(lines.size() + mobLines.size());
    // Lines before the first record stay first.
    const std::size_t first = layout.records.empty() ? layout.end.begin : layout.records.front().header;
    out.insert(out.end(), lines.begin(), at(first));
    const int newSuffix = suffixOf(newNumber);
    int previous = -1;
    bool written = false;
    for (const RecordSpan& span : layout.records) {
        if (&span == moved) {
            continue;
        }
        const int suffix = suffixOf(lines[span.header]);
        if (!written && newSuffix > previous && newSuffix < suffix) {
            out.insert(out.end(), mob.begin(), mob.end());
            written = true;
        }
        previous = suffix;
        // Every other mob is copied as it stands.
        out.insert(out.end(), at(span.header), at(span.next));
    }
    if (!written) {
        out.insert(out.end(), mob.begin(), mob.end());
    }
    // Whatever end the file had, it now ends as the editor writes it.
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

std::optional<Lines> insertMobOnce(const Lines& lines, long long zoneNumber, const std::string& suffix,
                                   const Lines& body) {
    const int newSuffix = suffixOf(suffix);
    Lines mob;
    mob.reserve(body.size() + 1);
    mob.push_back("#" + mobNumber(zoneNumber, newSuffix));
    mob.insert(mob.end(), body.begin(), body.end());

    const RecordLayout layout = ScanRecords(lines, SkipMob);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    std::size_t insertAt = 0;
    if (newSuffix != 0) {
        const RecordSpan* previous = layout.find(lines, mobNumber(zoneNumber, newSuffix - 1));
        if (previous == nullptr) {
            return std::nullopt;
        }
        // After the previous mob and the lines that belong to it.
        insertAt = previous->next;
    }
    Lines out;
    out.reserve(layout.end.after + mob.size());
    out.insert(out.end(), lines.begin(), at(insertAt));
    out.insert(out.end(), mob.begin(), mob.end());
    out.insert(out.end(), at(insertAt), at(layout.end.after));
    return out;
}

Lines removeMobOnce(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    const RecordSpan* span = layout.find(lines, number);
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    if (span == nullptr) {
        return UpToEndMarker(lines);
    }
    // The mob and the lines between it and the next mob go.
    Lines out(lines.begin(), at(span->header));
    out.insert(out.end(), at(span->next), at(layout.end.after));
    return out;
}

// The headers of the mobs a walk finds, without their "#", in order of text.
std::vector<std::string> mobNumbers(const Lines& lines) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    std::vector<std::string> numbers;
    numbers.reserve(layout.records.size());
    for (const RecordSpan& span : layout.records) {
        numbers.push_back(lines[span.header].substr(1));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A pass puts records after others they did not follow before. A mob whose text was left open
// ends only where the next mob begins, so it would take in a record that does not look like the
// start of one (and a "#" line inside that record could then read as a mob of its own): when the
// pass leaves other mobs than the expected ones, it is made again on the lines with every open mob
// written whole (CloseOpenMobs).
template <class Pass>
auto keepingMobsApart(const Lines& lines, std::vector<std::string> expected, Pass pass) {
    std::sort(expected.begin(), expected.end());
    auto out = pass(lines);
    if (out && mobNumbers(*out) != expected) {
        const Lines closed = CloseOpenMobs(lines);
        auto again = pass(closed);
        if (again && mobNumbers(*again) == expected) {
            return again;
        }
    }
    return out;
}

// The mobs of lines without one whose header is "#" + number (the first, as a lookup finds it).
std::vector<std::string> withoutNumber(std::vector<std::string> numbers, const std::string& number) {
    const auto found = std::find(numbers.begin(), numbers.end(), number);
    if (found != numbers.end()) {
        numbers.erase(found);
    }
    return numbers;
}

} // namespace

Lines MoveMob(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
              const Lines& mobLines) {
    std::vector<std::string> expected = mobNumbers(lines);
    if (!loadedHeader.empty()) {
        expected = withoutNumber(std::move(expected), loadedHeader.substr(1));
    }
    expected.push_back(mobLines.empty() ? newNumber : mobLines.front().substr(1));
    return *keepingMobsApart(lines, std::move(expected), [&](const Lines& from) {
        return std::optional<Lines>(moveMobOnce(from, loadedHeader, newNumber, mobLines));
    });
}

std::optional<Lines> InsertMob(const Lines& lines, long long zoneNumber, const std::string& suffix,
                               const Lines& body) {
    std::vector<std::string> expected = mobNumbers(lines);
    expected.push_back(mobNumber(zoneNumber, suffixOf(suffix)));
    return keepingMobsApart(lines, std::move(expected),
                            [&](const Lines& from) { return insertMobOnce(from, zoneNumber, suffix, body); });
}

Lines RemoveMobLines(const Lines& lines, const std::string& number) {
    return *keepingMobsApart(lines, withoutNumber(mobNumbers(lines), number), [&](const Lines& from) {
        return std::optional<Lines>(removeMobOnce(from, number));
    });
}

std::optional<Lines> MobBody(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    const RecordSpan* span = layout.find(lines, number);
    if (span != nullptr && MobTakesInWhatFollows(lines, *span)) {
        // A copy of a text left open would take in the mob after the place it goes to: the copy
        // is the mob as read, written whole.
        Lines body = WriteMob(*ReadMobAt(lines, *span));
        body.erase(body.begin());
        return body;
    }
    return CloneBody(lines, number, SkipMob);
}

Lines CommitEveryMob(const Lines& lines, const DefTable& defs) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    if (layout.records.empty()) {
        return lines; // the editor commits nothing
    }
    if (layout.end.begin == lines.size()) {
        return CommitEveryMob(WithFileEnd(lines), defs);
    }
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    Lines out;
    out.reserve(layout.end.after + layout.records.size());
    const std::size_t first = layout.records.empty() ? layout.end.begin : layout.records.front().header;
    out.insert(out.end(), lines.begin(), at(first));
    std::set<std::string_view> numbers;
    for (const RecordSpan& span : layout.records) {
        if (!numbers.insert(std::string_view(lines[span.header]).substr(1)).second) {
            out.insert(out.end(), at(span.header), at(span.next));
            continue;
        }
        MobRecord mob = *ReadMobAt(lines, span);
        // Loading shows the mob through the def files (and ends where they lack a code); a commit of
        // what loading showed writes every field as read, the keywords after the E keyword rule.
        const MobForm shown = ToMobForm(mob, defs);
        mob.keywords = ApplyEKeywordRule(shown.keywords, shown.espec);
        const Lines written = WriteMob(mob);
        out.insert(out.end(), written.begin(), written.end());
        out.insert(out.end(), at(span.end), at(span.next));
    }
    out.insert(out.end(), at(layout.end.begin), at(layout.end.after));
    return out;
}

MobFieldProblem CheckMobFields(const MobForm& form, const MobForm& loaded) {
    if (form.armourClass != loaded.armourClass && !ArmourClassToField(form.armourClass)) {
        return MobFieldProblem::ArmourClass;
    }
    if (form.hitroll != loaded.hitroll && !HitrollToField(form.hitroll)) {
        return MobFieldProblem::Hitroll;
    }
    return MobFieldProblem::None;
}

// --- MobEditor ---

MobEditor::MobEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs,
                     std::string programDir)
    : m_zone(zone), m_settings(settings), m_defs(defs), m_programDir(std::move(programDir)),
      m_workingCopy(MobRecordRules()) {}

const std::vector<std::string>& MobEditor::sexNames() {
    static const std::vector<std::string> names = {"Neutral", "Male", "Female"};
    return names;
}

OpenResult MobEditor::Open() {
    m_positionNames = m_defs.OfferedNames("MobPos.def", m_settings.restrictFlags);
    m_list.clear();
    m_loadedHeader.clear();
    const OpenResult result = m_workingCopy.Open(m_zone, kMissingSuffix);
    m_open = result.opened();
    if (m_open) {
        GenerateList();
    }
    return result;
}

std::string MobEditor::loadedNumber() const {
    return m_loadedHeader.empty() ? std::string() : m_loadedHeader.substr(1);
}

void MobEditor::GenerateList() {
    m_list = m_open ? m_workingCopy.GenerateList() : std::vector<ListEntry>{};
}

bool MobEditor::writeAndList(Lines lines, WriteResult& write, std::optional<std::vector<ListEntry>> list,
                             std::optional<RecordLayout> layout) {
    // Builders commit field after field: the working copy keeps what it wrote for the next pass.
    write = m_workingCopy.writeKeeping(std::move(lines), std::move(layout));
    if (!write.ok || m_workingCopy.keptLines() == nullptr) {
        GenerateList();
        return write.ok;
    }
    // The lines just written are the working copy: listed without reading them again.
    m_list =
        list ? std::move(*list) : quarven::GenerateList(*m_workingCopy.keptLines(), m_workingCopy.rules());
    return true;
}

std::string MobEditor::UnreadableMessage() const {
    if (!m_open) {
        return {};
    }
    const std::optional<Lines> lines = m_workingCopy.read();
    if (!lines) {
        return {};
    }
    return UnreadableMobsMessage(m_zone.areaPath(AreaKind::Mob), UnreadableMobs(*lines));
}

std::vector<std::string> MobEditor::listNumbers() const {
    std::vector<std::string> numbers;
    numbers.reserve(m_list.size());
    for (const ListEntry& entry : m_list) {
        numbers.push_back(entryNumber(entry.text));
    }
    return numbers;
}

std::optional<MobForm> MobEditor::LoadMob(const std::string& entryText) {
    if (!m_open) {
        return std::nullopt;
    }
    // The entry's number is its header as it stands, blanks after the digits included.
    std::string number = entryNumber(entryText);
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
    std::optional<MobRecord> mob = ReadMob(*lines, number);
    if (!mob) {
        return std::nullopt;
    }
    MobForm form = ToMobForm(*mob, m_defs);
    form.keywords = ApplyEKeywordRule(form.keywords, form.espec);
    form.number = withoutTrailingBlanks(number);
    m_loadedHeader = "#" + number;
    m_loadedRecord = std::move(*mob);
    m_loadedForm = form;
    return form;
}

MobRecord MobEditor::recordOf(const MobForm& form) const {
    MobRecord mob = FromMobForm(form, m_defs, &m_loadedForm);
    const MobRecord& stored = m_loadedRecord;
    const MobForm& shown = m_loadedForm;

    if (form.longDescription == shown.longDescription) {
        mob.longDescriptionBare = stored.longDescriptionBare;
    }
    if (form.description == shown.description) {
        mob.descriptionBare = stored.descriptionBare;
    }

    const bool actSame = form.actNames == shown.actNames;
    const bool affectSame = form.affectNames == shown.affectNames;
    if (actSame) {
        mob.actFlags = stored.actFlags;
    }
    if (affectSame) {
        mob.affectFlags = stored.affectFlags;
    }
    mob.modeText = form.espec == stored.espec ? stored.modeText : switchedMode(stored.modeText, form.espec);
    if (actSame && affectSame && form.alignment == shown.alignment && form.espec == stored.espec) {
        mob.flagsLine = stored.flagsLine;
    }

    const bool hitrollSame = form.hitroll == shown.hitroll;
    const bool armourSame = form.armourClass == shown.armourClass;
    if (hitrollSame) {
        mob.hitrollField = stored.hitrollField;
    }
    if (armourSame) {
        mob.armourField = stored.armourField;
    }
    if (hitrollSame && armourSame && form.level == shown.level && form.hitPoints == shown.hitPoints &&
        form.damage == shown.damage) {
        mob.levelLine = stored.levelLine;
    }
    if (form.gold == shown.gold && form.experience == shown.experience) {
        mob.goldLine = stored.goldLine;
    }

    const bool loadSame = form.loadPosition == shown.loadPosition;
    const bool defaultSame = form.defaultPosition == shown.defaultPosition;
    const bool sexSame = form.sex == shown.sex;
    if (loadSame) {
        mob.loadPosition = stored.loadPosition;
    }
    if (defaultSame) {
        mob.defaultPosition = stored.defaultPosition;
    }
    if (sexSame) {
        mob.sex = stored.sex;
    }
    if (loadSame && defaultSame && sexSame) {
        mob.positionLine = stored.positionLine;
    }
    return mob;
}

MobEditor::CommitResult MobEditor::Commit(const MobForm& form) {
    CommitResult result;
    if (!m_open || m_loadedHeader.empty()) {
        result.write = {false, "No mob is loaded."};
        return result;
    }
    result.refused = CheckMobFields(form, m_loadedForm);
    if (result.refused != MobFieldProblem::None) {
        return result;
    }
    const std::string number = loadedNumber();
    std::optional<WorkingCopy::TakenLines> taken = m_workingCopy.takeLinesForPass();
    if (!taken) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    MobRecord mob = recordOf(form);
    mob.number = number;
    const Lines written = WriteMob(mob);
    if (!ReadsAsOneMob(written)) {
        result.refused = MobFieldProblem::Especs;
        return result;
    }
    std::optional<ReplacedRecord> replaced =
        ReplaceRecordAndList(std::move(taken->lines), number, m_workingCopy.rules(), written,
                             taken->layout ? &*taken->layout : nullptr);
    if (!replaced) {
        result.write = {false, "Mob #" + number + " is not in " + m_workingCopy.path()};
        return result;
    }
    writeAndList(std::move(replaced->lines), result.write, std::move(replaced->list),
                 std::move(replaced->layout));
    result.select = entryIndexForNumber(m_list, number);
    return result;
}

MobEditor::RenumberResult MobEditor::Renumber(const MobForm& form) {
    RenumberResult result;
    if (!m_open || m_loadedHeader.empty()) {
        result.write = {false, "No mob is loaded."};
        return result;
    }
    result.check = CheckNewMobNumber(form.number, m_zone.zoneNumber, m_loadedHeader, listNumbers());
    if (result.check == MobNumberCheck::Unchanged) {
        return result;
    }
    if (result.check != MobNumberCheck::Accepted) {
        result.select = entryIndexForNumber(m_list, loadedNumber());
        return result;
    }
    result.refused = CheckMobFields(form, m_loadedForm);
    if (result.refused != MobFieldProblem::None) {
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    MobRecord mob = recordOf(form);
    mob.number = form.number;
    const Lines written = WriteMob(mob);
    if (!ReadsAsOneMob(written)) {
        result.refused = MobFieldProblem::Especs;
        return result;
    }
    if (writeAndList(MoveMob(*lines, m_loadedHeader, form.number, written), result.write)) {
        m_loadedHeader = "#" + form.number;
    }
    result.select = entryIndexForNumber(m_list, loadedNumber());
    return result;
}

MobEditor::AddResult MobEditor::AddMob(const std::optional<std::string>& cloneNumber) {
    AddResult result;
    if (!m_open) {
        result.write = {false, "The mob editor is not open."};
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    const std::string suffix = ChooseNewMobSuffix(listNumbers());

    Lines body;
    if (cloneNumber) {
        const std::optional<Lines> cloned = MobBody(*lines, *cloneNumber);
        if (!cloned) {
            result.write = {false, "Mob " + *cloneNumber + " is not in the working copy."};
            return result;
        }
        // clone.tmp is only a buffer: when it cannot be written the body in hand serves.
        WriteCloneBuffer(m_programDir, *cloned);
        body = ReadCloneBuffer(m_programDir).value_or(*cloned);
    }
    const std::optional<std::string> number =
        suffix == "100" ? std::nullopt : NewMobNumber(m_zone.zoneNumber, suffix);
    if (!number) {
        result.zoneFull = true;
        return result;
    }
    if (!cloneNumber) {
        body = NewMobBody();
    }

    result.number = *number;
    std::optional<Lines> updated = InsertMob(*lines, m_zone.zoneNumber, suffix, body);
    if (!updated) {
        // The mob before the gap is not where its number says (numbers out of order or from
        // another zone): put the new mob in suffix order instead of giving up.
        Lines mob{"#" + result.number};
        mob.insert(mob.end(), body.begin(), body.end());
        updated = MoveMob(*lines, std::string(), result.number, mob);
    }
    writeAndList(std::move(*updated), result.write);
    result.select = entryIndexForNumber(m_list, result.number);
    return result;
}

MobEditor::RemoveResult MobEditor::RemoveMob(const std::string& numberText, int selectedIndex) {
    // A copy: the caller may name an entry of list(), which the pass rebuilds.
    const std::string number = numberText;
    RemoveResult result;
    if (!m_open || selectedIndex < 0) {
        return result;
    }
    const std::optional<Lines> lines = m_workingCopy.takeLinesWithEnd();
    if (!lines) {
        result.write = {false, "The working copy " + m_workingCopy.path() + " cannot be read."};
        return result;
    }
    if (!writeAndList(RemoveMobLines(*lines, number), result.write)) {
        result.select = std::min(selectedIndex, static_cast<int>(m_list.size()) - 1);
        return result;
    }
    if ("#" + number == m_loadedHeader) {
        m_loadedHeader.clear();
    }
    if (m_list.empty()) {
        // A zone always keeps at least one mob.
        const AddResult added = AddMob();
        result.write = added.write;
        result.select = added.select;
        return result;
    }
    result.select = std::clamp(selectedIndex - 1, 0, static_cast<int>(m_list.size()) - 1);
    return result;
}

} // namespace quarven
