/*
 * Reads, writes and checks object records of an object area file. A RecordWalk steps through one
 * record's parts in the file's fixed order: keywords, short, long and action descriptions, then
 * the type, values, weight and load-rate lines, then the T, E, B and A blocks. The same walk is
 * run in three ways: SkipObject only moves the index for record scans, readObjectAt fills an
 * ObjectRecord, and ObjectFindings gathers what cannot be taken in, so all three agree on where a
 * record ends. WriteObject writes the parts back in that order. ToObjectForm and FromObjectForm
 * turn a record into window fields and back, keeping raw text for any field the builder did not
 * change.
 */
#include "object/ObjectFormat.h"

#include "store/FatalError.h"
#include "store/TextFile.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

namespace quarven {

namespace {

// Any line starting with "#" counts, even "#" alone or "#abc"; this is broader than
// looksLikeHeader, which is only used to word findings.
bool isHeaderLine(const std::string& line) {
    return !line.empty() && line[0] == '#';
}

// Both forms are taken as the file's end, so fieldsLine never writes a field line that reads as
// either.
bool isEndMarker(const std::string& line) {
    return line == "$~" || line == "$";
}

// Only spaces are trimmed, not tabs; a line of blanks gives the empty string.
std::string trimEnd(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// For example "  12 " gives "12"; a line of blanks gives "".
std::string trimBoth(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : trimEnd(text.substr(first));
}

// A line that looks like a record header: "#", digits, nothing else but blanks.
bool looksLikeHeader(const std::string& line) {
    // "#" alone is rejected; "#3010  " is accepted because trailing blanks are cut first, while
    // "#30a" is not.
    if (line.size() < 2 || line[0] != '#') {
        return false;
    }
    const std::string rest = trimEnd(line.substr(1));
    return !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
}

// A line as a finding quotes it: long lines are cut.
std::string quoted(const std::string& text) {
    // For example, an 80-character line is shown as its first 60 characters followed by "...".
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) {
        return "\"" + text + "\"";
    }
    return "\"" + text.substr(0, kShown) + "...\"";
}

// Collects what the reader of one object cannot take in.
class Findings {
public:
    // A null out discards every add, which is how SkipObject and ReadObjectAt walk without
    // reporting.
    Findings(std::vector<ReadFinding>* out, std::string number) : m_out(out), m_number(std::move(number)) {}

    bool wanted() const { return m_out != nullptr; }
    // lost: the next write of the object drops or changes these lines.
    void add(std::size_t lineIndex, const std::string& what, bool lost = true) {
        if (m_out) {
            m_out->push_back(
                {"Object " + m_number + ", line " + std::to_string(lineIndex + 1) + ": " + what, lost});
        }
    }

private:
    // Null when the caller does not want findings.
    std::vector<ReadFinding>* m_out;
    std::string m_number;
};

// The parts of one record, as the reader walks them. The same walk gives the skip rule, the
// reader and the findings, so that they always agree on where a record ends.
class RecordWalk {
public:
    // limit: where the file's end begins (FindFileEnd); nothing of the record lies there or after.
    RecordWalk(const Lines& lines, std::size_t header, std::size_t limit, ObjectRecord* out,
               Findings& findings)
        : m_lines(lines), m_limit(std::min(limit, lines.size())), m_i(header + 1), m_out(out),
          m_findings(findings), m_collect(out != nullptr || findings.wanted()) {}

    // Returns the index one past the record's last line, which is where the next record or the
    // file's end may begin.
    std::size_t run();

private:
    // m_limit is clamped to lines.size(), so an index at or past the limit is never read.
    bool atEnd(std::size_t i) const { return i >= m_limit; }
    // A line the record's fixed part may take: not a header, not the end of the file. A "$" line
    // above the file's end is a field a builder typed "$" into (a load rate, a decay timer).
    bool positional(std::size_t i) const { return !atEnd(i) && !isHeaderLine(m_lines[i]); }
    // Reads a text up to and including the first line holding "~"; the text is every line before
    // it and that line's text before its "~". A single empty line is an empty text.
    std::vector<std::string> text(const char* what);
    // Reads a text like text() does and joins its lines with single spaces, e.g. "iron" and "key~"
    // give "iron key", plus a finding that the break is lost.
    void oneLineText(std::string& target, const char* what);
    void typeLine();
    void valuesLine();
    void weightLine();
    void blocks();

