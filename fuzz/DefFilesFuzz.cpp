// Seeds: *.def
//
// A definition file from anywhere through every lookup: the field reader, the offered names, the
// conversions between names and values both ways over one file and two, and the spell lookups.
// Nothing may crash, a table that reads each file once answers as one that reads it anew, and a
// sum's names, summed again, give the same sum.

#include "FuzzSupport.h"

#include "defs/DefTable.h"
#include "store/FatalError.h"
#include "store/TextFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace quarven;
using fuzz::check;

// ValueToName, or nullopt where it ends the program ("Def File: ... is missing").
std::optional<std::string> nameOf(const DefTable& defs, long long value) {
    try {
        return defs.ValueToName("Fuzz.def", value);
    } catch (const FatalError&) {
        return std::nullopt;
    }
}

// The bits of a flag file: every name plain (not empty, no comma, no blank at either end) and
// different, every value one bit, above the one before; nullopt for any other file.
std::optional<long long> flagBits(const std::vector<DefRecord>& records) {
    long long bits = 0;
    long long last = 0;
    std::set<std::string> names;
    for (const DefRecord& record : records) {
        const std::string& name = record.name;
        if (name.empty() || name.find(',') != std::string::npos || name.front() == ' ' ||
            name.back() == ' ' || !names.insert(name).second) {
            return std::nullopt;
        }
        if (record.value.empty() || record.value.size() > 18 ||
            record.value.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        const long long value = std::stoll(record.value);
        if (value <= last || (value & (value - 1)) != 0) {
            return std::nullopt;
        }
        bits |= value;
        last = value;
    }
    return bits;
}

void run(FuzzedDataProvider& in) {
    const long long probe = in.ConsumeIntegral<long long>();
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    ReadDefFields(bytes, 3);
    ReadDefFields(bytes, 6);
    SplitNameList(bytes);

    fuzz::writeFile("def/Fuzz.def", bytes);
    fuzz::writeFile("def/spells.def", bytes);
    const std::string dir = joinPath(fuzz::programDir(), "def");
    const DefTable anew(dir);
    const DefTable once = DefTable::ReadOnce(dir);
    const auto records = anew.Records("Fuzz.def");
    check(records.has_value(), "a written definition file cannot be read");
    const auto kept = once.Records("Fuzz.def");
    check(kept && kept->size() == records->size(), "the kept records differ from the file's");
    for (std::size_t i = 0; i < records->size(); ++i) {
        const DefRecord& a = (*records)[i];
        const DefRecord& b = (*kept)[i];
        check(a.name == b.name && a.value == b.value && a.marker == b.marker,
              "the kept records differ from the file's");
    }
    anew.Spells();
    try {
        check(once.OfferedNames("Fuzz.def", true) == anew.OfferedNames("Fuzz.def", true),
              "the kept offered names differ from the file's");
    } catch (const FatalError&) {
        fuzz::fail("a written definition file is missing");
    }
    const std::vector<std::string> offered = once.OfferedNames("Fuzz.def", false);

    // Every record once (a file of thousands would make one run take seconds).
    for (std::size_t i = 0; i < records->size() && i < 64; ++i) {
        const DefRecord& record = (*records)[i];
        IsOffered(record.marker, false);
        const std::optional<long long> value = once.NameToValue("Fuzz.def", record.name);
        check(value == anew.NameToValue("Fuzz.def", record.name), "NameToValue depends on the table");
        check(once.SpellNameToNumber(record.name) == anew.SpellNameToNumber(record.name),
              "SpellNameToNumber depends on the table");
        if (value) {
            check(nameOf(once, *value) == nameOf(anew, *value), "ValueToName depends on the table");
            check(once.SpellNumberToName(*value) == anew.SpellNumberToName(*value),
                  "SpellNumberToName depends on the table");
        }
    }

    const std::string names = JoinNameList(offered);
    const long long sum = once.NamesToSum("Fuzz.def", names);
    check(sum == anew.NamesToSum("Fuzz.def", names), "NamesToSum depends on the table");
    check(once.NamesToSums("Fuzz.def", "spells.def", names) ==
              anew.NamesToSums("Fuzz.def", "spells.def", names),
          "NamesToSums depends on the table");
    once.NamesToSums("Fuzz.def", "Missing.def", names);
    const std::string back = once.ValueToNames("Fuzz.def", sum);
    check(back == anew.ValueToNames("Fuzz.def", sum), "ValueToNames depends on the table");
    const std::string probed = once.ValueToNames("Fuzz.def", probe);
    once.NamesToSum("Fuzz.def", probed);
    // In a flag file (distinct plain names, one ascending bit each) the names of any sum give
    // back its bits that the file defines.
    if (const std::optional<long long> bits = flagBits(*records); bits && probe >= 0) {
        check(once.NamesToSum("Fuzz.def", probed) == (probe & *bits), "ValueToNames and NamesToSum disagree");
    }
    nameOf(anew, probe);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    run(in);
    return 0;
}
