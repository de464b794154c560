/*
 * Reads the definition files, comma- and line-separated tables of records, and uses them to
 * translate between names and numbers. ReadDefFields splits a file's bytes into fields and groups
 * them into records of a fixed count. readRecords builds three-field DefRecords from them, and
 * readSpells builds six-field SpellRecords from spells.def. A DefTable made with the constructor
 * rereads a file on every query, while one from ReadOnce keeps each file's parse, even a missing
 * file, in a cache shared by its copies. recordsOf and spellsOf return a reference either into
 * that cache or into a holder the caller declares, so each query keeps its holder alive while it
 * uses the result.
 */
#include "defs/DefTable.h"

#include "store/FatalError.h"
#include "store/TextFile.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

namespace quarven {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A value field as a number: the leading integer of the text (so "8" and "8.0" are 8), 0 when
// the text does not begin with one; nullopt when its digits are more than a long long holds.
std::optional<long long> fieldNumber(std::string_view text) {
    // The leading plus is removed because from_chars accepts a minus sign but not a plus.
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Twenty nines are out of range and give nullopt; "abc" or an empty field fails to parse and
    // gives 0, while "8.5" stops at the point and gives 8.
    if (result.ec == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    if (result.ec != std::errc()) {
        return 0;
    }
    return value;
}

// Whether a value field holds the number value, compared as numbers ("8", "08" and "8.0" all
// hold 8). Fields that are not numbers never match.
bool valueEquals(std::string_view field, long long value) {
    field = trimBlanks(field);
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
    }
    double number = 0;
    // Parsed as a double and required to use the whole field, so "8.0" matches 8 but "8x" matches
    // nothing.
    const auto result = std::from_chars(field.data(), field.data() + field.size(), number);
    return !field.empty() && result.ec == std::errc() && result.ptr == field.data() + field.size() &&
           number == static_cast<double>(value);
}

struct Walk {
    long long sum = 0;
    std::vector<std::string> rest; // names not yet matched, front first
};

// Takes names from the front of the list as their records pass by: a name that no later record
// carries stops the walk, so it and every name after it add nothing.
Walk walkNames(const std::vector<DefRecord>& records, std::vector<std::string> names) {
    Walk walk;
    std::size_t next = 0;
    for (const auto& record : records) {
        if (next == names.size()) {
            break;
        }
        // Example: records A=1, B=2, C=4 and names "B, A": B matches the second record, A never
        // comes after it, so the sum is 2 and the rest is A.
        if (record.name == names[next]) {
            // A value the sum cannot hold adds nothing, as a name the file lacks.
            long long sum = 0;
            const std::optional<long long> value = fieldNumber(record.value);
            if (value && !__builtin_add_overflow(walk.sum, *value, &sum)) {
                walk.sum = sum;
            }
            // A name whose value could not be added still counts as matched, so the walk moves on
            // to the next name.
            ++next;
        }
    }
    // The unmatched tail is handed back so NamesToSums can continue it in a second file.
    walk.rest.assign(names.begin() + static_cast<std::ptrdiff_t>(next), names.end());
    return walk;
}

// The number field of the first record with that name; nullopt when there is none, no file, or a
// number too large to hold.
template <typename Record>
std::optional<long long> firstNumberNamed(const std::optional<std::vector<Record>>& records,
                                          const std::string& name, std::string Record::*number) {
    if (records) {
        for (const auto& record : *records) {
            if (record.name == name) {
                // Only the first record with the name is consulted; a non-numeric field there
                // gives 0, not a later record's number.
                return fieldNumber(record.*number);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::vector<std::string>> ReadDefFields(std::string_view bytes, std::size_t fieldsPerRecord) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // A UTF-8 byte order mark at the start is skipped.
    if (n >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        i = 3;
    }
    // Leading blank lines and spaces carry no field.
    while (i < n && (isBlank(bytes[i]) || isLineEnd(bytes[i]))) {
        ++i;
    }
    // An input of only blanks and line breaks yields no fields at all.
    bool fieldPending = i < n;
    while (fieldPending) {
        while (i < n && isBlank(bytes[i])) {
            ++i;
        }
        std::string field;
        if (i < n && bytes[i] == '"') {
            ++i;
            // Quoted text runs to the next quote with no escaping; a quote that is never closed
            // takes the rest of the input, line breaks included.
            const std::size_t close = bytes.find('"', i);
            const std::size_t end = close == std::string_view::npos ? n : close;
            field.assign(bytes.substr(i, end - i));
            i = close == std::string_view::npos ? n : close + 1;
            // Anything between the closing quote and the separator still belongs to the field.
            const std::size_t start = i;
            while (i < n && bytes[i] != ',' && !isLineEnd(bytes[i])) {
                ++i;
            }
            // For example, "a b" x followed by a comma gives the field a bx: the quoted text as it
            // stands plus the trimmed tail.
            field += trimBlanks(bytes.substr(start, i - start));
        } else {
            const std::size_t start = i;
            while (i < n && bytes[i] != ',' && !isLineEnd(bytes[i])) {
                ++i;
            }
            field.assign(trimBlanks(bytes.substr(start, i - start)));
        }
        fields.push_back(std::move(field));

        // The separator: a comma, a line break, or a comma with line breaks before or after it
        // all count once; blank lines in between are passed over.
        fieldPending = false;
        // Two commas in a row give an empty field between them, and a comma at the very end gives
        // an empty last field.
        if (i < n && bytes[i] == ',') {
            ++i;
            fieldPending = true;
            while (i < n && (isBlank(bytes[i]) || isLineEnd(bytes[i]))) {
                ++i;
            }
        } else {
            while (i < n && (isBlank(bytes[i]) || isLineEnd(bytes[i]))) {
                ++i;
            }
            fieldPending = i < n;
            if (i < n && bytes[i] == ',') {
                ++i;
                while (i < n && (isBlank(bytes[i]) || isLineEnd(bytes[i]))) {
                    ++i;
                }
            }
        }
    }

    std::vector<std::vector<std::string>> records;
    if (fieldsPerRecord == 0) {
        return records;
    }
    // Fields are dealt out in groups; a partial group at the end is dropped, so seven fields at
    // three per record make two records.
    for (std::size_t at = 0; at + fieldsPerRecord <= fields.size(); at += fieldsPerRecord) {
        records.emplace_back(
            std::make_move_iterator(fields.begin() + static_cast<std::ptrdiff_t>(at)),
            std::make_move_iterator(fields.begin() + static_cast<std::ptrdiff_t>(at + fieldsPerRecord)));
    }
    return records;
}

bool IsOffered(const std::string& marker, bool restrictFlags) {
    // Marker "0" is always offered, "-1" only when flags are not restricted, and any other marker
    // never.
    return marker == "0" || (marker == "-1" && !restrictFlags);
}

std::string JoinNameList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            list += ", ";
        }
        list += names[i];
    }
    return list;
}

// Splits on ", " exactly, the reverse of JoinNameList: an empty list gives no names and "A, B"
// gives A and B.
std::vector<std::string> SplitNameList(const std::string& list) {
    std::vector<std::string> names;
    if (list.empty()) {
        return names;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t sep = list.find(", ", start);
        if (sep == std::string::npos) {
            names.push_back(list.substr(start));
            break;
        }
        names.push_back(list.substr(start, sep - start));
        start = sep + 2;
    }
    return names;
}

// Leaves m_kept empty, so every query reads its file again.
DefTable::DefTable(std::string defDir) : m_dir(std::move(defDir)) {}

DefTable DefTable::ReadOnce(std::string defDir) {
    DefTable table(std::move(defDir));
    // The cache sits behind a shared pointer, so copies of this table share whatever any of them
    // has read.
    table.m_kept = std::make_shared<Kept>();
    return table;
}

DefTable DefTable::Snapshot() const {
    // A caching table returns a copy that shares its cache; a non-caching one gives a new caching
    // table over the same directory, starting empty.
    return m_kept ? *this : ReadOnce(m_dir);
}

std::string DefTable::pathOf(const std::string& file) const {
    return joinPath(m_dir, file);
}

std::optional<std::vector<DefRecord>> DefTable::Records(const std::string& file) const {
    std::optional<std::vector<DefRecord>> holder;
    return recordsOf(file, holder);
}

const std::optional<std::vector<DefRecord>>&
DefTable::recordsOf(const std::string& file, std::optional<std::vector<DefRecord>>& holder) const {
    if (!m_kept) {
        holder = readRecords(file);
        return holder;
    }
    // Once a file has been read, even when it is missing and stored as nullopt, it is not read
    // again through this cache.
    auto kept = m_kept->records.find(file);
    if (kept == m_kept->records.end()) {
        kept = m_kept->records.emplace(file, readRecords(file)).first;
    }
    return kept->second;
}

std::optional<std::vector<DefRecord>> DefTable::readRecords(const std::string& file) const {
    const auto bytes = readFileBytes(pathOf(file));
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<DefRecord> records;
    // Each record's three fields fill DefRecord in file order.
    for (auto& fields : ReadDefFields(*bytes, 3)) {
        records.push_back(DefRecord{std::move(fields[0]), std::move(fields[1]), std::move(fields[2])});
    }
    return records;
}

std::optional<std::vector<SpellRecord>> DefTable::Spells() const {
    std::optional<std::vector<SpellRecord>> holder;
    return spellsOf(holder);
}

const std::optional<std::vector<SpellRecord>>&
DefTable::spellsOf(std::optional<std::vector<SpellRecord>>& holder) const {
    if (!m_kept) {
        holder = readSpells();
        return holder;
    }
    if (!m_kept->spells) {
        m_kept->spells = readSpells();
    }
    return *m_kept->spells;
}

std::optional<std::vector<SpellRecord>> DefTable::readSpells() const {
    const auto bytes = readFileBytes(pathOf("spells.def"));
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<SpellRecord> spells;
    for (auto& f : ReadDefFields(*bytes, 6)) {
        spells.push_back(SpellRecord{std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3]),
                                     std::move(f[4]), std::move(f[5])});
    }
    return spells;
}