    const Lines& m_lines;
    std::size_t m_limit;
    std::size_t m_i;
    ObjectRecord* m_out;
    Findings& m_findings;
    // When false (a plain skip), texts are not stored; only m_i moves.
    bool m_collect; // texts are gathered for the record or the findings
    // 0 means none seen yet; a block line always lies after the header, so it is never at index 0.
    std::size_t m_decayLine = 0;
    std::size_t m_setCharLine = 0;
    // Set once a part runs to the limit; from then on texts read nothing and the fixed lines
    // report nothing more.
    bool m_cutShort = false;
    // Every apply is counted, so run() can report more than two.
    std::size_t m_applyCount = 0;
    std::size_t m_firstApplyLine = 0;
};

std::vector<std::string> RecordWalk::text(const char* what) {
    std::vector<std::string> text;
    // The earlier text consumed every line up to the limit, so this one is empty and reports
    // nothing of its own.
    if (m_cutShort) {
        return text; // an earlier text ran to the end of the record
    }
    const std::size_t start = m_i;
    for (; !atEnd(m_i); ++m_i) {
        const std::string& line = m_lines[m_i];
        const std::size_t tilde = line.find('~');
        if (tilde == std::string::npos) {
            // A header-like line inside an unclosed text still belongs to the text; it is only
            // reported.
            if (m_findings.wanted() && looksLikeHeader(line)) {
                // Lost: when a "~" is missing, what follows is no longer the object it was.
                m_findings.add(m_i, "the " + std::string(what) + " runs over " + quoted(line) +
                                        ", which looks like the header of another object: a \"~\" may be "
                                        "missing before it");
            }
            if (m_collect) {
                text.push_back(line);
            }
            continue;
        }
        // The line holding the "~" ends the text; its text before the "~" is the last line.
        if (m_collect && tilde > 0) {
            text.push_back(line.substr(0, tilde));
        }
        ++m_i;
        // Both a lone "~" and an empty line followed by "~" read as an empty text, which
        // writeClosedText writes back as a lone "~".
        if (text.size() == 1 && text.front().empty()) {
            text.clear();
        }
        return text;
    }
    // No line at all was left before the limit, as opposed to lines that were never closed.
    if (m_i == start) {
        m_findings.add(start,
                       "the object ends before its " + std::string(what) + "; the next change writes it");
    } else {
        m_findings.add(start, "the " + std::string(what) +
                                  " is not closed by \"~\": the rest of the object is read as its text");
    }
    // Every following part of the record is marked as missing without a finding of its own.
    m_cutShort = true;
    if (text.size() == 1 && text.front().empty()) {
        text.clear();
    }
    return text;
}

void RecordWalk::oneLineText(std::string& target, const char* what) {
    const std::size_t start = m_i;
    std::vector<std::string> lines = text(what);
    if (lines.size() > 1) {
        m_findings.add(start, std::to_string(lines.size()) + " lines of the " + std::string(what) +
                                  " are joined into one at the next change of the object");
    }
    // Lines are joined only when a record is being filled; a findings-only walk needs just the
    // count above.
    if (m_out) {
        std::string joined;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            joined += (k > 0 ? " " : "") + lines[k];
        }
        target = std::move(joined);
    }
}

void RecordWalk::typeLine() {
    // Once cut short, no second finding is added for the same missing tail.
    if (!positional(m_i)) {
        if (!m_cutShort) {
            m_findings.add(m_i, "the object ends before its type line; the next change writes one");
            m_cutShort = true;
        }
        return;
    }
    const std::string& line = m_lines[m_i];
    // m_i moves before any early return, so a skip-only walk counts the type line exactly as a
    // read does.
    const std::size_t lineIndex = m_i++;
    // A skip walk with no record and no findings has nothing to parse.
    if (!m_out && !m_findings.wanted()) {
        return;
    }
    // Cut at single spaces: item type, item affects, wear; the misc bits follow the "+" after
    // the third space.
    std::optional<std::string> affect;
    std::optional<std::string> wear;
    std::optional<std::string> tail;
    // "13 0 1 +4" gives type "13", affects "0", wear "1", tail "+4"; "13 0" leaves wear and tail
    // unset; a double space gives an empty field.
    const std::size_t first = line.find(' ');
    const std::string type = line.substr(0, first);
    if (first != std::string::npos) {
        const std::size_t second = line.find(' ', first + 1);
        affect = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos) {
            const std::size_t third = line.find(' ', second + 1);
            wear =
                line.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
            if (third != std::string::npos) {
                tail = line.substr(third + 1);
            }
        }
    }
    // These findings pass lost = false: the raw text is kept in the record and written back
    // unchanged.
    if (m_findings.wanted()) {
        if (!IsPlainNumber(type)) {
            m_findings.add(lineIndex,
                           "the item type " + quoted(type) +
                               " is not a number; it is kept until the item type is changed",
                           false);
        }
        if (affect && !IsPlainNumber(*affect)) {
            m_findings.add(lineIndex,
                           "the item affects " + quoted(*affect) +
                               " are not a number; they are kept until the item affects are "
                               "changed",
                           false);
        }
        if (wear && !IsPlainNumber(*wear)) {
            m_findings.add(lineIndex,
                           "the wear flags " + quoted(*wear) +
                               " are not a number; they are kept until the wear flags are changed",
                           false);
        }
        // A blank tail, or "+" followed by a plain number such as "+4", raises nothing; "+4 0 0"
        // or "x" does.
        if (tail && !trimEnd(*tail).empty() &&
            !(tail->size() > 1 && (*tail)[0] == '+' && IsPlainNumber(tail->substr(1)))) {
            m_findings.add(lineIndex,
                           "the end of the type line " + quoted(*tail) +
                               " is kept as it stands unless a flag of ObjMisc.def is set or "
                               "cleared",
                           false);
        }
    }
    if (!m_out) {
        return;
    }
    m_out->itemTypeText = type;
    // LeadingNumber reads the digits at the start, e.g. "13abc" gives 13 and "abc" gives 0.
    m_out->itemType = LeadingNumber(type);
    if (affect) {
        m_out->affectText = *affect;
        m_out->affectBits = LeadingNumber(*affect);
    }
    if (wear) {
        m_out->wearText = *wear;
        m_out->wearBits = LeadingNumber(*wear);
    }
    if (tail) {
        m_out->typeLineTail = *tail;
        // A tail without "+" is read whole; "+4 0" gives LeadingNumber("4 0") = 4.
        const std::size_t plus = tail->find('+');
        m_out->miscBits = LeadingNumber(plus == std::string::npos ? *tail : tail->substr(plus + 1));
    }
}

