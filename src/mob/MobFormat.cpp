#include "mob/MobFormat.h"

#include "mob/MobNumbers.h"
#include "store/TextFile.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace quarven {

namespace {

constexpr const char* kActDef = "MobAct.def";
constexpr const char* kAffectDef = "MobAff.def";
constexpr const char* kPositionDef = "MobPos.def";
constexpr const char* kSexDef = "MobSex.def";

std::string trimRight(std::string text) {
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// "E" ends the E-Spec lines; blanks after it do not count.
bool isEspecEnd(const std::string& line) {
    return !line.empty() && line[0] == 'E' && line.find_first_not_of(' ', 1) == std::string::npos;
}

// The mode is E-Spec when the flags line, without trailing blanks, ends with "E".
bool endsWithE(const std::string& line) {
    const std::string trimmed = trimRight(line);
    return !trimmed.empty() && trimmed.back() == 'E';
}

// A field held as a plain decimal number: an optional "-", digits, nothing after them but blanks.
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

// The number at the front of a plain number field (see isPlainNumber); absurdly long ones keep
// what fits.
long long leadingNumber(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) {
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (9'000'000'000'000'000'000LL - 9) / 10) {
            break;
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// A one-line text field: everything before its first "~".
std::string beforeTilde(const std::string& line) {
    return line.substr(0, line.find('~'));
}

// Text after the first "~" of a line that is more than blanks (dropped at the next write).
bool hasTextAfterTilde(const std::string& line) {
    const std::size_t tilde = line.find('~');
    return tilde != std::string::npos && line.find_first_not_of(' ', tilde + 1) != std::string::npos;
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

// A field of a numbers line or an E-Spec line: line breaks would split the record.
std::string noBreaks(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

// The lines of a multi-line text as the file holds them: embedded line breaks split a line, and
// "~" (which would end the text early) is left out. An empty text is one empty line, or none
// when bare.
void writeText(Lines& out, const std::vector<std::string>& text, bool bare) {
    const std::size_t before = out.size();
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
        out.insert(out.end(), parts.begin(), parts.end());
    }
    if (out.size() == before && !bare) {
        out.emplace_back();
    }
}

// Closes a text written from out[textBegin] on: by a line "~" alone, as mob files hold it, but on
// the text's last line when that line looks like a header ("#3001"), which would otherwise stand
// before two lines closed by "~" when the next text is empty, and read as the start of a mob.
// The reader takes "#3001~" back as the line "#3001".
void closeText(Lines& out, std::size_t textBegin) {
    if (out.size() > textBegin && IsMobHeaderLine(out.back())) {
        out.back() += '~';
        return;
    }
    out.emplace_back("~");
}

bool closedByTilde(const std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    return last != std::string::npos && line[last] == '~';
}

// Where a mob begins: a header line followed by two lines closed by "~", its keywords and short
// description. A "#3001" line inside a description is not followed so, and stays text.
bool beginsMob(const Lines& lines, std::size_t i) {
    return IsMobHeaderLine(lines[i]) && i + 2 < lines.size() && closedByTilde(lines[i + 1]) &&
           closedByTilde(lines[i + 2]);
}

// Where the walk over one record stops: at limit, or where the next mob begins, so that a text
// without its "~" or E-Spec lines without their "E" never swallow the mobs after them.
bool atBoundary(const Lines& lines, std::size_t i, std::size_t limit) {
    return i >= limit || beginsMob(lines, i);
}

// A text ends at the first line holding "~"; that line's text before the "~" is its last line.
// Returns the index after the closing line (or the boundary where the text was cut short).
std::size_t skipText(const Lines& lines, std::size_t i, std::size_t limit) {
    for (; !atBoundary(lines, i, limit); ++i) {
        if (lines[i].find('~') != std::string::npos) {
            return i + 1;
        }
    }
    return i;
}

// Collects what the reader of one mob cannot take in.
class Findings {
public:
    Findings(std::vector<MobFinding>* out, std::string number) : m_out(out), m_number(std::move(number)) {}

    // lost: the next write of the mob drops or changes these lines (else they are kept as they stand).
    void add(std::size_t lineIndex, const std::string& what, bool lost) {
        if (m_out) {
            m_out->push_back(
                {"Mob " + m_number + ", line " + std::to_string(lineIndex + 1) + ": " + what, lost});
        }
    }

private:
    std::vector<MobFinding>* m_out;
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

// Splits text at the first occurrence of separator: the part before it, and the rest after it
// (nullopt when the separator is missing, the whole text then being the first part).
std::pair<std::string, std::optional<std::string>> cut(const std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        return {text, std::nullopt};
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

std::string joinFlagsLine(const MobRecord& mob) {
    return trimRight(mob.actFlags + " " + mob.affectFlags + " " + mob.alignment + " " + mob.modeText);
}

std::string joinLevelLine(const MobRecord& mob) {
    return mob.level + " " + mob.hitrollField + " " + mob.armourField + " " + mob.hitPoints[0] + "d" +
           mob.hitPoints[1] + "+" + mob.hitPoints[2] + " " + mob.damage[0] + "d" + mob.damage[1] + "+" +
           mob.damage[2];
}

std::string joinGoldLine(const MobRecord& mob) {
    return mob.gold + " " + mob.experience;
}

std::string joinPositionLine(const MobRecord& mob) {
    return mob.loadPosition + " " + mob.defaultPosition + " " + mob.sex;
}

void readFlagsLine(const std::string& line, MobRecord& mob) {
    std::optional<std::string> rest;
    std::tie(mob.actFlags, rest) = cut(line, ' ');
    if (rest) {
        std::tie(mob.affectFlags, rest) = cut(*rest, ' ');
    }
    if (rest) {
        std::tie(mob.alignment, rest) = cut(*rest, ' ');
    }
    mob.modeText = rest ? trimRight(*rest) : std::string();
    mob.espec = endsWithE(line);
}

void readLevelLine(const std::string& line, MobRecord& mob) {
    // Each part runs up to its separator; a missing separator leaves the parts after it empty.
    std::optional<std::string> rest = line;
    const std::pair<std::string*, char> parts[] = {
        {&mob.level, ' '},        {&mob.hitrollField, ' '}, {&mob.armourField, ' '}, {&mob.hitPoints[0], 'd'},
        {&mob.hitPoints[1], '+'}, {&mob.hitPoints[2], ' '}, {&mob.damage[0], 'd'},   {&mob.damage[1], '+'},
    };
    for (const auto& [field, separator] : parts) {
        if (!rest) {
            break;
        }
        std::tie(*field, rest) = cut(*rest, separator);
    }
    if (rest) {
        mob.damage[2] = *rest;
    }
}

void readGoldLine(const std::string& line, MobRecord& mob) {
    const auto [gold, rest] = cut(line, ' ');
    mob.gold = gold;
    mob.experience = rest.value_or(std::string());
}

void readPositionLine(const std::string& line, MobRecord& mob) {
    std::optional<std::string> rest;
    std::tie(mob.loadPosition, rest) = cut(line, ' ');
    if (rest) {
        std::tie(mob.defaultPosition, rest) = cut(*rest, ' ');
    }
    mob.sex = rest.value_or(std::string());
}

std::size_t fieldCount(const std::string& line) {
    std::size_t count = 0;
    bool inField = false;
    for (char c : line) {
        if (c == ' ') {
            inField = false;
        } else if (!inField) {
            inField = true;
            ++count;
        }
    }
    return count;
}

// Reads the text starting at lines[i] into text, telling findings what it drops; returns the
// index after it. bare: the text is a "~" line alone.
std::size_t readText(const Lines& lines, std::size_t i, std::size_t limit, std::vector<std::string>& text,
                     bool& bare, Findings& findings, const char* what) {
    text.clear();
    bare = !atBoundary(lines, i, limit) && lines[i].find('~') == 0;
    for (; !atBoundary(lines, i, limit); ++i) {
        const std::string& line = lines[i];
        const std::size_t tilde = line.find('~');
        if (tilde == std::string::npos) {
            text.push_back(line);
            continue;
        }
        if (tilde > 0) {
            text.push_back(line.substr(0, tilde));
        }
        if (hasTextAfterTilde(line)) {
            findings.add(i, "the text after \"~\" in " + quoted(line) + " will be dropped", true);
        }
        ++i;
        if (text.size() == 1 && text.front().empty()) {
            text.clear();
        }
        return i;
    }
    findings.add(i, std::string("the ") + what + " has no closing \"~\"; the mob ends here", true);
    return i;
}

// Reads the mob of span, telling findings what it cannot take in. Nothing past the record is read.
MobRecord readMobAt(const Lines& lines, const RecordSpan& span, Findings& findings) {
    MobRecord mob;
    mob.number = lines[span.header].substr(1);
    const std::size_t limit = std::min(span.end, lines.size());
    std::size_t i = span.header + 1;

    auto oneLine = [&](std::string& field) {
        if (atBoundary(lines, i, limit)) {
            return;
        }
        field = beforeTilde(lines[i]);
        if (hasTextAfterTilde(lines[i])) {
            findings.add(i, "the text after \"~\" in " + quoted(lines[i]) + " will be dropped", true);
        }
        ++i;
    };
    oneLine(mob.keywords);
    oneLine(mob.shortDescription);
    i = readText(lines, i, limit, mob.longDescription, mob.longDescriptionBare, findings, "long description");
    i = readText(lines, i, limit, mob.description, mob.descriptionBare, findings, "description");

    // The four numbers lines; a record cut short leaves the rest empty.
    struct NumbersLine {
        const char* name;
        void (*read)(const std::string&, MobRecord&);
        std::string (*join)(const MobRecord&);
        std::optional<std::string> MobRecord::*keep;
    };
    const NumbersLine numbersLines[] = {
        {"flags line", readFlagsLine, joinFlagsLine, &MobRecord::flagsLine},
        {"level line", readLevelLine, joinLevelLine, &MobRecord::levelLine},
        {"gold line", readGoldLine, joinGoldLine, &MobRecord::goldLine},
        {"position line", readPositionLine, joinPositionLine, &MobRecord::positionLine},
    };
    for (const NumbersLine& numbers : numbersLines) {
        if (atBoundary(lines, i, limit)) {
            findings.add(i,
                         std::string("the mob ends before its ") + numbers.name +
                             "; the missing lines are written empty at the next change of the mob",
                         true);
            return mob;
        }
        const std::string& line = lines[i];
        numbers.read(line, mob);
        const std::string expected = numbers.keep == &MobRecord::flagsLine ? trimRight(line) : line;
        if (numbers.join(mob) != expected) {
            mob.*numbers.keep = expected;
            findings.add(i,
                         "the " + std::string(numbers.name) + " " + quoted(line) +
                             " is not in the usual form; it is kept as it stands until one of its "
                             "fields is changed",
                         false);
        }
        if (numbers.keep == &MobRecord::flagsLine) {
            if (fieldCount(line) > 4) {
                findings.add(i,
                             "the flags line " + quoted(line) + " has " + std::to_string(fieldCount(line)) +
                                 " fields; act flags, affect flags and alignment are read from the first "
                                 "three and the others are kept as they stand",
                             false);
            }
            if (!mob.actFlags.empty() && !isPlainNumber(mob.actFlags)) {
                findings.add(i,
                             "act flags " + quoted(mob.actFlags) +
                                 " are not a number; they are kept until the flags are changed",
                             false);
            }
            if (!mob.affectFlags.empty() && !isPlainNumber(mob.affectFlags)) {
                findings.add(i,
                             "affect flags " + quoted(mob.affectFlags) +
                                 " are not a number; they are kept until the flags are changed",
                             false);
            }
        } else if (numbers.keep == &MobRecord::levelLine) {
            if (!HitrollFromField(mob.hitrollField)) {
                findings.add(i,
                             "the hitroll field " + quoted(mob.hitrollField) +
                                 " is not a number; it is kept until the hitroll is changed",
                             false);
            }
        } else if (numbers.keep == &MobRecord::positionLine) {
            for (const std::string* code : {&mob.loadPosition, &mob.defaultPosition, &mob.sex}) {
                if (!isPlainNumber(*code)) {
                    findings.add(i,
                                 "the code " + quoted(*code) +
                                     " is not a number; it is kept until its field is changed",
                                 false);
                }
            }
        }
        ++i;
    }

    if (mob.espec) {
        for (; !atBoundary(lines, i, limit); ++i) {
            if (isEspecEnd(lines[i])) {
                return mob;
            }
            mob.especEntries.push_back(lines[i]);
        }
        findings.add(i, "the E-Spec lines have no closing \"E\"; it is written at the next change of the mob",
                     true);
    }
    return mob;
}

} // namespace

bool IsMobHeaderLine(const std::string& line) {
    if (line.size() < 2 || line[0] != '#') {
        return false;
    }
    std::size_t i = 1;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        ++i;
    }
    return i > 1 && line.find_first_not_of(' ', i) == std::string::npos;
}

std::size_t SkipMob(const Lines& lines, std::size_t header) {
    const std::size_t limit = lines.size();
    std::size_t i = header + 1;
    for (int k = 0; k < 2 && !atBoundary(lines, i, limit); ++k) {
        ++i; // keywords, short description
    }
    i = skipText(lines, i, limit); // long description
    i = skipText(lines, i, limit); // description
    bool espec = false;
    if (!atBoundary(lines, i, limit)) {
        espec = endsWithE(lines[i]);
        ++i;
    }
    for (int k = 0; k < 3 && !atBoundary(lines, i, limit); ++k) {
        ++i; // level, gold, positions
    }
    if (espec) {
        for (; !atBoundary(lines, i, limit); ++i) {
            if (isEspecEnd(lines[i])) {
                return i + 1;
            }
        }
    }
    return std::min(i, lines.size());
}

RecordRules MobRecordRules() {
    RecordRules rules;
    rules.kind = AreaKind::Mob;
    rules.nameOffset = 2;
    rules.skip = SkipMob;
    return rules;
}

std::optional<MobRecord> ReadMob(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    const RecordSpan* span = layout.find(lines, number);
    if (span == nullptr) {
        return std::nullopt;
    }
    return ReadMobAt(lines, *span);
}

std::optional<MobRecord> ReadMobAt(const Lines& lines, const RecordSpan& span) {
    if (span.header >= lines.size()) {
        return std::nullopt;
    }
    Findings none(nullptr, {});
    return readMobAt(lines, span, none);
}

Lines WriteMob(const MobRecord& mob) {
    Lines out;
    out.reserve(12 + mob.longDescription.size() + mob.description.size() + mob.especEntries.size());
    out.push_back("#" + mob.number);
    out.push_back(oneLineField(mob.keywords) + "~");
    out.push_back(oneLineField(mob.shortDescription) + "~");
    std::size_t textBegin = out.size();
    writeText(out, mob.longDescription, mob.longDescriptionBare);
    closeText(out, textBegin);
    textBegin = out.size();
    writeText(out, mob.description, mob.descriptionBare);
    closeText(out, textBegin);
    out.push_back(noBreaks(trimRight(mob.flagsLine.value_or(joinFlagsLine(mob)))));
    out.push_back(noBreaks(mob.levelLine.value_or(joinLevelLine(mob))));
    out.push_back(noBreaks(mob.goldLine.value_or(joinGoldLine(mob))));
    out.push_back(noBreaks(mob.positionLine.value_or(joinPositionLine(mob))));
    if (mob.espec) {
        for (const std::string& entry : mob.especEntries) {
            out.push_back(noBreaks(entry));
        }
        out.emplace_back("E");
    }
    return out;
}

bool ReadsAsOneMob(const Lines& mobLines) {
    Lines probe = mobLines;
    probe.emplace_back("#9999");
    probe.emplace_back("$~");
    const RecordLayout layout = ScanRecords(probe, SkipMob);
    return layout.records.size() == 1 && layout.records.front().end == mobLines.size();
}

bool MobTakesInWhatFollows(const Lines& lines, const RecordSpan& span) {
    Lines probe(lines.begin() + static_cast<std::ptrdiff_t>(span.header),
                lines.begin() + static_cast<std::ptrdiff_t>(span.end));
    // A header that does not look like the start of a mob: only a mob that ends by its grammar
    // leaves it alone.
    probe.insert(probe.end(), {"#0", "", "", "#9999", "$~"});
    return ScanRecords(probe, SkipMob).records.size() != 2;
}

Lines CloseOpenMobs(const Lines& lines) {
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    Lines out;
    out.reserve(lines.size());
    std::size_t copied = 0;
    for (const RecordSpan& span : layout.records) {
        if (!MobTakesInWhatFollows(lines, span)) {
            continue;
        }
        out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(copied),
                   lines.begin() + static_cast<std::ptrdiff_t>(span.header));
        const Lines whole = WriteMob(*ReadMobAt(lines, span));
        out.insert(out.end(), whole.begin(), whole.end());
        copied = span.end;
    }
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(copied), lines.end());
    return out;
}

Lines NewMobBody() {
    return {"mob new~",
            "a new mob~",
            "A new mob is looking at you.",
            "~",
            "This is a new mob.",
            "It is waiting to be changed.",
            "~",
            "0 0 0 S",
            "10 20 0 1d1+19 1d1+1",
            "1000 1000",
            "6 6 0"};
}

std::optional<std::string> HitrollFromField(const std::string& field) {
    return TwentyMinus(field);
}

std::optional<std::string> HitrollToField(const std::string& hitroll) {
    return TwentyMinus(hitroll);
}

std::string ArmourClassFromField(const std::string& field) {
    return field + "0";
}

std::optional<std::string> ArmourClassToField(const std::string& armourClass) {
    std::size_t i = armourClass.empty() || armourClass[0] != '-' ? 0 : 1;
    const std::size_t digits = armourClass.size() - i;
    if (digits < 2 || armourClass.find_first_not_of("0123456789", i) != std::string::npos) {
        return std::nullopt;
    }
    return armourClass.substr(0, armourClass.size() - 1);
}

std::string UnlistedCodeName(const std::string& code) {
    const std::string trimmed = trimRight(code);
    return trimmed.empty() ? "(not listed)" : trimmed + " (not listed)";
}

namespace {

std::string flagNames(const DefTable& defs, const char* file, const std::string& text) {
    if (!isPlainNumber(text)) {
        return text; // letters or other text: shown as they stand
    }
    return defs.ValueToNames(file, leadingNumber(text));
}

std::string codeName(const DefTable& defs, const char* file, const std::string& code) {
    if (!isPlainNumber(code)) {
        return UnlistedCodeName(code);
    }
    return defs.ValueToName(file, leadingNumber(code));
}

} // namespace

MobForm ToMobForm(const MobRecord& mob, const DefTable& defs) {
    MobForm form;
    form.number = mob.number;
    form.keywords = mob.keywords;
    form.shortDescription = mob.shortDescription;
    form.longDescription = mob.longDescription;
    form.description = mob.description;
    form.actNames = flagNames(defs, kActDef, mob.actFlags);
    form.affectNames = flagNames(defs, kAffectDef, mob.affectFlags);
    form.alignment = mob.alignment;
    form.espec = mob.espec;
    form.level = mob.level;
    form.hitroll = HitrollFromField(mob.hitrollField).value_or(mob.hitrollField);
    form.armourClass = ArmourClassFromField(mob.armourField);
    form.hitPoints = mob.hitPoints;
    form.damage = mob.damage;
    form.gold = mob.gold;
    form.experience = mob.experience;
    form.loadPosition = codeName(defs, kPositionDef, mob.loadPosition);
    form.defaultPosition = codeName(defs, kPositionDef, mob.defaultPosition);
    form.sex = codeName(defs, kSexDef, mob.sex);
    form.especEntries = mob.especEntries;
    return form;
}

MobRecord FromMobForm(const MobForm& form, const DefTable& defs, const MobForm* unchangedFrom) {
    const auto code = [&](const char* file, const std::string& names, const std::string& shownNames) {
        return unchangedFrom != nullptr && names == shownNames ? std::string()
                                                               : std::to_string(defs.NamesToSum(file, names));
    };
    const MobForm& shown = unchangedFrom != nullptr ? *unchangedFrom : form;
    MobRecord mob;
    mob.number = form.number;
    mob.keywords = form.keywords;
    mob.shortDescription = form.shortDescription;
    mob.longDescription = form.longDescription;
    mob.description = form.description;
    mob.actFlags = code(kActDef, form.actNames, shown.actNames);
    mob.affectFlags = code(kAffectDef, form.affectNames, shown.affectNames);
    mob.alignment = form.alignment;
    mob.espec = form.espec;
    mob.modeText = form.espec ? "E" : "S";
    mob.level = form.level;
    mob.hitrollField = HitrollToField(form.hitroll).value_or(form.hitroll);
    mob.armourField =
        form.armourClass.empty() ? std::string() : form.armourClass.substr(0, form.armourClass.size() - 1);
    mob.hitPoints = form.hitPoints;
    mob.damage = form.damage;
    mob.gold = form.gold;
    mob.experience = form.experience;
    mob.loadPosition = code(kPositionDef, form.loadPosition, shown.loadPosition);
    mob.defaultPosition = code(kPositionDef, form.defaultPosition, shown.defaultPosition);
    mob.sex = code(kSexDef, form.sex, shown.sex);
    if (form.espec) {
        mob.especEntries = form.especEntries;
    }
    return mob;
}

std::string ApplyEKeywordRule(const std::string& keywords, bool espec) {
    if (!espec) {
        return keywords;
    }
    const bool endsWithE = keywords.size() >= 2 && keywords.compare(keywords.size() - 2, 2, " E") == 0;
    if (keywords.find(" E ") != std::string::npos || endsWithE) {
        return keywords;
    }
    return keywords + " E";
}

namespace {

// A trigger line of other servers ("T 118") between two mobs: kept where it stands.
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
    return line.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

std::vector<std::string> UnreadableMobLines(const Lines& lines, const std::string& number) {
    std::vector<MobFinding> found;
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    if (const RecordSpan* span = layout.find(lines, number)) {
        Findings findings(&found, number);
        readMobAt(lines, *span, findings);
    }
    std::vector<std::string> out;
    for (MobFinding& finding : found) {
        out.push_back(std::move(finding.text));
    }
    return out;
}

std::vector<MobFinding> MobFindings(const Lines& lines) {
    std::vector<MobFinding> out;
    const RecordLayout layout = ScanRecords(lines, SkipMob);
    std::set<std::string_view> numbers;
    for (const RecordSpan& span : layout.records) {
        const std::string number = lines[span.header].substr(1);
        Findings findings(&out, number);
        if (!numbers.insert(std::string_view(lines[span.header]).substr(1)).second) {
            findings.add(span.header,
                         "mob " + number + " appears again; Quarven shows and changes only the first", false);
            continue;
        }
        readMobAt(lines, span, findings);
        for (std::size_t i = span.end; i < span.next; ++i) {
            if (!isBlankLine(lines[i]) && !isTriggerLine(lines[i])) {
                out.push_back({"Line " + std::to_string(i + 1) + ": " + quoted(lines[i]) +
                                   " stands between mobs; it is kept where it is",
                               false});
            }
        }
    }
    if (!lines.empty() && layout.end.begin == lines.size()) {
        out.push_back(
            {"Line " + std::to_string(lines.size()) +
                 ": the file has no end line \"$~\"; \"#9999\" and \"$~\" are written after it at the "
                 "next change",
             false});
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

std::vector<std::string> UnreadableMobs(const Lines& lines) {
    std::vector<std::string> out;
    for (MobFinding& finding : MobFindings(lines)) {
        out.push_back(std::move(finding.text));
    }
    return out;
}

bool AnyMobFindingLost(const std::vector<MobFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const MobFinding& f) { return f.lost; });
}

std::string UnreadableMobsMessage(const std::string& file, const std::vector<std::string>& findings,
                                  std::size_t limit) {
    if (findings.empty()) {
        return {};
    }
    std::string message = "Some lines of " + file +
                          " cannot be read by Quarven. What happens to them when the mob holding them is "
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

} // namespace quarven