std::vector<std::string> DefTable::OfferedNames(const std::string& file, bool restrictFlags) const {
    std::optional<std::vector<DefRecord>> holder;
    const auto& records = recordsOf(file, holder);
    if (!records) {
        // Unlike the other lookups, a missing file is fatal here.
        throw FatalError("Def file " + file + " is missing! Please reinstall");
    }
    std::vector<std::string> names;
    for (const auto& record : *records) {
        if (IsOffered(record.marker, restrictFlags)) {
            names.push_back(record.name);
        }
    }
    return names;
}

std::optional<long long> DefTable::NameToValue(const std::string& file, const std::string& name) const {
    std::optional<std::vector<DefRecord>> holder;
    return firstNumberNamed(recordsOf(file, holder), name, &DefRecord::value);
}

std::string DefTable::ValueToName(const std::string& file, long long value) const {
    std::optional<std::vector<DefRecord>> holder;
    if (const auto& records = recordsOf(file, holder)) {
        for (const auto& record : *records) {
            // The first record whose value equals the number wins; values are compared as numbers.
            if (valueEquals(record.value, value)) {
                return record.name;
            }
        }
    }
    // Reached both when the file is missing and when no record holds the value, with the same
    // message either way.
    throw FatalError("Def File: " + file + " is missing");
}