void RecordWalk::valuesLine() {
    if (!positional(m_i)) {
        if (!m_cutShort) {
            m_findings.add(m_i, "the object ends before its values line; the next change writes one");
            m_cutShort = true;
        }
        return;
    }
    const std::string& line = m_lines[m_i++];
    if (!m_out) {
        return;
    }
    // Values 0, 1 and 2 are cut at the first three spaces; value 3 is the rest of the line.
    std::size_t start = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t space = line.find(' ', start);
        if (space == std::string::npos) {
            m_out->values[k] = line.substr(start);
            start = line.size() + 1;
            for (std::size_t rest = k + 1; rest < 4; ++rest) {
                // Values missing from a short line are left empty.
                m_out->values[rest].clear();
            }
            return;
        }
        m_out->values[k] = line.substr(start, space - start);
        start = space + 1;
    }
    m_out->values[3] = line.substr(start);
}

void RecordWalk::weightLine() {
    if (!positional(m_i)) {
        if (!m_cutShort) {
            m_findings.add(m_i, "the object ends before its weight line; the next change writes one");
            m_cutShort = true;
        }
        return;
    }
    const std::string& line = m_lines[m_i++];
    if (!m_out) {
        return;
    }
    // Weight and value are cut at the first two spaces; rent is the rest of the line.
    const std::size_t first = line.find(' ');
    m_out->weight = line.substr(0, first);
    m_out->value.clear();
    m_out->rent.clear();
    if (first != std::string::npos) {
        const std::size_t second = line.find(' ', first + 1);
        m_out->value =
            line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos) {
            m_out->rent = line.substr(second + 1);
        }
    }
}

