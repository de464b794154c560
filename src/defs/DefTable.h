#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// One record of a three-field definition file.
struct DefRecord {
    std::string name;   // what the builder sees; compared exactly
    std::string value;  // the code, or for flag files the bit, as decimal text
    std::string marker; // "0" ordinary, "-1" restricted, "-3" always set (flag files), else never offered
};

// One record of spells.def.
struct SpellRecord {
    std::string name;
    std::string number;
    std::string potion; // offering markers by item kind
    std::string scroll;
    std::string wand;
    std::string staff;
};

// Reads comma-separated fields: a field may be enclosed in double quotes (and must be when it
// holds a comma), spaces around a field are not part of it, and line breaks count as separators
// wherever they fall. Fields are grouped into records of fieldsPerRecord; an incomplete last
// record is dropped.
std::vector<std::vector<std::string>> ReadDefFields(std::string_view bytes, std::size_t fieldsPerRecord);

// The offering rule: "0" is offered; "-1" only while restricted entries are shown.
bool IsOffered(const std::string& marker, bool restrictFlags);

// Name list helpers: names joined by ", " in file order.
std::string JoinNameList(const std::vector<std::string>& names);
std::vector<std::string> SplitNameList(const std::string& list);

// The definition files of one def/ directory, and the lookups between codes and names. Nothing is
// cached: every call reads its file anew, so a changed file takes effect at the next lookup.
class DefTable {
public:
    explicit DefTable(std::string defDir);

    // A table that reads each file once and keeps what it read, for a command-line run over a
    // whole file: the files cannot be changed by the builder in between, and re-reading them for
    // every record would make the run quadratic. Copies share what was read.
    static DefTable ReadOnce(std::string defDir);
    // This table when it already reads each file once, else a ReadOnce table over the same
    // directory: for one pass over many records (a report), taken at its start.
    DefTable Snapshot() const;

    const std::string& dir() const { return m_dir; }
    std::string pathOf(const std::string& file) const;

    // The records of a three-field file, or nullopt when it cannot be read.
    std::optional<std::vector<DefRecord>> Records(const std::string& file) const;
    // The records of spells.def, or nullopt when it cannot be read.
    std::optional<std::vector<SpellRecord>> Spells() const;

    // The names of the offered records in file order, for filling a pick list when an editor
    // opens. Throws FatalError("Def file <file> is missing! Please reinstall") when unreadable.
    std::vector<std::string> OfferedNames(const std::string& file, bool restrictFlags) const;

    // The value of the first record named name; nullopt when none is (or the file is missing).
    std::optional<long long> NameToValue(const std::string& file, const std::string& name) const;

    // The name of the first record whose value equals value (as numbers). Throws
    // FatalError("Def File: <file> is missing") when the file cannot be read or lacks the value.
    std::string ValueToName(const std::string& file, long long value) const;

    // The sum of the values of the listed names, taken from the front of the list only as their
    // records pass by; unmatched names (and all after them) add nothing. 0 for a missing file. A
    // value the sum cannot hold (near the limits of a long long) is not added, like a name the
    // file lacks.
    long long NamesToSum(const std::string& file, const std::string& nameList) const;

    // The same walk over two files: "<first sum> <second sum>".
    std::string NamesToSums(const std::string& firstFile, const std::string& secondFile,
                            const std::string& nameList) const;

    // The name list of the bits of sum, in ascending bit order (file order). Bits the file does
    // not define are left out without losing the later ones. Empty for a sum of 0 or less or a
    // missing file.
    std::string ValueToNames(const std::string& file, long long sum) const;

    // The number of the first spell named name; nullopt when none is.
    std::optional<long long> SpellNameToNumber(const std::string& name) const;
    // The name of the last spell with that number; empty text when none has it.
    std::string SpellNumberToName(long long number) const;

private:
    std::optional<std::vector<DefRecord>> readRecords(const std::string& file) const;
    std::optional<std::vector<SpellRecord>> readSpells() const;
    // The records of a file: those kept by a ReadOnce table, else read into holder.
    const std::optional<std::vector<DefRecord>>&
    recordsOf(const std::string& file, std::optional<std::vector<DefRecord>>& holder) const;
    const std::optional<std::vector<SpellRecord>>&
    spellsOf(std::optional<std::vector<SpellRecord>>& holder) const;

    struct Kept {
        std::map<std::string, std::optional<std::vector<DefRecord>>> records;
        std::optional<std::optional<std::vector<SpellRecord>>> spells;
    };

    std::string m_dir;
    std::shared_ptr<Kept> m_kept; // set for ReadOnce tables
};

} // namespace quarven