long long DefTable::NamesToSum(const std::string& file, const std::string& nameList) const {
    std::optional<std::vector<DefRecord>> holder;
    const auto& records = recordsOf(file, holder);
    if (!records) {
        // A missing file sums to 0, as do names the file lacks.
        return 0;
    }
    return walkNames(*records, SplitNameList(nameList)).sum;
}

std::string DefTable::NamesToSums(const std::string& firstFile, const std::string& secondFile,
                                  const std::string& nameList) const {
    std::vector<std::string> names = SplitNameList(nameList);
    long long first = 0;
    std::optional<std::vector<DefRecord>> firstHolder;
    if (const auto& records = recordsOf(firstFile, firstHolder)) {
        // Names the first file cannot match, from the first unmatched one on, are looked for in
        // the second: "A, X" with A worth 1 in the first file and X worth 4 in the second gives "1
        // 4".
        Walk walk = walkNames(*records, std::move(names));
        first = walk.sum;
        names = std::move(walk.rest);
    }
    long long second = 0;
    std::optional<std::vector<DefRecord>> secondHolder;
    if (const auto& records = recordsOf(secondFile, secondHolder)) {
        second = walkNames(*records, std::move(names)).sum;
    }
    return std::to_string(first) + " " + std::to_string(second);
}

std::string DefTable::ValueToNames(const std::string& file, long long sum) const {
    // Zero and negative sums give an empty list, and only bits 0 to 62 are looked at, so the sign
    // bit is never one of them.
    if (sum <= 0) {
        return {};
    }
    std::optional<std::vector<DefRecord>> holder;
    const auto& records = recordsOf(file, holder);
    if (!records) {
        return {};
    }
    std::vector<std::string> names;
    std::size_t position = 0;
    for (int bit = 0; bit < 63; ++bit) {
        const long long value = 1LL << bit;
        if ((sum & value) == 0) {
            continue;
        }
        const std::string text = std::to_string(value);
        // The file is read once from the top while the bits ascend; a bit the file lacks is
        // passed over without losing the place for the bits after it.
        for (std::size_t at = position; at < records->size(); ++at) {
            // Compared as exact text after trimming blanks, unlike valueEquals, so "08" is not
            // found for the value 8; with A=1, B=2, C=4, a sum of 5 gives "A, C".
            if (trimBlanks((*records)[at].value) == text) {
                names.push_back((*records)[at].name);
                position = at + 1;
                break;
            }
        }
    }
    return JoinNameList(names);
}

std::optional<long long> DefTable::SpellNameToNumber(const std::string& name) const {
    std::optional<std::vector<SpellRecord>> holder;
    return firstNumberNamed(spellsOf(holder), name, &SpellRecord::number);
}

std::string DefTable::SpellNumberToName(long long number) const {
    std::string name;
    std::optional<std::vector<SpellRecord>> holder;
    if (const auto& spells = spellsOf(holder)) {
        for (const auto& spell : *spells) {
            // There is no break, so when several spells share a number the last one's name is
            // returned; no match or no file gives an empty name.
            if (valueEquals(spell.number, number)) {
                name = spell.name;
            }
        }
    }
    return name;
}

} // namespace quarven