void RecordWalk::blocks() {
    while (!atEnd(m_i)) {
        const std::string& line = m_lines[m_i];
        // A header line ends the record's blocks.
        if (isHeaderLine(line)) {
            return;
        }
        const char kind = line.empty() ? '\0' : line[0];
        // True when the next line lies below the limit and is not a header.
        const bool hasValueLine = positional(m_i + 1);
        // Only "T" plus trailing blanks starts a decay block; a line such as "Tx" falls to the
        // kept lines.
        if (kind == 'T' && trimEnd(line) == "T" && hasValueLine) {
            // The later timer overwrites the earlier in the record, so the earlier is the one
            // reported.
            if (m_decayLine != 0) {
                m_findings.add(m_decayLine, "a second decay timer follows; the first is dropped at the next "
                                            "change of the object");
            }
            m_decayLine = m_i;
            if (m_out) {
                m_out->decayTimer = m_lines[m_i + 1];
            }
            m_i += 2;
        } else if (kind == 'E' && !atEnd(m_i + 1) &&
                   (!isHeaderLine(m_lines[m_i + 1]) || m_lines[m_i + 1].find('~') != std::string::npos)) {
            ExtraDescription extra;
            const std::string& keywords = m_lines[m_i + 1];
            // The keywords run up to the "~", or are the whole line when it has none.
            extra.keywords = keywords.substr(0, keywords.find('~'));
            m_i += 2;
            // The description is read by text(), so an unclosed one sets m_cutShort and ends the
            // record here.
            extra.description = text("extra description");
            if (m_out) {
                m_out->extras.push_back(std::move(extra));
            }
        } else if (kind == 'B' && hasValueLine) {
            if (m_setCharLine != 0) {
                m_findings.add(m_setCharLine,
                               "a second set-char line follows; the first is dropped at the next "
                               "change of the object");
            }
            m_setCharLine = m_i;
            if (m_out) {
                m_out->setCharText = m_lines[m_i + 1];
                m_out->setCharBits = LeadingNumber(m_lines[m_i + 1]);
            }
            if (m_findings.wanted() && !IsPlainNumber(trimBoth(m_lines[m_i + 1]))) {
                m_findings.add(m_i + 1,
                               "the set-char bits " + quoted(m_lines[m_i + 1]) +
                                   " are not a number; they are kept until they are changed",
                               false);
            }
            m_i += 2;
        } else if (kind == 'A' && hasValueLine) {
            // m_firstApplyLine anchors the finding about extra applies that run() adds.
            if (m_applyCount++ == 0) {
                m_firstApplyLine = m_i;
            }
            if (m_out) {
                const std::string& apply = m_lines[m_i + 1];
                const std::size_t space = apply.find(' ');
                ObjectApply a;
                // "1 5" gives location "1" and modifier "5"; "1" alone gives an empty modifier.
                a.location = apply.substr(0, space);
                a.modifier = space == std::string::npos ? std::string() : apply.substr(space + 1);
                m_out->applies.push_back(std::move(a));
            }
            m_i += 2;
        } else {
            // Not a block the editor knows: kept as read.
            if (m_out) {
                m_out->otherLines.push_back(line);
            }
            ++m_i;
        }
    }
}

// The order of the calls below is the order of the record in the file; each call starts where the
// previous one stopped.
std::size_t RecordWalk::run() {
    std::string keywords;
    std::string shortDescription;
    oneLineText(keywords, "keywords");
    oneLineText(shortDescription, "short description");
    std::vector<std::string> longDescription = text("long description");
    std::vector<std::string> actionDescription = text("action description");
    if (m_out) {
        m_out->keywords = std::move(keywords);
        m_out->shortDescription = std::move(shortDescription);
        m_out->longDescription = std::move(longDescription);
        m_out->actionDescription = std::move(actionDescription);
    }
    typeLine();
    valuesLine();
    weightLine();
    // The load rate, unless the line begins a block (files from elsewhere have none).
    if (!m_cutShort && positional(m_i)) {
        const std::string& line = m_lines[m_i];
        const char kind = line.empty() ? '\0' : line[0];
        if (kind != 'T' && kind != 'E' && kind != 'A' && kind != 'B') {
            if (m_out) {
                m_out->loadRate = line;
            }
            ++m_i;
        }
    }
    blocks();
    // More than two applies cannot fit the window's two slots (see ToObjectForm), hence this
    // finding.
    if (m_applyCount > 2) {
        m_findings.add(m_firstApplyLine,
                       "the object has " + std::to_string(m_applyCount) +
                           " applies; the window shows the first and the last, and the "
                           "others are dropped when an apply is changed",
                       false);
    }
    return m_i;
}

} // namespace

// A header past the file's end gives lines.size(), so a caller looping on the result stops.
std::size_t SkipObject(const Lines& lines, std::size_t header) {
    if (header >= lines.size()) {
        return lines.size();
    }
    // No record and no findings: the walk only advances its index.
    Findings none(nullptr, {});
    // The limit is where FindFileEnd places the file's end, so a record never takes in the end
    // marker or what follows it.
    RecordWalk walk(lines, header, FindFileEnd(lines).begin, nullptr, none);
    // The result is at least header + 1, so a scan always moves forward.
    return std::max(walk.run(), header + 1);
}

// Binds the object kind to SkipObject, so record scans use the same walk as the reader.
RecordRules ObjectRecordRules() {
    RecordRules rules;
    rules.kind = AreaKind::Object;
    rules.nameOffset = 2;
    rules.skip = SkipObject;
    return rules;
}

namespace {

ObjectRecord readObjectAt(const Lines& lines, std::size_t header, std::size_t limit, Findings& findings) {
    ObjectRecord object;
    // The number is the header after "#", trailing blanks included; ToObjectForm trims them for
    // the form.
    object.number = lines[header].substr(1);
    RecordWalk walk(lines, header, limit, &object, findings);
    walk.run();
    return object;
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

// A line of the fixed part or of a block, its fields joined by single spaces: each written on one
// line and without "~" (oneLineField), unless leaving the "~" out would make the line begin a record
// or end the file (a values line "~#" read from a file from elsewhere would become the header "#"):
// such a line keeps its "~", as it was read.
std::string fieldsLine(std::initializer_list<const std::string*> fields) {
    std::string cleaned;
    std::string kept;
    for (const std::string* field : fields) {
        // Fields are compared by address, so a blank is put before every field but the first.
        if (field != *fields.begin()) {
            cleaned += ' ';
            kept += ' ';
        }
        cleaned += oneLineField(*field);
        for (char c : *field) {
            kept += (c == '\r' || c == '\n') ? ' ' : c;
        }
    }
    const auto beginsOrEnds = [](const std::string& line) { return isHeaderLine(line) || isEndMarker(line); };
    // When the line reads as a header or end marker either way (a load rate "$" gives "$" both
    // ways), the cleaned form is used.
    return beginsOrEnds(cleaned) && !beginsOrEnds(kept) ? kept : cleaned;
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
        // Lines without a break are copied as they are; only those with one are split.
        if (clean.find_first_of("\r\n") == std::string::npos) {
            out.push_back(std::move(clean));
            continue;
        }
        Lines parts = splitLines(clean);
        // When splitting yields nothing, one empty line stands in, so the text keeps a line.
        if (parts.empty()) {
            parts.emplace_back();
        }
        out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
}

// A text closed on its last line ("text~"), or by a line "~" alone when it is empty or ends with
// an empty line (which "~" appended to it would swallow).
void writeClosedText(Lines& out, const std::vector<std::string>& text) {
    Lines lines = textLines(text);
    if (lines.empty() || lines.back().empty()) {
        lines.emplace_back("~");
    } else {
        lines.back() += "~";
    }
    out.insert(out.end(), lines.begin(), lines.end());
}

} // namespace

// Scans every record of the file on each call; nullopt when no record matches the number.
std::optional<ObjectRecord> ReadObject(const Lines& lines, const std::string& number) {
    const RecordLayout layout = ScanRecords(lines, SkipObject);
    const RecordSpan* span = layout.find(lines, number);
    if (span == nullptr) {
        return std::nullopt;
    }
    return ReadObjectAt(lines, *span);
}

// The walk stops at the span's end, as the scan placed it.
ObjectRecord ReadObjectAt(const Lines& lines, const RecordSpan& span) {
    Findings none(nullptr, {});
    return readObjectAt(lines, span.header, span.end, none);
}

// Writes the record in the order RecordWalk reads it, so a written record reads back as the same
// parts.
Lines WriteObject(const ObjectRecord& object) {
    Lines out;
    out.push_back("#" + object.number);
    out.push_back(oneLineField(object.keywords) + "~");
    out.push_back(oneLineField(object.shortDescription) + "~");
    writeClosedText(out, object.longDescription);
    writeClosedText(out, object.actionDescription);
    // The " +" part is always written; fields as read stay as they stand.
    out.push_back(object.itemTypeText.value_or(std::to_string(object.itemType)) + " " +
                  object.affectText.value_or(std::to_string(object.affectBits)) + " " +
                  object.wearText.value_or(std::to_string(object.wearBits)) + " " +
                  object.typeLineTail.value_or("+" + std::to_string(object.miscBits)));
    out.push_back(fieldsLine({&object.values[0], &object.values[1], &object.values[2], &object.values[3]}));
    out.push_back(fieldsLine({&object.weight, &object.value, &object.rent}));
    // The load-rate line is always written, even when empty; an empty line read back is positional
    // and starts no block, so it is read as the load rate again.
    out.push_back(fieldsLine({&object.loadRate}));
    // The T block is written only when the record has a timer; ToObjectForm maps its absence to
    // decays = false.
    if (object.decayTimer) {
        out.emplace_back("T");
        out.push_back(fieldsLine({&*object.decayTimer}));
    }
    for (const ExtraDescription& extra : object.extras) {
        out.emplace_back("E");
        out.push_back(oneLineField(extra.keywords) + "~");
        Lines lines = textLines(extra.description);
        // An empty description is written as one empty line and then "~", which text() reads back
        // as empty.
        if (lines.empty()) {
            lines.emplace_back();
        }
        out.insert(out.end(), lines.begin(), lines.end());
        out.emplace_back("~");
    }
    // The raw text is preferred; otherwise the bits are written with a blank on each side, which
    // the reader's LeadingNumber and trimBoth both pass over.
    if (object.setCharText) {
        out.emplace_back("B");
        out.push_back(fieldsLine({&*object.setCharText}));
    } else if (object.setCharBits) {
        out.emplace_back("B");
        out.push_back(" " + std::to_string(*object.setCharBits) + " ");
    }
    for (const ObjectApply& apply : object.applies) {
        out.emplace_back("A");
        out.push_back(fieldsLine({&apply.location, &apply.modifier}));
    }
    out.insert(out.end(), object.otherLines.begin(), object.otherLines.end());
    return out;
}

// The lines of a new object without its header, in the order RecordWalk reads them: the lone "~"
// is an empty action description, and the type line has no tail.
Lines NewObjectBody() {
    return {
        "object new~", "a new object~", "A new object is sitting here.~", "~", "13 0 1", "0 0 0 0", "1 2 1",
        "100"};
}

// " 42 " gives "42 (not listed)"; a blank text gives "(not listed)". FromObjectForm matches this
// exact string to recover an unlisted apply code.
std::string UnlistedName(const std::string& text) {
    const std::string shown = trimBoth(text);
    return shown.empty() ? "(not listed)" : shown + " (not listed)";
}

// Throws FatalError when the def file cannot be read; a number is matched by value, so "007" finds
// a record of "7"; anything else gives the unlisted name.
std::string CodeName(const DefTable& defs, const std::string& file, const std::string& text) {
    const std::optional<std::vector<DefRecord>> records = defs.Records(file);
    if (!records) {
        throw FatalError("Def File: " + file + " is missing");
    }
    if (IsPlainNumber(text)) {
        const long long value = LeadingNumber(text);
        for (const DefRecord& record : *records) {
            if (IsPlainNumber(record.value) && LeadingNumber(record.value) == value) {
                return record.name;
            }
        }
    }
    return UnlistedName(text);
}

// The misc names are added after a comma only when misc bits are set and have names.
std::string ItemAffectNames(const DefTable& defs, long long affectBits, long long miscBits) {
    std::string names = defs.ValueToNames(kObjAffDef, affectBits);
    if (miscBits > 0) {
        const std::string misc = defs.ValueToNames(kObjMiscDef, miscBits);
        if (!misc.empty()) {
            names = names.empty() ? misc : names + ", " + misc;
        }
    }
    return names;
}

ObjectForm ToObjectForm(const ObjectRecord& object, const DefTable& defs) {
    ObjectForm form;
    // Trailing blanks of the header are dropped for display.
    form.number = trimEnd(object.number);
    form.keywords = object.keywords;
    form.shortDescription = object.shortDescription;
    form.longDescription = object.longDescription;
    const std::string typeText = object.itemTypeText.value_or(std::to_string(object.itemType));
    form.typeName = CodeName(defs, kItemTypeDef, typeText);
    // A type text that is not a number leaves form.itemType at its default, while typeName shows
    // the text as unlisted.
    if (IsPlainNumber(typeText)) {
        form.itemType = LeadingNumber(typeText);
    }
    // Text that is not a number has no names: the builder sees it as it stands.
    if (object.affectText && !IsPlainNumber(*object.affectText)) {
        form.affectNames = *object.affectText;
        if (object.miscBits > 0) {
            const std::string misc = defs.ValueToNames(kObjMiscDef, object.miscBits);
            if (!misc.empty()) {
                form.affectNames += ", " + misc;
            }
        }
    } else {
        form.affectNames = ItemAffectNames(defs, object.affectBits, object.miscBits);
    }
    if (object.wearText && !IsPlainNumber(*object.wearText)) {
        form.wearNames = *object.wearText;
    } else {
        form.wearNames = defs.ValueToNames(kObjWearDef, object.wearBits);
    }
    form.weight = object.weight;
    form.value = object.value;
    form.rent = object.rent;
    form.loadRate = object.loadRate;
    // The first apply fills the first slot; every later one the second, so the last one wins.
    for (std::size_t k = 0; k < object.applies.size(); ++k) {
        ApplySlot& slot = form.applies[k == 0 ? 0 : 1];
        slot.location = CodeName(defs, kObjApplyDef, object.applies[k].location);
        slot.modifier = object.applies[k].modifier;
    }
    form.decays = object.decayTimer.has_value();
    // With no timer the box is clear and the field shows "0".
    form.decayTimer = object.decayTimer.value_or("0");
    form.values = object.values;
    form.actionDescription = object.actionDescription;
    form.extras = object.extras;
    // A set-char text that is not a number is shown trimmed as it stands; otherwise set bits are
    // shown as names, and with neither the field keeps its default.
    if (object.setCharText && !IsPlainNumber(trimBoth(*object.setCharText))) {
        form.setCharNames = trimBoth(*object.setCharText);
    } else if (object.setCharBits) {
        form.setCharNames = defs.ValueToNames(kObjChAffDef, *object.setCharBits);
    }
    return form;
}

// Each group of fields is compared with what the window showed at load (asRead->form): an
// unchanged group copies the read values and raw texts, so a commit leaves them as they stood; a
// changed group is rebuilt from the def names. With no asRead, every field is rebuilt.
ObjectRecord FromObjectForm(const ObjectForm& form, const DefTable& defs, const ObjectAsRead* asRead) {
    ObjectRecord object;
    object.number = form.number;
    object.keywords = form.keywords;
    object.shortDescription = form.shortDescription;
    object.longDescription = form.longDescription;
    object.actionDescription = form.actionDescription;

    const ObjectRecord* read = asRead ? &asRead->record : nullptr;
    const ObjectForm* shown = asRead ? &asRead->form : nullptr;

    // A type name the def table cannot turn into a value throws FatalError.
    if (shown && form.typeName == shown->typeName) {
        object.itemType = read->itemType;
        object.itemTypeText = read->itemTypeText;
    } else {
        const std::optional<long long> type = defs.NameToValue(kItemTypeDef, form.typeName);
        if (!type) {
            throw FatalError("Def File: " + std::string(kItemTypeDef) + " is missing");
        }
        object.itemType = *type;
    }
    if (shown && form.affectNames == shown->affectNames) {
        object.affectBits = read->affectBits;
        object.affectText = read->affectText;
        object.miscBits = read->miscBits;
        object.typeLineTail = read->typeLineTail;
    } else {
        // The sums come back as "affects misc" split at a blank: "12 4" gives affects 12 and misc
        // 4, "12" gives misc 0.
        const std::string sums = defs.NamesToSums(kObjAffDef, kObjMiscDef, form.affectNames);
        const std::size_t space = sums.find(' ');
        object.affectBits = LeadingNumber(sums.substr(0, space));
        object.miscBits = space == std::string::npos ? 0 : LeadingNumber(sums.substr(space + 1));
        // The words after the third space that are no misc bits ("0 0 0 ..." of other servers)
        // stay while the misc bits do.
        if (read && read->typeLineTail && object.miscBits == read->miscBits) {
            object.typeLineTail = read->typeLineTail;
        }
    }
    if (shown && form.wearNames == shown->wearNames) {
        object.wearBits = read->wearBits;
        object.wearText = read->wearText;
    } else {
        // A changed wear field drops the raw text, so a number is written.
        object.wearBits = defs.NamesToSum(kObjWearDef, form.wearNames);
    }

    object.values = form.values;
    object.weight = form.weight;
    object.value = form.value;
    object.rent = form.rent;
    object.loadRate = form.loadRate;
    if (form.decays) {
        object.decayTimer = form.decayTimer;
    }
    object.extras = form.extras;

    if (shown && form.setCharNames == shown->setCharNames) {
        object.setCharText = read->setCharText;
        object.setCharBits = read->setCharBits;
    } else if (!form.setCharNames.empty()) {
        object.setCharBits = defs.NamesToSum(kObjChAffDef, form.setCharNames);
    }

    // Applies are rebuilt only when a slot changed; since only two slots exist, an object read
    // with more than two keeps just the slots' two.
    if (shown && form.applies == shown->applies) {
        object.applies = read->applies;
    } else {
        for (const ApplySlot& slot : form.applies) {
            // A slot showing "None" writes no apply.
            if (slot.location == "None") {
                continue;
            }
            ObjectApply apply;
            // A location the list does not name (kept from the file) keeps its code.
            if (const std::optional<long long> code = defs.NameToValue(kObjApplyDef, slot.location)) {
                apply.location = std::to_string(*code);
            } else if (read) {
                // There is no break, so the last read apply with that unlisted name gives the
                // code.
                for (const ObjectApply& old : read->applies) {
                    if (UnlistedName(old.location) == slot.location) {
                        apply.location = old.location;
                    }
                }
            }
            // A name neither listed nor matching a read apply is dropped.
            if (apply.location.empty()) {
                continue;
            }
            apply.modifier = slot.modifier;
            object.applies.push_back(std::move(apply));
        }
    }
    // Unknown block lines survive only when the object was read from the file.
    if (read) {
        object.otherLines = read->otherLines;
    }
    return object;
}

// Findings over the whole file: stray text before, between and after the records, repeated
// numbers, and per record whatever its walk cannot take in.
std::vector<ReadFinding> ObjectFindings(const Lines& lines) {
    std::vector<ReadFinding> out;
    const RecordLayout layout = ScanRecords(lines, SkipObject);
    // Views point into lines, which outlive the set; numbers are compared with their trailing
    // blanks as they stand.
    std::set<std::string_view> numbers;
    // Blank lines are never reported.
    const auto stray = [&](std::size_t i, const std::string& where) {
        if (!trimEnd(lines[i]).empty()) {
            out.push_back({"Line " + std::to_string(i + 1) + ": " + quoted(lines[i]) + " stands " + where +
                               "; it is kept where it is",
                           false});
        }
    };
    // With no records, every line before the file's end is stray.
    const std::size_t first = layout.records.empty() ? layout.end.begin : layout.records.front().header;
    for (std::size_t i = 0; i < first; ++i) {
        stray(i, "before the first object");
    }
    for (const RecordSpan& span : layout.records) {
        const std::string number = trimEnd(lines[span.header].substr(1));
        Findings findings(&out, number);
        // A repeated number is reported once, and its record is not walked; its own findings and
        // the stray lines after it are not reported.
        if (!numbers.insert(std::string_view(lines[span.header]).substr(1)).second) {
            findings.add(span.header,
                         "object " + number + " appears again; Quarven shows and changes only the first",
                         false);
            continue;
        }
        // The limit is the file's end, the same one SkipObject uses, so the walk ends where the
        // scan's did.
        readObjectAt(lines, span.header, layout.end.begin, findings);
        // Lines between span.end and span.next are those the skip rule left between this record
        // and the next.
        for (std::size_t i = span.end; i < span.next; ++i) {
            stray(i, "between objects");
        }
    }
    // FindFileEnd found no end line; a file with no records gets no finding.
    if (layout.end.begin == lines.size() && !layout.records.empty()) {
        out.push_back(
            {"Line " + std::to_string(lines.size()) +
                 ": the file has no end line \"$~\"; \"#9999\" and \"$~\" are added at the next change",
             false});
    }
    // Only the first non-blank line after the end is reported, with a count of the lines after it:
    // with 100 lines and i = 95 the count is 4.
    for (std::size_t i = layout.end.after; i < lines.size(); ++i) {
        if (!trimEnd(lines[i]).empty()) {
            out.push_back({"Line " + std::to_string(i + 1) + ": " + quoted(lines[i]) + " and the " +
                               std::to_string(lines.size() - i - 1) +
                               " lines after it follow the end of the file and will be dropped",
                           true});
            break;
        }
    }
    return out;
}

// The same findings, without their lost flag.
std::vector<std::string> UnreadableObjects(const Lines& lines) {
    std::vector<std::string> out;
    for (ReadFinding& finding : ObjectFindings(lines)) {
        out.push_back(std::move(finding.text));
    }
    return out;
}

std::string UnreadableObjectsMessage(const std::string& file, const std::vector<std::string>& findings,
                                     std::size_t limit) {
    if (findings.empty()) {
        return {};
    }
    std::string message = "Some lines of " + file +
                          " cannot be read by Quarven as they stand. What happens to them when the object "
                          "holding them is changed:\n";
    // With 12 findings and limit 10, ten lines are shown, then "... and 2 more".
    const std::size_t shown = std::min(limit, findings.size());
    for (std::size_t i = 0; i < shown; ++i) {
        message += findings[i];
        message += '\n';
    }
    if (findings.size() > shown) {
        message += "... and " + std::to_string(findings.size() - shown) + " more\n";
    }
    // Drops the last "\n"; the message is never empty here, since findings is not.
    message.pop_back();
    return message;
}

// An optional "-", at least one digit, then only blanks: "12 " and "-3" pass; " 12", "+3", "-" and
// "" do not.
bool IsPlainNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    return i > digits && text.find_first_not_of(' ', i) == std::string::npos;
}

// Skips leading blanks, takes a sign, then digits up to the first non-digit: "  -42x" gives -42,
// "abc" gives 0.
long long LeadingNumber(const std::string& text) {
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
        // The check keeps value * 10 + 9 below 9e18, so a long digit run stops early and never
        // overflows a long long.
        if (value > (9'000'000'000'000'000'000LL - 9) / 10) {
            break; // absurdly long: keep what fits
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

} // namespace quarven
